/*
 * Draws the drawing tool's two rows of three tiles and finds the tile under a pointer. Both work
 * from TileOf, which lays the tiles out in the forms' units; drawing scales the result to pixels
 * just before painting, so a change to the layout moves picture and pointer targets together. The
 * tile index k also picks the entry in PaletteKinds, KindLooks and BrushWidths, so these must keep
 * the same length and, for the kinds, the same order. Nothing is kept between calls: PaletteAt
 * returns a changed copy of the palette, and DrawPalette paints the one it is given.
 */
#include "DrawPalette.h"

#include "BoardPainting.h"
#include "CellStroke.h"
#include "ChartCanvas.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr int Margin = 8;
constexpr int TileHeight = 36;
constexpr int ChosenRing = 3, ChosenGap = 2;
// One unit more than ChosenRing and ChosenGap together (3 + 2), so the dashes lie on the tile's
// fill.
constexpr int FocusInset = 6; // within the chosen tile's frame and its band
constexpr TColour Background = 0xFFF0F0F0;
constexpr TColour Outline = 0xFF909090;
constexpr TColour Chosen = 0xFF101010;

struct TTile {
  int Left, Top, Right, Bottom; // in the forms' units
  // Right and bottom edges are outside, matching the width as Right - Left.
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// Tile k of three in row 0 (kinds) or 1 (brushes).
TTile TileOf(int width, int row, int k) {
  // Four margins, two outer and two between the tiles. A width of 320 gives tiles of 96 at 8, 112
  // and 216, the last ending at 312; the second row runs from 52 to 88, which with its margin
  // makes DrawPaletteHeight, 96. A remainder of the division stays as extra room at the right.
  const int tileWidth = (width - 4 * Margin) / 3;
  const int left = Margin + k * (tileWidth + Margin);
  const int top = Margin + row * (TileHeight + Margin);
  return {left, top, left + tileWidth, top + TileHeight};
}

struct TKindLook {
  const char* Caption;
  TColor Fill;
  TColour Text;
};
// In the order of PaletteKinds.
constexpr std::array<TKindLook, 3> KindLooks{{{"Fisch", FishColor, 0xFFFFFFFF},
                                              {"Hai", SharkColor, 0xFFFFFFFF},
                                              {"Wasser", WaterColor, 0xFF000000}}};

// Sets the top byte to full, as in the colours written out above.
TColour ColourOf(TColor color) { return PixelOf(color) | 0xFF000000u; }

// The tile's rectangle in screen pixels.
std::array<int, 4> OnScreen(const TTile& tile, double scale) {
  return {int(std::lround(tile.Left * scale)), int(std::lround(tile.Top * scale)),
          int(std::lround(tile.Right * scale)), int(std::lround(tile.Bottom * scale))};
}

// The keyboard's place: dashes in the caption's colour, within the chosen tile's frame, as a
// focused control shows its focus.
void DrawFocusMark(TChartCanvas& canvas, const TTile& tile, double scale, TColour colour) {
  const auto [left, top, right, bottom] =
      OnScreen({tile.Left + FocusInset, tile.Top + FocusInset, tile.Right - FocusInset,
                tile.Bottom - FocusInset},
               scale);
  const int thickness = std::max(int(std::lround(scale)), 1);
  const int dash = 2 * thickness;
  // Dash and gap are equally long, so each step is two dashes; the last dash is cut at the edge.
  for (int x = left; x < right; x += 2 * dash) {
    canvas.FillRect(x, top, std::min(x + dash, right), top + thickness, colour, 255);
    canvas.FillRect(x, bottom - thickness, std::min(x + dash, right), bottom, colour, 255);
  }
  for (int y = top; y < bottom; y += 2 * dash) {
    canvas.FillRect(left, y, left + thickness, std::min(y + dash, bottom), colour, 255);
    canvas.FillRect(right - thickness, y, right, std::min(y + dash, bottom), colour, 255);
  }
}

void DrawTile(TChartCanvas& canvas, const TChartFont& font, const TTile& tile, double scale,
              TColour fill, const std::string& caption, TColour text, bool chosen, bool focused) {
  const auto [left, top, right, bottom] = OnScreen(tile, scale);
  // At least one pixel, so that the frame survives a small scale.
  const int ring = std::max(int(std::lround((chosen ? ChosenRing : 1) * scale)), 1);
  canvas.FillRect(left, top, right, bottom, chosen ? Chosen : Outline, 255);
  // A white band parts the chosen frame from any fill, the dark red one among them.
  const int gap = chosen ? std::max(int(std::lround(ChosenGap * scale)), 1) : 0;
  // Frame, white and fill are painted over one another from the outside in. Without a gap the fill
  // covers the white completely.
  canvas.FillRect(left + ring, top + ring, right - ring, bottom - ring, 0xFFFFFFFF, 255);
  canvas.FillRect(left + ring + gap, top + ring + gap, right - ring - gap, bottom - ring - gap,
                  fill, 255);
  const std::u32string characters = Characters(caption);
  canvas.Text(font, (left + right - font.Width(characters)) / 2, (top + bottom - font.Line()) / 2,
              characters, text);
  if (focused) DrawFocusMark(canvas, tile, scale, text);
}

} // namespace

std::optional<TPalette> PaletteAt(const TPalette& palette, int width, int x, int y) {
  for (int k = 0; k < 3; ++k) {
    if (TileOf(width, 0, k).Contains(x, y))
      return TPalette{{PaletteKinds[k], palette.Choice.BrushWidth}, TPaletteRow::Kinds};
    if (TileOf(width, 1, k).Contains(x, y))
      return TPalette{{palette.Choice.Kind, BrushWidths[k]}, TPaletteRow::Brushes};
  }
  return std::nullopt;
}

void DrawPalette(TBitmap& bitmap, int width, int height, double scale, const TPalette& palette) {
  if (bitmap.Width() != width) bitmap.SetWidth(width);
  if (bitmap.Height() != height) bitmap.SetHeight(height);
  // An empty picture has no first row to hand to the canvas.
  if (width <= 0 || height <= 0) return;
  TChartCanvas canvas(bitmap.ScanLine(0), width, height);
  canvas.Fill(Background);
  const TChartFont font(scale);
  // Back from pixels to the forms' units, in which PaletteAt also gets its width: 480 pixels at
  // scale 1.5 are 320 units.
  const int units = int(std::floor(width / scale));
  const TDrawChoice& choice = palette.Choice;
  for (int k = 0; k < 3; ++k) {
    const TKindLook& kind = KindLooks[k];
    const bool kindChosen = PaletteKinds[k] == choice.Kind;
    DrawTile(canvas, font, TileOf(units, 0, k), scale, ColourOf(kind.Fill), kind.Caption, kind.Text,
             kindChosen, kindChosen && palette.Row == TPaletteRow::Kinds);
    const int brush = BrushWidths[k];
    const std::string caption = std::to_string(brush) + " × " + std::to_string(brush);
    // A choice whose width is not in BrushWidths would leave this row without a frame or focus
    // mark.
    const bool brushChosen = brush == choice.BrushWidth;
    DrawTile(canvas, font, TileOf(units, 1, k), scale, 0xFFFFFFFF, caption, 0xFF000000, brushChosen,
             brushChosen && palette.Row == TPaletteRow::Brushes);
  }
}
