// The two commands of nerim-batch. Files are opened before any work, so that an unwritable place
// is reported at once; a TArgumentError names the option whose file could not be written.
#pragma once

#include "Arguments.h"

void RunCommand(const TRunOptions& options);
void SweepCommand(const TSweepOptions& options);
