// A test's files read and written whole, as bytes.
#pragma once

#include <string>

// Every byte of the file; nothing for a file that cannot be read.
std::string readWhole(const std::string& path);

// The file made or emptied, then given the content.
void writeWhole(const std::string& path, const std::string& content);
