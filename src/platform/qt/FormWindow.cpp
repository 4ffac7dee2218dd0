#include "FormWindow.h"

#include "Forms.h"
#include "Guard.h"
#include "Painting.h"
#include "QtBridge.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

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

// Shown, the window would have its client area at its position and the window manager's frame
// around it; but positions of a window are meant for its frame on the original platform. Asked
// before the window is mapped, when Qt knows nothing yet of a frame, the window manager places
// the frame there; without one the window lies there itself.
// A window that would cross an edge of the screen's available area (a small screen, or a large
// scale factor) moves in; the frame is not known yet, so the client area is what is kept inside.
void TFormWindow::PlaceFrame() {
  const QPoint inside = Inside(screen()->availableGeometry(), QRect(pos(), size()));
  move(inside);
  windowHandle()->setFramePosition(inside);
}

QPoint TFormWindow::Inside(const QRect& area, const QRect& frame) {
  return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
          std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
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
