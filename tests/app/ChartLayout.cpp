/*
 * Judges a drawn chart by the boxes of its plots and labels, and supplies the artificial history
 * to draw it from. ChartLayoutFaults collects its findings as texts, so one call reports all of
 * them, and an empty result means that none was found.
 */
#include "ChartLayout.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace {

bool Inside(const TChartBox& box, int width, int height) {
  // A box may end exactly at the picture's edge.
  return box.Left >= 0 && box.Top >= 0 && box.Left + box.Width <= width &&
         box.Top + box.Height <= height;
}

} // namespace

bool Overlap(const TChartBox& a, const TChartBox& b) {
  // Boxes that only touch do not overlap: one from 0 with width 10 and one from 10 fail the test
  // 10 < 10.
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

std::string Describe(const TChartLabel& label) {
  return "\"" + label.Text + "\" at " + std::to_string(label.Box.Left) + ", " +
         std::to_string(label.Box.Top) + " (" + std::to_string(label.Box.Width) + " x " +
         std::to_string(label.Box.Height) + ")";
}

std::vector<std::string> ChartLayoutFaults(const TChartParts& parts, int width, int height,
                                           double scale) {
  std::vector<std::string> faults;
  const TChartBox plots[] = {parts.Fish, parts.Sharks, parts.Phase};
  const char* names[] = {"fish", "sharks", "phase portrait"};
  for (int k = 0; k < 3; ++k) {
    if (!Inside(plots[k], width, height)) faults.push_back(std::string(names[k]) + " cut off");
    // The least size grows with the scale: at scale 2 a plot needs 120 by 80 pixels.
    if (plots[k].Width < 60 * scale || plots[k].Height < 40 * scale)
      faults.push_back(std::string(names[k]) + " too small to show anything");
    for (int j = k + 1; j < 3; ++j)
      if (Overlap(plots[k], plots[j]))
        faults.push_back(std::string(names[k]) + " lies on " + names[j]);
  }
  for (std::size_t k = 0; k < parts.Labels.size(); ++k) {
    const TChartLabel& label = parts.Labels[k];
    if (!Inside(label.Box, width, height)) faults.push_back(Describe(label) + " cut off");
    // The phase portrait's markers are named where they stand, inside it.
    const bool marker = label.Text == "Start" || label.Text == "jetzt";
    // Markers skip only this comparison with the plots; they are still compared with the other
    // labels below.
    for (int p = 0; p < 3 && !marker; ++p)
      if (Overlap(label.Box, plots[p]))
        faults.push_back(Describe(label) + " lies on the " + names[p]);
    for (std::size_t j = k + 1; j < parts.Labels.size(); ++j)
      if (Overlap(label.Box, parts.Labels[j].Box))
        faults.push_back(Describe(label) + " lies on " + Describe(parts.Labels[j]));
  }
  return faults;
}

const TCensusEnvelope& OscillatingHistory(std::int32_t chronons) {
  static std::map<std::int32_t, std::unique_ptr<TCensusEnvelope>> made;
  // A reference into the map, so filling it below stores the history for later calls. The map is
  // static, and the returned reference stays valid while the program runs.
  std::unique_ptr<TCensusEnvelope>& envelope = made[chronons];
  if (envelope) return *envelope;
  envelope = std::make_unique<TCensusEnvelope>();
  for (std::int32_t t = 1; t <= chronons; ++t) {
    // One swing takes 80 chronons. Fish move between 1000 and 4000, sharks between 200 and 1000, a
    // quarter swing apart: at t = 20 there are 4000 fish and 600 sharks.
    const double phase = t * std::numbers::pi / 40;
    envelope->Add({t, static_cast<std::int32_t>(2500 + 1500 * std::sin(phase)),
                   static_cast<std::int32_t>(600 + 400 * std::cos(phase))});
  }
  return *envelope;
}
