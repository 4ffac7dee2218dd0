/*
 * Copies the globals into members of the same names on construction and writes them back on
 * destruction. Inside the class a bare name means the member, so :: is needed to reach the global,
 * and a new parameter belongs in both lists.
 */
#include "ParameterGuard.h"

#include "Parameters.h"

TParameterGuard::TParameterGuard()
    : FieldSize(::FieldSize), Delay(::Delay), CellSize(::CellSize), Variant2(::Variant2),
      FishPercent(::FishPercent), SharkPercent(::SharkPercent), FishBreed(::FishBreed),
      SharkBreed(::SharkBreed), SharkStarve(::SharkStarve), StepWidth(::StepWidth),
      Stopped(::Stopped), GridLines(::GridLines), DrawFrame(::DrawFrame) {}

TParameterGuard::~TParameterGuard() {
  ::FieldSize = FieldSize;
  ::Delay = Delay;
  ::CellSize = CellSize;
  ::Variant2 = Variant2;
  ::FishPercent = FishPercent;
  ::SharkPercent = SharkPercent;
  ::FishBreed = FishBreed;
  ::SharkBreed = SharkBreed;
  ::SharkStarve = SharkStarve;
  ::StepWidth = StepWidth;
  ::Stopped = Stopped;
  ::GridLines = GridLines;
  ::DrawFrame = DrawFrame;
}
