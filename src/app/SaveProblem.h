// Why a file could not be saved, in the window's German: the file, and the reason for the common
// causes in words a user knows.
#pragma once

#include "AtomicFile.h"

#include <string>

std::string SaveProblem(const TFileError& error);
