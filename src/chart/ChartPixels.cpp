// The chart in the browser edition, drawn straight into the pixels, as the page has no painting
// library: the populations as bands from the least to the greatest count of each pixel column with
// their outline, the phase portrait fading from old to recent, the markers, the grid, and the texts
// in DejaVu Sans at 13 pixels. The layout is the desktop's at its simplest: texts on one line each.
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

struct TGlyph {
  char32_t Character;
  int Advance, Left, Top, Width, Height, Offset;
};
#include "ChartFont.inc"

using TColour = std::uint32_t; // 0xFFRRGGBB, as the pixels

constexpr TColour White = 0xFFFFFFFF;
constexpr TColour Black = 0xFF000000;
constexpr TColour DarkGrey = 0xFF808080;
constexpr TColour GridColour = 0xFFE4E4E4;
constexpr TColour FishColour = 0xFF4040FF;
constexpr TColour SharkColour = 0xFFD00000;
constexpr TColour PhaseOld = 0xFFC8C8C8;
constexpr TColour PhaseRecent = 0xFF141414;
constexpr TColour StartColour = 0xFF00A000;
constexpr TColour EndColour = 0xFFE67800;
// How opaque the band of a long run is under its outline.
constexpr int BandAlpha = 90;

TColour Mix(TColour under, TColour over, int alpha) {
  TColour mixed = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = int(under >> shift & 0xFF), b = int(over >> shift & 0xFF);
    mixed |= TColour((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return mixed;
}

const TGlyph* GlyphOf(char32_t character) {
  for (const TGlyph& glyph : Glyphs)
    if (glyph.Character == character) return &glyph;
  return nullptr;
}

// The characters of UTF-8 text; a broken sequence reads as '?'.
std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> characters;
  for (std::size_t k = 0; k < text.size();) {
    const auto byte = std::uint8_t(text[k]);
    const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int i = 1; i < length && k + i < text.size(); ++i)
      c = c << 6 | (std::uint8_t(text[k + i]) & 0x3F);
    characters.push_back(k + length <= text.size() ? c : U'?');
    k += std::size_t(length);
  }
  return characters;
}

struct TBox {
  double Left, Top, Width, Height;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  double CentreY() const { return Top + Height / 2; }
};

enum class TAlign { Left, Centre, Right };

class TPixels {
public:
  TPixels(std::uint32_t* pixels, int width, int height, const TChartWords& words)
      : Words(words), Pixels(pixels), Width(width), Height(height) {}

  const TChartWords& Words;
  TChartParts Parts{};

  std::string Number(double value) const {
    std::string digits = std::to_string(std::int64_t(value));
    if (!Words.DigitGroup) return digits;
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    for (std::size_t at = digits.size(); at > sign + 3;) {
      at -= 3;
      digits.insert(at, 1, Words.DigitGroup);
    }
    return digits;
  }

  void Blend(int x, int y, TColour colour, int alpha) {
    if (x < 0 || y < 0 || x >= Width || y >= Height || alpha <= 0) return;
    TColour& pixel = Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)];
    pixel = alpha >= 255 ? colour : Mix(pixel, colour, alpha);
  }
  void Fill(TColour colour) {
    std::fill_n(Pixels, std::size_t(Width) * std::size_t(Height), colour);
  }

  // A line of about the given width, its ends included.
  void Line(double x0, double y0, double x1, double y1, TColour colour, double width = 1) {
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    const int reach = int(std::floor((width - 1) / 2 + 0.5));
    for (int k = 0; k <= steps; ++k) {
      const double t = double(k) / steps;
      const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) Blend(x + dx, y + dy, colour, 255);
    }
  }
  void Frame(const TBox& box, TColour colour) {
    Line(box.Left, box.Top, box.Right(), box.Top, colour);
    Line(box.Left, box.Bottom(), box.Right(), box.Bottom(), colour);
    Line(box.Left, box.Top, box.Left, box.Bottom(), colour);
    Line(box.Right(), box.Top, box.Right(), box.Bottom(), colour);
  }
  // A disc, or a ring between hole and radius.
  void Disc(double cx, double cy, double radius, double hole, TColour colour) {
    for (int y = int(std::floor(cy - radius)); y <= int(std::ceil(cy + radius)); ++y)
      for (int x = int(std::floor(cx - radius)); x <= int(std::ceil(cx + radius)); ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= radius && d >= hole) Blend(x, y, colour, 255);
      }
  }

  static int TextWidth(const std::vector<char32_t>& text) {
    int width = 0;
    for (const char32_t c : text)
      if (const TGlyph* glyph = GlyphOf(c)) width += glyph->Advance;
    return width;
  }

  // Text in a box, as a painter places it: aligned horizontally, centred vertically. Upright
  // reads from left to right; turned reads from bottom to top, centred on the box.
  void Text(const TBox& box, std::string_view utf8, TColour colour, TAlign align,
            bool turned = false) {
    const std::vector<char32_t> text = Characters(utf8);
    const int width = TextWidth(text), height = FontAscent + FontDescent;
    Note(utf8, box, width, height, align, turned);
    const double span = turned ? box.Height : box.Width;
    double along = align == TAlign::Left    ? 0
                   : align == TAlign::Right ? span - width
                                            : (span - width) / 2;
    const double across = ((turned ? box.Width : box.Height) - height) / 2;
    for (const char32_t c : text) {
      const TGlyph* glyph = GlyphOf(c);
      if (!glyph) glyph = GlyphOf(U'?');
      for (int gy = 0; gy < glyph->Height; ++gy)
        for (int gx = 0; gx < glyph->Width; ++gx) {
          const int alpha = GlyphCoverage[glyph->Offset + gy * glyph->Width + gx];
          const double u = along + glyph->Left + gx, v = across + glyph->Top + gy;
          if (turned)
            Blend(int(std::lround(box.Left + v)), int(std::lround(box.Bottom() - u)), colour,
                  alpha);
          else
            Blend(int(std::lround(box.Left + u)), int(std::lround(box.Top + v)), colour, alpha);
        }
      along += glyph->Advance;
    }
  }

private:
  // Where a text went, as the layout checks see it.
  void Note(std::string_view text, const TBox& box, int width, int height, TAlign align,
            bool turned) {
    const double span = turned ? box.Height : box.Width;
    const double along = align == TAlign::Left    ? 0
                         : align == TAlign::Right ? span - width
                                                  : (span - width) / 2;
    const double across = ((turned ? box.Width : box.Height) - height) / 2;
    const TChartBox covered =
        turned ? TChartBox{int(box.Left + across), int(box.Bottom() - along - width), height, width}
               : TChartBox{int(box.Left + along), int(box.Top + across), width, height};
    Parts.Labels.push_back({std::string(text), covered});
  }

  std::uint32_t* Pixels;
  int Width;
  int Height;
};

// Where the three plots lie: the populations on the left two thirds, one above the other, the
// phase portrait on the rest; room for tick labels around each.
struct TChartLayout {
  TBox Fish;
  TBox Sharks;
  TBox Phase;
};

TChartLayout LayoutFor(int width, int height) {
  constexpr double left = 72, top = 52, below = 80, between = 28, right = 24;
  const double seriesWidth = std::round(width * 0.65);
  const double plotHeight = std::max((height - top - below - between) / 2, 10.0);
  const double seriesPlotWidth = std::max(seriesWidth - left - right, 10.0);
  return {{left, top, seriesPlotWidth, plotHeight},
          {left, top + plotHeight + between, seriesPlotWidth, plotHeight},
          {seriesWidth + left, top, std::max(width - seriesWidth - left - right, 10.0),
           2 * plotHeight + between}};
}

// A data range and the pixels it is drawn on; From may lie above To, as on a vertical axis.
struct TScale {
  double Low, High, From, To;
  double operator()(double value) const {
    return From + (value - Low) / (High - Low) * (To - From);
  }
};

// 1, 2 or 5 times a power of ten, so that about five ticks cover the span; never below 1, since
// chronons and populations are whole numbers.
double TickStep(double span) {
  const double rough = std::max(span / 5, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  return 10 * power;
}

// A population axis starts at 0 and ends on a tick.
TScale PopulationScale(std::int32_t largest, double from, double to) {
  const double top = std::max(largest, 1);
  const double step = TickStep(top);
  return {0, std::ceil(top / step) * step, from, to};
}

// A run of one chronon gets half a chronon either side, so that its census is not on the frame.
TScale ChrononScale(const TCensusEnvelope& census, const TBox& plot) {
  const double first = census.Spans().front().First.Chronon;
  const double last = census.Last().Chronon;
  const double pad = last > first ? 0 : 0.5;
  return {first - pad, last + pad, plot.Left, plot.Right()};
}

using TSpanField = std::int32_t TCensusSpan::*;

std::int32_t Largest(const TCensusEnvelope& census, TSpanField field) {
  std::int32_t largest = 0;
  for (const TCensusSpan& span : census.Spans()) largest = std::max(largest, span.*field);
  return largest;
}

TChartBox BoxOf(const TBox& box) {
  return {int(box.Left), int(box.Top), int(std::lround(box.Width)), int(std::lround(box.Height))};
}

void DrawVerticalTicks(TPixels& pixels, const TBox& plot, const TScale& x, bool labelled) {
  const double step = TickStep(x.High - x.Low);
  for (double value = std::ceil(x.Low / step) * step; value <= x.High; value += step) {
    const double at = x(value);
    pixels.Line(at, plot.Top, at, plot.Bottom(), GridColour);
    if (labelled)
      pixels.Text({at - 50, plot.Bottom() + 4, 100, 18}, pixels.Number(value), Black,
                  TAlign::Centre);
  }
}

void DrawHorizontalTicks(TPixels& pixels, const TBox& plot, const TScale& y) {
  const double step = TickStep(y.High - y.Low);
  for (double value = std::ceil(y.Low / step) * step; value <= y.High; value += step) {
    const double at = y(value);
    pixels.Line(plot.Left, at, plot.Right(), at, GridColour);
    pixels.Text({plot.Left - 66, at - 9, 60, 18}, pixels.Number(value), Black, TAlign::Right);
  }
}

void DrawXLabel(TPixels& pixels, const TBox& plot, std::string_view label) {
  pixels.Text({plot.Left, plot.Bottom() + 24, plot.Width, 20}, label, Black, TAlign::Centre);
}

void DrawYLabel(TPixels& pixels, const TBox& plot, std::string_view label, TColour colour) {
  pixels.Text({plot.Left - 76, plot.Top, 20, plot.Height}, label, colour, TAlign::Centre, true);
}

// One pixel column of a band: the least and greatest count of every span drawn in it.
struct TColumn {
  double X;
  std::int32_t Min;
  std::int32_t Max;
};

// However many spans a column holds, the band has one point above and one below in it, so that a
// long run is drawn at the cost of the picture's width, not of its length.
std::vector<TColumn> Columns(std::span<const TCensusSpan> spans, const TScale& x, TSpanField min,
                             TSpanField max) {
  std::vector<TColumn> columns;
  for (const TCensusSpan& span : spans) {
    const double at = x((span.First.Chronon + static_cast<double>(span.LastChronon)) / 2);
    if (!columns.empty() && std::floor(columns.back().X) == std::floor(at)) {
      columns.back().Min = std::min(columns.back().Min, span.*min);
      columns.back().Max = std::max(columns.back().Max, span.*max);
    } else {
      columns.push_back({at, span.*min, span.*max});
    }
  }
  return columns;
}

// The band's inside is filled thinly, then its outline drawn along the greatest counts and the
// least, so that a column of one chronon, whose least and greatest are the same, comes out as the
// plain curve.
void DrawBand(TPixels& pixels, const TCensusEnvelope& census, const TScale& x, const TScale& y,
              TSpanField min, TSpanField max, TColour colour) {
  const std::vector<TColumn> columns = Columns(census.Spans(), x, min, max);
  if (columns.size() == 1) {
    pixels.Disc(columns.front().X, y(columns.front().Max), 5, 0, colour);
    return;
  }
  for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
    const TColumn& a = columns[k];
    const TColumn& b = columns[k + 1];
    for (int px = int(std::ceil(a.X)); px < int(std::ceil(b.X)); ++px) {
      const double t = (px - a.X) / (b.X - a.X);
      const double top = y(a.Max + (b.Max - a.Max) * t), bottom = y(a.Min + (b.Min - a.Min) * t);
      for (int py = int(std::ceil(top)) + 1; py < int(std::floor(bottom)); ++py)
        pixels.Blend(px, py, colour, BandAlpha);
    }
  }
  for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
    pixels.Line(columns[k].X, y(columns[k].Max), columns[k + 1].X, y(columns[k + 1].Max), colour,
                2);
    pixels.Line(columns[k].X, y(columns[k].Min), columns[k + 1].X, y(columns[k + 1].Min), colour,
                2);
  }
}

void DrawPanel(TPixels& pixels, const TBox& plot, bool bottomPanel, const TCensusEnvelope& census,
               TSpanField min, TSpanField max, TColour colour, std::string_view label) {
  const TScale x = ChrononScale(census, plot);
  const TScale y = PopulationScale(Largest(census, max), plot.Bottom(), plot.Top);
  DrawVerticalTicks(pixels, plot, x, bottomPanel);
  DrawHorizontalTicks(pixels, plot, y);
  pixels.Frame(plot, Black);
  DrawYLabel(pixels, plot, label, colour);
  if (bottomPanel) DrawXLabel(pixels, plot, pixels.Words.Chronon);
  DrawBand(pixels, census, x, y, min, max, colour);
}

void DrawTitle(TPixels& pixels, const TBox& plot, std::string_view title, std::string_view note) {
  pixels.Text({plot.Left, 10, plot.Width, 20}, title, Black, TAlign::Left);
  pixels.Text({plot.Left, 28, plot.Width, 18}, note, DarkGrey, TAlign::Left);
}

std::string SpanNote(const TPixels& pixels, const TCensusEnvelope& census) {
  if (census.SpanLength() == 1) return pixels.Words.OnePointPerChronon;
  std::string note = pixels.Words.Bands;
  if (const std::size_t at = note.find("%1"); at != std::string::npos)
    note.replace(at, 2, pixels.Number(double(census.SpanLength())));
  return note;
}

TColour Faded(double age) { return Mix(PhaseOld, PhaseRecent, int(std::lround(255 * age))); }

// The start is a ring and the end a dot, so that both show when a run ends where it started; the
// start is labelled below its marker and the end above.
void DrawMarker(TPixels& pixels, double x, double y, bool start, std::string_view label,
                double labelOffset) {
  if (start)
    pixels.Disc(x, y, 8.5, 5.5, StartColour);
  else
    pixels.Disc(x, y, 5, 0, EndColour);
  pixels.Text({x + 9, y + labelOffset, 40, 16}, label, Black, TAlign::Left);
}

struct TPoint {
  double X, Y;
};

// The first census of every span, then the last census of the run.
std::vector<TPoint> PhasePath(const TCensusEnvelope& census, const TScale& x, const TScale& y) {
  std::vector<TPoint> path;
  for (const TCensusSpan& span : census.Spans())
    path.push_back({x(span.First.Fish), y(span.First.Sharks)});
  if (census.Last().Chronon != census.Spans().back().First.Chronon)
    path.push_back({x(census.Last().Fish), y(census.Last().Sharks)});
  return path;
}

// Joined up while the points are consecutive chronons; a longer span's first census is chronons
// away from the next one, and lines between them would cross the orbit at random, so such points
// stand alone as a cloud.
void DrawPhasePath(TPixels& pixels, const std::vector<TPoint>& path, bool consecutive) {
  const double last = double(std::max<std::size_t>(path.size() - 1, 1));
  for (std::size_t k = 0; k < path.size(); ++k) {
    const TColour colour = Faded(double(k) / last);
    if (consecutive && k > 0)
      pixels.Line(path[k - 1].X, path[k - 1].Y, path[k].X, path[k].Y, colour, 1.5);
    else if (!consecutive)
      pixels.Disc(path[k].X, path[k].Y, 1.5, 0, colour);
  }
}

void DrawPhasePortrait(TPixels& pixels, const TBox& plot, const TCensusEnvelope& census) {
  const TScale x = PopulationScale(Largest(census, &TCensusSpan::FishMax), plot.Left, plot.Right());
  const TScale y =
      PopulationScale(Largest(census, &TCensusSpan::SharksMax), plot.Bottom(), plot.Top);
  DrawTitle(pixels, plot, pixels.Words.PhasePortrait, pixels.Words.Fading);
  DrawVerticalTicks(pixels, plot, x, true);
  DrawHorizontalTicks(pixels, plot, y);
  pixels.Frame(plot, Black);
  DrawXLabel(pixels, plot, pixels.Words.Fish);
  DrawYLabel(pixels, plot, pixels.Words.Sharks, Black);
  const std::vector<TPoint> path = PhasePath(census, x, y);
  DrawPhasePath(pixels, path, census.SpanLength() == 1);
  DrawMarker(pixels, path.back().X, path.back().Y, false, pixels.Words.Last, -18);
  DrawMarker(pixels, path.front().X, path.front().Y, true, pixels.Words.Start, 2);
}

} // namespace

TChartParts DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
                      int width, int height) {
  TPixels picture(pixels, width, height, text.Words);
  picture.Fill(White);
  const TChartLayout layout = LayoutFor(width, height);
  DrawTitle(picture, layout.Fish, text.Title, SpanNote(picture, census));
  DrawPanel(picture, layout.Fish, false, census, &TCensusSpan::FishMin, &TCensusSpan::FishMax,
            FishColour, text.Words.Fish);
  DrawPanel(picture, layout.Sharks, true, census, &TCensusSpan::SharksMin, &TCensusSpan::SharksMax,
            SharkColour, text.Words.Sharks);
  DrawPhasePortrait(picture, layout.Phase, census);
  picture.Parts.Fish = BoxOf(layout.Fish);
  picture.Parts.Sharks = BoxOf(layout.Sharks);
  picture.Parts.Phase = BoxOf(layout.Phase);
  return picture.Parts;
}
