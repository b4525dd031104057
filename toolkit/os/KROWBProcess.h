// Where the process runs: its executable, its working directory, its environment.
#pragma once

#include <string>

// Where the process runs: its executable's real place, its working directory
// and its environment.
class KROWBProcess {
public:
    // The executable's absolute path with every symbolic link resolved, as the
    // kernel knows it; empty when it cannot be read.
    static std::string getExecutablePath();

    // Makes path the working directory. False, leaving it unchanged, when it
    // cannot be entered.
    static bool changeWorkingDirectory(const std::string& path);

    // This process's number, which no other running process has.
    static long getProcessId();

    // The system's words for the error of the last call that failed.
    static std::string lastErrorText();

    // The value of the environment variable name; empty when it is unset.
    static std::string getEnvironmentValue(const char* name);
    // Sets the environment variable name to value, over any value it had.
    static void setEnvironmentValue(const char* name, const char* value);
};
