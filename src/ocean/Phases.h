// The two halves of a chronon, each taking its draws from the draws it is given. The fish phase
// notes in fishNewEdges which edge cells of FishNew its halo is missing when it ends; the shark
// phase goes on from there. Both expect the new layers of the cells cleared, halo and all; the fish
// phase leaves SharkNew alone.
#pragma once

#include "OceanState.h"
#include "StaleEdges.h"

template <class TDraws>
void FishPhase(TOceanState& ocean, TStaleEdges& fishNewEdges, TDraws& draws);
template <class TDraws>
void SharkPhase(TOceanState& ocean, TStaleEdges& fishNewEdges, TDraws& draws);
