// Panels and the paint box.
#pragma once

#include "Controls.h"
#include "Lattice.h"
#include "PointerInput.h"

// A plain coloured area without bevel or caption.
class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* owner);
};

// A surface that the program draws on. A real paint event (the box shown or uncovered) calls
// OnPaint; a bitmap drawn onto it from outside a paint event shows at once and calls nothing. A
// paint event in which nothing is drawn leaves the box transparent, so its parent shows through.
// Never takes the focus. Pointers on it reach OnPointer (see Pointer.h).
class TPaintBox : public TControl {
public:
  explicit TPaintBox(TComponent* owner);
  TNotifyEvent OnPaint;
  TPointerHandler OnPointer;
  // Puts the whole bitmap at the box's (0, 0). Outside a paint event the copy is made when the
  // box is presented (see Presentation.h), of the bitmap as it is then; what the box already
  // shows of it since it last drew it is not copied again. The bitmap must live until then. Each
  // bitmap pixel covers a whole number of screen pixels, also at a fractional scale factor,
  // unless the bitmaps drawn on the box are a lattice.
  void Draw(const TBitmap& bitmap);

  // Tells that the bitmaps drawn from now on are this lattice (see Lattice.h): at a fractional
  // scale factor the box then shows them expanded by it, as large as the scale says.
  void SetLattice(const TLattice& lattice) { FLattice = lattice; }
  const TLattice& Lattice() const { return FLattice; }

  // Whether a finger on the box is the program's: where a finger would pan the view instead (in
  // a page), it does not while the box takes it.
  void SetTakesTouch(bool takes);

  TPointerInput& Pointer() { return FPointer; } // for the backends

private:
  TLattice FLattice;
  TPointerInput FPointer{*this, OnPointer};
};
