#include "ModelLock.h"

#include <new>
#include <pthread.h>

namespace {

std::mutex Mutex;

// A fork copies the lock as it stands, held perhaps by a thread that the child does not have;
// nobody would ever release it there. The child's model globals may stand halfway through that
// thread's call too, which does no harm: every call sets the settings and the random state it
// needs before it touches the model.
void FreshLockInChild() { new (&Mutex) std::mutex; }

const int ForkHandlers = pthread_atfork(nullptr, nullptr, FreshLockInChild);

} // namespace

std::mutex& ModelMutex() { return Mutex; }
