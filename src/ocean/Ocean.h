// The ocean as every front end holds it. The window, the page, nerim-batch and the Python module
// drive it through the same few verbs and read it through const views; its state is its own
// (TOceanState, the model's record), so that what an ocean is, and what saving one must keep, is
// decided here alone.
//
//   Start: the settings taken, the random source seeded, a new population at chronon 1. A window's
//     new start, a batch run and a Python Ocean all begin so, and the same seed and settings give
//     the same ocean in each.
//   Clear: empty, at chronon 1, laid out for the settings' field size.
//   BeginUpdate and Advance: a board update's two halves around what the board shows (below);
//     Step is a board update with a step, Step(count, each) that many.
//   Census: the ocean counted as it stands, the census its next board update will show.
//   Settings and SetSettings: each setting reaches the model when the model next reads it (the
//     shares and the field size at the next start or clear); SetVariant2 is the window's
//     "Spielvariante 2" box, which it hands over just before each chronon reads it.
//   Save and Open: the whole state as plain values (TOceanImage), to be kept and put back so that
//     the opened ocean goes on draw for draw as the saved one would have.
//   PutCell: a cell changed by hand, as the board's pointer does it.
//   Cells and Hunger: the stores as they stand, for painting and for copying out; indexed as
//     TOceanState describes (the interior 1..FieldSize, Cells[i] a column of the board).
//   SetRandomSource: a test's scripted source in place of the default generator; a test's own
//     situation comes in through the constructor that takes a TOceanState.
//
// A board update: BeginUpdate stages the new layers, counts them, wraps every breeding counter
// equal to its breeding time and commits; it returns the census, which the board shows. Advance
// computes the next chronon, raises the chronon by one, removes the starved sharks and commits;
// only an update with a step calls it. Between the two the layers are equal. FishExtinctOrFull
// judges the census of the latest BeginUpdate, as the stop on extinction does.
#pragma once

#include "ModelSettings.h"
#include "OceanImage.h"
#include "OceanState.h"
#include "RandomSource.h"

#include <cstdint>
#include <functional>
#include <utility>

class TOcean {
public:
  TOcean() = default;
  // An ocean from the model's record as it stands, for a test that lays out a situation cell by
  // cell, halo and spare entries included.
  explicit TOcean(TOceanState state) : State(std::move(state)) {}

  // giveWay is called now and then while a large ocean is seeded and may end the seeding by
  // throwing, which leaves the ocean to be started again (TOceanState::SeedOcean). A store that
  // does not fit throws std::bad_alloc.
  void Start(std::uint64_t seed, const TModelSettings& settings,
             const std::function<void()>& giveWay = {});
  void Clear() { State.ResetOcean(); }

  TOceanCensus BeginUpdate() { return State.BeginUpdate(); }
  void Advance() { State.Advance(); }
  TOceanCensus Step() {
    const TOceanCensus census = BeginUpdate();
    Advance();
    return census;
  }
  // each(census) after every step, as soon as the ocean has stepped past it; a false from it ends
  // the stepping there.
  template <class TEach> void Step(std::int64_t count, TEach&& each) {
    for (std::int64_t step = 0; step < count; ++step)
      if (!each(Step())) return;
  }

  // A newborn or water put down by hand in interior cell (i, j), between two board updates
  // (TOceanState::PutCell).
  void PutCell(int i, int j, TCellKind kind) { State.PutCell(i, j, kind); }

  TOceanCensus Census() const;
  bool FishExtinctOrFull() const { return State.FishExtinctOrFull(); }
  std::int32_t Chronon() const { return State.Chronon; }
  // The side as the stores were laid out at the last start, clear or open.
  int FieldSize() const { return State.FieldSize(); }

  const TModelSettings& Settings() const { return State.Settings; }
  void SetSettings(const TModelSettings& settings) { State.Settings = settings; }
  void SetVariant2(bool ticked) { State.Settings.Variant2 = ticked; }

  // Save needs the default generator: a scripted source has no state to keep. Open takes an image
  // whose arrays fit its side and whose counters and hunger a saved ocean could hold (as the
  // snapshot reader makes sure); the census counters take its cells.
  TOceanImage Save() const;
  void Open(const TOceanImage& image);

  const TCellGrid& Cells() const { return State.Cells; }
  const THungerGrid& Hunger() const { return State.Hunger; }

  // Returns the source installed before; nullptr stands for the default generator.
  TRandomSource* SetRandomSource(TRandomSource* source) {
    return State.RandomSource.SetRandomSource(source);
  }

private:
  TOceanState State;
};
