// The chart drawn straight into the pixels, without a painting library: the browser edition has
// none. The same picture as on the desktop in its plots, bands, phase portrait and markers; the
// texts (title, tick labels, axis names) are left out.
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t Grid = 0xFFE4E4E4;
constexpr std::uint32_t Fish = 0xFF4040FF;
constexpr std::uint32_t Sharks = 0xFFD00000;
constexpr std::uint32_t StartMark = 0xFF00A000;
constexpr std::uint32_t EndMark = 0xFFE67800;

struct TBox {
  double Left, Top, Right, Bottom;
};

class TPixels {
public:
  TPixels(std::uint32_t* pixels, int width, int height)
      : Pixels(pixels), Width(width), Height(height) {}

  void Put(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[std::size_t(y) * Width + x] = colour;
  }
  void Fill(std::uint32_t colour) { std::fill_n(Pixels, std::size_t(Width) * Height, colour); }
  void Line(double x0, double y0, double x1, double y1, std::uint32_t colour) {
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int k = 0; k <= steps; ++k) {
      const double t = double(k) / steps;
      Put(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), colour);
    }
  }
  void Frame(const TBox& box, std::uint32_t colour) {
    Line(box.Left, box.Top, box.Right, box.Top, colour);
    Line(box.Left, box.Bottom, box.Right, box.Bottom, colour);
    Line(box.Left, box.Top, box.Left, box.Bottom, colour);
    Line(box.Right, box.Top, box.Right, box.Bottom, colour);
  }
  void Disc(double cx, double cy, double radius, double hole, std::uint32_t colour) {
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
      for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= radius && d >= hole) Put(x, y, colour);
      }
  }

private:
  std::uint32_t* Pixels;
  int Width;
  int Height;
};

struct TScale {
  double Low, High, From, To;
  double operator()(double value) const {
    return From + (value - Low) / (High - Low) * (To - From);
  }
};

double TickStep(double span) {
  const double rough = std::max(span / 5, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  return 10 * power;
}

TScale PopulationScale(std::int32_t largest, double from, double to) {
  const double top = std::max(largest, 1);
  const double step = TickStep(top);
  return {0, std::ceil(top / step) * step, from, to};
}

using TSpanField = std::int32_t TCensusSpan::*;

std::int32_t Largest(const TCensusEnvelope& census, TSpanField field) {
  std::int32_t largest = 0;
  for (const TCensusSpan& span : census.Spans()) largest = std::max(largest, span.*field);
  return largest;
}

void Ticks(TPixels& pixels, const TBox& box, const TScale& x, const TScale& y) {
  for (const TScale* scale : {&x, &y}) {
    const double step = TickStep(scale->High - scale->Low);
    for (double value = std::ceil(scale->Low / step) * step; value <= scale->High; value += step) {
      const double at = (*scale)(value);
      if (scale == &x)
        pixels.Line(at, box.Top, at, box.Bottom, Grid);
      else
        pixels.Line(box.Left, at, box.Right, at, Grid);
    }
  }
  pixels.Frame(box, Black);
}

void Band(TPixels& pixels, const TBox& box, const TCensusEnvelope& census, TSpanField min,
          TSpanField max, std::uint32_t colour) {
  const double first = census.Spans().front().First.Chronon;
  const double last = census.Last().Chronon;
  const double pad = last > first ? 0 : 0.5;
  const TScale x{first - pad, last + pad, box.Left, box.Right};
  const TScale y = PopulationScale(Largest(census, max), box.Bottom, box.Top);
  Ticks(pixels, box, x, y);
  double lastX = 0, lastY = 0;
  bool joined = false;
  for (const TCensusSpan& span : census.Spans()) {
    const double at = x((span.First.Chronon + double(span.LastChronon)) / 2);
    pixels.Line(at, y(span.*min), at, y(span.*max), colour);
    if (joined) pixels.Line(lastX, lastY, at, y(span.*max), colour);
    lastX = at;
    lastY = y(span.*max);
    joined = true;
  }
}

std::uint32_t Faded(double age) {
  const int level = int(std::lround(200 + (20 - 200) * age));
  return 0xFF000000u | std::uint32_t(level) << 16 | std::uint32_t(level) << 8 |
         std::uint32_t(level);
}

void PhasePortrait(TPixels& pixels, const TBox& box, const TCensusEnvelope& census) {
  const TScale x = PopulationScale(Largest(census, &TCensusSpan::FishMax), box.Left, box.Right);
  const TScale y = PopulationScale(Largest(census, &TCensusSpan::SharksMax), box.Bottom, box.Top);
  Ticks(pixels, box, x, y);
  std::vector<std::pair<double, double>> path;
  for (const TCensusSpan& span : census.Spans())
    path.emplace_back(x(span.First.Fish), y(span.First.Sharks));
  if (census.Last().Chronon != census.Spans().back().First.Chronon)
    path.emplace_back(x(census.Last().Fish), y(census.Last().Sharks));
  const double lastIndex = double(std::max<std::size_t>(path.size() - 1, 1));
  for (std::size_t k = 0; k < path.size(); ++k) {
    const std::uint32_t colour = Faded(double(k) / lastIndex);
    if (census.SpanLength() == 1 && k > 0)
      pixels.Line(path[k - 1].first, path[k - 1].second, path[k].first, path[k].second, colour);
    else if (census.SpanLength() != 1)
      pixels.Disc(path[k].first, path[k].second, 1.5, 0, colour);
  }
  pixels.Disc(path.back().first, path.back().second, 5, 0, EndMark);
  pixels.Disc(path.front().first, path.front().second, 8.5, 5.5, StartMark);
}

} // namespace

void DrawChart(const TCensusEnvelope& census, const TChartText&, std::uint32_t* pixels, int width,
               int height) {
  TPixels picture(pixels, width, height);
  picture.Fill(White);
  constexpr double left = 72, top = 52, below = 80, between = 28, right = 24;
  const double seriesWidth = std::round(width * 0.65);
  const double plotHeight = std::max((height - top - below - between) / 2, 10.0);
  const double seriesRight = left + std::max(seriesWidth - left - right, 10.0);
  const TBox fish{left, top, seriesRight, top + plotHeight};
  const TBox sharks{left, top + plotHeight + between, seriesRight, top + 2 * plotHeight + between};
  const TBox phase{seriesWidth + left, top,
                   seriesWidth + left + std::max(width - seriesWidth - left - right, 10.0),
                   top + 2 * plotHeight + between};
  Band(picture, fish, census, &TCensusSpan::FishMin, &TCensusSpan::FishMax, Fish);
  Band(picture, sharks, census, &TCensusSpan::SharksMin, &TCensusSpan::SharksMax, Sharks);
  PhasePortrait(picture, phase, census);
}
