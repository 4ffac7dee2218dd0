// Writes bash's completion of nerim-batch from the command line that the program itself reads: its
// commands, their options (file names after those that take a file, nothing offered after the
// others) and the sweep's settings, so that the completion knows every option the program does.
#include "Arguments.h"

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& words, const std::string& separator = " ") {
  std::string joined;
  // The separator goes in front of a word once there is text before it, so a and b with | give
  // a|b, and an empty list gives an empty string.
  for (const std::string& word : words) joined += (joined.empty() ? "" : separator) + word;
  return joined;
}

// The options that take a value, by what they take, as case patterns.
std::string ValuePatterns(const std::vector<TCommandWords>& commands) {
  // Sets, because several commands may share an option: each name then stands once in its pattern,
  // in sorted order.
  std::set<std::string> files, others;
  for (const TCommandWords& command : commands)
    for (const TOptionWords& option : command.Options)
      if (option.TakesValue) (option.TakesFile ? files : others).insert(option.Name);
  return "        " + Joined({files.begin(), files.end()}, "|") +
         ")\n            COMPREPLY=($(compgen -f -- \"$cur\"))\n            return ;;\n        " +
         Joined({others.begin(), others.end()}, "|") + ")\n            return ;;\n";
}

std::string CommandCase(const TCommandWords& command) {
  std::vector<std::string> words;
  for (const TOptionWords& option : command.Options) words.push_back(option.Name);
  words.insert(words.end(), command.Arguments.begin(), command.Arguments.end());
  // A word that does not begin with a dash completes to file names and returns early; one with a
  // dash goes on to the word list below.
  std::string files = command.FileArguments
                          ? "            if [[ $cur != -* ]]; then\n"
                            "                COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                            "                return\n            fi\n"
                          : "";
  return "        " + (command.Command.empty() ? "*" : command.Command) + ")\n" + files +
         "            words='" + Joined(words) + "' ;;\n";
}

std::string Completion() {
  const std::vector<TCommandWords> commands = CommandWords();
  std::vector<std::string> names;
  for (const TCommandWords& command : commands)
    if (!command.Command.empty()) names.push_back(command.Command);
  // The generated loop looks at the words between the program's name and the cursor and stops at
  // the first command. With the cursor on the fifth word of "nerim-batch run --seed 1 --c", it
  // checks run, --seed and 1, and sets command to run. The test of the previous word comes before
  // the command's case, so an option's value is never completed as an option.
  std::string script =
      "# bash completion for nerim-batch, made from the program's own command line.\n"
      "_nerim_batch() {\n"
      "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "    local command= word words\n"
      "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
      "        case $word in\n"
      "        " +
      Joined(names, "|") +
      ")\n"
      "            command=$word\n            break ;;\n"
      "        esac\n"
      "    done\n"
      "    case $prev in\n" +
      ValuePatterns(commands) +
      "    esac\n"
      "    case $command in\n";
  // Starts at 1 to hold back the first entry, which is written last with the command names among
  // its words. Bash takes the first pattern that matches, so the * of an entry without a command
  // name must follow the named cases.
  for (std::size_t k = 1; k < commands.size(); ++k) script += CommandCase(commands[k]);
  TCommandWords program = commands.front();
  for (const std::string& name : names) program.Arguments.push_back(name);
  script += CommandCase(program) +
            "    esac\n"
            "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
            "    # A setting of the sweep goes on with its range, right after the =.\n"
            "    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then\n"
            "        compopt -o nospace 2>/dev/null\n"
            "    fi\n"
            "}\n"
            "complete -F _nerim_batch nerim-batch\n";
  return script;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bash_completion FILE\n";
    return 2;
  }
  std::ofstream file(argv[1]);
  file << Completion();
  // Flushing brings out write errors while they can still be reported. A file that could not be
  // opened fails here as well, so this one test covers both.
  if (!file.flush()) {
    std::cerr << "bash_completion: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
