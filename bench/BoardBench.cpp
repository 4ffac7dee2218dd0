// The board view and the window's run loop, on the real window Tfnerim on Qt's offscreen
// platform: a painted board update against a plain fill of the bitmap it paints, the chronons per
// second of a run at drawing intervals 1 and 100 with no delay against the model computing the
// same chronons alone (at 1 also in an ocean of 256 cells across), with the companion's chart
// hidden and shown, the heap allocations of one pass of the run loop, on average and between the
// frames that put the latest state on the screen, and the history's memory after a long run.
#include "BoardGeometry.h"
#include "HeapCount.h"
#include "PopulationHistory.h"
#include "Random.h"
#include "Summary.h"
#include "unerim.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

constexpr std::uint32_t Seed = 4711;
constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* ModelRateCounter = "model_chronons_per_second";
constexpr const char* AllocationsCounter = "allocations_per_pass";
constexpr const char* QuietAllocationsCounter = "allocations_per_pass_between_frames";
constexpr int SettlingPasses = 10;

// The processor time of the user interface thread, which does all the work of a run: unlike the
// wall clock, it does not count the time that other processes take on a busy machine, so that a
// run and the model measured a little later compare fairly.
struct TClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<TClock>;
  static time_point now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
  }
};

// Shows the window and dispatches until its first picture is painted.
void ShowWindow() {
  Application->CreateForm(fnerim);
  fnerim->Show();
  while (fnerim->Label7->Caption() == "Chrononen") Application->ProcessMessages();
}

// A new random population from the benchmark's seed, at chronon 1, in an ocean of this side with
// the board fitted to it.
void NewStart(std::int32_t size = 72) {
  TModelSettings settings = fnerim->Ocean.Settings();
  settings.FieldSize = size;
  fnerim->Ocean.SetSettings(settings);
  fnerim->StartWithSeed(Seed);
  fnerim->Panel1Resize(nullptr);
}

void BM_BitmapFill(benchmark::State& state) {
  TBitmap& bitmap = *fnerim->BoardBitmap;
  TPixel pixel = 0;
  for (auto _ : state) {
    for (int y = 0; y < bitmap.Height(); ++y)
      std::fill_n(bitmap.ScanLine(y), bitmap.Width(), pixel);
    ++pixel;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitmapFill)->Unit(benchmark::kMicrosecond);

// No step is pending, so every update paints the same chronon and puts it on the screen. With
// the argument 0 the paint box is hidden, which leaves Qt's copy to the screen out.
void BM_PaintedUpdate(benchmark::State& state) {
  NewStart();
  fnerim->Board.StepWidth = 1;
  const bool onScreen = state.range(0) != 0;
  fnerim->PB1->Handle()->setVisible(onScreen);
  const TBoardSurface surface{fnerim->PB1,    fnerim->Label7, fnerim->Label5, fnerim->Label1,
                              fnerim->Label2, fnerim->C2,     fnerim->C3,     fnerim->M15};
  for (auto _ : state) {
    TPaintedBoard unknown; // knowing nothing of what the bitmap shows, it paints the whole board
    UpdateBoard(fnerim->Ocean, fnerim->Board, fnerim->BoardBitmap.get(), unknown, surface);
  }
  fnerim->PB1->Handle()->setVisible(true);
}
BENCHMARK(BM_PaintedUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Counts the paint events of every widget while it lives: a pass without any lies between frames.
class TPaintCount : public QObject {
public:
  TPaintCount() { QCoreApplication::instance()->installEventFilter(this); }
  ~TPaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::uint64_t Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    Paints += event->type() == QEvent::Paint;
    return false;
  }
};

// Measures a stretch of passes of one run, after a few passes to settle in. The run is started
// through the menu item, as F2 starts it, so that it runs inside an event handler. A
// zero-interval timer fires once in every pass's dispatch, counts the passes and ends the run by
// the run command.
class TPassWindow {
public:
  explicit TPassWindow(int measuredPasses) : Last(SettlingPasses + measuredPasses) {
    QObject::connect(&Ticker, &QTimer::timeout, [this] { Tick(); });
    Ticker.setInterval(0);
  }

  void Run() {
    Ticker.start();
    fnerim->M15->Click();
  }

  double Seconds() const { return std::chrono::duration<double>(EndTime - StartTime).count(); }
  int Chronons() const { return EndChronon - StartChronon; }
  std::uint64_t Allocations() const { return EndAllocations - StartAllocations; }
  std::uint64_t QuietPasses() const { return FQuietPasses; }
  std::uint64_t QuietAllocations() const { return FQuietAllocations; }

private:
  void Tick() {
    ++Passes;
    const std::uint64_t allocations = HeapAllocations();
    if (Passes > SettlingPasses && Painting.Paints == PaintsBefore) {
      ++FQuietPasses;
      FQuietAllocations += allocations - AllocationsBefore;
    }
    if (Passes == SettlingPasses) {
      StartAllocations = allocations;
      StartChronon = fnerim->Ocean.Chronon();
      StartTime = TClock::now();
    } else if (Passes == Last) {
      EndTime = TClock::now();
      EndChronon = fnerim->Ocean.Chronon();
      EndAllocations = allocations;
      Ticker.stop();
      fnerim->button1click(nullptr);
    }
    PaintsBefore = Painting.Paints;
    AllocationsBefore = HeapAllocations();
  }

  QTimer Ticker;
  TPaintCount Painting;
  const int Last;
  int Passes = 0;
  TClock::time_point StartTime, EndTime;
  int StartChronon = 0, EndChronon = 0;
  std::uint64_t StartAllocations = 0, EndAllocations = 0;
  std::uint64_t PaintsBefore = 0, AllocationsBefore = 0;
  std::uint64_t FQuietPasses = 0, FQuietAllocations = 0;
};

// The model alone through the same chronons as a run of BM_RunLoop: the same seed and settings,
// the same settling chronons, each chronon a board update's work on the ocean with a step. Its
// processor time in seconds.
double ModelSeconds(int measured, std::int32_t size) {
  static TOcean ocean; // large: kept off the stack
  const auto chronon = [] { ocean.Step(); };
  TModelSettings settings;
  settings.FieldSize = size;
  ocean.Start(Seed, settings);
  for (int i = 0; i < SettlingPasses; ++i) chronon();
  const TClock::time_point start = TClock::now();
  for (int i = 0; i < measured; ++i) chronon();
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// Arguments: the drawing interval, the number of passes measured, whether the companion's chart is
// shown, and the ocean's side. Each iteration runs the window and then the model alone through the
// same chronons, so that both meet the machine in the same state, however busy it is.
void BM_RunLoop(benchmark::State& state) {
  if ((state.range(2) != 0) != fnerim->Companion->Visible()) fnerim->M21Click(nullptr);
  fnerim->Delay = 0;
  fnerim->Board.StepWidth = static_cast<std::int32_t>(state.range(0));
  fnerim->C3->SetChecked(false); // a run that ends on extinction would end the measurement early
  const auto measured = static_cast<int>(state.range(1));
  const auto size = static_cast<std::int32_t>(state.range(3));
  double seconds = 0;
  double modelSeconds = 0;
  double chronons = 0;
  double allocations = 0;
  double passes = 0;
  double quietAllocations = 0;
  double quietPasses = 0;
  for (auto _ : state) {
    NewStart(size);
    TPassWindow window(measured);
    window.Run();
    state.SetIterationTime(window.Seconds());
    seconds += window.Seconds();
    modelSeconds += ModelSeconds(window.Chronons(), size);
    chronons += window.Chronons();
    allocations += static_cast<double>(window.Allocations());
    passes += measured;
    quietAllocations += static_cast<double>(window.QuietAllocations());
    quietPasses += static_cast<double>(window.QuietPasses());
  }
  state.counters[RateCounter] = chronons / seconds;
  state.counters[ModelRateCounter] = chronons / modelSeconds;
  state.counters[AllocationsCounter] = allocations / passes;
  state.counters[QuietAllocationsCounter] = quietAllocations / quietPasses;
}
BENCHMARK(BM_RunLoop)
    ->Args({1, 1000, 0, 72})
    ->Args({1, 1000, 1, 72})
    ->Args({100, 10000, 0, 72})
    ->Args({100, 10000, 1, 72})
    ->Args({1, 200, 0, 256})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Wall time from a pointer event on the board to its cells in the window's picture, for a stroke
// across the board's middle row in eight moves: each event is dispatched as Qt dispatches it, and
// when its handler returns the picture has been handed to the screen. The slowest event of each
// stroke counts; the picture is checked once after the strokes.
constexpr const char* StrokeCounter = "stroke_to_screen_ms";
void BM_StrokeToScreen(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  NewStart(size);
  if (!fnerim->DrawTool->Visible()) fnerim->M26Click(nullptr);
  QWidget* box = fnerim->PB1->Handle();
  const TBoardGeometry geometry =
      BoardGeometry(fnerim->Board, size, fnerim->PB1->Width(), fnerim->PB1->Height());
  const TRect left = geometry.CellInside({1, (size + 1) / 2});
  const TRect right = geometry.CellInside({size, (size + 1) / 2});
  const int y = left.Top;
  const int first = left.Left, last = right.Left;
  double slowest = 0, total = 0;
  const auto send = [&](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at(x, y);
    QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
    const auto begin = std::chrono::steady_clock::now();
    QApplication::sendEvent(box, &event);
    slowest = std::max(
        slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  };
  for (auto _ : state) {
    slowest = 0;
    send(QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 8; ++k)
      send(QEvent::MouseMove, first + (last - first) * k / 8, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    state.SetIterationTime(slowest);
    total += slowest;
  }
  const QImage shown = box->screen()->grabWindow(box->window()->winId()).toImage();
  const QPoint inWindow = box->mapTo(box->window(), QPoint(last, y));
  if (shown.pixelColor(inWindow) != QColor(0x40, 0x40, 0xFF))
    state.SkipWithError("the stroke is not on the screen");
  state.counters[StrokeCounter] = 1000 * total / double(state.iterations());
  fnerim->M26Click(nullptr);
}
BENCHMARK(BM_StrokeToScreen)
    ->Arg(72)
    ->Arg(520)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The history's memory after a run of this many chronons, its counts rising and falling.
std::size_t HistoryBytes(std::int32_t chronons) {
  TPopulationHistory history;
  for (std::int32_t chronon = 1; chronon <= chronons; ++chronon)
    history.Record({chronon, chronon % 3001, chronon % 257});
  return history.Bytes();
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize();
  Application->SetTitle("Nerim");
  ShowWindow();
  const TSummaryReporter results = RunBenchmarks(argc, argv);
  const double fill = results.Nanoseconds("BM_BitmapFill");
  std::cout << "painted update vs bitmap fill: " << results.Nanoseconds("BM_PaintedUpdate/1") / fill
            << "x\n";
  std::cout << "painted update without Qt's copy to the screen vs bitmap fill: "
            << results.Nanoseconds("BM_PaintedUpdate/0") / fill << "x\n";
  double quietAllocations = 0;
  for (const auto& [interval, passes] : {std::pair{"1", "1000"}, std::pair{"100", "10000"}}) {
    const auto run = [&](const char* chart) {
      return std::string("BM_RunLoop/") + interval + "/" + passes + chart +
             "/72/iterations:5/manual_time";
    };
    const double rate = results.Counter(run("/0"), RateCounter);
    std::cout << "run-loop chronons per second, drawing interval " << interval << ": "
              << static_cast<long long>(rate) << '\n';
    std::cout << "run-loop speed vs model, drawing interval " << interval << ": "
              << rate / results.Counter(run("/0"), ModelRateCounter) << '\n';
    std::cout << "heap allocations per run-loop pass, drawing interval " << interval << ": "
              << results.Counter(run("/0"), AllocationsCounter) << '\n';
    std::cout << "run-loop chronons per second with the chart shown vs hidden, drawing interval "
              << interval << ": " << results.Counter(run("/1"), RateCounter) / rate << '\n';
    quietAllocations =
        std::max(quietAllocations, results.Counter(run("/0"), QuietAllocationsCounter));
  }
  std::cout << "heap allocations per run-loop pass between frames: " << quietAllocations << '\n';
  const std::string large = "BM_RunLoop/1/200/0/256/iterations:5/manual_time";
  std::cout << "run-loop speed vs model at size 256, drawing interval 1: "
            << results.Counter(large, RateCounter) / results.Counter(large, ModelRateCounter)
            << '\n';
  for (const char* size : {"72", "520"})
    std::cout << "stroke to screen: "
              << results.Counter(std::string("BM_StrokeToScreen/") + size +
                                     "/iterations:30/manual_time",
                                 StrokeCounter)
              << " ms on the desktop at size " << size << '\n';
  std::cout << "history bytes after 10,000,000 chronons: " << HistoryBytes(10'000'000) << '\n';
  Application->Terminate();
  Application->Run();
}
