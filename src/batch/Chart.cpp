/*
 * Draws a run's census rows into an image in memory and returns it as PNG bytes. ChartPng sets up
 * Qt, then gives the left 780 pixels to both populations over the chronons and the rest to fish
 * against sharks. Each panel first derives its two TScale objects from the rows, then passes the
 * same pair to the axes and the curves, which keeps ticks and data aligned. The rows must not be
 * empty, since the scales read the first, last and largest of them.
 */
#include "Chart.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

const QColor FishColour(64, 64, 255);
const QColor SharkColour(208, 0, 0);
// Translucent, so that the orbits the run keeps returning to come out darker.
const QColor PhaseColour(40, 40, 40, 70);
const QColor GridColour(228, 228, 228);

constexpr int SeriesWidth = 780;
// Left, top, right, bottom: the left panel's plot spans x 72 to 756 and y 64 to 544, leaving the
// margins for title, legend, tick labels and axis names.
constexpr QMarginsF PlotMargins(72, 64, 24, 56);

// Text needs fonts, fonts need a QGuiApplication, and a batch program has no display.
class TGuiScope {
public:
  // An application that already exists is used as it is, since Qt allows only one. Otherwise the
  // platform must be set before the constructor runs, because that is when Qt loads it.
  TGuiScope() {
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FApplication = std::make_unique<QGuiApplication>(FArgc, FArgv);
  }

private:
  // QGuiApplication keeps references to argc and argv, so these members are declared before
  // FApplication and outlive it.
  int FArgc = 1;
  char FName[12] = "nerim-batch";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<QGuiApplication> FApplication;
};

// A data range and the pixels it is drawn on; From may lie above To, as on a vertical axis.
struct TScale {
  double Low;
  double High;
  double From;
  double To;
  double operator()(double value) const {
    // High must differ from Low. With 0 to 1000 drawn from pixel 544 up to 64, the value 250 lands
    // at 544 + 0.25 * -480 = 424.
    return From + (value - Low) / (High - Low) * (To - From);
  }
};

// 1, 2 or 5 times a power of ten, so that about five ticks cover the span.
double TickStep(double span) {
  // The span must be positive for the logarithm. A span of 730 gives rough 146 and power 100; 100
  // is too small, so the step is 200.
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  // Reached when rough is more than 5 powers: a span of 300 gives rough 60 and power 10, hence a
  // step of 100.
  return 10 * power;
}

using TField = std::int32_t TCensusRow::*;

std::int32_t Largest(std::span<const TCensusRow> rows, TField field) {
  return std::ranges::max(rows, {}, field).*field;
}

// A population axis starts at 0 and ends on a tick.
TScale PopulationScale(std::int32_t largest, double from, double to) {
  // At least 1, so that a population that is zero throughout still has an axis with a span. A
  // largest count of 730 has step 200 and rounds up to a top of 800.
  const double top = std::max(largest, 1);
  const double step = TickStep(top);
  return {0, std::ceil(top / step) * step, from, to};
}

TScale ChrononScale(std::span<const TCensusRow> rows, double from, double to) {
  const double first = rows.front().Chronon;
  // A single row would make the span zero and the scale divide by it, so the axis covers at least
  // one chronon.
  return {first, std::max<double>(rows.back().Chronon, first + 1), from, to};
}

void DrawTicks(QPainter& painter, const QRectF& plot, const TScale& scale, bool horizontal) {
  const double step = TickStep(scale.High - scale.Low);
  // Starts at the first multiple of the step inside the range: chronons 130 to 1130 have step 200,
  // so the first tick is 200, not 130.
  for (double value = std::ceil(scale.Low / step) * step; value <= scale.High; value += step) {
    const double at = scale(value);
    const QString label = QString::number(static_cast<qint64>(value));
    painter.setPen(GridColour);
    if (horizontal) {
      painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
      painter.setPen(Qt::black);
      painter.drawText(QRectF(at - 40, plot.bottom() + 4, 80, 18), Qt::AlignCenter, label);
    } else {
      painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
      painter.setPen(Qt::black);
      painter.drawText(QRectF(plot.left() - 66, at - 9, 60, 18), Qt::AlignRight | Qt::AlignVCenter,
                       label);
    }
  }
}

void DrawAxes(QPainter& painter, const QRectF& plot, const TScale& x, const TScale& y,
              const QString& xLabel, const QString& yLabel) {
  DrawTicks(painter, plot, x, true);
  DrawTicks(painter, plot, y, false);
  painter.setPen(Qt::black);
  painter.drawRect(plot);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 26, plot.width(), 20), Qt::AlignCenter,
                   xLabel);
  painter.save();
  // The origin moves to the middle of the axis before the turn, after which x runs up the page.
  // That is why the label's box takes the plot's height as its width, centred on 0.
  painter.translate(plot.left() - 56, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -20, plot.height(), 20), Qt::AlignCenter, yLabel);
  painter.restore();
}

void DrawCurve(QPainter& painter, std::span<const TCensusRow> rows, const TScale& x,
               const TScale& y, TField xField, TField yField, const QPen& pen) {
  QPolygonF curve;
  curve.reserve(static_cast<qsizetype>(rows.size()));
  for (const TCensusRow& row : rows) curve.append(QPointF(x(row.*xField), y(row.*yField)));
  painter.setPen(pen);
  painter.drawPolyline(curve);
}

void DrawLegendEntry(QPainter& painter, QPointF at, const QColor& colour, const QString& text) {
  painter.setPen(QPen(colour, 3));
  painter.drawLine(at, at + QPointF(24, 0));
  painter.setPen(Qt::black);
  painter.drawText(QRectF(at.x() + 30, at.y() - 9, 80, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QRectF PlotIn(const QRectF& area) { return area.marginsRemoved(PlotMargins); }

void DrawTitle(QPainter& painter, const QRectF& area, const QString& title) {
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left() + PlotMargins.left(), 10, area.width(), 22),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
}

void DrawTimeSeries(QPainter& painter, const QRectF& area, std::span<const TCensusRow> rows,
                    const QString& title) {
  const QRectF plot = PlotIn(area);
  // Both curves share one population axis, so it must fit the larger of the two.
  const std::int32_t largest =
      std::max(Largest(rows, &TCensusRow::Fish), Largest(rows, &TCensusRow::Sharks));
  const TScale x = ChrononScale(rows, plot.left(), plot.right());
  // Pixel rows count downwards, so the bottom edge is passed as the start to make larger counts
  // appear higher.
  const TScale y = PopulationScale(largest, plot.bottom(), plot.top());
  DrawTitle(painter, area, title);
  DrawAxes(painter, plot, x, y, "chronon", "population");
  DrawCurve(painter, rows, x, y, &TCensusRow::Chronon, &TCensusRow::Fish, QPen(FishColour, 2));
  DrawCurve(painter, rows, x, y, &TCensusRow::Chronon, &TCensusRow::Sharks, QPen(SharkColour, 2));
  // At y 46 the entries sit in the top margin, below the title's box and above the plot's edge at
  // 64.
  DrawLegendEntry(painter, QPointF(plot.right() - 210, 46), FishColour, "fish");
  DrawLegendEntry(painter, QPointF(plot.right() - 110, 46), SharkColour, "sharks");
}

void DrawPhasePortrait(QPainter& painter, const QRectF& area, std::span<const TCensusRow> rows) {
  const QRectF plot = PlotIn(area);
  const TScale x = PopulationScale(Largest(rows, &TCensusRow::Fish), plot.left(), plot.right());
  const TScale y = PopulationScale(Largest(rows, &TCensusRow::Sharks), plot.bottom(), plot.top());
  DrawTitle(painter, area, "phase portrait");
  DrawAxes(painter, plot, x, y, "fish", "sharks");
  DrawCurve(painter, rows, x, y, &TCensusRow::Fish, &TCensusRow::Sharks, QPen(PhaseColour, 1));
}

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the chart could not be encoded");
  return bytes.toStdString();
}

} // namespace

std::string ChartPng(std::span<const TCensusRow> rows, const std::string& title) {
  // Declared first so that it outlives the painter and the image, and exists before any font is
  // used.
  const TGuiScope gui;
  QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block destroys the painter, which ends the drawing before the image is encoded.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A size in pixels keeps the text in proportion to the fixed label boxes, whatever resolution
    // the platform reports.
    font.setPixelSize(13);
    painter.setFont(font);
    DrawTimeSeries(painter, QRectF(0, 0, SeriesWidth, ChartHeight), rows,
                   QString::fromStdString(title));
    DrawPhasePortrait(painter, QRectF(SeriesWidth, 0, ChartWidth - SeriesWidth, ChartHeight), rows);
  }
  return PngBytes(image);
}
