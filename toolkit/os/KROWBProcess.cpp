// Where the process runs: its executable, its working directory, its environment.
#include "KROWBProcess.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

std::string KROWBProcess::getExecutablePath() {
    // readlink does not say whether it cut the path short: a result that
    // fills the buffer is read again into a larger one.
    for (std::vector<char> buffer(256); buffer.size() <= (1u << 16); buffer.resize(buffer.size() * 2)) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (size_t(length) < buffer.size()) return std::string(buffer.data(), size_t(length));
    }
    return std::string();
}

bool KROWBProcess::changeWorkingDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string KROWBProcess::getEnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string KROWBProcess::lastErrorText() { return strerror(errno); }

long KROWBProcess::getProcessId() { return static_cast<long>(::getpid()); }

void KROWBProcess::setEnvironmentValue(const char* name, const char* value) { setenv(name, value, 1); }
