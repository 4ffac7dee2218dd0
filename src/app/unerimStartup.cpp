// Start-up, new starts and shutdown: the first population is seeded before any bitmap exists, so
// the first repaint after activation is what shows it. Every start seeds the generator with a seed
// of its own, so that nerim-batch can make the same start again.
#include "Random.h"
#include "StartSeed.h"
#include "unerim.h"

void Tfnerim::FormCreate(TObject*) {
  if (StartupSettings) ShowStartupSettings(*StartupSettings);
  BeginStart(StartupSeed.value_or(ClockSeed()));
  Board.StepPending = false;
  Ocean.Chronon = 1;
  Board.GridLines = true;
  init();
  if (StartupFile) OpenOcean(*StartupFile);
}

void Tfnerim::BeginStart(std::uint32_t seed) {
  Ocean.RandomSource.RandSeed(seed);
  NameStart(seed);
}

// The start the companion and the page's link name, with an empty history.
void Tfnerim::NameStart(std::uint32_t seed) {
  FStartSeed = seed;
  FStartSettings = Ocean.Settings;
  FStartSettings.Variant2 = C2->Checked();
  FCleared = false;
  FOpenedFrom.clear();
  FOpenedEdited = false;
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
  Ocean.Chronon = 1;
  Ocean.ResetOcean();
  BeginStart(seed);
  init();
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::StartWithSeed(std::uint32_t seed) {
  if (StopGuard()) return;
  NewStart(seed);
}

void Tfnerim::init() {
  Ocean.SeedOcean();
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::FormActivate(TObject*) {
  BoardBitmap = std::make_unique<TBitmap>();
  BoardBitmap->SetWidth(PB1->Width());
  BoardBitmap->SetHeight(PB1->Height());
  Ocean.Settings.FieldSize = 72;
}

// A run loop further up the stack finishes its pass first; the window goes only after it returns.
void Tfnerim::FormClose(TObject*, TCloseAction&) {
  if (!Board.Stopped) Board.Stopped = true;
}

void Tfnerim::FormDestroy(TObject*) { BoardBitmap.reset(); }
