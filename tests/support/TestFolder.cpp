// The test program's fresh folders, named after the running test.
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

std::string freshTestFolder(const std::string& name) {
    static const testing::TestInfo* countedTest = nullptr;
    static int count = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test != countedTest) {
        countedTest = test;
        count = 0;
    }
    std::string folder = testing::TempDir();
    if (test) folder += std::string(test->test_suite_name()) + "." + test->name() + ".";
    folder += name + "." + std::to_string(++count);
    // Test names hold slashes and spaces for parameters: one folder level.
    for (size_t at = testing::TempDir().size(); at < folder.size(); ++at) {
        if (folder[at] == '/' || folder[at] == ' ') folder[at] = '_';
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}
