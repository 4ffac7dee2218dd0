/*
 * Repaints the form's board and compares the bitmap with the ocean, taking the places of cells and
 * board from BoardGeometry. The first difference ends the comparison and is described in the
 * returned failure.
 */
#include "BoardPicture.h"

#include "BoardGeometry.h"
#include "BoardPainting.h"

testing::AssertionResult BoardShowsOcean(Tfnerim& form, std::int32_t cellSize) {
  form.PB1P(nullptr);
  const TBitmap& bitmap = *form.BoardBitmap;
  const TOcean& ocean = form.Ocean;
  const int n = ocean.FieldSize();
  const TBoardGeometry geometry =
      BoardGeometry(form.Board, n, form.PB1->Width(), form.PB1->Height());
  if (geometry.CellSize() != cellSize)
    return testing::AssertionFailure() << "cells of " << geometry.CellSize() << " pixels";
  // The ocean's own cells run from 1 to n in both directions, not from 0.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const TRect inside = geometry.CellInside({i, j});
      const TCell& cell = ocean.Cells()[i][j];
      const TColor expected = cell.FishNew ? FishColor : (cell.SharkNew ? SharkColor : WaterColor);
      // Right and Bottom lie just outside, hence the - 1: from Left 10 to Right 16 the middle is
      // (10 + 15) / 2 = 12.
      const TColor shown =
          bitmap.Pixel((inside.Left + inside.Right - 1) / 2, (inside.Top + inside.Bottom - 1) / 2);
      if (shown != expected)
        return testing::AssertionFailure()
               << "cell (" << i << ", " << j << ") shows " << std::hex << shown;
    }
  const TRect board = geometry.BoardArea();
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Pixels within the board are left out here, grid lines included.
      const bool beside = x < board.Left || x >= board.Right || y < board.Top || y >= board.Bottom;
      if (beside && bitmap.Pixel(x, y) != clWhite)
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") beside the board is " << std::hex
               << bitmap.Pixel(x, y);
    }
  return testing::AssertionSuccess();
}
