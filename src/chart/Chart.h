// A picture of one start: each population over the chronons in a panel of its own, fish in the
// board's blue and sharks in its red, each on its own scale; and beside them the phase portrait,
// fish against sharks, fading from old to recent with its first and latest census marked. The
// populations are drawn as a band from the least to the greatest count in each pixel column, which
// for a short run is the plain curve. Drawn in plain C++ into pixels, texts included, alike for
// nerim-batch, the window and the browser edition, at any size; the axes follow what is shown.
#pragma once

#include "CensusEnvelope.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// nerim-batch's picture.
constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 600;

// The words of the picture, in the caller's language: nerim-batch writes English, the window
// German.
struct TChartWords {
  std::string Fish;
  std::string Sharks;
  std::string Chronon;
  std::string PhasePortrait;
  std::string Fading;             // how the portrait fades from old to recent
  std::string OnePointPerChronon; // the note of a run short enough to draw chronon by chronon
  std::string Bands;              // the note of a longer run; "%1" stands for the span's length
  std::string Start;              // beside the first census in the phase portrait
  std::string Last;               // beside the latest census
  char DigitGroup = 0;            // put between groups of three digits, or nothing
  std::string Edited;             // the note on the marks of the chronons changed by hand
};

struct TChartText {
  std::string Title; // the line above the plots: which start this is
  TChartWords Words;
  // Chronons changed by hand, in their order: each marked by a line across both populations.
  std::span<const std::int32_t> Edited{};
};

// Where the picture put what, in its pixels, so that a layout can be checked.
struct TChartBox {
  int Left, Top, Width, Height;
};
struct TChartLabel {
  std::string Text;
  TChartBox Box; // what the text covers
};
struct TChartParts {
  TChartBox Fish, Sharks, Phase; // the three plots' frames
  TChartBox StartMark, LastMark; // the phase portrait's marker signs
  std::vector<TChartLabel> Labels;
  std::vector<int> EditMarks; // the pixel columns of the lines that mark edited chronons
};

// nerim-batch's words.
TChartWords EnglishChartWords();

// Draws into width x height pixels, row after row, each 0xFFRRGGBB; census must hold at least one
// row. Every text fits the picture, wrapped or moved where need be. The scale is the screen's (2
// where a screen pixel is half as large): texts, lines and margins grow with it, drawn anew at
// that size, so that a picture of the screen's own pixels stays sharp.
TChartParts DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
                      int width, int height, double scale = 1);

// nerim-batch's chart as the bytes of a PNG file, the latest census marked as the end.
std::string ChartPng(const TCensusEnvelope& census, const std::string& title);
