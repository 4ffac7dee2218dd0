#include "WebFirstShow.h"

#include "Controls.h"
#include "ExtCtrls.h"

#include <algorithm>
#include <vector>

namespace {

template <class T> std::vector<T*>& Listed() {
  static std::vector<T*> listed;
  return listed;
}

template <class T> void Note(T& item, bool present) {
  if (present)
    Listed<T>().push_back(&item);
  else
    std::erase(Listed<T>(), &item);
}

} // namespace

void NoteContainer(TWinControl& container) { Note(container, true); }

// By address, as the container is already destroyed down to its control.
void ForgetContainer(const TControl* control) {
  std::erase_if(Listed<TWinControl>(),
                [control](const TWinControl* container) { return container == control; });
}
void NotePaintBox(TPaintBox& box, bool present) { Note(box, present); }

// In the order created, which puts every container after its parent.
void ResizeContainers() {
  for (TWinControl* container : std::vector(Listed<TWinControl>())) container->Resized();
}

void PaintBoxes() {
  for (TPaintBox* box : std::vector(Listed<TPaintBox>())) FireEvent(box->OnPaint, box);
}
