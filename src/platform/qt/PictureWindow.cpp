#include "PictureWindow.h"

#include "PointerEvents.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

// Paints the last bitmap drawn, one of its pixels to a pixel of the screen, white where it does
// not reach (just after a resize).
class TPictureArea : public QWidget {
public:
  explicit TPictureArea(TPictureWindow& window) : Window(window) { AcceptPointers(*this); }

  void Show(const TBitmap& bitmap) {
    Picture = QImage(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(),
                     bitmap.Height(), qsizetype(bitmap.Width()) * 4, QImage::Format_RGB32);
    Picture.setDevicePixelRatio(devicePixelRatioF());
    repaint();
  }

  // The screen's pixels that a length of the layout touches.
  int OnScreen(int length) const { return int(std::ceil(length * devicePixelRatioF() - 1e-9)); }

protected:
  bool event(QEvent* event) override {
    if (!HandPointerEvent(*event, Window.Pointer())) return QWidget::event(event);
    event->accept();
    return true;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!Picture.isNull()) painter.drawImage(0, 0, Picture);
  }
  void resizeEvent(QResizeEvent*) override { FireEvent(Window.OnResize, &Window); }

private:
  TPictureWindow& Window;
  QImage Picture; // wraps the bitmap's pixels, never copies them
};

namespace {

class TPictureFrame : public QWidget {
public:
  explicit TPictureFrame(TPictureWindow& window) : Window(window) {}
  const TPictureWindow& Owner() const { return Window; }

protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    FireEvent(Window.OnHide, &Window);
  }
  // Nothing is drawn for a minimised window, so a restored one is drawn anew.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
      FireEvent(Window.OnResize, &Window);
  }

private:
  TPictureWindow& Window;
};

} // namespace

TPictureWindow::TPictureWindow(TComponent* owner)
    : TComponent(owner), FWindow(new TPictureFrame(*this)), FArea(new TPictureArea(*this)),
      FStatus(new QLabel), FChoice(new QComboBox) {
  ForgetOnDestroy(FWindow);
  FWindow->setMinimumSize(SmallestWidth, SmallestHeight);
  auto* layout = new QVBoxLayout(FWindow);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FArea, 1);
  FStatus->setContentsMargins(6, 3, 6, 3);
  FStatus->setWordWrap(true); // a long status wraps rather than being cut at a small size
  auto* statusRow = new QHBoxLayout;
  statusRow->setContentsMargins(0, 0, 4, 2);
  statusRow->addWidget(FStatus, 1);
  statusRow->addWidget(FChoice);
  layout->addLayout(statusRow);
  FChoice->hide();
  // Only the user's choice is news; the program knows its own.
  QObject::connect(FChoice, &QComboBox::activated, [this] { FireEvent(OnChoice, this); });
}

TPictureWindow::~TPictureWindow() { delete FWindow; }

const TPictureWindow* TPictureWindow::Of(const QWidget* window) {
  const auto* frame = dynamic_cast<const TPictureFrame*>(window);
  return frame ? &frame->Owner() : nullptr;
}

void TPictureWindow::SetSmallestSize(int width, int height) {
  FWindow->setMinimumSize(width, height);
}

void TPictureWindow::SetCaption(const std::string& caption) {
  FWindow->setWindowTitle(ToQString(caption));
}

void TPictureWindow::SetStatus(const std::string& status) { FStatus->setText(ToQString(status)); }

void TPictureWindow::SetChoices(const std::vector<std::string>& choices) {
  FChoice->clear();
  for (const std::string& choice : choices) FChoice->addItem(ToQString(choice));
  FChoice->setVisible(!choices.empty());
}

void TPictureWindow::SetChoice(int index) { FChoice->setCurrentIndex(index); }

// Every key passes the form's filter first, which asks for them.
void TPictureWindow::SetKeys(const std::vector<TShortCut>& keys) { FKeys = keys; }

int TPictureWindow::Choice() const { return FChoice->currentIndex(); }

std::string TPictureWindow::Status() const { return FromQString(FStatus->text()); }

// The client area is given, and the window manager keeps it in place. Qt's move() would place the
// frame instead once the window has been on the screen, with the frame as Qt rounds it at this
// scale: a window opened again would stand a few pixels off, past the screen's edge.
void TPictureWindow::SetFrameBounds(const TRect& bounds) {
  const TRect client = Unframed(bounds, FrameMargins());
  FWindow->setGeometry(client.Left, client.Top, client.Right - client.Left,
                       client.Bottom - client.Top);
}

TRect TPictureWindow::FrameBounds() const {
  return Framed(ToTRect(FWindow->geometry()), FrameMargins());
}

TFrameMargins TPictureWindow::FrameMargins() const { return LayoutFrame(FWindow); }

// A minimised window comes back in front, where the user looks for it.
void TPictureWindow::Show() {
  const bool minimised = FWindow->isMinimized();
  FWindow->setWindowState(FWindow->windowState() & ~Qt::WindowMinimized);
  FWindow->show();
  if (!minimised) return;
  FWindow->raise();
  FWindow->activateWindow();
}

void TPictureWindow::Hide() { FWindow->hide(); }

bool TPictureWindow::Visible() const { return FWindow->isVisible() && !FWindow->isMinimized(); }

int TPictureWindow::PictureWidth() const { return FArea->OnScreen(FArea->width()); }

int TPictureWindow::PictureHeight() const { return FArea->OnScreen(FArea->height()); }

double TPictureWindow::PictureScale() const { return FArea->devicePixelRatioF(); }

void TPictureWindow::Draw(const TBitmap& bitmap) { FArea->Show(bitmap); }
