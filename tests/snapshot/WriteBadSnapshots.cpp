// Writes the table of bad snapshot files into a folder, for the page's test, which refuses the
// same files as the reader's and the window's: NAME.npz for each, and cases.tsv with a line
// "NAME.npz<TAB>what the German message says" for each. Usage: write_bad_snapshots FOLDER
#include "BadSnapshotCases.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_bad_snapshots FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  std::ofstream table(folder / "cases.tsv");
  for (const TBadCase& bad : BadSnapshotCases()) {
    std::string name = bad.Name;
    std::erase(name, '\'');
    name += ".npz";
    std::ofstream(folder / name, std::ios::binary) << bad.File();
    table << name << '\t' << bad.German << '\n';
  }
  return table ? 0 : 1;
}
