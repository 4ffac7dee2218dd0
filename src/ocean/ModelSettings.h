// The settings of the model, in one record: their defaults (the window's starting values), their
// ranges (the lower bounds the window's fields guarantee; the fasting time is kept in one byte)
// and the one way into the process-wide globals that the model reads. The window's fields,
// nerim-batch and the tests all go through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TModelSettings {
  std::int32_t FishShare = 50; // percent of the cells, at a new start
  std::int32_t SharkShare = 3;
  std::int32_t FishBreed = 6;
  std::int32_t SharkBreed = 12;
  std::int32_t Starve = 3;
  bool Variant2 = false; // not a global: each chronon is handed it
  friend bool operator==(const TModelSettings&, const TModelSettings&) = default;
};

// A whole-number setting as the command lines name it, with its range.
struct TModelParameter {
  std::string_view Name;
  std::int32_t Min;
  std::int32_t Max;
  std::int32_t TModelSettings::*Member;

  std::int32_t Default() const { return TModelSettings{}.*Member; }
  std::string DefaultText() const { return std::to_string(Default()); }
  // The window's rule: a value below the lower bound falls back to the default.
  std::int32_t OrDefault(std::int32_t value) const { return value < Min ? Default() : value; }
};

extern const std::array<TModelParameter, 5> ModelParameters;

// nullptr when no setting has that name.
const TModelParameter* FindModelParameter(std::string_view name);
// The parameter of a member of the record.
const TModelParameter& ModelParameter(std::int32_t TModelSettings::*member);

// Writes the settings into the globals the model reads; Variant2 goes to each chronon instead.
void ApplyModelSettings(const TModelSettings& settings);
// What the globals hold now, with the variant the next chronon is handed.
TModelSettings AppliedModelSettings(bool variant2);
