#include "ModelLock.h"

std::mutex& ModelMutex() {
  static std::mutex mutex;
  return mutex;
}
