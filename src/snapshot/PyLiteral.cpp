/*
 * Parses one literal by recursive descent into a tree of TPyValue. Value looks at the next
 * character and hands over to String, Integer, Sequence or Dict, and the last two call Value again
 * for what they hold. They share the cursor At, which moves only forward and stands just past what
 * was read when a method returns. Errors leave through Fail as an exception, so no half-read value
 * is returned.
 */
#include "PyLiteral.h"

#include "SnapshotError.h"

#include <cctype>
#include <limits>

namespace {

// Deeper than any header needs; a limit keeps hostile nesting from exhausting the stack.
constexpr int DeepestNesting = 8;

class TParser {
public:
  explicit TParser(std::string_view text) : Text(text) {}

  // White space after the value is skipped, which covers the spaces and the newline that pad a
  // header.
  TPyValue Whole() {
    TPyValue value = Value(0);
    SkipSpace();
    if (At < Text.size()) Fail("unexpected text after the header's end");
    return value;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw TSnapshotError("an array header cannot be read: " + what,
                         "der Kopf eines Arrays ist unlesbar");
  }

  void SkipSpace() {
    while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At]))) ++At;
  }

  // Skips white space even when it returns false; the character itself is consumed only on a
  // match.
  bool Take(char c) {
    SkipSpace();
    if (At < Text.size() && Text[At] == c) {
      ++At;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Take(c)) Fail(std::string("'") + c + "' expected");
  }

  TPyValue Value(int depth) {
    // The outermost value has depth 0, so depth 8 is still accepted and 9 is refused.
    if (depth > DeepestNesting) Fail("nested too deeply");
    SkipSpace();
    if (At >= Text.size()) Fail("it ends too early");
    const char c = Text[At];
    if (c == '\'' || c == '"') return {String()};
    if (c == '(') return {Sequence(')', depth)};
    if (c == '[') return {Sequence(']', depth)};
    if (c == '{') return {Dict(depth)};
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return {Integer()};
    if (Text.substr(At, 4) == "True") return At += 4, TPyValue{true};
    if (Text.substr(At, 5) == "False") return At += 5, TPyValue{false};
    Fail("unknown value");
  }

  // Without escapes: no name or type in a header has one.
  std::string String() {
    const char quote = Text[At++];
    const std::size_t end = Text.find(quote, At);
    if (end == std::string_view::npos) Fail("a string is not closed");
    std::string value(Text.substr(At, end - At));
    if (value.find('\\') != std::string::npos) Fail("escapes in a string");
    At = end + 1;
    return value;
  }

  std::int64_t Integer() {
    const bool negative = Text[At] == '-';
    if (negative) ++At;
    if (At >= Text.size() || !std::isdigit(static_cast<unsigned char>(Text[At])))
      Fail("a number without digits");
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At]))) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(Text[At++] - '0');
      if (magnitude > limit) Fail("a number too large");
    }
    if (At < Text.size() && Text[At] == 'L') ++At; // as Python 2 wrote large ones
    const auto value = static_cast<std::int64_t>(magnitude);
    // magnitude is at most 2^63 - 1 here, so the negation cannot overflow.
    return negative ? -value : value;
  }

  // Called with At on the opening bracket. A comma before the closing one is allowed: (5,) and (5)
  // both give one item, () gives none.
  TPyList Sequence(char close, int depth) {
    ++At;
    TPyList items;
    while (!Take(close)) {
      items.push_back(Value(depth + 1));
      if (!Take(',')) {
        Expect(close);
        break;
      }
    }
    return items;
  }

  // A key given twice is kept twice, in the order written.
  TPyDict Dict(int depth) {
    ++At;
    TPyDict entries;
    while (!Take('}')) {
      SkipSpace();
      if (At >= Text.size() || (Text[At] != '\'' && Text[At] != '"')) Fail("a key is no string");
      std::string key = String();
      Expect(':');
      entries.push_back({std::move(key), Value(depth + 1)});
      if (!Take(',')) {
        Expect('}');
        break;
      }
    }
    return entries;
  }

  std::string_view Text;
  std::size_t At = 0;
};

} // namespace

// The result holds its own copies of the strings, so text need not outlive it.
TPyValue ParsePyLiteral(std::string_view text) { return TParser(text).Whole(); }
