// A data home of its own for every run of the game's tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The game keeps its best scores under XDG_DATA_HOME: every test of the game
// runs with a data home of its own, made for the run and removed after it,
// so that no test reads or writes the scores of whoever runs it.
class TemporaryDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "hulvane_data_home_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        folder = pattern;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    void TearDown() override { EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0); }

private:
    std::string folder;
};

const ::testing::Environment* const dataHome = ::testing::AddGlobalTestEnvironment(new TemporaryDataHome);

}  // namespace
