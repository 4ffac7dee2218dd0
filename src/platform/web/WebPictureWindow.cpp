// The picture window as a movable, resizable window inside the page.
#include "Page.h"
#include "PageFit.h"
#include "PictureWindow.h"
#include "WebElement.h"
#include "WebPageFit.h"
#include "WebPointer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

class TWebPictureWindow;

// The picture windows that exist, in the order created: each enters in its constructor and leaves
// in its destructor, so the list holds no pointer to a destroyed one. The static sits in a
// function so that it is built at first use.
std::vector<TWebPictureWindow*>& Windows() {
  static std::vector<TWebPictureWindow*> windows;
  return windows;
}

// The page element behind a TPictureWindow, which creates and deletes it; events from the page
// become calls of that window's handlers and pointer input, except that a move is answered here by
// bringing the window back into view.
class TWebPictureWindow : public TWebElement {
public:
  explicit TWebPictureWindow(TPictureWindow& window)
      : TWebElement("picturewindow"), Window(window) {
    Windows().push_back(this);
  }
  ~TWebPictureWindow() override { std::erase(Windows(), this); }

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Resize) FireEvent(Window.OnResize, &Window);
    if (event.Kind == TWebEventKind::Hide) FireEvent(Window.OnHide, &Window);
    if (event.Kind == TWebEventKind::Choice) FireEvent(Window.OnChoice, &Window);
    if (event.Kind == TWebEventKind::Moved) KeepInView();
    if (event.Kind == TWebEventKind::Pointer) DispatchPointer(event, Window.Pointer());
  }

  // Wherever the user left it or the view has shrunk to, the window stays whole in view, its
  // title bar and close button among it.
  void KeepInView() {
    if (!Window.Visible()) return;
    const TRect frame = Window.FrameBounds();
    const TRect kept = KeptInView(frame, PageView());
    // A frame already whole in view comes back unchanged, and the page is then not called.
    if (kept != frame) Window.SetFrameBounds(kept);
  }

  // Left, top, right, bottom of the window, then the picture area's width and height.
  std::array<int, 6> Geometry() const {
    std::array<int, 6> geometry{};
    nerim_window_geometry(Id(), geometry.data());
    return geometry;
  }

  TPictureWindow& Window;
  std::vector<std::uint8_t> Bytes;
};

// The cast is unchecked; it holds for FWindow, which the constructor fills with a
// TWebPictureWindow.
TWebPictureWindow& WindowOf(TWebElement* element) {
  return *static_cast<TWebPictureWindow*>(element);
}

} // namespace

TPictureWindow::TPictureWindow(TComponent* owner)
    : TComponent(owner), FWindow(new TWebPictureWindow(*this)), FArea(nullptr), FStatus(nullptr),
      FChoice(nullptr) {
  nerim_window_set_smallest(FWindow->Id(), SmallestWidth, SmallestHeight);
}

TPictureWindow::~TPictureWindow() { delete FWindow; }

void TPictureWindow::SetSmallestSize(int width, int height) {
  nerim_window_set_smallest(FWindow->Id(), width, height);
}

void TPictureWindow::SetCaption(const std::string& caption) {
  nerim_window_set_texts(FWindow->Id(), caption.c_str(), nullptr);
}

void TPictureWindow::SetChoices(const std::vector<std::string>& choices) {
  std::string lines;
  // One text with a newline between choices and none before the first: "Low" and "High" give
  // "Low\nHigh". A newline inside a choice could not be told from a separator.
  for (const std::string& choice : choices) lines += (lines.empty() ? "" : "\n") + choice;
  nerim_window_set_choices(FWindow->Id(), lines.c_str());
}

void TPictureWindow::SetChoice(int index) { nerim_window_set_choice(FWindow->Id(), index); }

// The page must keep them from the browser the moment they are pressed in the window.
void TPictureWindow::SetKeys(const std::vector<TShortCut>& keys) {
  FKeys = keys;
  const std::vector<int> codes(keys.begin(), keys.end());
  nerim_window_take_keys(FWindow->Id(), codes.data(), int(codes.size()));
}

int TPictureWindow::Choice() const { return nerim_window_choice(FWindow->Id()); }

void TPictureWindow::SetStatus(const std::string& status) {
  nerim_window_set_texts(FWindow->Id(), nullptr, status.c_str());
}

std::string TPictureWindow::Status() const {
  return TakePageText(nerim_window_status(FWindow->Id()));
}

void TPictureWindow::SetFrameBounds(const TRect& bounds) {
  // The page takes a size here but reports edges in Geometry: a rect of 10, 20, 310, 220 is handed
  // over as 10, 20, 300, 200.
  nerim_window_set_frame(FWindow->Id(), bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                         bounds.Bottom - bounds.Top);
}

TRect TPictureWindow::FrameBounds() const {
  const auto g = WindowOf(FWindow).Geometry();
  return {g[0], g[1], g[2], g[3]};
}

TFrameMargins TPictureWindow::FrameMargins() const {
  TFrameMargins frame;
  nerim_window_frame(FWindow->Id(), &frame.Left);
  return frame;
}

void TPictureWindow::Show() { nerim_window_show(FWindow->Id(), 1); }

void TPictureWindow::Hide() { nerim_window_show(FWindow->Id(), 0); }

bool TPictureWindow::Visible() const { return nerim_window_visible(FWindow->Id()) != 0; }

// Asked of the page at each call, since the user can resize the window at any time.
int TPictureWindow::PictureWidth() const { return WindowOf(FWindow).Geometry()[4]; }

int TPictureWindow::PictureHeight() const { return WindowOf(FWindow).Geometry()[5]; }

double TPictureWindow::PictureScale() const { return nerim_device_pixel_ratio(); }

// The device pixel ratio as scale makes the canvas take the bitmap one to one in device pixels, so
// a caller sizes it by PictureScale: at ratio 1.5, a picture area 300 wide is filled by a bitmap
// 450 wide.
void TPictureWindow::Draw(const TBitmap& bitmap) {
  PutOnCanvas(FWindow->Id(), bitmap.Pixels(), bitmap.Width(), bitmap.Height(),
              nerim_device_pixel_ratio(), WindowOf(FWindow).Bytes);
}

void KeepPictureWindowsInView() {
  // Loops over a copy, as an OnResize handler that creates a window would change the list under
  // the loop. A window still to come must not be destroyed by a handler, because the copy would
  // keep its pointer.
  for (TWebPictureWindow* window : std::vector(Windows())) {
    window->KeepInView();
    // Drawn again for the new number of device pixels.
    if (window->Window.Visible()) FireEvent(window->Window.OnResize, &window->Window);
  }
}

// Null for a null pointer as well as for an element of another kind, as dynamic_cast gives null
// for both; DispatchKey relies on this to fall back to the main form.
const TPictureWindow* TPictureWindow::Of(const TWebElement* window) {
  const auto* element = dynamic_cast<const TWebPictureWindow*>(window);
  return element ? &element->Window : nullptr;
}
