#include "CellInspection.h"

#include <string>

std::string CellDescription(const TOcean& ocean, TCellIndex cell) {
  const TCell& held = ocean.Cells()[cell.I][cell.J];
  const TModelSettings& settings = ocean.Settings();
  std::string text =
      "Spalte " + std::to_string(cell.I) + ", Zeile " + std::to_string(cell.J) + ": ";
  // A counter of 0 means no such creature, so water is both at 0.
  if (held.FishOld == 0 && held.SharkOld == 0) return text + "Wasser";
  if (held.FishOld != 0)
    text += "Fisch, Brutzähler " + std::to_string(held.FishOld) + " von " +
            std::to_string(settings.FishBreed);
  // With both counters set, both creatures are named, parted by "; ".
  if (held.FishOld != 0 && held.SharkOld != 0) text += "; ";
  if (held.SharkOld != 0)
    text += "Hai, Brutzähler " + std::to_string(held.SharkOld) + " von " +
            std::to_string(settings.SharkBreed) + ", Hunger " +
            std::to_string(ocean.Hunger()[cell.I][cell.J]) + " von " +
            std::to_string(settings.SharkStarve);
  return text;
}
