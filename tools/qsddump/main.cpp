// qsddump: prints a presentation file as an indented tree of its records.
// A compound-file presentation is read from its "Quendar Data" stream.
#include <platform/paths.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "qsd_text.h"

namespace {

// Loads the named file whole, swaps its bytes for those of the "Quendar Data" stream when they
// start with the compound-file signature, and prints the dump only after IsPresentation accepts
// them. Messages about failures go to stderr, so stdout carries just the tree or the requested
// help. The exit status is 0 for success or help, 1 for a file that cannot be used and 2 for a
// wrong argument count.
constexpr char kUsage[] =
    "usage: qsddump <file>\n"
    "Prints a presentation file (plain, or the \"Quendar Data\" stream of a compound file)\n"
    "as a tree of its records.\n";
constexpr uint8_t kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool IsCompoundFile(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= sizeof kCompoundSignature &&
         std::memcmp(bytes.data(), kCompoundSignature, sizeof kCompoundSignature) == 0;
}

// The bytes of the compound file's "Quendar Data" stream; none without one.
std::optional<std::vector<uint8_t>> ReadDataStream(const std::string& path) {
  // The library takes the suite's form of a path; the host's UTF-8 name crosses the edge here.
  std::string name = platform::WindowsPath(std::filesystem::absolute(path).string());
  const LONG file = bxOpenEx(name.data(), BXF_READ);
  if (file == -1) return std::nullopt;
  const LONG stream = bxOpenStreamFromHandle(file, "Quendar Data");
  std::optional<std::vector<uint8_t>> bytes;
  if (stream != -1) {
    const LONG size = bxGetSize(stream);
    // A negative size must not reach the cast, where it would become an enormous length.
    std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
    // An empty stream yields an empty vector, which is different from no result; a short read
    // leaves bytes unset.
    if (size >= 0 && (size == 0 || bxLread(stream, data.data(), size) == size)) bytes = std::move(data);
    // The stream is closed before the file handle it was opened from.
    bxClose(stream, nullptr);
  }
  bxClose(file, nullptr);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string path = argv[1];
  std::error_code error;
  // The overload with an error code does not throw, so a missing path goes on to ReadFile and gets
  // its message there.
  if (std::filesystem::is_directory(path, error)) {
    std::fprintf(stderr, "qsddump: %s is a folder, not a presentation file\n", path.c_str());
    return 1;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  if (!bytes) {
    std::fprintf(stderr, "qsddump: cannot read %s\n", path.c_str());
    return 1;
  }
  if (IsCompoundFile(*bytes)) {
    bytes = ReadDataStream(path);
    if (!bytes) {
      std::fprintf(stderr,
                   "qsddump: %s is a compound file without a \"Quendar Data\" stream, not a presentation file\n",
                   path.c_str());
      return 1;
    }
  }
  if (!qsd::IsPresentation(*bytes)) {
    std::fprintf(stderr, "qsddump: %s is not a presentation file\n", path.c_str());
    return 1;
  }
  // Zero bytes in the data are written as digits by Hex and Quoted, so no NUL in the text can cut
  // fputs short.
  std::fputs(qsd::Dump(*bytes).c_str(), stdout);
  return 0;
}
