// The settings of one simulated run, as the window's settings fields would hold them, and the
// table that names them on the command line. The model reads its settings from process-wide
// globals, so a run takes effect only through ApplyModelSettings.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TModelSettings {
  std::int32_t FishShare = 50;
  std::int32_t SharkShare = 3;
  std::int32_t FishBreed = 6;
  std::int32_t SharkBreed = 12;
  std::int32_t Starve = 3; // the window keeps it in 8 bits; 1..255 is all it can hold
  bool Variant2 = false;
  friend bool operator==(const TModelSettings&, const TModelSettings&) = default;
};

// A setting as the command line names it, with the range the window accepts.
struct TModelParameter {
  std::string_view Name;
  std::int32_t Min;
  std::int32_t Max;
  std::int32_t TModelSettings::*Member;
};

extern const std::array<TModelParameter, 5> ModelParameters;

// nullptr when no setting has that name.
const TModelParameter* FindModelParameter(std::string_view name);

void ApplyModelSettings(const TModelSettings& settings);
