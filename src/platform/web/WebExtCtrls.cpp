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
#include "WebPointer.h"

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

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Pointer) DispatchPointer(event, Box.Pointer());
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
    Kept.Fit(bitmap.Width(), bitmap.Height(), Box.Lattice(), scale);
    const TLatticeExpansion& expansion = Kept.Expansion();
    Device.resize(std::size_t(expansion.Width()) * std::size_t(expansion.Height()));
    expansion.Expand(bitmap.Pixels(), bitmap.Width(), Device.data(), expansion.Width(),
                     {0, 0, expansion.Width(), expansion.Height()});
    Put(Device.data(), expansion.Width(), expansion.Height(), scale);
  }

  // At device scale the canvas takes the pixels one to one; else one to a whole number.
  void Put(const TPixel* pixels, int width, int height, double deviceScale) {
    PutOnCanvas(Id(), pixels, width, height, deviceScale, Bytes);
  }

  TPaintBox& Box;
  const TBitmap* Presented = nullptr;
  TKeptExpansion Kept;
  std::vector<TPixel> Device;
  std::vector<std::uint8_t> Bytes; // kept, so that a picture of the same size allocates nothing
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new TWebElement("panel")) {}

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner, new TWebPaintBox(*this)) {}

void TPaintBox::Draw(const TBitmap& bitmap) { static_cast<TWebPaintBox*>(FWidget)->Show(bitmap); }

void TPaintBox::SetTakesTouch(bool takes) { nerim_element_take_touch(FWidget->Id(), takes); }
