// Passes over the whole store are compiled twice where the compiler can: once for processors with
// AVX2, which handle eight cells a step, and once for any other; the program picks one when it
// loads. The results are the same either way, as the passes use integer arithmetic only. Worth
// about 10 % of a chronon.
#pragma once

#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define NERIM_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif

#ifndef NERIM_VECTOR_CLONES
#define NERIM_VECTOR_CLONES
#endif
