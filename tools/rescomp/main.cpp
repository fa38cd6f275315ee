// rescomp <script> <output.cpp> [<depfile>]: compiles a resource script into
// C++ that registers the resources with the module it is linked into.
#include "script.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Make-style depfiles escape spaces in paths.
std::string depPath(const std::filesystem::path& path) {
  std::string out;
  for (char c : path.string()) {
    if (c == ' ') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2; a failure to read, compile or write the output exits with 1.
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: rescomp <script> <output.cpp> [<depfile>]\n";
    return 2;
  }
  std::filesystem::path script = argv[1];
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "rescomp: cannot read " << script << "\n";
    return 1;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    // File names in the script are resolved against the script's own folder, not the current
    // directory.
    rescomp::Script parsed = rescomp::Parse(text, script.parent_path());
    // The whole source is built before the output is opened and truncated, so an error in the
    // script leaves an earlier output as it was.
    std::string source = rescomp::Emit(rescomp::Compile(parsed));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    // Writes are buffered, so the flush is what brings a failed write to light while it can still
    // be reported.
    if (!out.flush()) {
      std::cerr << "rescomp: cannot write " << argv[2] << "\n";
      return 1;
    }
    if (argc == 4) {
      std::ofstream dep(argv[3], std::ios::trunc);
      dep << depPath(argv[2]) << ": " << depPath(script);
      for (const auto& d : parsed.data) dep << " \\\n  " << depPath(d.file);
      for (const auto& h : parsed.includes) dep << " \\\n  " << depPath(h);
      dep << "\n";
    }
  } catch (const rescomp::ScriptError& e) {
    std::cerr << script.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
