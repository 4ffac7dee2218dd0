// The two passes over the whole store that keep a board update's layers in order. Each does in
// one pass what several whole-layer operations would do one after the other:
//   StageCountWrapAndCommit: the new layers take the old ones, FishCount and SharkCount count the
//     interior, every breeding counter equal to its breeding time becomes 1, and the old layers
//     take the result.
//   StarveAndCommit: every interior shark whose hunger has reached the fasting time dies (its
//     hunger becomes 0, in a cell without a shark too), and the old layers take the result.
#pragma once

#include "OceanState.h"

void StageCountWrapAndCommit(TOceanState& ocean);
void StarveAndCommit(TOceanState& ocean);
