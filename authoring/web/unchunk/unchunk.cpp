// unchunk: the program at the start of a split set's first piece. Run as
// that piece (or given its path), it reads the package records after
// itself, joins the data of the first piece and of the numbered pieces
// beside it, and writes the distributed file into a folder.
//
//   unchunk [FIRST-PIECE [OUTPUT-FOLDER]]
//
// Without arguments the piece is the running program and the folder its own.
#include <qndul50/split.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Piece n (2 and on) is named like the first with its last three characters
// replaced by the number.
fs::path PiecePath(const fs::path& first, uint32_t n) {
  std::string name = first.filename().string();
  char number[8];
  std::snprintf(number, sizeof number, "%03u", n);
  name.replace(name.size() >= 3 ? name.size() - 3 : 0, std::string::npos, number);
  return first.parent_path() / name;
}

int Fail(const std::string& message) {
  std::cerr << "unchunk: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  const fs::path first = argc > 1 ? fs::path(argv[1]) : fs::read_symlink("/proc/self/exe", ec);
  if (first.empty()) return Fail("cannot find the first piece");
  std::vector<uint8_t> bytes;
  if (!ReadAll(first, bytes)) return Fail("cannot read " + first.string());
  const std::optional<qndul::ChunkPackage> package = qndul::ReadChunkPackage(bytes);
  if (!package) return Fail(first.string() + " holds no split set");
  const fs::path folder = argc > 2 ? fs::path(argv[2]) : first.parent_path();
  const fs::path output = folder / package->outputName;
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot create " + output.string());
  uint64_t written = bytes.size() - package->dataStart;
  out.write(reinterpret_cast<const char*>(bytes.data() + package->dataStart), static_cast<std::streamsize>(written));
  for (uint32_t n = 2; n <= package->pieces; ++n) {
    std::vector<uint8_t> piece;
    if (!ReadAll(PiecePath(first, n), piece)) return Fail("cannot read " + PiecePath(first, n).string());
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
    written += piece.size();
  }
  if (!out.flush()) return Fail("cannot write " + output.string());
  if (written + package->dataStart != package->totalSize) return Fail("the pieces do not add up");
  return 0;
}
