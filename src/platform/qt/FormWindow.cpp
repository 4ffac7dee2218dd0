#include "FormWindow.h"

#include "Forms.h"
#include "Guard.h"
#include "Painting.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

TFormWindow::TFormWindow(TForm& form) : FForm(form) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The window takes exactly the client area's fixed size plus the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setAcceptDrops(true);
}

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(FromQString(url.toLocalFile()));
  return paths;
}

} // namespace

void TFormWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (FForm.OnDropFile && !LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

// The drop is answered at once and the file taken afterwards, so that the program showing a box
// about it keeps no file manager waiting for the drag to end.
void TFormWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  QTimer::singleShot(0, this, [this, paths = std::move(paths)] { FForm.FilesDropped(paths); });
}

// Qt has laid out every child before it shows the window, so the activation handler sees the
// final sizes, and it runs before the first paint.
void TFormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  ApplyTabOrder();
  if (FActivated) return;
  FActivated = true;
  PlaceFrame();
  FireEvent(FForm.OnActivate, &FForm);
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  TCloseAction action = TCloseAction::caFree;
  bool answered = CallGuarded([&] {
    if (FForm.OnClose) FForm.OnClose(&FForm, action);
  });
  if (!answered || action == TCloseAction::caNone) {
    event->ignore();
    return;
  }
  event->accept();
  if (Application->MainForm() == &FForm) Application->Terminate();
}

// Positions of a window are meant for its frame, in the screen's pixels, on the original
// platform; Qt places a window by its client area in the layout's units. The window manager tells
// the frame before the window is mapped, so the client area goes where the frame wants it, and the
// window manager, keeping the client area in place, puts its frame at the position. One that tells
// nothing places a frame itself where Qt asks it to, before the window is mapped; without a window
// manager there is no frame and the window lies there itself.
void TFormWindow::PlaceFrame() {
  const std::optional<TFrameMargins> pixels = FramePixels(this);
  const TRect client =
      FormClient(FPosition.x(), FPosition.y(), screen()->devicePixelRatio(), width(), height(),
                 pixels.value_or(TFrameMargins{}), LayoutScreenArea(this));
  move(client.Left, client.Top);
  if (!pixels) windowHandle()->setFramePosition({client.Left, client.Top});
}

void TFormWindow::paintEvent(QPaintEvent*) {
  TPaintScope scope;
  FireEvent(FForm.OnPaint, &FForm);
}

void TFormWindow::ApplyTabOrder() {
  std::vector<TControl*> stops;
  FForm.AppendTabStops(stops);
  for (std::size_t i = 1; i < stops.size(); ++i)
    QWidget::setTabOrder(stops[i - 1]->Handle(), stops[i]->Handle());
  if (!stops.empty()) stops.front()->Handle()->setFocus(Qt::TabFocusReason);
}
