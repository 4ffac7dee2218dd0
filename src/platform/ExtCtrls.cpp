#include "ExtCtrls.h"

#include "Painting.h"
#include "Presentation.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// How many of the box's units one bitmap pixel covers. On a screen with a fractional scale
// factor a scaled picture's one-pixel lines would alternate between widths; so a bitmap pixel
// takes a whole number of screen pixels, the most that the scale allows.
qreal PixelSpan(const QWidget& box) {
  const qreal scale = box.devicePixelRatioF();
  return std::max(std::floor(scale), qreal(1)) / scale;
}

// The bitmap's pixels are used in place, never copied: they are Qt's RGB32 pixels already, the
// format of the window's backing store, so drawing them is a plain copy. The image that wraps them
// is kept until the pixels move (a new size), so that showing a picture allocates nothing of ours.
// It is not marked read-only, which would make Qt copy the pixels to note the span on it.
class TBitmapImage {
public:
  const QImage& Of(const TBitmap& bitmap, qreal span) {
    const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Pixels());
    if (pixels != Image.constBits() || bitmap.Width() != Image.width() ||
        bitmap.Height() != Image.height() || Image.devicePixelRatio() != 1 / span) {
      Image = QImage(const_cast<uchar*>(pixels), bitmap.Width(), bitmap.Height(),
                     qsizetype(bitmap.Width()) * 4, QImage::Format_RGB32);
      Image.setDevicePixelRatio(1 / span);
    }
    return Image;
  }

private:
  QImage Image;
};

void DrawBitmap(QPainter& painter, TBitmapImage& image, const TBitmap& bitmap, qreal span) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
  painter.drawImage(0, 0, image.Of(bitmap, span));
}

// Never fills its background, so a paint event in which nothing is drawn shows the parent.
class TPaintBoxWidget : public QWidget, public TPresentable {
public:
  explicit TPaintBoxWidget(TPaintBox& box) : Box(box) {}

  // Inside the box's own paint handler the picture goes straight onto the box; elsewhere it is
  // copied when presented, with whatever the bitmap holds by then.
  void Show(const TBitmap& bitmap) {
    if (Painter) {
      DrawBitmap(*Painter, Image, bitmap, PixelSpan(*this));
      return;
    }
    Presented = &bitmap;
    RequestPresentation();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (Shown) {
      DrawBitmap(painter, Image, *Shown, PixelSpan(*this));
      return;
    }
    // Whatever the handler draws, the box no longer shows the picture of the last Show alone.
    OwnTake = 0;
    Painter = &painter;
    TPaintScope scope;
    FireEvent(Box.OnPaint, &Box);
    Painter = nullptr;
  }

private:
  // A synchronous repaint shows the picture without calling the handler; but Qt paints one widget
  // at a time, and during another one's paint event only the box's own paint event can follow,
  // which calls the handler, and that draws the picture again.
  void Present() override {
    const TBitmap& bitmap = *Presented;
    Presented = nullptr;
    if (TPaintScope::Active()) {
      update();
      return;
    }
    // A picture that covers the whole box hides whatever lies below it, so Qt need not paint the
    // parent's background there first.
    const qreal span = PixelSpan(*this);
    const bool covers = bitmap.Width() * span >= width() && bitmap.Height() * span >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    const QRect changed = TakeChangedArea(bitmap);
    Shown = &bitmap;
    if (!changed.isEmpty()) repaint(changed);
    Shown = nullptr;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

  // What of the box must be copied again to show the bitmap: where it changed since this box last
  // showed it, if nothing else has taken its changes or painted the box since; else all of it.
  QRect TakeChangedArea(const TBitmap& bitmap) {
    const bool onlyChanges = OwnTake != 0 && bitmap.LastTake() == OwnTake;
    const TRect changes = bitmap.Changes();
    OwnTake = bitmap.TakeChanges();
    if (!onlyChanges) return rect();
    const qreal span = PixelSpan(*this);
    const QRectF area(changes.Left * span, changes.Top * span,
                      (changes.Right - changes.Left) * span, (changes.Bottom - changes.Top) * span);
    return rect() & area.toAlignedRect();
  }

  TPaintBox& Box;
  QPainter* Painter = nullptr;        // while the paint handler runs
  const TBitmap* Presented = nullptr; // drawn onto the box, until presented
  const TBitmap* Shown = nullptr;     // while Present repaints
  std::uint64_t OwnTake = 0;          // of the bitmap the box shows now, or 0
  TBitmapImage Image;
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new QWidget) {}

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner, new TPaintBoxWidget(*this)) {}

void TPaintBox::Draw(const TBitmap& bitmap) {
  static_cast<TPaintBoxWidget*>(FWidget)->Show(bitmap);
}
