/*
 * Converts between a single command line string and separate arguments, following the Windows
 * quoting rules. SplitCommandLine reads the program name by simpler rules than the arguments after
 * it, and QuoteArgument writes an argument so that this later parsing gives it back unchanged.
 */
#include <platform/process.h>

#include "internal/text_codec.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size()) return arguments;

  std::string program;
  // Backslashes are plain characters in the program name, so a quoted path ending in one still
  // closes at the next quote.
  if (line[i] == '"') {
    for (++i; i < line.size() && line[i] != '"'; ++i) program += line[i];
    if (i < line.size()) ++i;
  }
  for (; i < line.size() && !IsBlank(line[i]); ++i) program += line[i];
  arguments.push_back(std::move(program));

  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      if (line[i] == '\\') {
        size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++backslashes;
          ++i;
        }
        // Backslashes are special only in front of a quote: each pair gives one, and an odd one
        // left over makes the quote literal. Three and a quote give \" as text; two and a quote
        // give one backslash, and the quote is left for the next pass to toggle quoting.
        if (i < line.size() && line[i] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(backslashes, '\\');
        }
        continue;
      }
      if (line[i] == '"') {
        // Inside quotes a doubled quote is one literal quote and the quoting goes on.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      argument += line[i++];
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string QuoteArgument(std::string_view argument) {
  // An empty argument needs quotes, or it would vanish when the line is split.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // The run is doubled, plus one more to escape the quote itself, so \" becomes \\\".
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled so that they do not escape the closing quote.
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < argc; ++i) arguments.push_back(AnsiFileName(argv[i]));
  return arguments;
}

}  // namespace platform
