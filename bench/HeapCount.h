// Counts the process's heap allocations, so that a benchmark can state how many a piece of work
// makes. Every form of the global operator new is replaced, and the C allocation functions are
// taken over as well, since Qt allocates its strings and lists with malloc, not with new.
#pragma once

#include <cstdint>

std::uint64_t HeapAllocations();
