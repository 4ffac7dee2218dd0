"""Writes a manual page from its template and what the program's --help says, so that the two
cannot drift apart: the help's usage becomes the page's SYNOPSIS, and its notes the page's
section CONVENTIONS, but for the note on exit codes, which becomes EXIT STATUS. In the template
the lines %SYNOPSIS%, %CONVENTIONS% and %EXIT STATUS% stand where they go.

    python3 manual_page.py TEMPLATE PAGE PROGRAM
"""
import re
import subprocess
import sys

# A line of the notes that begins a new one: an option, or a heading such as "Exit codes:".
NOTE_START = re.compile(r"^(--|[A-Z][a-z]+( [a-z]+)*:)")
EXIT_CODES = "Exit codes:"


def escaped(text):
    """Plain text as roff prints it: backslashes and hyphens escaped, options in bold."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"(\\-\\-[a-z0-9\\-]*[a-z0-9])", r"\\fB\1\\fR", text)


def synopsis(usage):
    """Each command of the usage as a synopsis of its own (.SY), then the lines that explain it."""
    lines = usage.removeprefix("usage: ").splitlines()
    entries, remarks = [], []
    program = lines[0].split()[0]
    for line in lines:
        words = line.strip()
        if words.startswith(program + " "):
            entries.append(words[len(program) + 1:])
        elif line.startswith(" " * 10) and entries:
            entries[-1] += " " + words
        else:
            remarks.append(words)
    roff = []
    for entry in entries:
        roff += [".SY %s" % escaped(program), tokens_to_roff(entry), ".YS"]
    for remark in remarks:
        roff += [".PP", escaped(remark)]
    return roff


def tokens_to_roff(entry):
    """An entry of the usage, each word set in its font; a line breaks only between the groups in
    brackets, never inside one."""
    pieces = re.findall(r"--[a-z0-9-]+|[A-Z][A-Z0-9]*(?:\.[a-z]+)?|[a-z][a-z0-9-]*|\s+|.", entry)
    roff = ""
    depth = 0
    for piece in pieces:
        depth += {"[": 1, "]": -1}.get(piece, 0)
        if piece.isspace():
            roff += "\\ " if depth else " "
        elif piece[0].isupper():
            roff += r"\fI%s\fR" % escaped(piece)
        elif piece[0].isalpha() or piece.startswith("--"):
            roff += r"\fB%s\fR" % piece.replace("-", "\\-")
        else:
            roff += escaped(piece)
    return roff


def notes(text):
    """The notes as paragraphs, one for each that NOTE_START begins."""
    paragraphs = []
    for line in text.strip().splitlines():
        if not paragraphs or NOTE_START.match(line):
            paragraphs.append([])
        paragraphs[-1].append(line)
    return [" ".join(lines) for lines in paragraphs]


def main():
    template, page, program = sys.argv[1:]
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                               check=True).stdout
    usage, _, rest = help_text.partition("\n\n")
    paragraphs = notes(rest)
    exits = [paragraph for paragraph in paragraphs if paragraph.startswith(EXIT_CODES)]
    others = [paragraph for paragraph in paragraphs if not paragraph.startswith(EXIT_CODES)]
    sections = {
        "%SYNOPSIS%": synopsis(usage),
        "%CONVENTIONS%": sum(([".PP", escaped(paragraph)] for paragraph in others), []),
        "%EXIT STATUS%": sum(([".PP", escaped(paragraph)] for paragraph in exits), []),
    }
    lines = []
    with open(template, encoding="utf-8") as source:
        for line in source.read().splitlines():
            lines += sections.pop(line, [line])
    if sections:
        sys.exit("manual_page.py: %s has no line %s" % (template, ", ".join(sections)))
    with open(page, "w", encoding="utf-8") as output:
        output.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
