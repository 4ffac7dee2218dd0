/*
 * Gives a thread the GIL back while the interpreter lives, and otherwise parks it for good with
 * its signals blocked.
 */
#include "WithoutGil.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

bool PythonEnding() {
#if PY_VERSION_HEX >= 0x030D0000
  return Py_IsFinalizing() != 0;
#else
  return _Py_IsFinalizing() != 0;
#endif
}

void WaitForTheEnd() {
  // Signals go to the threads that still run Python.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  // Should pause return, the thread goes back to sleep, as the function must not return.
  for (;;) pause();
}

void TakeGilBack(PyThreadState* state) {
  if (PythonEnding()) WaitForTheEnd();
  PyEval_RestoreThread(state);
}
