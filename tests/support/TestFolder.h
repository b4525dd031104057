// The test program's fresh folders, named after the running test.
#pragma once

#include <string>

// A fresh, empty folder for the running test, under the test program's own
// temporary folder, named after the test and `name`. The same test asking
// again in the same order gets the same paths: a death test's child runs its
// test again from the start, and must find the files, and print the paths,
// its parent expects. Whatever was there is removed first.
std::string freshTestFolder(const std::string& name);
