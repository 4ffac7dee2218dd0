// chart_layout_check WIDTH HEIGHT SCALE TITLE: draws the companion's chart at the size of a
// picture another front end shows (the page's, in its test), with this title, for a history of
// one chronon and one of ten million, and prints every fault a person would see; exit code 1 when
// there is one, 2 for a bad argument.
#include "ChartLayout.h"
#include "ChartWords.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace {

template <class TNumber> bool Read(std::string_view text, TNumber& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0;
  double scale = 0;
  if (argc != 5 || !Read(argv[1], width) || !Read(argv[2], height) || !Read(argv[3], scale) ||
      width <= 0 || height <= 0 || width > 16384 || height > 16384 || !(scale >= 1 && scale <= 8)) {
    std::cerr << "usage: chart_layout_check WIDTH HEIGHT SCALE TITLE (pixels 1 to 16384, scale 1 "
                 "to 8)\n";
    return 2;
  }
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  bool faulty = false;
  for (const std::int32_t chronons : {1, 10'000'000}) {
    const TChartParts parts = DrawChart(OscillatingHistory(chronons), {argv[4], GermanChartWords},
                                        pixels.data(), width, height, scale);
    for (const std::string& fault : ChartLayoutFaults(parts, width, height, scale)) {
      std::cout << chronons << " chronons: " << fault << "\n";
      faulty = true;
    }
  }
  return faulty ? 1 : 0;
}
