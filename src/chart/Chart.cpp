#include "Chart.h"

#include "ChartCanvas.h"
#include "Png.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr TColour White = 0xFFFFFFFF;
constexpr TColour Black = 0xFF000000;
constexpr TColour NoteColour = 0xFF808080;
constexpr TColour GridColour = 0xFFE4E4E4;
constexpr TColour FishColour = 0xFF4040FF;
constexpr TColour SharkColour = 0xFFD00000;
// The phase portrait fades from the oldest census to the most recent one.
constexpr TColour PhaseOld = 0xFFC8C8C8;
constexpr TColour PhaseRecent = 0xFF141414;
// The phase portrait's start and end markers.
constexpr TColour StartColour = 0xFF00A000;
constexpr TColour EndColour = 0xFFE67800;
// The lines at the chronons a hand changed, drawn under the populations.
constexpr TColour EditColour = 0xFFB000B0;
constexpr int EditAlpha = 150;
// How opaque the band of a long run is under its outline, and a marker's label's ground.
constexpr int BandAlpha = 90;
constexpr int LabelGroundAlpha = 210;

struct TPoint {
  double X, Y;
};

struct TBox {
  double Left, Top, Width, Height;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  TPoint Centre() const { return {Left + Width / 2, Top + Height / 2}; }
  bool Intersects(const TBox& other) const {
    return Left < other.Right() && other.Left < Right() && Top < other.Bottom() &&
           other.Top < Bottom();
  }
};

// The whole pixel nearest to the value from low to high, so that a text there is sharp; low where
// there is no room between them.
double PixelWithin(double value, double low, double high) {
  return std::max(std::ceil(low), std::min(std::round(value), std::floor(high)));
}

// The whole pixels a box touches.
TChartBox BoxOf(const TBox& box) {
  const int left = int(std::floor(box.Left)), top = int(std::floor(box.Top));
  return {left, top, int(std::ceil(box.Right())) - left, int(std::ceil(box.Bottom())) - top};
}

// A data range and the pixels it is drawn on; From may lie above To, as on a vertical axis.
struct TScale {
  double Low;
  double High;
  double From;
  double To;
  double operator()(double value) const {
    return From + (value - Low) / (High - Low) * (To - From);
  }
};

// 1, 2 or 5 times a power of ten, so that at most about `ticks` ticks cover the span; never below
// 1, since chronons and populations are whole numbers.
double TickStep(double span, double ticks = 5) {
  const double rough = std::max(span / std::max(ticks, 1.0), 1.0);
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

// One picture being drawn: its surface, words and font, its scale, and what it has put where.
class TChartPainter {
public:
  TChartPainter(TChartCanvas& canvas, const TChartWords& words, double scale)
      : Canvas(canvas), Words(words), Font(scale), Scale(scale) {}

  TChartCanvas& Canvas;
  const TChartWords& Words;
  const TChartFont Font;
  const double Scale; // screen pixels per pixel of the layout
  TChartParts Parts{};

  double Line() const { return Font.Line(); }
  // A length of the layout in the picture's pixels.
  double Px(double length) const { return length * Scale; }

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

  double Width(const std::string& text) const { return Font.Width(Characters(text)); }

  // The text within the area's width from its top left, wrapped at blanks where it is too long for
  // one line, and inside a word where the word alone is; the height it took. Each line is noted.
  double Wrapped(const TBox& area, const std::string& text, TColour colour) {
    const std::vector<std::u32string> lines = WrappedLines(Characters(text), area.Width);
    const int left = int(std::lround(area.Left)), top = int(std::lround(area.Top));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const int lineTop = top + int(k) * Font.Line();
      Canvas.Text(Font, left, lineTop, lines[k], colour);
      Note(Utf8(lines[k]), {double(left), double(lineTop), double(Font.Width(lines[k])), Line()});
    }
    return double(lines.size()) * Line();
  }

  // Where one line centred on a point goes, moved inside the bounds where it would stick out, on
  // whole pixels.
  TBox Place(TPoint at, const std::string& text, const TBox& bounds) const {
    const double width = Width(text);
    return {PixelWithin(at.X - width / 2, bounds.Left, bounds.Right() - width),
            PixelWithin(at.Y - Line() / 2, bounds.Top, bounds.Bottom() - Line()), width, Line()};
  }

  void Put(const TBox& box, const std::string& text, TColour colour) {
    const std::u32string characters = Characters(text);
    const double left = box.Left + (box.Width - Font.Width(characters)) / 2;
    const double top = box.Top + (box.Height - Line()) / 2;
    Canvas.Text(Font, int(std::lround(left)), int(std::lround(top)), characters, colour);
    Note(text, box);
  }

  void Centred(TPoint at, const std::string& text, const TBox& bounds, TColour colour) {
    Put(Place(at, text, bounds), text, colour);
  }

  // The text cut at the end, with an ellipsis, where it is wider than the room.
  std::u32string Elided(const std::string& text, double room) const {
    std::u32string characters = Characters(text);
    if (Font.Width(characters) <= room) return characters;
    while (!characters.empty() && Font.Width(characters + U'…') > room) characters.pop_back();
    return characters + U'…';
  }

  void Note(const std::string& text, const TBox& box) {
    Parts.Labels.push_back({text, BoxOf(box)});
  }

private:
  // The parts of a text that a line break never parts: a number stays with the word before it
  // ("Fastenzeit 3"), and so does a sign such as "%" or "·".
  static std::vector<std::u32string> Unbroken(const std::u32string& text) {
    const auto isLetter = [](char32_t c) {
      return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
    };
    std::vector<std::u32string> units;
    std::size_t at = 0;
    while (at <= text.size()) {
      const std::size_t end = std::min(text.find(U' ', at), text.size());
      const std::u32string word = text.substr(at, end - at);
      if (!units.empty() && !units.back().empty() && !word.empty() && !isLetter(word.front()))
        units.back() += U' ' + word;
      else
        units.push_back(word);
      at = end + 1;
    }
    return units;
  }

  std::vector<std::u32string> WrappedLines(const std::u32string& text, double width) const {
    std::vector<std::u32string> lines{{}};
    for (const std::u32string& word : Unbroken(text)) {
      std::u32string& line = lines.back();
      const std::u32string joined = line.empty() ? word : line + U' ' + word;
      if (Font.Width(joined) <= width || (line.empty() && word.empty())) {
        line = joined;
      } else {
        if (!line.empty()) lines.emplace_back();
        for (const char32_t c : word) {
          if (!lines.back().empty() && Font.Width(lines.back() + c) > width) lines.emplace_back();
          lines.back() += c;
        }
      }
    }
    return lines;
  }
};

// Room left of a plot for its axis label (turned on its side) and the widest tick label.
double LeftAxis(const TChartPainter& chart, double widest) {
  return chart.Line() + chart.Px(6) + chart.Width(chart.Number(widest)) + chart.Px(6);
}

// Below a plot: the tick labels and the axis label.
double BelowAxis(const TChartPainter& chart) { return 2 * chart.Line() + chart.Px(10); }

std::string BandsNote(const TChartPainter& chart, std::int64_t span) {
  if (span == 1) return chart.Words.OnePointPerChronon;
  std::string note = chart.Words.Bands;
  if (const std::size_t at = note.find("%1"); at != std::string::npos)
    note.replace(at, 2, chart.Number(double(span)));
  return note;
}

// The value a tick lands on when value is the axis' top: what widens its labels most.
double AxisTop(std::int32_t largest) { return PopulationScale(largest, 0, 1).High; }

// On whole pixels, so that the frame is sharp.
void DrawFrame(TChartPainter& chart, const TBox& plot) {
  const double left = std::round(plot.Left), top = std::round(plot.Top);
  const double right = std::round(plot.Right()), bottom = std::round(plot.Bottom());
  const double width = std::max(std::round(chart.Px(1)), 1.0);
  TChartCanvas& canvas = chart.Canvas;
  canvas.Line(left, top, right, top, Black, width);
  canvas.Line(left, bottom, right, bottom, Black, width);
  canvas.Line(left, top, left, bottom, Black, width);
  canvas.Line(right, top, right, bottom, Black, width);
}

void GridLine(TChartPainter& chart, double x0, double y0, double x1, double y1) {
  chart.Canvas.Line(std::round(x0), std::round(y0), std::round(x1), std::round(y1), GridColour,
                    std::max(std::round(chart.Px(1)), 1.0));
}

// Ticks at least a label's width apart along x, a line's height along y.
void DrawVerticalTicks(TChartPainter& chart, const TBox& plot, const TBox& column, const TScale& x,
                       bool labelled) {
  const double widest = chart.Width(chart.Number(x.High)) + chart.Px(16);
  const double step = TickStep(x.High - x.Low, std::floor(plot.Width / widest));
  // A label moved in from the edge may come too near the one before; it is left out then.
  double labelsEnd = -std::numeric_limits<double>::infinity();
  for (double value = std::ceil(x.Low / step) * step; value <= x.High; value += step) {
    const double at = x(value);
    GridLine(chart, at, plot.Top, at, plot.Bottom());
    const std::string label = chart.Number(value);
    const TBox box =
        chart.Place({at, plot.Bottom() + chart.Px(3) + chart.Line() / 2}, label, column);
    if (!labelled || box.Left < labelsEnd + chart.Px(6)) continue;
    chart.Put(box, label, Black);
    labelsEnd = box.Right();
  }
}

void DrawHorizontalTicks(TChartPainter& chart, const TBox& plot, const TScale& y) {
  const double step =
      TickStep(y.High - y.Low, std::floor(plot.Height / (chart.Line() + chart.Px(6))));
  for (double value = std::ceil(y.Low / step) * step; value <= y.High; value += step) {
    const double at = y(value);
    GridLine(chart, plot.Left, at, plot.Right(), at);
    const std::string label = chart.Number(value);
    const double width = chart.Width(label);
    chart.Centred({plot.Left - chart.Px(5) - width / 2, at}, label,
                  {0, plot.Top - chart.Line() / 2, plot.Left, plot.Height + chart.Line()}, Black);
  }
}

void DrawXLabel(TChartPainter& chart, const TBox& plot, const std::string& label) {
  chart.Centred({plot.Centre().X, plot.Bottom() + chart.Px(5) + 1.5 * chart.Line()}, label,
                {plot.Left, plot.Bottom(), plot.Width, double(chart.Canvas.Height())}, Black);
}

// Turned on its side left of the tick labels; shortened to the plot's height where need be.
void DrawYLabel(TChartPainter& chart, const TBox& plot, double axis, const std::string& label,
                TColour colour) {
  const std::u32string shown = chart.Elided(label, std::max(plot.Height, chart.Line()));
  const double width = chart.Font.Width(shown);
  const double left = std::round(plot.Left - axis + chart.Px(2));
  const double bottom = std::round(plot.Centre().Y + width / 2);
  chart.Canvas.TurnedText(chart.Font, int(left), int(bottom), shown, colour);
  chart.Note(Utf8(shown), {left, bottom - width, chart.Line(), width});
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
void DrawBand(TChartPainter& chart, const TCensusEnvelope& census, const TScale& x, const TScale& y,
              TSpanField min, TSpanField max, TColour colour) {
  TChartCanvas& canvas = chart.Canvas;
  const std::vector<TColumn> columns = Columns(census.Spans(), x, min, max);
  if (columns.size() == 1) {
    canvas.Ring(columns.front().X, y(columns.front().Max), chart.Px(5), 0, colour);
    return;
  }
  for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
    const TColumn& a = columns[k];
    const TColumn& b = columns[k + 1];
    for (int px = int(std::ceil(a.X)); px < int(std::ceil(b.X)); ++px) {
      const double t = (px - a.X) / (b.X - a.X);
      const double top = y(a.Max + (b.Max - a.Max) * t), bottom = y(a.Min + (b.Min - a.Min) * t);
      canvas.FillRect(px, int(std::ceil(top)) + 1, px + 1, int(std::floor(bottom)), colour,
                      BandAlpha);
    }
  }
  for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
    const TColumn& a = columns[k];
    const TColumn& b = columns[k + 1];
    canvas.Line(a.X, y(a.Max), b.X, y(b.Max), colour, chart.Px(2));
    canvas.Line(a.X, y(a.Min), b.X, y(b.Min), colour, chart.Px(2));
  }
}

struct TPanel {
  TBox Plot;
  double Axis; // room left of the plot
  bool Bottom; // the lower one carries the chronon axis
  TSpanField Min, Max;
  TColour Colour;
  const std::string& Label;
};

// One line per pixel column however many edits fall into it; the columns are noted once, for the
// upper panel.
void DrawEditMarks(TChartPainter& chart, const TBox& plot, const TScale& x,
                   std::span<const std::int32_t> edited, bool note) {
  int lastColumn = std::numeric_limits<int>::min();
  const double first = std::ceil(x.Low), last = std::floor(x.High);
  for (const std::int32_t chronon : edited) {
    if (chronon < first || chronon > last) continue;
    const int column = int(std::floor(x(chronon)));
    if (column == lastColumn) continue;
    lastColumn = column;
    const int width = std::max(int(std::lround(chart.Px(1))), 1);
    chart.Canvas.FillRect(column, int(std::ceil(plot.Top)), column + width,
                          int(std::floor(plot.Bottom())), EditColour, EditAlpha);
    if (note) chart.Parts.EditMarks.push_back(column);
  }
}

void DrawPanel(TChartPainter& chart, const TPanel& panel, const TBox& column,
               const TCensusEnvelope& census, std::span<const std::int32_t> edited) {
  const TScale x = ChrononScale(census, panel.Plot);
  const TScale y = PopulationScale(Largest(census, panel.Max), panel.Plot.Bottom(), panel.Plot.Top);
  DrawVerticalTicks(chart, panel.Plot, column, x, panel.Bottom);
  DrawHorizontalTicks(chart, panel.Plot, y);
  DrawFrame(chart, panel.Plot);
  DrawYLabel(chart, panel.Plot, panel.Axis, panel.Label, panel.Colour);
  if (panel.Bottom) DrawXLabel(chart, panel.Plot, chart.Words.Chronon);
  DrawEditMarks(chart, panel.Plot, x, edited, !panel.Bottom);
  DrawBand(chart, census, x, y, panel.Min, panel.Max, panel.Colour);
}

void DrawTimeSeries(TChartPainter& chart, const TBox& area, const TCensusEnvelope& census,
                    std::span<const std::int32_t> edited) {
  const double widest = std::max(AxisTop(Largest(census, &TCensusSpan::FishMax)),
                                 AxisTop(Largest(census, &TCensusSpan::SharksMax)));
  const double axis = LeftAxis(chart, widest);
  const double between = chart.Line() + chart.Px(2); // the tick labels at the meeting edges fit
  const double height = std::max((area.Height - BelowAxis(chart) - between) / 2, chart.Line());
  const TBox fish{area.Left + axis, area.Top, area.Width - axis - chart.Px(8), height};
  const TBox sharks{fish.Left, fish.Top + height + between, fish.Width, height};
  chart.Parts.Fish = BoxOf(fish);
  chart.Parts.Sharks = BoxOf(sharks);
  DrawPanel(chart,
            {fish, axis, false, &TCensusSpan::FishMin, &TCensusSpan::FishMax, FishColour,
             chart.Words.Fish},
            area, census, edited);
  DrawPanel(chart,
            {sharks, axis, true, &TCensusSpan::SharksMin, &TCensusSpan::SharksMax, SharkColour,
             chart.Words.Sharks},
            area, census, edited);
}

TColour Faded(double age) {
  TColour mixed = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double old = PhaseOld >> shift & 0xFF, recent = PhaseRecent >> shift & 0xFF;
    mixed |= TColour(std::lround(old + (recent - old) * age)) << shift;
  }
  return mixed;
}

// How far a marker sign reaches from its point, the start's ring being the larger.
double MarkerReach(const TChartPainter& chart) { return chart.Px(9.5); }

// The start is a ring and the end a dot, so that both show when a run ends where it started.
TChartBox DrawMarkerSign(TChartPainter& chart, TPoint at, bool start) {
  if (start)
    chart.Canvas.Ring(at.X, at.Y, chart.Px(8.5), chart.Px(5.5), StartColour);
  else
    chart.Canvas.Ring(at.X, at.Y, chart.Px(5), 0, EndColour);
  const double reach = start ? MarkerReach(chart) : chart.Px(6);
  return BoxOf({at.X - reach, at.Y - reach, 2 * reach, 2 * reach});
}

double Distance(const TBox& box, TPoint point) {
  return std::hypot(std::max({box.Left - point.X, 0.0, point.X - box.Right()}),
                    std::max({box.Top - point.Y, 0.0, point.Y - box.Bottom()}));
}

// Beside its own marker: above it for the end and below it for the start, right of it before left
// of it, and the other way up where that does not serve; inside the plot, clear of both markers
// and of the label to avoid, and nearer its own marker than the other one, so that close markers
// do not swap their labels; on whole pixels.
TBox MarkerLabelBox(const TChartPainter& chart, const TBox& plot, TPoint own, TPoint other,
                    bool start, const std::string& label, const TBox& avoid) {
  const double width = chart.Width(label) + chart.Px(4);
  const double line = chart.Line();
  const double gap = MarkerReach(chart) + chart.Px(1);
  const auto at = [&](double left, double top) {
    return TBox{PixelWithin(left, plot.Left + 1, plot.Right() - width - 1),
                PixelWithin(top, plot.Top + 1, plot.Bottom() - line - 1), width, line};
  };
  const double reach = MarkerReach(chart);
  const TBox otherSign{other.X - reach, other.Y - reach, 2 * reach, 2 * reach};
  const double right = own.X + gap, left = own.X - gap - width;
  const double below = own.Y + chart.Px(2), above = own.Y - chart.Px(2) - line;
  // Beyond the other marker's sign where that sign lies next to this one.
  const double tops[] = {start ? below : above, start ? above : below, otherSign.Bottom() + 1,
                         otherSign.Top - 1 - line};
  std::vector<TBox> candidates;
  for (const double top : tops)
    for (const double side : {right, left}) candidates.push_back(at(side, top));
  const TBox ownSign{own.X - reach, own.Y - reach, 2 * reach, 2 * reach};
  const auto clear = [&](const TBox& box) {
    return !box.Intersects(avoid) && !box.Intersects(ownSign);
  };
  for (const TBox& box : candidates)
    if (clear(box) && !box.Intersects(otherSign) && Distance(box, own) <= Distance(box, other))
      return box;
  for (const TBox& box : candidates)
    if (clear(box)) return box;
  return candidates[0];
}

// The label sits on a white ground, so that it reads over the cloud too.
TBox DrawMarkerLabel(TChartPainter& chart, const TBox& box, const std::string& label) {
  const TChartBox ground = BoxOf(box);
  chart.Canvas.FillRect(ground.Left, ground.Top, ground.Left + ground.Width,
                        ground.Top + ground.Height, White, LabelGroundAlpha);
  chart.Put(box, label, Black);
  return box;
}

// Joined up while the points are consecutive chronons; a longer span's first census is chronons
// away from the next one, and lines between them would cross the orbit at random, so such points
// stand alone as a cloud.
void DrawPhasePath(TChartPainter& chart, const std::vector<TPoint>& path, bool consecutive) {
  const double last = double(std::max<std::size_t>(path.size() - 1, 1));
  for (std::size_t k = 0; k < path.size(); ++k) {
    const TColour colour = Faded(double(k) / last);
    if (consecutive && k > 0)
      chart.Canvas.Line(path[k - 1].X, path[k - 1].Y, path[k].X, path[k].Y, colour, chart.Px(1.5));
    else if (!consecutive)
      chart.Canvas.Ring(path[k].X, path[k].Y, chart.Px(1.5), 0, colour);
  }
}

// The first census of every span, then the last census of the run.
std::vector<TPoint> PhasePath(const TCensusEnvelope& census, const TScale& x, const TScale& y) {
  std::vector<TPoint> path;
  for (const TCensusSpan& span : census.Spans())
    path.push_back({x(span.First.Fish), y(span.First.Sharks)});
  if (census.Last().Chronon != census.Spans().back().First.Chronon)
    path.push_back({x(census.Last().Fish), y(census.Last().Sharks)});
  return path;
}

void DrawPhasePortrait(TChartPainter& chart, const TBox& area, const TCensusEnvelope& census) {
  const std::int32_t fish = Largest(census, &TCensusSpan::FishMax);
  const std::int32_t sharks = Largest(census, &TCensusSpan::SharksMax);
  const double axis = LeftAxis(chart, AxisTop(sharks));
  const TBox plot{area.Left + axis, area.Top, std::max(area.Width - axis - chart.Px(8), 1.0),
                  std::max(area.Height - BelowAxis(chart), chart.Line())};
  chart.Parts.Phase = BoxOf(plot);
  // The axes keep a marker's reach free at their ends, so that a marker at 0 or at the top stays
  // inside the frame, off the axes' numbers.
  const double inset = MarkerReach(chart);
  const TScale x = PopulationScale(fish, plot.Left + inset, plot.Right() - inset);
  const TScale y = PopulationScale(sharks, plot.Bottom() - inset, plot.Top + inset);
  DrawVerticalTicks(chart, plot, area, x, true);
  DrawHorizontalTicks(chart, plot, y);
  DrawFrame(chart, plot);
  DrawXLabel(chart, plot, chart.Words.Fish);
  DrawYLabel(chart, plot, axis, chart.Words.Sharks, Black);
  const std::vector<TPoint> path = PhasePath(census, x, y);
  DrawPhasePath(chart, path, census.SpanLength() == 1);
  chart.Parts.LastMark = DrawMarkerSign(chart, path.back(), false);
  chart.Parts.StartMark = DrawMarkerSign(chart, path.front(), true);
  const TBox lastBox = DrawMarkerLabel(
      chart, MarkerLabelBox(chart, plot, path.back(), path.front(), false, chart.Words.Last, {}),
      chart.Words.Last);
  DrawMarkerLabel(
      chart,
      MarkerLabelBox(chart, plot, path.front(), path.back(), true, chart.Words.Start, lastBox),
      chart.Words.Start);
}

// A narrow picture gives the portrait a larger share, so that it keeps a usable width.
double SeriesShare(const TChartPainter& chart) {
  return chart.Canvas.Width() >= chart.Px(720) ? 0.65 : 0.58;
}

// The title across the whole width and each column's notes above it; returns where the plots
// begin.
double DrawHeadings(TChartPainter& chart, const std::string& title, double seriesWidth,
                    const TCensusEnvelope& census, bool edited) {
  const double width = chart.Canvas.Width(), height = chart.Canvas.Height();
  const double pad = chart.Px(8);
  double top = pad;
  top += chart.Wrapped({pad, top, width - 2 * pad, height}, title, Black);
  const std::string series =
      BandsNote(chart, census.SpanLength()) +
      (edited && !chart.Words.Edited.empty() ? " · " + chart.Words.Edited : "");
  const std::string phase = chart.Words.PhasePortrait + ": " + chart.Words.Fading;
  const double notesTop = top + chart.Px(2);
  const double notes =
      std::max(chart.Wrapped({pad, notesTop, seriesWidth - 2 * pad, height}, series, NoteColour),
               chart.Wrapped({seriesWidth + pad, notesTop, width - seriesWidth - 2 * pad, height},
                             phase, NoteColour));
  return notesTop + notes + chart.Line() / 2 + chart.Px(4);
}

} // namespace

TChartWords EnglishChartWords() {
  return {"fish",
          "sharks",
          "chronon",
          "phase portrait",
          "light to dark: old to recent",
          "one point per chronon",
          "bands: least to greatest count of every %1 chronons",
          "start",
          "end",
          0,
          "purple: changed by hand"};
}

TChartParts DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
                      int width, int height, double scale) {
  TChartCanvas canvas(pixels, width, height);
  canvas.Fill(White);
  TChartPainter chart(canvas, text.Words, scale);
  const double seriesWidth = std::round(width * SeriesShare(chart));
  const double top = DrawHeadings(chart, text.Title, seriesWidth, census, !text.Edited.empty());
  const double plotsHeight = std::max(height - top - chart.Px(4), 4 * chart.Line());
  DrawTimeSeries(chart, {0, top, seriesWidth, plotsHeight}, census, text.Edited);
  DrawPhasePortrait(chart, {seriesWidth, top, width - seriesWidth, plotsHeight}, census);
  return chart.Parts;
}

std::string ChartPng(const TCensusEnvelope& census, const std::string& title) {
  std::vector<std::uint32_t> pixels(std::size_t(ChartWidth) * ChartHeight);
  DrawChart(census, {title, EnglishChartWords()}, pixels.data(), ChartWidth, ChartHeight);
  return PngOf(pixels.data(), ChartWidth, ChartHeight);
}
