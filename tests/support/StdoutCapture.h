// Everything a function writes to standard output, captured.
#pragma once

#include <functional>
#include <string>

// Runs a function with the process's standard output (file descriptor 1 and
// the C stream) sent to a temporary file, and returns every byte it wrote.
std::string captureStdout(const std::function<void()>& body);
