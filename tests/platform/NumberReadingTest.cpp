// The class library's way of reading an integer from a text, and the strict conversion on top.
#include "SysUtils.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Runs one table of texts through both ways of reading an integer. ReadNumber reports a value and
// whether the whole text was a valid number; StrToInt must return that value for the complete
// texts and throw EConvertError for the others, so every row is checked twice. Two further tests
// fix the wording of the error and the way back from number to text.
struct TNumberCase {
  const char* Text;
  std::int32_t Value;
  bool Complete;
};

// The quotes make leading and trailing blanks visible in a failure.
void PrintTo(const TNumberCase& c, std::ostream* out) { *out << '"' << c.Text << '"'; }

class ReadNumberTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(ReadNumberTest, GivesValueAndCompleteness) {
  const TNumberCase& c = GetParam();
  TNumberReading reading = ReadNumber(c.Text);
  // The value counts for incomplete texts too: it is what had been read when the reading stopped.
  // A sign is not applied then, so "-7x" gives 7.
  EXPECT_EQ(reading.Value, c.Value);
  EXPECT_EQ(reading.Complete, c.Complete);
}

TEST_P(ReadNumberTest, StrToIntAcceptsExactlyTheCompleteOnes) {
  const TNumberCase& c = GetParam();
  if (c.Complete)
    EXPECT_EQ(StrToInt(c.Text), c.Value);
  else
    EXPECT_THROW(StrToInt(c.Text), EConvertError);
}

// A further decimal digit is taken only while the value is at most 214748364. So "2147483650"
// stops at 214748365, while "2147483649" is read to its end, wraps to INT_MIN + 1 and counts as
// incomplete. With a minus that wrapped value is negated, giving INT_MAX. Hexadecimal digits stop
// above 0x0FFFFFFF: "$100000000" keeps its first eight digits, and "$0FFFFFFF0" still fits because
// the leading zero adds nothing.
INSTANTIATE_TEST_SUITE_P(
    NumberRule, ReadNumberTest,
    testing::Values(
        // empty, blanks, and what follows them
        TNumberCase{"", 0, false}, TNumberCase{"   ", 0, false}, TNumberCase{" 7", 7, true},
        TNumberCase{"   42", 42, true}, TNumberCase{"7 ", 7, false}, TNumberCase{"\t7", 0, false},
        TNumberCase{"0", 0, true}, TNumberCase{"007", 7, true},
        // signs
        TNumberCase{"-5", -5, true}, TNumberCase{"+5", 5, true}, TNumberCase{"-", 0, false},
        TNumberCase{"+", 0, false}, TNumberCase{"  -3", -3, true}, TNumberCase{"- 3", 0, false},
        TNumberCase{"+-3", 0, false}, TNumberCase{"-7x", 7, false},
        TNumberCase{"-12abc", 12, false},
        // a character that is no digit ends the reading
        TNumberCase{"12abc", 12, false}, TNumberCase{"1.5", 1, false}, TNumberCase{"abc", 0, false},
        TNumberCase{"5x", 5, false},
        // hexadecimal prefixes, never after a sign
        TNumberCase{"$10", 16, true}, TNumberCase{"x10", 16, true}, TNumberCase{"X1f", 31, true},
        TNumberCase{"0x10", 16, true}, TNumberCase{"0XaB", 171, true}, TNumberCase{" $A", 10, true},
        TNumberCase{"$", 0, false}, TNumberCase{"x", 0, false}, TNumberCase{"0x", 0, false},
        TNumberCase{"$1g", 1, false}, TNumberCase{"-$10", 0, false}, TNumberCase{"-0x10", 0, false},
        TNumberCase{"+$10", 0, false}, TNumberCase{"0$10", 0, false},
        // decimal size limit and the signed 32-bit range
        TNumberCase{"2147483647", INT_MAX, true}, TNumberCase{"-2147483647", -INT_MAX, true},
        TNumberCase{"2147483648", INT_MIN, false}, TNumberCase{"-2147483648", INT_MIN, true},
        TNumberCase{"2147483649", INT_MIN + 1, false}, TNumberCase{"-2147483649", INT_MAX, false},
        TNumberCase{"2147483640", 2147483640, true}, TNumberCase{"214748365", 214748365, true},
        TNumberCase{"2147483650", 214748365, false}, TNumberCase{"-2147483650", 214748365, false},
        TNumberCase{"99999999999", 999999999, false},
        // hexadecimal size limit: read as signed 32-bit
        TNumberCase{"$7FFFFFFF", INT_MAX, true}, TNumberCase{"$80000000", INT_MIN, true},
        TNumberCase{"$FFFFFFFF", -1, true}, TNumberCase{"0xFFFFFFF0", -16, true},
        TNumberCase{"$0FFFFFFF0", -16, true}, TNumberCase{"$100000000", 0x10000000, false},
        TNumberCase{"$FFFFFFFFF", -1, false}));

TEST(StrToIntTest, NamesTheTextInItsMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"5 ", "'5 ' is not a valid integer value."},
      {"", "'' is not a valid integer value."},
      {"-", "'-' is not a valid integer value."},
  };
  for (auto [text, message] : cases) {
    try {
      StrToInt(text);
      // Reached only if StrToInt returned. It records the failure without throwing, so the
      // remaining texts are still tried.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const Exception& error) {
      // Catching the base class shows that callers can handle the error as an Exception; the cast
      // then confirms its exact kind.
      EXPECT_NE(dynamic_cast<const EConvertError*>(&error), nullptr);
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(IntToStrTest, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(20), "20");
  EXPECT_EQ(IntToStr(-3), "-3");
  // The magnitude of INT_MIN does not fit into an int, so a conversion that merely negated the
  // number first would go wrong here.
  EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
}

} // namespace
