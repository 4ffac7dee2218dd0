// The three commands of nerim-batch, and what --help and --version print. Outputs are opened before
// any work, so that an unwritable place is reported at once; at the end each output is finished on
// its own, so that one that was completed is kept when another fails.
#pragma once

#include "Arguments.h"

#include <string_view>

// Both return false when an output could not be finished; each such failure was reported.
bool RunCommand(const TRunOptions& options);
bool SweepCommand(TSweepOptions options);
// The exit code: 0 merged, 1 runs missing or the output not finished, 2 shards refused; every
// problem was reported, and nothing is written unless the merge succeeds.
int MergeCommand(const TMergeOptions& options);
// Throws TFileError when standard output cannot take it.
void ShowText(const TShowText& show);

// One line on standard error, after the program's name; control characters (in a file's name, say)
// are written as escapes such as \n and \x1b.
void ReportError(std::string_view message);
