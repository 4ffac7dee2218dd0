// The application icon, 64 x 64 pixels, in XPM form.
#pragma once

extern const char* const NerimIcon[];
