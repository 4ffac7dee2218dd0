#include "ExtCtrls.h"

#include "Painting.h"
#include "PointerEvents.h"
#include "Presentation.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How many of the box's units one bitmap pixel covers. On a screen with a fractional scale
// factor a scaled picture's one-pixel lines would alternate between widths; so a bitmap pixel
// takes a whole number of screen pixels, the most that the scale allows.
qreal PixelSpan(qreal scale) { return std::max(std::floor(scale), qreal(1)) / scale; }

// What the box puts on the screen for a bitmap. Mostly the bitmap's own pixels, used in place,
// never copied: they are Qt's RGB32 pixels already, the format of the window's backing store, so
// drawing them is a plain copy. The image that wraps them is kept until the pixels move (a new
// size), so that showing a picture allocates nothing of ours. It is not marked read-only, which
// would make Qt copy the pixels to note the span on it.
// A lattice at a fractional scale factor is expanded into an image of the box's device pixels
// instead, only where the bitmap changed; its map is made once per size and scale.
class TBoxPicture {
public:
  // Brings the picture up to the bitmap in the area, in bitmap pixels.
  void Update(const TBitmap& bitmap, const TLattice& lattice, qreal scale, const TRect& area) {
    if (!lattice.Valid() || scale == std::floor(scale))
      Wrap(bitmap, PixelSpan(scale));
    else
      Expand(bitmap, lattice, scale, area);
  }

  const QImage& ToDraw() const { return Image; }

  // The box's area, in its units, that shows the bitmap's area.
  QRect BoxArea(const TRect& area) const {
    const qreal scale = Image.devicePixelRatio();
    const TRect device = Expanded ? Kept.Expansion().DeviceArea(area) : area;
    return QRectF(device.Left / scale, device.Top / scale, (device.Right - device.Left) / scale,
                  (device.Bottom - device.Top) / scale)
        .toAlignedRect();
  }

  // Whether the picture hides all of a box of this size.
  bool Covers(const QSize& box) const {
    const QSizeF size = Image.deviceIndependentSize();
    return size.width() >= box.width() && size.height() >= box.height();
  }

private:
  void Expand(const TBitmap& bitmap, const TLattice& lattice, qreal scale, const TRect& area) {
    // The image wrapped the bitmap's own pixels until now.
    if (!Expanded) Kept.Forget();
    Expanded = true;
    const bool fresh = Kept.Fit(bitmap.Width(), bitmap.Height(), lattice, scale);
    const TLatticeExpansion& expansion = Kept.Expansion();
    if (fresh) {
      Image = QImage(expansion.Width(), expansion.Height(), QImage::Format_RGB32);
      Image.setDevicePixelRatio(scale);
    }
    expansion.Expand(
        bitmap.Pixels(), bitmap.Width(), reinterpret_cast<TPixel*>(Image.bits()),
        int(Image.bytesPerLine() / 4),
        expansion.DeviceArea(fresh ? TRect{0, 0, bitmap.Width(), bitmap.Height()} : area));
  }

  void Wrap(const TBitmap& bitmap, qreal span) {
    const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Pixels());
    if (Expanded || pixels != Image.constBits() || bitmap.Width() != Image.width() ||
        bitmap.Height() != Image.height() || Image.devicePixelRatio() != 1 / span) {
      Expanded = false;
      Image = QImage(const_cast<uchar*>(pixels), bitmap.Width(), bitmap.Height(),
                     qsizetype(bitmap.Width()) * 4, QImage::Format_RGB32);
      Image.setDevicePixelRatio(1 / span);
    }
  }

  QImage Image;
  bool Expanded = false; // the image is the expansion, not the bitmap's own pixels
  TKeptExpansion Kept;
};

// Never fills its background, so a paint event in which nothing is drawn shows the parent.
class TPaintBoxWidget : public QWidget, public TPresentable {
public:
  explicit TPaintBoxWidget(TPaintBox& box) : Box(box) { AcceptPointers(*this); }

  // Inside the box's own paint handler the picture goes straight onto the box; elsewhere it is
  // copied when presented, with whatever the bitmap holds by then.
  void Show(const TBitmap& bitmap) {
    if (Painter) {
      Picture.Update(bitmap, Box.Lattice(), devicePixelRatioF(),
                     {0, 0, bitmap.Width(), bitmap.Height()});
      DrawPicture(*Painter, bitmap);
      return;
    }
    Presented = &bitmap;
    RequestPresentation();
  }

protected:
  bool event(QEvent* event) override {
    if (!HandPointerEvent(*event, Box.Pointer())) return QWidget::event(event);
    event->accept();
    return true;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (Shown) {
      DrawPicture(painter, *Shown);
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
  void DrawPicture(QPainter& painter, const TBitmap& bitmap) {
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
    painter.drawImage(0, 0, Picture.ToDraw());
  }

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
    const std::optional<TRect> changes = TakeChanges(bitmap);
    Picture.Update(bitmap, Box.Lattice(), devicePixelRatioF(),
                   changes.value_or(TRect{0, 0, bitmap.Width(), bitmap.Height()}));
    // A picture that covers the whole box hides whatever lies below it, so Qt need not paint the
    // parent's background there first.
    setAttribute(Qt::WA_OpaquePaintEvent, Picture.Covers(size()));
    const QRect changed = changes ? rect() & Picture.BoxArea(*changes) : rect();
    Shown = &bitmap;
    if (!changed.isEmpty()) repaint(changed);
    Shown = nullptr;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

  // Where the bitmap changed since this box last showed it, if nothing else has taken its changes
  // or painted the box since; else nothing, and all of the box must be copied again.
  std::optional<TRect> TakeChanges(const TBitmap& bitmap) {
    const bool onlyChanges = OwnTake != 0 && bitmap.LastTake() == OwnTake;
    const TRect changes = bitmap.Changes();
    OwnTake = bitmap.TakeChanges();
    if (!onlyChanges) return std::nullopt;
    return changes;
  }

  TPaintBox& Box;
  QPainter* Painter = nullptr;        // while the paint handler runs
  const TBitmap* Presented = nullptr; // drawn onto the box, until presented
  const TBitmap* Shown = nullptr;     // while Present repaints
  std::uint64_t OwnTake = 0;          // of the bitmap the box shows now, or 0
  TBoxPicture Picture;
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new QWidget) {}

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner, new TPaintBoxWidget(*this)) {}

void TPaintBox::Draw(const TBitmap& bitmap) {
  static_cast<TPaintBoxWidget*>(FWidget)->Show(bitmap);
}

// A finger on a desktop widget pans nothing, so the box has it whatever it says.
void TPaintBox::SetTakesTouch(bool) {}
