#include "Chart.h"

#include "Png.h"
#include "RuntimeDirectory.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <vector>

namespace {

const QColor FishColour(64, 64, 255);
const QColor SharkColour(208, 0, 0);
// The phase portrait fades from the oldest census to the most recent one.
const QColor PhaseOld(200, 200, 200);
const QColor PhaseRecent(20, 20, 20);
// The phase portrait's start and end markers.
const QColor StartColour(0, 160, 0);
const QColor EndColour(230, 120, 0);
const QColor GridColour(228, 228, 228);
// How opaque the band of a long run is under its outline.
constexpr int BandAlpha = 90;

// Where the three plots lie in a picture of a given size: the populations on the left two thirds,
// one above the other, the phase portrait on the rest; room for tick labels around each.
struct TChartLayout {
  QRectF Fish;
  QRectF Sharks;
  QRectF Phase;
};

TChartLayout LayoutFor(int width, int height) {
  constexpr double left = 72, top = 52, below = 80, between = 28, right = 24;
  const double seriesWidth = std::round(width * 0.65);
  const double plotHeight = std::max((height - top - below - between) / 2, 10.0);
  const double seriesPlotWidth = std::max(seriesWidth - left - right, 10.0);
  return {QRectF(left, top, seriesPlotWidth, plotHeight),
          QRectF(left, top + plotHeight + between, seriesPlotWidth, plotHeight),
          QRectF(seriesWidth + left, top, std::max(width - seriesWidth - left - right, 10.0),
                 2 * plotHeight + between)};
}

// Text needs fonts, fonts need a QGuiApplication, and a batch program has no display.
class TGuiScope {
public:
  TGuiScope() {
    if (QGuiApplication::instance()) return;
    FRuntime = std::make_unique<TRuntimeDirectory>();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FApplication = std::make_unique<QGuiApplication>(FArgc, FArgv);
  }

private:
  int FArgc = 1;
  char FName[12] = "nerim-batch";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<TRuntimeDirectory> FRuntime; // outlives the application
  std::unique_ptr<QGuiApplication> FApplication;
};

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
TScale ChrononScale(const TCensusEnvelope& census, const QRectF& plot) {
  const double first = census.Spans().front().First.Chronon;
  const double last = census.Last().Chronon;
  const double pad = last > first ? 0 : 0.5;
  return {first - pad, last + pad, plot.left(), plot.right()};
}

using TSpanField = std::int32_t TCensusSpan::*;

std::int32_t Largest(const TCensusEnvelope& census, TSpanField field) {
  return std::ranges::max(census.Spans(), {}, field).*field;
}

QString TickLabel(double value) { return QString::number(static_cast<qint64>(value)); }

void DrawVerticalTicks(QPainter& painter, const QRectF& plot, const TScale& x, bool labelled) {
  const double step = TickStep(x.High - x.Low);
  for (double value = std::ceil(x.Low / step) * step; value <= x.High; value += step) {
    const double at = x(value);
    painter.setPen(GridColour);
    painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    if (!labelled) continue;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(at - 50, plot.bottom() + 4, 100, 18), Qt::AlignCenter,
                     TickLabel(value));
  }
}

void DrawHorizontalTicks(QPainter& painter, const QRectF& plot, const TScale& y) {
  const double step = TickStep(y.High - y.Low);
  for (double value = std::ceil(y.Low / step) * step; value <= y.High; value += step) {
    const double at = y(value);
    painter.setPen(GridColour);
    painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left() - 66, at - 9, 60, 18), Qt::AlignRight | Qt::AlignVCenter,
                     TickLabel(value));
  }
}

void DrawFrame(QPainter& painter, const QRectF& plot) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
}

void DrawXLabel(QPainter& painter, const QRectF& plot, const QString& label) {
  painter.setPen(Qt::black);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 24, plot.width(), 20), Qt::AlignCenter,
                   label);
}

void DrawYLabel(QPainter& painter, const QRectF& plot, const QString& label, const QColor& colour) {
  painter.save();
  painter.setPen(colour);
  painter.translate(plot.left() - 56, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -20, plot.height(), 20), Qt::AlignCenter, label);
  painter.restore();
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

// The outline runs along the greatest counts and back along the least, so that a column of one
// chronon, whose least and greatest are the same, comes out as the plain curve.
void DrawBand(QPainter& painter, const TCensusEnvelope& census, const TScale& x, const TScale& y,
              TSpanField min, TSpanField max, const QColor& colour) {
  const std::vector<TColumn> columns = Columns(census.Spans(), x, min, max);
  QPolygonF band;
  for (const TColumn& column : columns) band.append(QPointF(column.X, y(column.Max)));
  for (const TColumn& column : std::views::reverse(columns))
    band.append(QPointF(column.X, y(column.Min)));
  painter.setPen(QPen(colour, 2));
  if (columns.size() == 1) {
    painter.setBrush(colour);
    painter.drawEllipse(band.front(), 4, 4);
    return;
  }
  QColor fill = colour;
  fill.setAlpha(BandAlpha);
  painter.setBrush(fill);
  painter.drawPolygon(band);
}

void DrawPanel(QPainter& painter, const QRectF& plot, bool bottomPanel,
               const TCensusEnvelope& census, TSpanField min, TSpanField max, const QColor& colour,
               const QString& label) {
  const TScale x = ChrononScale(census, plot);
  const TScale y = PopulationScale(Largest(census, max), plot.bottom(), plot.top());
  DrawVerticalTicks(painter, plot, x, bottomPanel);
  DrawHorizontalTicks(painter, plot, y);
  DrawFrame(painter, plot);
  DrawYLabel(painter, plot, label, colour);
  if (bottomPanel) DrawXLabel(painter, plot, "chronon");
  DrawBand(painter, census, x, y, min, max, colour);
}

void DrawTitle(QPainter& painter, const QRectF& plot, const QString& title, const QString& note) {
  painter.setPen(Qt::black);
  painter.drawText(QRectF(plot.left(), 10, plot.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                   title);
  painter.setPen(Qt::darkGray);
  painter.drawText(QRectF(plot.left(), 28, plot.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                   note);
}

QString SpanNote(const TCensusEnvelope& census) {
  if (census.SpanLength() == 1) return "one point per chronon";
  return "bands: least to greatest count of every " + QString::number(census.SpanLength()) +
         " chronons";
}

void DrawTimeSeries(QPainter& painter, const TChartLayout& layout, const TCensusEnvelope& census,
                    const QString& title) {
  DrawTitle(painter, layout.Fish, title, SpanNote(census));
  DrawPanel(painter, layout.Fish, false, census, &TCensusSpan::FishMin, &TCensusSpan::FishMax,
            FishColour, "fish");
  DrawPanel(painter, layout.Sharks, true, census, &TCensusSpan::SharksMin, &TCensusSpan::SharksMax,
            SharkColour, "sharks");
}

QColor Faded(double age) {
  const auto mix = [age](int old, int recent) {
    return static_cast<int>(std::lround(old + (recent - old) * age));
  };
  return QColor(mix(PhaseOld.red(), PhaseRecent.red()), mix(PhaseOld.green(), PhaseRecent.green()),
                mix(PhaseOld.blue(), PhaseRecent.blue()));
}

// The start is a ring and the end a dot, so that both show when a run ends where it started; the
// start is labelled below its marker and the end above.
void DrawMarker(QPainter& painter, QPointF at, bool start, const QString& label,
                double labelOffset) {
  painter.setPen(start ? QPen(StartColour, 3) : QPen(Qt::NoPen));
  painter.setBrush(start ? QBrush(Qt::NoBrush) : QBrush(EndColour));
  painter.drawEllipse(at, start ? 7 : 5, start ? 7 : 5);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(at.x() + 9, at.y() + labelOffset, 40, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
}

// Joined up while the points are consecutive chronons; a longer span's first census is chronons
// away from the next one, and lines between them would cross the orbit at random, so such points
// stand alone as a cloud.
void DrawPhasePath(QPainter& painter, const QPolygonF& path, bool consecutive) {
  const double last = static_cast<double>(std::max<qsizetype>(path.size() - 1, 1));
  for (qsizetype k = 0; k < path.size(); ++k) {
    const QColor colour = Faded(static_cast<double>(k) / last);
    if (consecutive && k > 0) {
      painter.setPen(QPen(colour, 1.5));
      painter.drawLine(path[k - 1], path[k]);
    } else if (!consecutive) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(path[k], 1.5, 1.5);
    }
  }
}

// The first census of every span, then the last census of the run.
QPolygonF PhasePath(const TCensusEnvelope& census, const TScale& x, const TScale& y) {
  QPolygonF path;
  for (const TCensusSpan& span : census.Spans())
    path.append(QPointF(x(span.First.Fish), y(span.First.Sharks)));
  if (census.Last().Chronon != census.Spans().back().First.Chronon)
    path.append(QPointF(x(census.Last().Fish), y(census.Last().Sharks)));
  return path;
}

void DrawPhasePortrait(QPainter& painter, const QRectF& plot, const TCensusEnvelope& census,
                       const QString& lastLabel) {
  const TScale x =
      PopulationScale(Largest(census, &TCensusSpan::FishMax), plot.left(), plot.right());
  const TScale y =
      PopulationScale(Largest(census, &TCensusSpan::SharksMax), plot.bottom(), plot.top());
  painter.setPen(Qt::black);
  painter.drawText(QRectF(plot.left(), 10, plot.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                   "phase portrait");
  painter.setPen(Qt::darkGray);
  painter.drawText(QRectF(plot.left(), 28, plot.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                   "light to dark: old to recent");
  DrawVerticalTicks(painter, plot, x, true);
  DrawHorizontalTicks(painter, plot, y);
  DrawFrame(painter, plot);
  DrawXLabel(painter, plot, "fish");
  DrawYLabel(painter, plot, "sharks", Qt::black);
  const QPolygonF path = PhasePath(census, x, y);
  DrawPhasePath(painter, path, census.SpanLength() == 1);
  DrawMarker(painter, path.back(), false, lastLabel, -18);
  DrawMarker(painter, path.front(), true, "start", 2);
}

} // namespace

void DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
               int width, int height) {
  const TGuiScope gui;
  QImage image(reinterpret_cast<uchar*>(pixels), width, height, qsizetype(width) * 4,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(13);
  painter.setFont(font);
  const TChartLayout layout = LayoutFor(width, height);
  DrawTimeSeries(painter, layout, census, QString::fromStdString(text.Title));
  DrawPhasePortrait(painter, layout.Phase, census, QString::fromStdString(text.LastLabel));
}

std::string ChartPng(const TCensusEnvelope& census, const std::string& title) {
  std::vector<std::uint32_t> pixels(std::size_t(ChartWidth) * ChartHeight);
  DrawChart(census, {title, "end"}, pixels.data(), ChartWidth, ChartHeight);
  return PngOf(pixels.data(), ChartWidth, ChartHeight);
}
