// One board update against a small window of real controls: what it counts, labels, paints and
// advances, in which order, and when it stops a run.
#include "BoardUpdate.h"

#include "BoardPainting.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "ScriptedRandom.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>

namespace {

class BoardUpdate : public testing::Test {
protected:
  BoardUpdate() {
    PaintBox->SetParent(&Form);
    PaintBox->SetBounds(0, 0, 569, 550);
    for (TLabel* label : {ChrononLabel, FieldSizeLabel, FishLabel, SharkLabel}) {
      label->SetParent(&Form);
      label->SetCaption("caption");
    }
    ExtinctionBox->SetChecked(true);
    Bitmap->SetWidth(569);
    Bitmap->SetHeight(550);
    Board.CellSize = 7;
    Situation.ResetOcean();
    Place();
  }

  // The ocean takes the situation laid out so far.
  void Place() { *Ocean = TOcean(Situation); }

  std::optional<TOceanCensus> Update(bool step) {
    Board.StepPending = step;
    return UpdateBoard(*Ocean, Board, Bitmap.get(), Painted, Surface());
  }

  TBoardSurface Surface() {
    return {PaintBox,   ChrononLabel, FieldSizeLabel, FishLabel,
            SharkLabel, Variant2Box,  ExtinctionBox,  RunItem};
  }

  std::vector<std::string> Labels() const {
    return {ChrononLabel->Caption(), FieldSizeLabel->Caption(), FishLabel->Caption(),
            SharkLabel->Caption()};
  }

  // Cells count from 1. The 3 pixels added reach the middle of a 7-pixel cell, clear of its frame
  // line: cell (10, 10) is read at (98, 89).
  TColor CellInside(int i, int j) const {
    return Bitmap->Pixel(32 + (i - 1) * 7 + 3, 23 + (j - 1) * 7 + 3);
  }

  TForm Form;
  TPaintBox* PaintBox = new TPaintBox(&Form);
  TLabel* ChrononLabel = new TLabel(&Form);
  TLabel* FieldSizeLabel = new TLabel(&Form);
  TLabel* FishLabel = new TLabel(&Form);
  TLabel* SharkLabel = new TLabel(&Form);
  TCheckBox* Variant2Box = new TCheckBox(&Form);
  TCheckBox* ExtinctionBox = new TCheckBox(&Form);
  TMenuItem* RunItem = new TMenuItem(&Form);
  std::unique_ptr<TBitmap> Bitmap = std::make_unique<TBitmap>();
  TOceanState Situation; // laid out cell by cell, halo and spare entries included
  std::unique_ptr<TOcean> Ocean = std::make_unique<TOcean>();
  TBoardSettings Board;
  TPaintedBoard Painted;
};

using TCaptions = std::vector<std::string>;

TEST_F(BoardUpdate, ShowsTheOceanAsItStoodBeforeTheUpdatesOwnAdvance) {
  Situation.Cells[10][10].FishOld = 1;
  Situation.Cells[40][40].SharkOld = 1;
  Situation.Hunger[40][40] = -100; // kept alive through both chronons
  Place();
  TScriptedRandom random(*Ocean);
  random.Script({0}); // the lone fish takes its first free neighbour, the one to its left
  random.Script({0}); // the shark swims left as well

  Update(true);
  EXPECT_EQ(Labels(), (TCaptions{"Chrononen 1", "Spielfeld 72", "Fische 1", "Haie 1"}));
  EXPECT_EQ(CellInside(10, 10), FishColor);
  EXPECT_EQ(CellInside(9, 10), WaterColor);
  EXPECT_EQ(Ocean->Chronon(), 2);
  EXPECT_EQ(Ocean->Cells()[9][10].FishOld, 2) << "computed and committed";
  EXPECT_FALSE(Board.StepPending);

  Update(false);
  EXPECT_EQ(Labels(), (TCaptions{"Chrononen 2", "Spielfeld 72", "Fische 1", "Haie 1"}));
  EXPECT_EQ(CellInside(10, 10), WaterColor);
  EXPECT_EQ(CellInside(9, 10), FishColor);
  EXPECT_EQ(CellInside(39, 40), SharkColor);
  EXPECT_EQ(Ocean->Chronon(), 2) << "no step, no advance";
  EXPECT_EQ(random.Bounds(), (std::vector<std::uint32_t>{4, 4}));
}

TEST_F(BoardUpdate, ADrawingIntervalOfThreePaintsChrononsOneFourSeven) {
  Board.StepWidth = 3;
  Board.GridLines = true;
  // This ocean is empty, which would stop the run at the first update if the box stayed ticked.
  ExtinctionBox->SetChecked(false);
  std::vector<int> painted;
  for (int shown = 1; shown <= 8; ++shown) {
    // Wiped each round, so the corner pixel tested below can only come from this round's painting.
    ClearBoard(Bitmap.get(), 569, 550);
    Update(true);
    EXPECT_EQ(ChrononLabel->Caption(), "Chrononen " + std::to_string(shown));
    if (Bitmap->Pixel(32, 23) == GridLineColor) painted.push_back(shown);
    EXPECT_EQ(Board.DrawFrame, Bitmap->Pixel(32, 23) == GridLineColor);
  }
  EXPECT_EQ(painted, (std::vector<int>{1, 4, 7}));
}

// After a hand changed cells the board shows them at once, whatever the drawing interval, and
// neither steps nor stops a run.
TEST_F(BoardUpdate, ARedrawShowsTheChangedOceanWithoutAStepOrAStop) {
  Board.StepWidth = 100;
  Update(true); // chronon 1 painted, the ocean now at 2
  Board.Stopped = false;
  ClearBoard(Bitmap.get(), 569, 550);
  Ocean->PutCell(5, 6, TCellKind::Shark);
  Board.StepPending = true;
  const std::optional<TOceanCensus> census = RedrawBoard(*Ocean, Board, Bitmap.get(), Surface());
  EXPECT_EQ(census, (TOceanCensus{2, 0, 1}));
  EXPECT_EQ(Labels(), (TCaptions{"Chrononen 2", "Spielfeld 72", "Fische 0", "Haie 1"}));
  EXPECT_EQ(CellInside(5, 6), SharkColor);
  EXPECT_EQ(CellInside(6, 6), WaterColor);
  EXPECT_EQ(Ocean->Chronon(), 2);
  EXPECT_TRUE(Board.StepPending) << "left for the next update";
  EXPECT_FALSE(Board.Stopped) << "no fish, but only an update stops";
  EXPECT_EQ(RedrawBoard(*Ocean, Board, nullptr, Surface()), std::nullopt);
}

TEST_F(BoardUpdate, ACellWithFishAndSharkCountsAndPaintsAsFishAndTheHaloIsIgnored) {
  Board.DrawFrame = true;
  Situation.Cells[3][4] = TCell{2, 0, 5, 0};
  Situation.Cells[0][4] = TCell{2, 0, 0, 0}; // halo copies are never counted or drawn
  Situation.Cells[73][9] = TCell{0, 0, 3, 0};
  Situation.Cells[8][74] = TCell{1, 0, 1, 0}; // nor are spare entries
  Place();
  const std::optional<TOceanCensus> census = Update(false);
  ASSERT_TRUE(census);
  EXPECT_EQ(census->Fish, 1);
  EXPECT_EQ(census->Sharks, 0);
  EXPECT_EQ(Labels(), (TCaptions{"Chrononen 1", "Spielfeld 72", "Fische 1", "Haie 0"}));
  EXPECT_EQ(CellInside(3, 4), FishColor);
  EXPECT_EQ(Bitmap->Pixel(32 - 4, 23 + 3 * 7 + 3), clWhite) << "halo column left of the board";
}

TEST_F(BoardUpdate, WithoutABitmapNothingHappensAtAll) {
  Bitmap.reset();
  Situation.Cells[3][4].FishOld = 1;
  Situation.Chronon = 7;
  Place();
  EXPECT_FALSE(Update(true));
  EXPECT_TRUE(Board.StepPending);
  EXPECT_EQ(Ocean->Chronon(), 7);
  EXPECT_EQ(Ocean->Cells()[3][4].FishNew, 0) << "not even staged";
  EXPECT_EQ(Labels(), (TCaptions{"caption", "caption", "caption", "caption"}));
}

TEST_F(BoardUpdate, ExtinctionStopFollowsTheFishCensusAndTheCheckBox) {
  const struct {
    int Fish;
    bool Ticked;
    bool Step;
    bool Stops;
  } cases[] = {
      {0, true, true, true},       {0, true, false, true}, {5184, true, false, true},
      {5183, true, false, false},  {1, true, true, false}, {0, false, true, false},
      {5184, false, false, false},
  };
  for (const auto& c : cases) {
    Situation.ResetOcean();
    for (int n = 0; n < c.Fish; ++n) Situation.Cells[1 + n / 72][1 + n % 72].FishOld = 1;
    Situation.Cells[72][72].SharkOld = c.Fish < 5184 ? 1 : 0; // sharks play no part
    Place();
    ExtinctionBox->SetChecked(c.Ticked);
    Board.Stopped = false;
    RunItem->SetChecked(true);
    TScriptedRandom random(*Ocean);
    random.Script({0, 0, 0, 0, 0, 0, 0, 0});
    Update(c.Step);
    EXPECT_EQ(Board.Stopped, c.Stops)
        << c.Fish << " fish, ticked " << c.Ticked << ", step " << c.Step;
    EXPECT_EQ(RunItem->Checked(), !c.Stops) << c.Fish << " fish, ticked " << c.Ticked;
  }
}

// Two billion chronons are out of reach, yet the counter's arithmetic is the 32-bit one all the
// same: it wraps to the bottom of the range, and the drawing decision wraps with it.
TEST_F(BoardUpdate, TheChrononWrapsAtTheTopOfItsRangeAndSoDoesTheDrawingDecision) {
  constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  Board.StepWidth = highest;
  Situation.Chronon = highest;
  Place();
  Update(true);
  EXPECT_FALSE(Board.DrawFrame);
  EXPECT_EQ(Ocean->Chronon(), std::numeric_limits<std::int32_t>::min());
  Update(false);
  EXPECT_EQ(ChrononLabel->Caption(), "Chrononen -2147483648");
  EXPECT_TRUE(Board.DrawFrame) << "one below the bottom is the top, a whole drawing interval on";
}

// The box is read as each chronon begins: switched on and off during a run, it gives what an ocean
// told the variant just before each of its chronons gives, which differs from a run without it.
TEST_F(BoardUpdate, TheVariantBoxReachesTheChrononThatFollowsIt) {
  ExtinctionBox->SetChecked(false);
  TOcean told;
  TOcean without;
  for (TOcean* ocean : {Ocean.get(), &told, &without}) ocean->Start(5, TModelSettings{});
  for (int chronon = 1; chronon <= 60; ++chronon) {
    const bool ticked = chronon / 10 % 2 == 1;
    Variant2Box->SetChecked(ticked);
    Update(true);
    told.SetVariant2(ticked);
    told.Step();
    without.Step();
  }
  EXPECT_TRUE(Ocean->Save() == told.Save());
  EXPECT_FALSE(Ocean->Save() == without.Save()) << "the variant made no difference to this run";
}

} // namespace
