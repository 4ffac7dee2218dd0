// Arbitrary bytes into the settings fields' reading. Besides staying free of crashes and sanitizer
// reports, every reading must agree with the model's, in value and completeness, and the six
// lenient settings must never fall below their lower bounds.
#include "NumberModel.h"
#include "SettingsRule.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

// The abort is what makes the fuzzer keep the input as a failure. The text is a view without a
// terminating NUL, so its length goes to the format as the precision.
void Require(bool holds, const char* what, std::string_view text) {
  if (holds) return;
  std::fprintf(stderr, "%s for the text '%.*s'\n", what, int(text.size()), text.data());
  std::abort();
}

// Completeness is checked on both ways out, so a wrong acceptance and a wrong refusal each abort.
// An exception of another type is not caught and ends the run too.
void CheckStrictReading(std::string_view text, const TModelReading& expected) {
  try {
    const std::int32_t value = StrToInt(text);
    Require(expected.Complete, "StrToInt took an incomplete integer", text);
    Require(value == expected.Value, "StrToInt differs from the model", text);
  } catch (const EConvertError& error) {
    Require(!expected.Complete, "StrToInt refused a complete integer", text);
    // Compared as the C string that the error box shows, which ends at a NUL byte of the text.
    const std::string message = "'" + std::string(text) + "' is not a valid integer value.";
    Require(std::strcmp(error.what(), message.c_str()) == 0,
            "StrToInt's message is not the class library's", text);
  }
}

void CheckReading(std::string_view text) {
  const TModelReading expected = ModelReading(text);
  const TNumberReading reading = ReadNumber(text);
  Require(reading.Value == expected.Value, "ReadNumber's value differs from the model", text);
  Require(reading.Complete == expected.Complete, "ReadNumber's completeness differs", text);
  CheckStrictReading(text, expected);
}

// The model's value, or the default where it lies below the lower bound.
std::int32_t Expected(const std::string& text, std::int32_t lowerBound, std::int32_t fallback) {
  // Completeness plays no part here: "12a" counts as 12. With a lower bound of 1 and a default of
  // 50, "0" and "-5" both give 50.
  const std::int32_t value = ModelReading(text).Value;
  return value < lowerBound ? fallback : value;
}

void CheckSettings(const TSettingsTexts& texts) {
  const TSettings settings = SettingsFromTexts(texts);
  Require(settings.Model.FishPercent == Expected(texts.FishPercent, 1, 50), "FishPercent",
          texts.FishPercent);
  Require(settings.Model.SharkPercent == Expected(texts.SharkPercent, 1, 3), "SharkPercent",
          texts.SharkPercent);
  Require(settings.Model.FishBreed == Expected(texts.FishBreed, 2, 6), "FishBreed",
          texts.FishBreed);
  Require(settings.Model.SharkBreed == Expected(texts.SharkBreed, 2, 12), "SharkBreed",
          texts.SharkBreed);
  // The value is cut to its low byte before it is tested, so the default 3 replaces only a zero
  // byte: "256" gives 3, "-1" gives 255 and "260" gives 4.
  const auto lowByte = static_cast<std::uint8_t>(ModelReading(texts.SharkStarve).Value);
  Require(settings.Model.SharkStarve == (lowByte == 0 ? 3 : lowByte), "SharkStarve",
          texts.SharkStarve);
  Require(settings.StepWidth == Expected(texts.StepWidth, 1, 1), "StepWidth", texts.StepWidth);
  // States the bounds without going through Expected, so a mistake in that helper cannot hide a
  // setting that is too low.
  Require(settings.Model.FishPercent >= 1 && settings.Model.SharkPercent >= 1 &&
              settings.Model.FishBreed >= 2 && settings.Model.SharkBreed >= 2 &&
              settings.Model.SharkStarve >= 1 && settings.StepWidth >= 1,
          "a setting fell below its lower bound", texts.FishPercent);
}

void CheckDelay(std::string_view text) {
  const TModelReading expected = ModelReading(text);
  try {
    const std::int32_t delay = DelayFromText(text);
    Require(expected.Complete, "the delay took an incomplete integer", text);
    // Only the upper end is limited: "500" gives 20, while "-7" stays -7. Unlike the lenient
    // settings, the delay has no default for incomplete text; it must throw.
    Require(delay == std::min(expected.Value, 20), "the delay differs from the model", text);
  } catch (const EConvertError&) {
    Require(!expected.Complete, "the delay refused a complete integer", text);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built with an explicit size, so NUL bytes inside the input stay part of the text.
  const std::string whole(reinterpret_cast<const char*>(data), size);
  CheckReading(whole);
  CheckDelay(whole);
  // Starts again at the first byte: the input that was just read as one text is now split among
  // the six fields.
  FuzzedDataProvider input(data, size);
  TSettingsTexts texts;
  // The order decides which bytes reach which field, so changing it gives stored inputs another
  // meaning. When the bytes run out, the remaining fields are empty.
  for (std::string* field : {&texts.FishPercent, &texts.SharkPercent, &texts.FishBreed,
                             &texts.SharkBreed, &texts.SharkStarve, &texts.StepWidth}) {
    *field = input.ConsumeRandomLengthString(size);
    // Each field is read alone before the settings are built, so a difference in number reading is
    // reported as such and not as a wrong setting.
    CheckReading(*field);
  }
  CheckSettings(texts);
  return 0;
}
