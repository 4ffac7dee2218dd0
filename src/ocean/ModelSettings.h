// The settings of the model, in one record that each ocean carries: their defaults (the window's
// starting values) and their ranges (the lower bounds the window's fields guarantee; the fasting
// time is kept in one byte). The window's fields, nerim-batch, the Python module and the tests all
// go through it; the model reads each setting at the moment it uses it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TModelSettings {
  std::int32_t FishPercent = 50; // percent of the cells, at a new start
  std::int32_t SharkPercent = 3;
  std::int32_t FishBreed = 6;
  std::int32_t SharkBreed = 12;
  std::int32_t SharkStarve = 3; // the hunger at which a shark dies
  bool Variant2 = false;        // a window takes it from its box at the start of every chronon
  std::int32_t FieldSize = 72;  // side of the ocean in cells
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

// The side of the ocean as command lines, links and sweeps name it: not one of the settings that
// the window's fields set, but given and swept like them. A window takes the sizes its board can
// show of this range.
extern const TModelParameter SizeParameter;

// nullptr when no setting has that name.
const TModelParameter* FindModelParameter(std::string_view name);
// The parameter of a member of the record.
const TModelParameter& ModelParameter(std::int32_t TModelSettings::*member);

// Copies the whole-number parameters that the fields and command lines set (the shares, the
// breeding times and the fasting time), leaving the variant and the field size of `to` alone.
void CopyModelParameters(const TModelSettings& from, TModelSettings& to);
