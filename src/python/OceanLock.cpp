#include "OceanLock.h"

#include "Interruption.h"

#include <new>
#include <pthread.h>
#include <stdexcept>

namespace {

// Counted in every child as it starts; a lock that counts fewer was copied from the parent.
std::atomic<std::uint32_t> Forks = 0;

void CountFork() { ++Forks; }

const int ForkHandlers = pthread_atfork(nullptr, nullptr, CountFork);

} // namespace

TOceanLock::TOceanLock() : FForks(Forks) {}

// The mutex was copied as it stood, held perhaps by a thread that the child does not have; nobody
// would ever release it here.
void TOceanLock::TakeOverAfterFork() {
  const std::uint32_t forks = Forks;
  if (forks == FForks) return;
  if (FChanging)
    throw std::runtime_error(
        "this Ocean was being stepped by another thread when the process forked, so here it may "
        "stand halfway through a chronon; make a new Ocean in this process");
  new (&FMutex) std::timed_mutex;
  FForks = forks;
}

void TOceanLock::Acquire() {
  TInterruption interruption;
  while (!FMutex.try_lock_for(TInterruption::Interval)) interruption.Check();
}
