// Messages for standard error, which is a courtesy: when its reader has gone away (a pipe into
// `head`, a closed log), what was to be said is dropped and the program goes on, so that only the
// outputs the user asked for decide how it ends. Standard output keeps the Unix rule instead: a
// reader that goes away there ends the program by SIGPIPE.
#pragma once

#include <string_view>

// Writes all of text to descriptor 2, or as much as its reader takes; never raises SIGPIPE.
void WriteStandardError(std::string_view text);
