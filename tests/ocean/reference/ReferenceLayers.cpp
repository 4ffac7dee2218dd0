/*
 * Works through a pointer to member, so one layer changes while the others in the same cells keep
 * their values.
 */
#include "ReferenceLayers.h"

namespace Reference {

void ClearLayer(TCellGrid& cells, TCellLayer layer) {
  for (int i = 0; i < cells.Stride(); ++i) {
    for (int j = 0; j < cells.Stride(); ++j) cells[i][j].*layer = 0;
  }
}

void CopyLayer(TCellGrid& cells, TCellLayer from, TCellLayer to) {
  for (int i = 0; i < cells.Stride(); ++i) {
    for (int j = 0; j < cells.Stride(); ++j) cells[i][j].*to = cells[i][j].*from;
  }
}

} // namespace Reference
