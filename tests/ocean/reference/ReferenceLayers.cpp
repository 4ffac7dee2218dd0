#include "ReferenceLayers.h"

namespace Reference {

void ClearLayer(TCellGrid& cells, TCellLayer layer) {
  for (auto& row : cells) {
    for (TCell& cell : row) cell.*layer = 0;
  }
}

void CopyLayer(TCellGrid& cells, TCellLayer from, TCellLayer to) {
  for (auto& row : cells) {
    for (TCell& cell : row) cell.*to = cell.*from;
  }
}

} // namespace Reference
