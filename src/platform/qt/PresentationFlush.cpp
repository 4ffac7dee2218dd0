#include "Painting.h"
#include "Presentation.h"

#include <QCoreApplication>
#include <QEvent>

// Qt paints what was scheduled when it next processes events; inside a paint event it paints it
// next anyway.
void TPresentation::FlushPresentation() {
  if (!TPaintScope::Active()) QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}
