// Panels as plain elements and the paint box as a canvas. The canvas holds the bitmap's pixels at
// one bitmap pixel to a whole number of device pixels, so the board stays crisp at any
// devicePixelRatio; the page keeps the picture, so the box needs no paint event to show it again.
#include "ExtCtrls.h"
#include "Page.h"
#include "Presentation.h"
#include "WebElement.h"
#include "WebFirstShow.h"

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
    const std::size_t count = std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
    Bytes.resize(count * 4);
    ToCanvasBytes(bitmap.Pixels(), count, Bytes.data());
    nerim_canvas_put(Id(), Bytes.data(), bitmap.Width(), bitmap.Height());
  }

  TPaintBox& Box;
  const TBitmap* Presented = nullptr;
  std::vector<std::uint8_t> Bytes; // kept, so that a picture of the same size allocates nothing
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new TWebElement("panel")) {}

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner, new TWebPaintBox(*this)) {}

void TPaintBox::Draw(const TBitmap& bitmap) { static_cast<TWebPaintBox*>(FWidget)->Show(bitmap); }
