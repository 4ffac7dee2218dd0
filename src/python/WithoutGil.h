// The model computes without the GIL, so that other Python threads run on meanwhile, and two
// threads with oceans of their own use two processors.
//
// A script may end while a daemon thread computes in here. Python then ends a thread that takes
// the GIL back with pthread_exit, whose unwinding through C++ frames (a destructor, a noexcept
// function) aborts the whole process. So a thread that would take the GIL back while the
// interpreter is ending never does: it waits, holding nothing, until the process has exited, as
// any other thread does that Python leaves behind.
#pragma once

#include <Python.h>
#include <type_traits>

// True once the interpreter has begun to end.
bool PythonEnding();

// For a thread that must not touch Python any more: it sleeps until the process exits.
[[noreturn]] void WaitForTheEnd();

// PyEval_RestoreThread, unless the interpreter is ending.
void TakeGilBack(PyThreadState* state);

// work must create and touch no Python object.
template <class TWork> auto WithoutGil(TWork work) {
  PyThreadState* const state = PyEval_SaveThread();
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      TakeGilBack(state);
    } else {
      auto result = work();
      TakeGilBack(state);
      return result;
    }
  } catch (...) {
    // Also Python's own pthread_exit, should the interpreter begin to end while the thread
    // waits for the GIL: it must not reach a frame that cannot pass it on.
    TakeGilBack(state);
    throw;
  }
}
