/*
 * Swallows input events after termination, unless a modal box is open.
 */
#include "EndedInput.h"

#include "Forms.h"

#include <QApplication>
#include <QEvent>

bool TEndedInputFilter::eventFilter(QObject*, QEvent* event) {
  return event->isInputEvent() && Application->Terminated() && !QApplication::activeModalWidget();
}
