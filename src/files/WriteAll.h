// Writing bytes to a descriptor until all are written, however often the kernel takes only part.
#pragma once

#include <string_view>

// False with errno set when a write fails; an interrupted write is tried again.
bool WriteAll(int descriptor, std::string_view bytes);
