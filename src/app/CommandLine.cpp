/*
 * Turns the argument list into a TCommandLine in one pass from left to right. An argument that
 * starts with "-" is looked up in the Options table, and its row's Apply stores the value or
 * throws TCommandLineError; another argument is taken as the file. The usage text is built from
 * the same table, so a new row shows up in the option list too, while the summary in ShortUsage is
 * written by hand. Combinations that exclude each other are checked after the pass.
 */
#include "CommandLine.h"

#include "ShownFieldSize.h"
#include "StartSeed.h"

#include <algorithm>

namespace {

struct TOption {
  const char* Name;
  const char* Alias;    // another spelling, or empty
  const char* Argument; // the value's name in the usage, or empty for an option without one
  std::string Help;
  void (*Apply)(TCommandLine& line, const std::string& value);
};

// Declared ahead of the table because the row for --help calls it, while its body in turn walks
// the table.
std::string Help();

const TOption Options[] = {
    {"--seed", "", "S", "erster Start mit dem Startwert S, einer ganzen Zahl von 0 bis 4294967295",
     [](TCommandLine& line, const std::string& value) {
       // The test asks whether a seed was read, not whether it is non-zero, so --seed 0 is
       // accepted.
       line.Seed = ParseStartSeed(value);
       if (!line.Seed) throw TCommandLineError(StartSeedProblem(value));
     }},
    {"--size", "", "N",
     "ein Ozean von N × N Feldern statt 72 × 72, N von 1 bis " +
         std::to_string(LargestShownFieldSize()),
     [](TCommandLine& line, const std::string& value) {
       const TSizeReading size = ReadShownFieldSize(value);
       if (size.Fault == TSizeFault::NotASize)
         throw TCommandLineError("--size braucht " + ShownFieldSizeRange() + ", nicht \"" + value +
                                 "\"");
       if (size.Fault == TSizeFault::TooLarge)
         throw TCommandLineError("--size " + value +
                                 " ist zu groß: " + LargestShownFieldSizeText());
       line.Size = size.Size;
     }},
    {"--help", "-h", "", "diese Hilfe zeigen und beenden",
     [](TCommandLine& line, const std::string&) { line.Text = Help(); }},
    {"--version", "", "", "die Version zeigen und beenden",
     [](TCommandLine& line, const std::string&) { line.Text = "pnerim " NERIM_VERSION "\n"; }},
};

std::string Spelling(const TOption& option) {
  // Gives "-h, --help" for an option with an alias and "--seed S" for one with a value.
  std::string spelling = *option.Alias ? std::string(option.Alias) + ", " : "";
  spelling += option.Name;
  if (*option.Argument) spelling.append(" ").append(option.Argument);
  return spelling;
}

std::string Help() {
  std::string help = ShortUsage() + "\nÖffnet das Fenster der Nerim-Simulation: Fische und Haie "
                                    "in einem Ozean von 72 × 72 Feldern; mit einer DATEI den "
                                    "darin gespeicherten Ozean (Ozean speichern…).\n\nOptionen:\n";
  for (const TOption& option : Options) {
    std::string spelling = "  " + Spelling(option);
    // Pads to column 16 so that the help texts line up: "  --seed S" has 10 characters and gets 6
    // blanks. A spelling of more than 14 pushes its help text right but keeps two blanks.
    spelling.resize(std::max<std::size_t>(spelling.size() + 2, 16), ' ');
    help += spelling + option.Help + "\n";
  }
  return help;
}

const TOption* Find(const std::string& argument) {
  for (const TOption& option : Options)
    if (argument == option.Name || (*option.Alias && argument == option.Alias)) return &option;
  return nullptr;
}

} // namespace

std::string ShortUsage() {
  return "Aufruf: pnerim [--seed S] [--size N] [DATEI] [--help] [--version]\n";
}

TCommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  std::vector<const TOption*> given;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    // An empty argument counts as a file name, a lone "-" as an unknown option.
    if (!argument.starts_with("-")) {
      if (line.File)
        throw TCommandLineError("nur eine Datei darf stehen, nicht \"" + argument + "\"");
      line.File = argument;
      continue;
    }
    const TOption* option = Find(argument);
    if (!option) throw TCommandLineError("unbekannte Option \"" + argument + "\"");
    // Compares table rows, not spellings, so -h after --help is a repetition too.
    if (std::ranges::find(given, option) != given.end())
      throw TCommandLineError(std::string(option->Name) + " darf nur einmal stehen");
    given.push_back(option);
    std::string value;
    if (*option->Argument) {
      if (k + 1 == arguments.size())
        throw TCommandLineError(std::string(option->Name) + " braucht einen Wert " +
                                option->Argument);
      // The next argument is taken whatever it looks like: in "--seed --size" the text "--size"
      // becomes the seed's value and is judged by Apply.
      value = arguments[++k];
    }
    option->Apply(line, value);
  }
  // Checked after the loop, so the order of the option and the file makes no difference.
  if (line.Seed && line.File)
    throw TCommandLineError("--seed und eine Datei schließen einander aus: die Datei bringt ihren "
                            "Startwert mit");
  if (line.Size && line.File)
    throw TCommandLineError("--size und eine Datei schließen einander aus: die Datei bringt ihren "
                            "Ozean in seiner Größe mit");
  return line;
}
