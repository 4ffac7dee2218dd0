// The whole content of a file as the tests compare it: byte for byte, empty when it cannot be read.
#pragma once

#include <string>

std::string ReadFile(const std::string& path);
