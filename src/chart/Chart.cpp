#include "Chart.h"

#include "Png.h"
#include "RuntimeDirectory.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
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

TChartBox BoxOf(const QRectF& rect) {
  const QRect r = rect.toAlignedRect();
  return {r.left(), r.top(), r.width(), r.height()};
}

// The painter of one picture: its words and font, and what it has put where.
class TChartPainter {
public:
  TChartPainter(QPainter& painter, const TChartWords& words, QSize size)
      : Painter(painter), Words(words), Size(size), Metrics(painter.font()) {}

  QPainter& Painter;
  const TChartWords& Words;
  const QSize Size;
  const QFontMetricsF Metrics;
  TChartParts Parts{};

  double Line() const { return Metrics.height(); }

  QString Number(double value) const {
    QString digits = QString::number(static_cast<qint64>(value));
    if (!Words.DigitGroup) return digits;
    const qsizetype sign = digits.startsWith('-') ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > sign; at -= 3)
      digits.insert(at, QChar(Words.DigitGroup));
    return digits;
  }

  double Width(const QString& text) const { return Metrics.horizontalAdvance(text); }

  // The text within the area, wrapped at blanks where it is too long for one line; the height it
  // took.
  double Wrapped(const QRectF& area, const QString& text, const QColor& colour) {
    const QRectF needed = Painter.boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    Painter.setPen(colour);
    Painter.drawText(needed, Qt::AlignLeft | Qt::TextWordWrap, text);
    Note(text, needed);
    return needed.height();
  }

  // Where one line centred on a point goes, moved inside the bounds where it would stick out.
  QRectF Place(QPointF at, const QString& text, const QRectF& bounds) const {
    const double width = Width(text);
    const double left = std::clamp(at.x() - width / 2, bounds.left(), bounds.right() - width);
    const double top = std::clamp(at.y() - Line() / 2, bounds.top(), bounds.bottom() - Line());
    return {left, top, width, Line()};
  }

  void Put(const QRectF& box, const QString& text, const QColor& colour) {
    Painter.setPen(colour);
    Painter.drawText(box, Qt::AlignCenter, text);
    Note(text, box);
  }

  void Centred(QPointF at, const QString& text, const QRectF& bounds, const QColor& colour) {
    Put(Place(at, text, bounds), text, colour);
  }

  void Note(const QString& text, const QRectF& box) {
    Parts.Labels.push_back({text.toStdString(), BoxOf(box)});
  }
};

// Where the plots lie: the title across the top, wrapped to the width; the populations on the left,
// one above the other, the phase portrait on the right; room for the axes' labels around each.
struct TChartLayout {
  QRectF Notes;  // the line of notes above the plots
  QRectF Series; // both population panels with their axes
  QRectF Phase;  // the phase portrait with its axes
};

constexpr double Pad = 8;

// Room left of a plot for its axis label (turned on its side) and the widest tick label.
double LeftAxis(const TChartPainter& chart, double widest) {
  return chart.Line() + 6 + chart.Width(chart.Number(widest)) + 6;
}

// Below a plot: the tick labels and the axis label.
double BelowAxis(const TChartPainter& chart) { return 2 * chart.Line() + 10; }

std::string BandsNote(const TChartPainter& chart, std::int64_t span) {
  if (span == 1) return chart.Words.OnePointPerChronon;
  return QString::fromStdString(chart.Words.Bands).arg(chart.Number(double(span))).toStdString();
}

// The value a tick lands on when value is the axis' top: what widens its labels most.
double AxisTop(std::int32_t largest) { return PopulationScale(largest, 0, 1).High; }

void DrawFrame(QPainter& painter, const QRectF& plot) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
}

// Ticks at least a label's width apart along x, a line's height along y.
void DrawVerticalTicks(TChartPainter& chart, const QRectF& plot, const QRectF& column,
                       const TScale& x, bool labelled) {
  const double widest = chart.Width(chart.Number(x.High)) + 16;
  const double step = TickStep(x.High - x.Low, std::floor(plot.width() / widest));
  // A label moved in from the edge may come too near the one before; it is left out then.
  double labelsEnd = -std::numeric_limits<double>::infinity();
  for (double value = std::ceil(x.Low / step) * step; value <= x.High; value += step) {
    const double at = x(value);
    chart.Painter.setPen(GridColour);
    chart.Painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    const QString label = chart.Number(value);
    const QRectF box =
        chart.Place(QPointF(at, plot.bottom() + 3 + chart.Line() / 2), label, column);
    if (!labelled || box.left() < labelsEnd + 6) continue;
    chart.Put(box, label, Qt::black);
    labelsEnd = box.right();
  }
}

void DrawHorizontalTicks(TChartPainter& chart, const QRectF& plot, const TScale& y) {
  const double step = TickStep(y.High - y.Low, std::floor(plot.height() / (chart.Line() + 6)));
  for (double value = std::ceil(y.Low / step) * step; value <= y.High; value += step) {
    const double at = y(value);
    chart.Painter.setPen(GridColour);
    chart.Painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
    const QString label = chart.Number(value);
    const double width = chart.Width(label);
    chart.Centred(
        QPointF(plot.left() - 5 - width / 2, at), label,
        QRectF(0, plot.top() - chart.Line() / 2, plot.left(), plot.height() + chart.Line()),
        Qt::black);
  }
}

void DrawXLabel(TChartPainter& chart, const QRectF& plot, const QString& label) {
  chart.Centred(QPointF(plot.center().x(), plot.bottom() + 5 + 1.5 * chart.Line()), label,
                QRectF(plot.left(), plot.bottom(), plot.width(), chart.Size.height()), Qt::black);
}

// Turned on its side left of the tick labels; shortened to the plot's height where need be.
void DrawYLabel(TChartPainter& chart, const QRectF& plot, double axis, const QString& label,
                const QColor& colour) {
  const QString shown =
      chart.Metrics.elidedText(label, Qt::ElideRight, std::max(plot.height(), chart.Line()));
  const double width = chart.Width(shown);
  QPainter& painter = chart.Painter;
  painter.save();
  painter.setPen(colour);
  painter.translate(plot.left() - axis + 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-width / 2, 0, width, chart.Line()), Qt::AlignCenter, shown);
  painter.restore();
  chart.Note(shown,
             QRectF(plot.left() - axis + 2, plot.center().y() - width / 2, chart.Line(), width));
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

struct TPanel {
  QRectF Plot;
  double Axis; // room left of the plot
  bool Bottom; // the lower one carries the chronon axis
  TSpanField Min, Max;
  QColor Colour;
  const std::string& Label;
};

void DrawPanel(TChartPainter& chart, const TPanel& panel, const QRectF& column,
               const TCensusEnvelope& census) {
  const TScale x = ChrononScale(census, panel.Plot);
  const TScale y =
      PopulationScale(Largest(census, panel.Max), panel.Plot.bottom(), panel.Plot.top());
  DrawVerticalTicks(chart, panel.Plot, column, x, panel.Bottom);
  DrawHorizontalTicks(chart, panel.Plot, y);
  DrawFrame(chart.Painter, panel.Plot);
  DrawYLabel(chart, panel.Plot, panel.Axis, QString::fromStdString(panel.Label), panel.Colour);
  if (panel.Bottom) DrawXLabel(chart, panel.Plot, QString::fromStdString(chart.Words.Chronon));
  DrawBand(chart.Painter, census, x, y, panel.Min, panel.Max, panel.Colour);
}

void DrawTimeSeries(TChartPainter& chart, const QRectF& area, const TCensusEnvelope& census) {
  const double widest = std::max(AxisTop(Largest(census, &TCensusSpan::FishMax)),
                                 AxisTop(Largest(census, &TCensusSpan::SharksMax)));
  const double axis = LeftAxis(chart, widest);
  const double between = chart.Line() + 2; // the tick labels at the meeting edges fit apart
  const double height = std::max((area.height() - BelowAxis(chart) - between) / 2, chart.Line());
  const QRectF fish(area.left() + axis, area.top(), area.width() - axis - Pad, height);
  const QRectF sharks = fish.translated(0, height + between);
  chart.Parts.Fish = BoxOf(fish);
  chart.Parts.Sharks = BoxOf(sharks);
  DrawPanel(chart,
            {fish, axis, false, &TCensusSpan::FishMin, &TCensusSpan::FishMax, FishColour,
             chart.Words.Fish},
            area, census);
  DrawPanel(chart,
            {sharks, axis, true, &TCensusSpan::SharksMin, &TCensusSpan::SharksMax, SharkColour,
             chart.Words.Sharks},
            area, census);
}

QColor Faded(double age) {
  const auto mix = [age](int old, int recent) {
    return static_cast<int>(std::lround(old + (recent - old) * age));
  };
  return QColor(mix(PhaseOld.red(), PhaseRecent.red()), mix(PhaseOld.green(), PhaseRecent.green()),
                mix(PhaseOld.blue(), PhaseRecent.blue()));
}

// The start is a ring and the end a dot, so that both show when a run ends where it started.
void DrawMarkerSign(QPainter& painter, QPointF at, bool start) {
  painter.setPen(start ? QPen(StartColour, 3) : QPen(Qt::NoPen));
  painter.setBrush(start ? QBrush(Qt::NoBrush) : QBrush(EndColour));
  painter.drawEllipse(at, start ? 7 : 5, start ? 7 : 5);
}

// Right of the marker, or left of it near the plot's right edge; above it for the end and below it
// for the start; inside the plot, and clear of the label to avoid.
QRectF MarkerLabelBox(const TChartPainter& chart, const QRectF& plot, QPointF at, bool start,
                      const QString& label, const QRectF& avoid) {
  const double width = chart.Width(label) + 4;
  const double line = chart.Line();
  const double left = at.x() + 9 + width <= plot.right() ? at.x() + 9 : at.x() - 9 - width;
  const auto within = [&](double top) {
    return QRectF(std::clamp(left, plot.left() + 1, plot.right() - width - 1),
                  std::clamp(top, plot.top() + 1, plot.bottom() - line - 1), width, line);
  };
  QRectF box = within(start ? at.y() + 2 : at.y() - 2 - line);
  if (box.intersects(avoid)) box = within(avoid.bottom() + 1);
  if (box.intersects(avoid)) box = within(avoid.top() - 1 - line);
  return box;
}

// The label sits on a white ground, so that it reads over the cloud too.
QRectF DrawMarkerLabel(TChartPainter& chart, const QRectF& box, const QString& label) {
  chart.Painter.setPen(Qt::NoPen);
  chart.Painter.setBrush(QColor(255, 255, 255, 210));
  chart.Painter.drawRect(box);
  chart.Put(box, label, Qt::black);
  return box;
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

void DrawPhasePortrait(TChartPainter& chart, const QRectF& area, const TCensusEnvelope& census) {
  const std::int32_t fish = Largest(census, &TCensusSpan::FishMax);
  const std::int32_t sharks = Largest(census, &TCensusSpan::SharksMax);
  const double axis = LeftAxis(chart, AxisTop(sharks));
  const QRectF plot(area.left() + axis, area.top(), std::max(area.width() - axis - Pad, 1.0),
                    std::max(area.height() - BelowAxis(chart), chart.Line()));
  chart.Parts.Phase = BoxOf(plot);
  const TScale x = PopulationScale(fish, plot.left(), plot.right());
  const TScale y = PopulationScale(sharks, plot.bottom(), plot.top());
  DrawVerticalTicks(chart, plot, area, x, true);
  DrawHorizontalTicks(chart, plot, y);
  DrawFrame(chart.Painter, plot);
  DrawXLabel(chart, plot, QString::fromStdString(chart.Words.Fish));
  DrawYLabel(chart, plot, axis, QString::fromStdString(chart.Words.Sharks), Qt::black);
  const QPolygonF path = PhasePath(census, x, y);
  DrawPhasePath(chart.Painter, path, census.SpanLength() == 1);
  DrawMarkerSign(chart.Painter, path.back(), false);
  DrawMarkerSign(chart.Painter, path.front(), true);
  const QString last = QString::fromStdString(chart.Words.Last);
  const QString start = QString::fromStdString(chart.Words.Start);
  const QRectF lastBox =
      DrawMarkerLabel(chart, MarkerLabelBox(chart, plot, path.back(), false, last, {}), last);
  DrawMarkerLabel(chart, MarkerLabelBox(chart, plot, path.front(), true, start, lastBox), start);
}

// A narrow picture gives the portrait a larger share, so that it keeps a usable width.
double SeriesShare(int width) { return width >= 720 ? 0.65 : 0.58; }

// The title across the whole width and each column's notes above it; returns where the plots
// begin.
double DrawHeadings(TChartPainter& chart, const QString& title, double seriesWidth,
                    const TCensusEnvelope& census) {
  const double width = chart.Size.width();
  double top = Pad;
  top += chart.Wrapped(QRectF(Pad, top, width - 2 * Pad, chart.Size.height()), title, Qt::black);
  const QString series = QString::fromStdString(BandsNote(chart, census.SpanLength()));
  const QString phase = QString::fromStdString(chart.Words.PhasePortrait) + ": " +
                        QString::fromStdString(chart.Words.Fading);
  const double notes =
      std::max(chart.Wrapped(QRectF(Pad, top + 2, seriesWidth - 2 * Pad, chart.Size.height()),
                             series, Qt::darkGray),
               chart.Wrapped(QRectF(seriesWidth + Pad, top + 2, width - seriesWidth - 2 * Pad,
                                    chart.Size.height()),
                             phase, Qt::darkGray));
  return top + 2 + notes + chart.Line() / 2 + 4;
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
          0};
}

TChartParts DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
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
  TChartPainter chart(painter, text.Words, QSize(width, height));
  const double seriesWidth = std::round(width * SeriesShare(width));
  const double top = DrawHeadings(chart, QString::fromStdString(text.Title), seriesWidth, census);
  const double plotsHeight = std::max(height - top - Pad / 2, 4 * chart.Line());
  DrawTimeSeries(chart, QRectF(0, top, seriesWidth, plotsHeight), census);
  DrawPhasePortrait(chart, QRectF(seriesWidth, top, width - seriesWidth, plotsHeight), census);
  return chart.Parts;
}

std::string ChartPng(const TCensusEnvelope& census, const std::string& title) {
  std::vector<std::uint32_t> pixels(std::size_t(ChartWidth) * ChartHeight);
  DrawChart(census, {title, EnglishChartWords()}, pixels.data(), ChartWidth, ChartHeight);
  return PngOf(pixels.data(), ChartWidth, ChartHeight);
}
