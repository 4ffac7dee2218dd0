/*
 * Subtracts the mean from the curve and multiplies the result with itself at growing lags, each
 * sum divided by the one at lag 0. The scan passes over the likeness at small lags until the first
 * value at or below zero, then follows each positive lobe and returns the lag of its peak once the
 * lobe has ended and was high enough.
 */
#include "Period.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<double> Deviations(std::span<const std::int32_t> curve) {
  const double mean =
      std::accumulate(curve.begin(), curve.end(), 0.0) / static_cast<double>(curve.size());
  std::vector<double> deviations(curve.size());
  std::ranges::transform(curve, deviations.begin(),
                         [mean](std::int32_t value) { return value - mean; });
  return deviations;
}

// Summed over what overlaps and never divided by the overlap: that damps the large lags, where
// a few terms would otherwise make a lobe out of noise.
double Covariance(const std::vector<double>& deviations, std::size_t lag) {
  return std::inner_product(deviations.begin() + static_cast<std::ptrdiff_t>(lag), deviations.end(),
                            deviations.begin(), 0.0);
}

} // namespace

std::optional<std::int32_t> DominantPeriod(std::span<const std::int32_t> curve) {
  if (curve.empty()) return std::nullopt;
  const std::vector<double> deviations = Deviations(curve);
  const double variance = Covariance(deviations, 0);
  // A flat curve deviates nowhere, and the division by the variance below would have no meaning.
  if (variance <= 0) return std::nullopt;
  const std::size_t maxLag = std::min(curve.size() / 2, MaxPeriodLag);
  bool decorrelated = false;
  double lobePeak = 0;
  std::size_t lobePeakLag = 0;
  for (std::size_t lag = 1; lag <= maxLag; ++lag) {
    const double correlation = Covariance(deviations, lag) / variance;
    if (correlation <= 0) {
      // A lobe is judged only when it ends, so one still open at maxLag gives no period. One that
      // peaked at 0.15 is dropped, and the next starts again from 0.
      if (lobePeak >= MinPeriodCorrelation) return static_cast<std::int32_t>(lobePeakLag);
      decorrelated = true;
      lobePeak = 0;
    } else if (decorrelated && correlation > lobePeak) {
      lobePeak = correlation;
      lobePeakLag = lag;
    }
  }
  return std::nullopt;
}
