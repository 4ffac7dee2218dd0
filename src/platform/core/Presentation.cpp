#include "Presentation.h"

#include <algorithm>
#include <vector>

namespace {
// Kept with its capacity, so that noting a control between frames allocates nothing.
std::vector<TPresentable*>& Noted() {
  static std::vector<TPresentable*> noted;
  return noted;
}
} // namespace

TPresentable::~TPresentable() {
  if (FRequested) TPresentation::Forget(*this);
}

void TPresentable::RequestPresentation() {
  if (!FRequested) TPresentation::Note(*this);
}

void TPresentation::Note(TPresentable& item) {
  item.FRequested = true;
  Noted().push_back(&item);
  if (Depth == 0) PresentAll();
}

void TPresentation::Forget(TPresentable& item) { std::erase(Noted(), &item); }

// In the order noted, so that what a control only schedules for painting is painted by the
// synchronous repaint of a control noted after it, in one go and with one copy to the screen.
// Whatever is scheduled after that is painted at the end; inside a paint event the window system
// paints it next.
// A repaint may run a paint handler that notes controls again: the loop takes them in as well.
void TPresentation::PresentAll() {
  LastPresentation = Now();
  std::vector<TPresentable*>& noted = Noted();
  if (noted.empty() || Presenting) return;
  Presenting = true;
  for (std::size_t i = 0; i < noted.size(); ++i) {
    noted[i]->FRequested = false;
    noted[i]->Present();
  }
  noted.clear();
  Presenting = false;
  FlushPresentation();
}

void TPresentation::PresentIfFrameDue() {
  if (Noted().empty() || Now() - LastPresentation < FrameInterval) return;
  PresentAll();
}

TPresentation::THandlerScope::~THandlerScope() {
  if (--Depth == 0) PresentAll();
}
