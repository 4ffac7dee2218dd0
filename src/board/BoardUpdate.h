// One board update: the census, the counter labels, the picture of every StepWidth-th chronon and,
// when a step is pending, the next chronon. The census, the labels and the picture all show the
// ocean as it stood when the update began; a chronon it computes shows at the next update.
#pragma once

#include "BoardSettings.h"
#include "Graphics.h"
#include "Ocean.h"

#include <optional>

class TCheckBox;
class TLabel;
class TMenuItem;
class TPaintBox;
class TBoardGeometry;
struct TPaintedBoard;

// The parts of the window that a board update reads or writes.
struct TBoardSurface {
  TPaintBox* PaintBox;
  TLabel* ChrononLabel;
  TLabel* FieldSizeLabel;
  TLabel* FishLabel;
  TLabel* SharkLabel;
  TCheckBox* Variant2Box;   // "Spielvariante 2", handed to the next chronon
  TCheckBox* ExtinctionBox; // "Stop bei Aussterben"
  TMenuItem* RunItem;       // its check mark goes off with the extinction stop
};

// Returns the census the update showed. Without a bitmap nothing happens at all, and a pending
// step stays pending. What the bitmap shows of the board is kept in painted, which lets the next
// update paint only what changed.
std::optional<TOceanCensus> UpdateBoard(TOcean& ocean, TBoardSettings& board, TBitmap* bitmap,
                                        TPaintedBoard& painted, const TBoardSurface& surface);

// The board as the ocean stands now, after a hand changed cells: the census and the counters, and
// the whole picture whatever the drawing interval, shown at once. No step, no extinction stop:
// the next board update judges those. Returns the census shown; without a bitmap, nothing.
std::optional<TOceanCensus> RedrawBoard(TOcean& ocean, const TBoardSettings& board, TBitmap* bitmap,
                                        const TBoardSurface& surface);

// Puts the finished picture on the paint box, telling it that the board's cells and their
// one-pixel frame lines make a lattice, so that a scaled screen shows every line alike.
void ShowBoard(const TBitmap& bitmap, TPaintBox& paintBox, const TBoardGeometry& geometry);
