#include "ScriptedRandom.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

TScriptedRandom::~TScriptedRandom() { Install(Previous); }

void TScriptedRandom::Script(std::initializer_list<std::uint32_t> values) {
  Values.insert(Values.end(), values);
}

// Throwing stops the code under test at once, so that no further draw hides the first wrong one.
std::uint32_t TScriptedRandom::Below(std::uint32_t bound) {
  // Recorded before the checks, so a failing draw is counted too and numbering starts at 1.
  AskedBounds.push_back(bound);
  const std::string draw =
      "draw " + std::to_string(AskedBounds.size()) + " with bound " + std::to_string(bound);
  if (Next == Values.size()) {
    ADD_FAILURE() << "random script exhausted at " << draw;
    throw std::logic_error("random script exhausted");
  }
  const std::uint32_t value = Values[Next++];
  if (value >= bound) {
    ADD_FAILURE() << "scripted value " << value << " does not fit " << draw;
    throw std::logic_error("scripted value out of range");
  }
  return value;
}
