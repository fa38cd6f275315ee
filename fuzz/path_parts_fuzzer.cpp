// Paths from files and settings in any code page: every part function must
// stay inside the text and its destination, and the parts of a path must
// put it back together.
#include <platform/core.h>
#include <qndul50/strings.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  constexpr std::array<UINT, 2> kPages = {CP_1252, CP_932};
  SetACP(kPages[data[0] % kPages.size()]);
  // Flags without the current-directory ones, which touch the process.
  const UINT flags = (static_cast<UINT>(data[1]) << 4 | static_cast<UINT>(data[2]) << 12) & 0x7F0;
  const std::string path(reinterpret_cast<const char*>(data + 3), size - 3);
  const char* text = path.c_str();

  std::array<char, MAX_PATH> out{};
  const INT limit = static_cast<INT>(data[2] % 64);
  if (chrGetFilePart(text, flags, out.data(), limit ? limit : MAX_PATH) != out.data()) std::abort();
  if (limit && std::strlen(out.data()) >= static_cast<size_t>(limit)) std::abort();
  if (char* made = chrGetFilePart(text, flags, nullptr, 0)) {
    chrFreeFilePart(made);
  } else {
    std::abort();
  }

  // Drive, directory, name and extension make up the path up to its end.
  std::array<char, 3> drive{};
  std::array<char, 256> directory{}, name{}, extension{};
  chrSplitPath(text, drive.data(), directory.data(), name.data(), extension.data());
  // A drive letter is one byte; the drive buffer holds nothing longer.
  const bool plain = path.size() < 200 && (path.empty() || static_cast<unsigned char>(path[0]) < 0x80) &&
                     std::strlen(text) == path.size() && path.find_first_of("\",;") == std::string::npos;
  if (plain && std::string(drive.data()) + directory.data() + name.data() + extension.data() != path) std::abort();

  chrFindTypeOrDir(text);
  chrConstStrStr(text, "\\", CHR_FIND_TEXT | CHR_FIND_LAST);
  std::string tokens = path;
  for (char* t = chrStrTok(tokens.data(), "\\/"); t; t = chrStrTok(nullptr, "\\/")) {
  }
  std::string reversed = path;
  chrRev(reversed.data());
  if (chrTrimmedLen(text, 16) > 17) std::abort();
  SetACP(CP_1252);
  return 0;
}
