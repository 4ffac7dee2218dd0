// Start-up, new starts and shutdown: the first population is seeded before any bitmap exists, so
// the first repaint after activation is what shows it. Every start seeds the ocean with a seed of
// its own, so that nerim-batch can make the same start again.
#include "Random.h"
#include "ShownFieldSize.h"
#include "StartSeed.h"
#include "SysUtils.h"
#include "unerim.h"

namespace {
// Takes effect when the ocean is next laid out, at a clear or a start.
void SetFieldSize(TOcean& ocean, std::int32_t side) {
  TModelSettings settings = ocean.Settings();
  settings.FieldSize = side;
  ocean.SetSettings(settings);
}
} // namespace

void Tfnerim::FormCreate(TObject*) {
  if (StartupSettings) ShowStartupSettings(*StartupSettings);
  if (StartupFieldSize && !ShowsFieldSize(*StartupFieldSize)) StartupFieldSize.reset();
  if (StartupFieldSize) {
    SetFieldSize(Ocean, *StartupFieldSize);
    Ocean.Clear();
    FitBoard();
  }
  BeginStart(StartupSeed.value_or(ClockSeed()));
  Board.StepPending = false;
  Board.GridLines = true;
  init();
  if (StartupFile) OpenOcean(*StartupFile);
}

// A page fitted to a small screen shows fewer cells than the window's own pixels hold; a size
// beyond them is refused as a link's faults are, and the start made without it.
bool Tfnerim::ShowsFieldSize(std::int32_t side) {
  const double scale = DeviceScaleInView();
  if (side <= LargestShownFieldSize(scale)) return true;
  const std::string cells = std::to_string(side) + " × " + std::to_string(side);
  Application->ShowException(Exception("Ein Ozean von " + cells + " Feldern ist zu groß: " +
                                       LargestShownFieldSizeText(scale) + "."));
  return false;
}

void Tfnerim::BeginStart(std::uint32_t seed) {
  FStartSeed = seed;
  FStartSettings = Ocean.Settings();
  FStartSettings.Variant2 = C2->Checked();
  FCleared = false;
  FOpenedFrom.clear();
  FEdited = false;
  FHistory.Clear();
  Companion->SetStatus(StartDescription());
  FireEvent(OnStart, this);
}

// Through the fields, as the user would type them, so that the fields show what the start uses.
void Tfnerim::ShowStartupSettings(const TModelSettings& settings) {
  const struct {
    TEdit* Field;
    std::int32_t TModelSettings::*Member;
  } fields[] = {{Edit3, &TModelSettings::FishPercent},
                {Edit4, &TModelSettings::SharkPercent},
                {Edit5, &TModelSettings::FishBreed},
                {Edit6, &TModelSettings::SharkBreed},
                {Edit7, &TModelSettings::SharkStarve}};
  for (const auto& field : fields) field.Field->SetText(std::to_string(settings.*field.Member));
  C2->SetChecked(settings.Variant2);
}

void Tfnerim::NewStart(std::uint32_t seed) {
  Board.StepPending = false;
  Ocean.Clear();
  BeginStart(seed);
  init();
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::StartWithSeed(std::uint32_t seed) {
  if (StopGuard()) return;
  NewStart(seed);
}

// The start that BeginStart announced, with the settings that the fields gave the ocean.
void Tfnerim::init() {
  Ocean.Start(FStartSeed, Ocean.Settings());
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::FormActivate(TObject*) {
  BoardBitmap = std::make_unique<TBitmap>();
  BoardBitmap->SetWidth(PB1->Width());
  BoardBitmap->SetHeight(PB1->Height());
  // The side the ocean was laid out with: 72 unless the start named another.
  SetFieldSize(Ocean, Ocean.FieldSize());
}

// A run loop further up the stack finishes its pass first; the window goes only after it returns.
void Tfnerim::FormClose(TObject*, TCloseAction&) {
  if (!Board.Stopped) Board.Stopped = true;
}

void Tfnerim::FormDestroy(TObject*) { BoardBitmap.reset(); }
