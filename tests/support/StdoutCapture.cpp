// Everything a function writes to standard output, captured.
#include "StdoutCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

std::string captureStdout(const std::function<void()>& body) {
    char path[] = "/tmp/hulvane-stdout-XXXXXX";
    int file = mkstemp(path);
    // Text already buffered must go out to the old output first, or it would land in the file as
    // the body's.
    fflush(stdout);
    std::cout.flush();
    int saved = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    close(file);
    body();
    // What the body left in the buffers has to reach the file before descriptor 1 is switched
    // back.
    fflush(stdout);
    std::cout.flush();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::ifstream input(path, std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    unlink(path);
    return text.str();
}
