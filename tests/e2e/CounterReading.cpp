/*
 * Turns a picture of a counter back into its number by drawing guesses and comparing pixels.
 * ReadCounter crops the label out of the screenshot and lengthens a text digit by digit, having
 * the one shared painter draw each guess over a region of the same size. A digit is kept when the
 * drawing agrees up to near its right edge, and the number is returned when the whole region
 * agrees.
 */
#include "CounterReading.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace {

constexpr int ColumnLeft = 569;
constexpr int LabelLeft = 16;
constexpr TColor ColumnGrey = 15790320;
constexpr int MaximumDigits = 10;
// The last columns of a drawn text may hold the edge of a glyph that the next one would change.
constexpr int GlyphOverlap = 2;

// A control column of the program's grey with one label, the way the program builds it.
class TCaptionPainter {
public:
  // Built on first use and kept for the rest of the process, because Qt's application is set up
  // along with it.
  static TCaptionPainter& Instance() {
    static TCaptionPainter painter;
    return painter;
  }

  // The caption as the label draws it, over the region that the reader compares.
  std::vector<TRgb> Paint(const std::string& caption, int& textWidth) {
    Label->SetCaption(caption);
    textWidth = Label->Width();
    // Grabbing the column instead of the label includes the grey to the right of the text, so
    // leftover digits in the screenshot count as a difference.
    const QImage image =
        Column->Handle()->grab(QRect(LabelLeft, 0, Region.Width, Region.Height)).toImage();
    std::vector<TRgb> pixels;
    for (int y = 0; y < Region.Height; ++y)
      for (int x = 0; x < Region.Width; ++x) {
        const QRgb pixel = image.pixel(x, y);
        pixels.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      }
    return pixels;
  }

  static constexpr TRegion Region{0, 0, 150, 14};

private:
  TCaptionPainter() {
    // Qt reads this variable when its application is created, so it must be set before Initialize.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize();
    auto* form = new TForm;
    form->SetClientSize(202, Region.Height);
    Column = new TPanel(form);
    Column->SetParent(form);
    Column->SetBounds(0, 0, 202, Region.Height);
    Column->SetColor(ColumnGrey);
    Label = new TLabel(form);
    Label->SetParent(Column);
    Label->SetBounds(LabelLeft, 0, 0, Region.Height);
    form->Show();
    Application->ProcessMessages();
  }

  TPanel* Column;
  TLabel* Label;
};

// Both pictures hold their rows one after the other, so pixel (x, y) lies at y * width + x. A
// count beyond the region's width is cut to it.
bool AgreeLeftOf(const std::vector<TRgb>& drawn, const std::vector<TRgb>& shown, int columns) {
  const int width = TCaptionPainter::Region.Width;
  for (int y = 0; y < TCaptionPainter::Region.Height; ++y)
    for (int x = 0; x < columns && x < width; ++x)
      if (drawn[std::size_t(y * width + x)] != shown[std::size_t(y * width + x)]) return false;
  return true;
}

} // namespace

std::optional<int> ReadCounter(const TScreenshot& shot, int clientTop, int labelTop,
                               const std::string& name) {
  const TRegion region = TCaptionPainter::Region;
  const std::vector<TRgb> shown =
      Crop(shot, {ColumnLeft + LabelLeft, clientTop + labelTop, region.Width, region.Height});
  TCaptionPainter& painter = TCaptionPainter::Instance();
  const std::string prefix = name + " ";
  std::string text = prefix;
  int width = 0;
  for (int digits = 0; digits < MaximumDigits; ++digits) {
    // Agreement on the left is not enough to stop: with 42 on the screen, "4" fits so far, but the
    // whole region matches only once the 2 is drawn too. The check on digits keeps stoi from
    // getting an empty text.
    if (digits > 0 && painter.Paint(text, width) == shown)
      return std::stoi(text.substr(prefix.size()));
    char next = 0;
    for (char digit = '0'; digit <= '9' && !next; ++digit) {
      const std::vector<TRgb> drawn = painter.Paint(text + digit, width);
      if (AgreeLeftOf(drawn, shown, width - GlyphOverlap)) next = digit;
    }
    // No digit continues the text, so the label shows another name, something other than a number,
    // or nothing readable.
    if (!next) return std::nullopt;
    text += next;
  }
  return std::nullopt;
}
