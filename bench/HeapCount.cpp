/*
 * Takes over the C allocation functions and the global operator new and delete, hands the work to
 * glibc's own entry points and adds to one process-wide count on the way. HeapAllocations reads
 * that count, which only rises, so a caller measures a piece of work by the difference between two
 * readings. The operators go to glibc directly instead of through malloc here, so that one new
 * counts once.
 */
#include "HeapCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, which the functions below hand the work to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {
// Initialised at compile time, so allocations made by static initialisers before main are counted
// too.
std::atomic<std::uint64_t> Allocations{0};

void* Counted(void* block) {
  // Relaxed order is enough: no thread's increment is lost, and no other data is published through
  // the count.
  Allocations.fetch_add(1, std::memory_order_relaxed);
  return block;
}

// The plain forms of new pass alignment 0 and so take the malloc branch, whose blocks already suit
// max_align_t. A size of 0 is raised to 1, which leaves null to mean failure alone.
void* NewBlock(std::size_t size, std::size_t alignment) {
  void* block = alignment <= alignof(std::max_align_t)
                    ? __libc_malloc(size ? size : 1)
                    : __libc_memalign(alignment, size ? size : 1);
  if (!block) throw std::bad_alloc();
  return Counted(block);
}
} // namespace

std::uint64_t HeapAllocations() { return Allocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
// A realloc may move the block to a new one; it counts as an allocation either way.
void* realloc(void* block, std::size_t size) { return Counted(__libc_realloc(block, size)); }
void* memalign(std::size_t alignment, std::size_t size) {
  return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  *block = __libc_memalign(alignment, size);
  if (!*block) return ENOMEM;
  Counted(*block);
  return 0;
}
void free(void* block) { __libc_free(block); }
}

void* operator new(std::size_t size) { return NewBlock(size, 0); }
void* operator new[](std::size_t size) { return NewBlock(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return NewBlock(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return NewBlock(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The exception has to end here, since leaving a noexcept function would terminate the program.
  try {
    return NewBlock(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}
// Both branches of NewBlock yield blocks that glibc's free accepts, so no form of delete needs the
// size or the alignment.
void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, std::size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::size_t) noexcept { __libc_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { __libc_free(block); }
