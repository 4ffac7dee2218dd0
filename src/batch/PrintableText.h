// Text for a message line: a name may hold any byte but the slash and NUL, and a line feed or an
// escape sequence in it would break the one line or take over the terminal. Control characters
// become \n, \t, \r or \xNN; everything else stays as it is.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view message);
