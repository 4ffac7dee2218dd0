// The board view and the window's run loop, on the real window Tfnerim on Qt's offscreen
// platform: a painted board update against a plain fill of the bitmap it paints, the chronons per
// second of a run at drawing intervals 1 and 100 with no delay against the model computing the
// same chronons alone, and the heap allocations of one pass of the run loop, on average and
// between the frames that put the latest state on the screen.
#include "HeapCount.h"
#include "Parameters.h"
#include "Random.h"
#include "Summary.h"
#include "unerim.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

constexpr std::uint64_t Seed = 4711;
constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* AllocationsCounter = "allocations_per_pass";
constexpr const char* QuietAllocationsCounter = "allocations_per_pass_between_frames";
constexpr int SettlingPasses = 10;

using TClock = std::chrono::steady_clock;

// Shows the window and dispatches until its first picture is painted.
void ShowWindow() {
  Application->CreateForm(fnerim);
  fnerim->Show();
  while (fnerim->Label7->Caption() == "Chrononen") Application->ProcessMessages();
}

// A new random population from the benchmark's seed, at chronon 1.
void NewStart() {
  RandSeed(Seed);
  fnerim->button3click(nullptr);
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
  StepWidth = 1;
  const bool onScreen = state.range(0) != 0;
  fnerim->PB1->Handle()->setVisible(onScreen);
  const TBoardSurface surface{fnerim->PB1,    fnerim->Label7, fnerim->Label5, fnerim->Label1,
                              fnerim->Label2, fnerim->C2,     fnerim->C3,     fnerim->M15};
  for (auto _ : state) UpdateBoard(fnerim->Ocean, fnerim->BoardBitmap.get(), surface);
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
      StartChronon = fnerim->Ocean.Chronon;
      StartTime = TClock::now();
    } else if (Passes == Last) {
      EndTime = TClock::now();
      EndChronon = fnerim->Ocean.Chronon;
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

// Arguments: the drawing interval and the number of passes measured.
void BM_RunLoop(benchmark::State& state) {
  Delay = 0;
  StepWidth = static_cast<std::int32_t>(state.range(0));
  fnerim->C3->SetChecked(false); // a run that ends on extinction would end the measurement early
  double seconds = 0;
  double chronons = 0;
  double allocations = 0;
  double passes = 0;
  double quietAllocations = 0;
  double quietPasses = 0;
  for (auto _ : state) {
    NewStart();
    TPassWindow window(static_cast<int>(state.range(1)));
    window.Run();
    state.SetIterationTime(window.Seconds());
    seconds += window.Seconds();
    chronons += window.Chronons();
    allocations += static_cast<double>(window.Allocations());
    passes += static_cast<double>(state.range(1));
    quietAllocations += static_cast<double>(window.QuietAllocations());
    quietPasses += static_cast<double>(window.QuietPasses());
  }
  state.counters[RateCounter] = chronons / seconds;
  state.counters[AllocationsCounter] = allocations / passes;
  state.counters[QuietAllocationsCounter] = quietAllocations / quietPasses;
}
BENCHMARK(BM_RunLoop)
    ->Args({1, 1000})
    ->Args({100, 10000})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The model alone through the same chronons as a run of BM_RunLoop: the same seed and settings,
// the same settling chronons, each chronon a board update's work on the ocean with a step.
// Argument: the number of chronons measured.
void BM_Model(benchmark::State& state) {
  static TOcean ocean; // large: kept off the stack
  const auto measured = static_cast<int>(state.range(0));
  const auto chronon = [] {
    ocean.BeginUpdate();
    ocean.Advance(false);
  };
  double seconds = 0;
  for (auto _ : state) {
    RandSeed(Seed);
    ocean.ResetOcean();
    ocean.SeedOcean();
    for (int i = 0; i < SettlingPasses; ++i) chronon();
    const TClock::time_point start = TClock::now();
    for (int i = 0; i < measured; ++i) chronon();
    const double iteration = std::chrono::duration<double>(TClock::now() - start).count();
    state.SetIterationTime(iteration);
    seconds += iteration;
  }
  state.counters[RateCounter] = static_cast<double>(state.iterations()) * measured / seconds;
}
BENCHMARK(BM_Model)->Arg(1000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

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
    const std::string suffix = std::string("/") + passes + "/iterations:3/manual_time";
    const std::string run = std::string("BM_RunLoop/") + interval + suffix;
    const double rate = results.Counter(run, RateCounter);
    std::cout << "run-loop chronons per second, drawing interval " << interval << ": "
              << static_cast<long long>(rate) << '\n';
    std::cout << "run-loop speed vs model, drawing interval " << interval << ": "
              << rate / results.Counter("BM_Model" + suffix, RateCounter) << '\n';
    std::cout << "heap allocations per run-loop pass, drawing interval " << interval << ": "
              << results.Counter(run, AllocationsCounter) << '\n';
    quietAllocations = std::max(quietAllocations, results.Counter(run, QuietAllocationsCounter));
  }
  std::cout << "heap allocations per run-loop pass between frames: " << quietAllocations << '\n';
  Application->Terminate();
  Application->Run();
}
