// Start-up and shutdown: the first population is seeded before any bitmap exists, so the first
// repaint after activation is what shows it.
#include "Parameters.h"
#include "Random.h"
#include "unerim.h"

void Tfnerim::FormCreate(TObject*) {
  RandomizeFromClock();
  Ocean.StepPending = false;
  Ocean.Chronon = 1;
  GridLines = true;
  init();
}

void Tfnerim::init() {
  Ocean.SeedOcean();
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::FormActivate(TObject*) {
  BoardBitmap = std::make_unique<TBitmap>();
  BoardBitmap->SetWidth(PB1->Width());
  BoardBitmap->SetHeight(PB1->Height());
  FieldSize = 72;
}

// A run loop further up the stack finishes its pass first; the window goes only after it returns.
void Tfnerim::FormClose(TObject*, TCloseAction&) {
  if (!Stopped) Stopped = true;
}

void Tfnerim::FormDestroy(TObject*) { BoardBitmap.reset(); }
