// Panels as plain elements and the paint box as a canvas. The canvas holds the bitmap's pixels at
// one bitmap pixel to a whole number of device pixels, or, for a lattice at a fractional
// devicePixelRatio, the lattice expanded to the device pixels, as on a scaled desktop: the board
// stays crisp at any ratio. The page keeps the picture, so the box needs no paint event to show it
// again.
#include "ExtCtrls.h"
#include "Page.h"
#include "Presentation.h"
#include "WebElement.h"
#include "WebFirstShow.h"

#include <cmath>
#include <vector>

namespace {

class TWebPaintBox : public TWebElement, public TPresentable {
public:
  explicit TWebPaintBox(TPaintBox& box) : TWebElement("paintbox"), Box(box) {
    NotePaintBox(Box, true);
  }
  ~TWebPaintBox() override { NotePaintBox(Box, false); }

  void Show(const TBitmap& bitmap) {
    Presented = &bitmap;
    RequestPresentation();
  }

private:
  void Present() override {
    const TBitmap& bitmap = *Presented;
    Presented = nullptr;
    const double scale = nerim_device_pixel_ratio();
    if (!Box.Lattice().Valid() || scale == std::floor(scale)) {
      Put(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), 0);
      return;
    }
    if (bitmap.Width() != Width || bitmap.Height() != Height || !(Box.Lattice() == Lattice) ||
        scale != Scale) {
      Width = bitmap.Width();
      Height = bitmap.Height();
      Lattice = Box.Lattice();
      Scale = scale;
      Expansion = TLatticeExpansion(Width, Height, Lattice, Scale);
      Device.resize(std::size_t(Expansion.Width()) * std::size_t(Expansion.Height()));
    }
    Expansion.Expand(bitmap.Pixels(), Width, Device.data(), Expansion.Width(),
                     {0, 0, Expansion.Width(), Expansion.Height()});
    Put(Device.data(), Expansion.Width(), Expansion.Height(), Scale);
  }

  // At device scale the canvas takes the pixels one to one; else one to a whole number.
  void Put(const TPixel* pixels, int width, int height, double deviceScale) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    Bytes.resize(count * 4);
    ToCanvasBytes(pixels, count, Bytes.data());
    nerim_canvas_put(Id(), Bytes.data(), width, height, deviceScale);
  }

  TPaintBox& Box;
  const TBitmap* Presented = nullptr;
  // The expansion of a lattice, made once per size and scale.
  int Width = 0;
  int Height = 0;
  TLattice Lattice;
  double Scale = 0;
  TLatticeExpansion Expansion;
  std::vector<TPixel> Device;
  std::vector<std::uint8_t> Bytes; // kept, so that a picture of the same size allocates nothing
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new TWebElement("panel")) {}

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner, new TWebPaintBox(*this)) {}

void TPaintBox::Draw(const TBitmap& bitmap) { static_cast<TWebPaintBox*>(FWidget)->Show(bitmap); }
