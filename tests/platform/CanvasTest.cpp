// The drawing rules of the bitmap's canvas, shown as small pictures: '.' white, 'P' the pen's
// colour, 'B' the brush's colour, '?' anything else.
#include "Graphics.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The pen's and the brush's colours and white must all differ, because PictureOf tells them apart
// by value alone.
constexpr TColor PenColor = 0x808080;
// A TColor has red in its lowest byte, so this is a blue. Its outer bytes differ, so red and blue
// swapped on only one side of a write and a read would show as '?', which the grey pen could not
// reveal.
constexpr TColor BrushColor = 0xFF4040;

using TPicture = std::vector<std::string>;

// Reads back through Pixel, one string per row from the top, so a failed comparison prints as a
// picture. A bitmap without rows gives an empty vector.
TPicture PictureOf(const TBitmap& bitmap) {
  TPicture picture;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      TColor pixel = bitmap.Pixel(x, y);
      row += pixel == clWhite ? '.' : pixel == PenColor ? 'P' : pixel == BrushColor ? 'B' : '?';
    }
    picture.push_back(row);
  }
  return picture;
}

// X2 and Y2 are exclusive. From 1 to 5 a solid pen covers columns 1 to 4, the outermost being the
// ring; a clear pen leaves the ring out and the brush fills one column and one row less, columns 1
// to 3.
struct TRectangleCase {
  const char* Name;
  TPenStyle Pen;
  int X1, Y1, X2, Y2;
  TPicture Expected; // on a white 6 x 5 bitmap
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TRectangleCase& c, std::ostream* out) { *out << c.Name; }

class RectangleTest : public testing::TestWithParam<TRectangleCase> {};

TEST_P(RectangleTest, CoversExactlyThePixelsOfTheRule) {
  const TRectangleCase& c = GetParam();
  TBitmap bitmap;
  // The new size leaves the bitmap white, and the '.' in the expected pictures depend on that.
  bitmap.SetWidth(6);
  bitmap.SetHeight(5);
  bitmap.Canvas.Pen.Style = c.Pen;
  bitmap.Canvas.Pen.Color = PenColor;
  bitmap.Canvas.Brush.Color = BrushColor;
  bitmap.Canvas.Rectangle(c.X1, c.Y1, c.X2, c.Y2);
  EXPECT_EQ(PictureOf(bitmap), c.Expected);
}

constexpr TPenStyle Solid = TPenStyle::psSolid;
constexpr TPenStyle Clear = TPenStyle::psClear;

// Clipping must not move the ring: from 3, 2 to 9, 9 only the left and top lines show, since the
// others fall at column 8 and row 8. From -1, -1 to 7, 6 the solid ring lies at columns -1 and 6
// and rows -1 and 5, just outside, so only brush is seen; the clear pen's fill ends at column 5
// and row 4, the last ones. The INT_MIN to INT_MAX cases have a width that does not fit an int, so
// X2 - X1 cannot be computed before clipping.
const TRectangleCase RectangleCases[] = {
    {"SolidRingAroundBrush", Solid, 1, 1, 5, 5, {"......", ".PPPP.", ".PBBP.", ".PBBP.", ".PPPP."}},
    {"ClearPenFillsOneNarrowerAndLower",
     Clear,
     1,
     1,
     5,
     5,
     {"......", ".BBB..", ".BBB..", ".BBB..", "......"}},
    {"SolidCellOfTheBoard", Solid, 0, 0, 4, 4, {"PPPP..", "PBBP..", "PBBP..", "PPPP..", "......"}},
    {"SolidTwoByTwoIsAllPen",
     Solid,
     2,
     1,
     4,
     3,
     {"......", "..PP..", "..PP..", "......", "......"}},
    {"SolidOnePixelWideIsAPenLine",
     Solid,
     2,
     1,
     3,
     4,
     {"......", "..P...", "..P...", "..P...", "......"}},
    {"SolidOnePixelHighIsAPenLine",
     Solid,
     1,
     2,
     5,
     3,
     {"......", "......", ".PPPP.", "......", "......"}},
    {"ClearOnePixelWideDrawsNothing",
     Clear,
     2,
     1,
     3,
     4,
     {"......", "......", "......", "......", "......"}},
    {"ClearedBoardWithoutPenIsAllBrush",
     Clear,
     -1,
     -1,
     7,
     6,
     {"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
    {"SolidRingJustOutsideIsAllBrush",
     Solid,
     -1,
     -1,
     7,
     6,
     {"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
    {"ClippedAtRightAndBottom",
     Solid,
     3,
     2,
     9,
     9,
     {"......", "......", "...PPP", "...PBB", "...PBB"}},
    {"ClippedAtLeftAndTop",
     Solid,
     -3,
     -2,
     3,
     3,
     {"BBP...", "BBP...", "PPP...", "......", "......"}},
    {"ClearClippedAtLeftAndTop",
     Clear,
     -3,
     -2,
     3,
     3,
     {"BB....", "BB....", "......", "......", "......"}},
    {"HugeCoordinatesStayClipped",
     Solid,
     INT_MIN,
     INT_MIN,
     INT_MAX,
     INT_MAX,
     {"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
    {"HugeCoordinatesWithoutPen",
     Clear,
     INT_MIN,
     INT_MIN,
     INT_MAX,
     INT_MAX,
     {"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
    {"EntirelyRightOfTheBitmap",
     Solid,
     6,
     0,
     9,
     5,
     {"......", "......", "......", "......", "......"}},
    {"EntirelyAboveTheBitmap",
     Solid,
     0,
     -4,
     6,
     0,
     {"......", "......", "......", "......", "......"}},
    {"EndingOnTheEdgeShowsOnlyItsLastRing",
     Solid,
     -4,
     -4,
     1,
     1,
     {"P.....", "......", "......", "......", "......"}},
    {"ZeroWidthDrawsNothing",
     Solid,
     2,
     1,
     2,
     4,
     {"......", "......", "......", "......", "......"}},
    {"ZeroHeightDrawsNothing",
     Solid,
     1,
     3,
     5,
     3,
     {"......", "......", "......", "......", "......"}},
    {"ReversedCornersDrawNothing",
     Solid,
     5,
     4,
     1,
     1,
     {"......", "......", "......", "......", "......"}},
    {"ReversedCornersWithoutPenDrawNothing",
     Clear,
     5,
     4,
     1,
     1,
     {"......", "......", "......", "......", "......"}},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Canvas, RectangleTest, testing::ValuesIn(RectangleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CanvasTest, NeighbouringCellsShareTheirFrameLine) {
  TBitmap bitmap;
  bitmap.SetWidth(6);
  bitmap.SetHeight(5);
  bitmap.Canvas.Pen.Color = PenColor;
  bitmap.Canvas.Brush.Color = BrushColor;
  bitmap.Canvas.Rectangle(0, 0, 4, 4);
  bitmap.Canvas.Brush.Color = clWhite;
  // The second cell begins at column 3, where the first has its right line, and draws that line
  // again in the same colour. Its own right line falls at column 6 and is clipped.
  bitmap.Canvas.Rectangle(3, 0, 7, 4);
  EXPECT_EQ(PictureOf(bitmap), (TPicture{"PPPPPP", "PBBP..", "PBBP..", "PPPPPP", "......"}));
}

TEST(BitmapTest, NewSizeStartsAllWhite) {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  bitmap.Canvas.Pen.Style = TPenStyle::psClear;
  bitmap.Canvas.Brush.Color = BrushColor;
  // With a clear pen this fills columns -1 to 2 and rows -1 to 1, the whole 3 x 2 bitmap, so any
  // pixel kept by the resize below would show as 'B'.
  bitmap.Canvas.Rectangle(-1, -1, 4, 3);
  bitmap.SetWidth(4);
  EXPECT_EQ(PictureOf(bitmap), (TPicture{"....", "...."}));
  bitmap.Canvas.Rectangle(-1, -1, 5, 3);
  bitmap.SetHeight(3);
  EXPECT_EQ(PictureOf(bitmap), (TPicture{"....", "....", "...."}));
}

// Stored as a 32-bit device-independent bitmap: blue in the lowest byte, FF in the top one.
TEST(BitmapTest, PixelsAreRowsOfDeviceIndependentPixelsInOrder) {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(2);
  // Red is D0 here in the third byte from the bottom, whereas a TColor carries it in the lowest,
  // hence 0x0000D0 on reading.
  bitmap.ScanLine(1)[2] = 0xFFD00000u;
  EXPECT_EQ(bitmap.Pixel(2, 1), 0x0000D0u) << "read back as a colour";
  // Rows follow one another from the top without padding, so a pixel's index is y * width + x,
  // here 5.
  EXPECT_EQ(bitmap.Pixels()[1 * 3 + 2], 0xFFD00000u);
  EXPECT_EQ(bitmap.Pixels()[2], 0xFFFFFFFFu);
  bitmap.Canvas.Pen.Style = TPenStyle::psClear;
  bitmap.Canvas.Brush.Color = 0x4080C0;
  // The clear pen narrows this to the single pixel 0, 0. The brush's C0 red, 80 green and 40 blue
  // are stored as FFC08040.
  bitmap.Canvas.Rectangle(0, 0, 2, 2);
  EXPECT_EQ(bitmap.Pixels()[0], 0xFFC08040u);
}

// Draw is a plain function pointer, so the lambdas in the table cannot capture anything. An empty
// Expected also means that the version must stay as it was.
struct TChangeCase {
  const char* Name;
  void (*Draw)(TBitmap&);
  TRect Expected; // on a 6 x 5 bitmap
};

void PrintTo(const TChangeCase& c, std::ostream* out) { *out << c.Name; }

class BitmapChangesTest : public testing::TestWithParam<TChangeCase> {};

// The record holds every pixel that changed, and no more than the row parts handed out; the
// version moves on with every write, and only then.
TEST_P(BitmapChangesTest, RecordTheRectangleAroundWhatWasWritten) {
  const TChangeCase& c = GetParam();
  TBitmap bitmap;
  bitmap.SetWidth(6);
  bitmap.SetHeight(5);
  bitmap.Canvas.Pen.Color = PenColor;
  bitmap.Canvas.Brush.Color = BrushColor;
  // Setting the size has itself recorded the whole bitmap as changed; without this take every case
  // would start from that rectangle.
  bitmap.TakeChanges();
  const std::uint64_t version = bitmap.Version();
  const TPicture before = PictureOf(bitmap);
  c.Draw(bitmap);
  EXPECT_EQ(bitmap.Changes(), c.Expected);
  EXPECT_EQ(bitmap.Version() != version, !c.Expected.IsEmpty());
  const TPicture after = PictureOf(bitmap);
  const TRect& changes = bitmap.Changes();
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const bool inside =
          x >= changes.Left && x < changes.Right && y >= changes.Top && y < changes.Bottom;
      // The check goes one way: a pixel inside the record may be unchanged, as when a whole row is
      // handed out and one pixel written. Testing inside first also spares a look into before,
      // which still has the old size after a resize.
      EXPECT_TRUE(inside || before[y][x] == after[y][x]) << "pixel " << x << ", " << y;
    }
}

// Records are half-open like the rectangle's corners. In PartOfARow the index 3 counts from the
// start of the row, not from column 2 where the part begins, so the write lands within columns 2
// to 3.
const TChangeCase ChangeCases[] = {
    {"Nothing", [](TBitmap&) {}, {}},
    {"SolidRectangle", [](TBitmap& b) { b.Canvas.Rectangle(1, 1, 4, 3); }, {1, 1, 4, 3}},
    {"ClearPenOneNarrowerAndLower",
     [](TBitmap& b) {
       b.Canvas.Pen.Style = TPenStyle::psClear;
       b.Canvas.Rectangle(1, 1, 4, 3);
     },
     {1, 1, 3, 2}},
    {"ClippedToTheBitmap", [](TBitmap& b) { b.Canvas.Rectangle(-3, 2, 9, 8); }, {0, 2, 6, 5}},
    {"OutsideTheBitmap", [](TBitmap& b) { b.Canvas.Rectangle(7, 1, 9, 3); }, {}},
    {"TwoRectanglesTheBoxAroundBoth",
     [](TBitmap& b) {
       b.Canvas.Rectangle(0, 0, 2, 2);
       b.Canvas.Rectangle(4, 3, 6, 5);
     },
     {0, 0, 6, 5}},
    {"AWholeRow", [](TBitmap& b) { b.ScanLine(2)[5] = 0; }, {0, 2, 6, 3}},
    {"PartOfARow", [](TBitmap& b) { b.ScanLine(3, 2, 4)[3] = 0; }, {2, 3, 4, 4}},
    {"ANewSize", [](TBitmap& b) { b.SetWidth(4); }, {0, 0, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Writes, BitmapChangesTest, testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BitmapTest, TakingTheChangesStartsANewRecordWithANumberOfItsOwn) {
  TBitmap first, second;
  first.SetWidth(2);
  first.SetHeight(2);
  const std::uint64_t take = first.TakeChanges();
  EXPECT_TRUE(first.Changes().IsEmpty());
  EXPECT_EQ(first.LastTake(), take);
  const std::uint64_t other = second.TakeChanges();
  EXPECT_NE(other, take);
  // Nothing was written since the last take, yet the number is new, so a kept number equals
  // LastTake only until somebody takes again.
  EXPECT_NE(first.TakeChanges(), take);
}

// A painter who remembers a version can trust it: no other bitmap has it, none of its own later
// states has it, and looking at the pixels or taking the changes keeps it.
TEST(BitmapTest, AVersionBelongsToOneStateOfOneBitmap) {
  TBitmap first, second;
  for (TBitmap* bitmap : {&first, &second}) {
    bitmap->SetWidth(2);
    bitmap->SetHeight(1);
  }
  // Both bitmaps have the same size and the same white pixels here, so versions cannot be derived
  // from the content.
  const std::uint64_t version = first.Version();
  EXPECT_NE(second.Version(), version);
  EXPECT_EQ(first.Pixel(1, 0), clWhite);
  first.TakeChanges();
  EXPECT_EQ(first.Version(), version) << "read and taken, not written";
  first.ScanLine(0)[0] = 0;
  const std::uint64_t written = first.Version();
  EXPECT_NE(written, version);
  EXPECT_NE(written, second.Version());
  // The width is already 2; setting it again still counts as a new size and moves the version on.
  first.SetWidth(2);
  EXPECT_NE(first.Version(), written) << "a new size whitens the pixels";
}

TEST(BitmapTest, DrawingOnAnEmptyBitmapDoesNothing) {
  TBitmap bitmap;
  // This ring's last column and row are both 0, so a bitmap of one pixel would show it; with no
  // pixels at all the clipping must leave nothing to write.
  bitmap.Canvas.Rectangle(-1, -1, 1, 1);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

} // namespace
