// Files that are no snapshot, or a spoilt one (a small valid file with one thing wrong in it), and
// what the reader says of each: in English, and in German for the window and the page. The
// snapshot tests, the window's and the page's refuse the same files.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TBadCase {
  const char* Name;
  std::function<std::string()> File;
  const char* Problem; // a part of the English message
  const char* German;  // a part of the German one
};

// The valid file the spoilt ones are made from: a 6 × 6 ocean after four chronons.
const std::string& ValidSnapshotFile();

const std::vector<TBadCase>& BadSnapshotCases();
