// Whether there is a display to open windows on. Without one Qt aborts with an English message
// and a core dump; the program says in German what it looked for instead and ends with exit
// code 1.
#pragma once

#include <optional>
#include <string>

// Nothing when the window system can be reached, or a platform other than X11's was chosen
// (QT_QPA_PLATFORM, Wayland); else what is missing, in German.
std::optional<std::string> MissingDisplay();
