// Standard input, output and error as a program may find them: closed by whoever started it
// (`2>&-`). A file opened later would take the lowest free descriptor, so a temporary output could
// become standard error and take the progress lines and messages into its table.
#pragma once

// Opens /dev/null on each of descriptors 0 to 2 that is closed. Call it first in main, before
// anything opens a file.
void OpenClosedStandardDescriptors();
