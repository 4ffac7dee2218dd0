// What a cell holds, in words, as the drawing tool shows it for the cell pointed at: its place,
// then "Wasser", or the creature with its breeding counter against its breeding time and, for a
// shark, its hunger against the fasting time.
#pragma once

#include "BoardGeometry.h"
#include "Ocean.h"

#include <string>

// Between two board updates, where both layers agree.
std::string CellDescription(const TOcean& ocean, TCellIndex cell);
