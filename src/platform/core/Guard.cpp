/*
 * Runs a callback and turns its outcome into a bool; the handler scope encloses the try, so an
 * error box comes before the scope's closing presentation.
 */
#include "Guard.h"

#include "Forms.h"
#include "Presentation.h"
#include "SysUtils.h"

#include <exception>

bool CallGuarded(const std::function<void()>& call) {
  const TPresentation::THandlerScope handler;
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    Application->ShowException(error);
  } catch (...) {
    Application->ShowException(Exception("Unknown exception."));
  }
  return false;
}
