// What the window's board bitmap shows of its ocean, judged pixel by pixel, for any size.
#pragma once

#include "unerim.h"

#include <gtest/gtest.h>

// After a repaint (a step's update shows the ocean from before the step): each interior cell's
// colour at the middle of its inside, where the board's geometry puts it, is the colour of the
// creature the ocean holds there, the geometry's cells are cellSize pixels, and the panel's white
// lies all around the board, with nothing left of an earlier, larger or smaller one.
testing::AssertionResult BoardShowsOcean(Tfnerim& form, std::int32_t cellSize);
