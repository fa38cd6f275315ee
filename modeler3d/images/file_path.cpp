/*
 * Splits Windows path texts into the fixed fields of FilePath and joins them again. Set and
 * SetDirectory fill the fields, and Compose builds the text that the full-path getters and the
 * disk checks use. Text getters measure the buffer first and return null when it is too small,
 * with CopyOut making the final check. NumberedFilePath runs the same way but puts a numbered name
 * in place of the stored one.
 */
#include "images/file_path.h"

#include <platform/crt_paths.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

struct FileTypeCode {
  std::int32_t code;
  char text[8];
};

constexpr std::array<FileTypeCode, 15> kFileTypes = {{
    {1, "MDL"}, {2, "SCR"}, {3, "???"}, {4, "BEG"}, {5, "???"}, {14, "???"}, {6, "TGA"}, {7, "TIF"},
    {8, "GIF"}, {9, "PCX"}, {10, "PFB"}, {11, "AFM"}, {12, "???"}, {13, "TMP"}, {0, "???"},
}};

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Stops at the terminator or at the field's size, so a completely filled field is read correctly.
// The view points into the field and must not outlive it.
std::string_view Field(const char* field, std::size_t size) { return {field, strnlen(field, size)}; }

// Copies text with its terminator when it fits in size bytes.
char* CopyOut(char* out, int size, const std::string& text) {
  if (!out || size <= 0 || text.size() + 1 > static_cast<std::size_t>(size)) return nullptr;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// The current directory without its "X:", or empty when it cannot be had.
std::string CurrentDirectory() {
  char buffer[_MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  // When the buffer is too small the call returns the size it needs, hence the upper check.
  if (n == 0 || n >= sizeof buffer) return {};
  std::string text(buffer, n);
  return text.size() >= 2 && text[1] == ':' ? text.substr(2) : text;
}

// 0 when the current directory does not start with a letter and colon, as on a network share.
char CurrentDrive() {
  char buffer[_MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  return n >= 2 && n < sizeof buffer && buffer[1] == ':' ? static_cast<char>(std::toupper(buffer[0])) : 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Always terminates the field, so size must be at least 1. With size 5, "ABCDE" is stored as
// "ABCD"; a length of zero or less gives an empty field.
void CopyField(char* field, int size, const char* text, int length) {
  const int n = length < size - 1 ? length : size - 1;
  if (n > 0) std::memcpy(field, text, static_cast<size_t>(n));
  field[n > 0 ? n : 0] = '\0';
}

FilePath* FilePath::Set(const char* text) {
  if (!text) return nullptr;
  std::string_view part(text);
  const std::size_t quote = part.find('"');
  if (quote != std::string_view::npos) {
    part.remove_prefix(quote + 1);
    // Without a closing quote, find gives npos and the rest of the text is taken.
    part = part.substr(0, part.find('"'));
  }
  const std::string work(part.substr(0, 255));
  char driveText[_MAX_DRIVE], dir[_MAX_DIR], base[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(work.c_str(), driveText, dir, base, ext);
  // Checked before any field is written, so a text without a file name leaves the path unchanged.
  if (base[0] == '\0') return nullptr;
  if (IsLetter(driveText[0])) drive = static_cast<char>(std::toupper(static_cast<unsigned char>(driveText[0])));
  if (dir[0]) CopyField(directory, sizeof directory, dir, static_cast<int>(std::strlen(dir)));
  CopyField(name, sizeof name, base, static_cast<int>(std::strlen(base)));
  // _splitpath keeps the dot in ext, so a lone trailing dot leaves the old extension in place.
  if (ext[0] && ext[1]) {
    // Cleared first because the copy adds no terminator: "GIF" over "TIFF" would otherwise read
    // "GIFF". Five characters fill the field completely.
    std::memset(extension, 0, sizeof extension);
    std::memcpy(extension, ext + 1, strnlen(ext + 1, sizeof extension));
  }
  return this;
}

// Only the part up to the last backslash counts. With drive C and directory "\A\", the text "B\"
// gives "\A\B\", while "B" resolves to "C:\A\B" and leaves "\A\".
void FilePath::SetDirectory(const char* text) {
  if (!text || !*text) return;
  std::string resolved = text;
  if (resolved.find(':') == std::string::npos && resolved.front() != '\\') {
    std::string joined;
    if (drive) joined = std::string(1, drive) + ":";
    joined += Field(directory, sizeof directory);
    joined += text;
    char full[256];
    if (!_fullpath(full, joined.c_str(), sizeof full)) return;
    resolved = full;
  }
  std::string_view view(resolved);
  char letter = 0;
  if (view.size() >= 2 && view[1] == ':') {
    letter = view[0];
    view.remove_prefix(2);
  }
  const std::size_t slash = view.find_last_of('\\');
  if (slash != std::string_view::npos)
    CopyField(directory, sizeof directory, view.data(), static_cast<int>(slash + 1));
  // A text without a drive letter keeps the drive set earlier.
  if (IsLetter(letter)) drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

void FilePath::SetExtensionForType(std::int32_t code) {
  const char* text = "???";
  for (const auto& row : kFileTypes) {
    if (row.code == code) {
      text = row.text;
      break;
    }
    if (row.code == 0) break;
  }
  std::memset(extension, 0, sizeof extension);
  std::memcpy(extension, text, std::strlen(text));
}

std::int32_t FilePath::GetTypeFromExtension() const {
  for (const auto& row : kFileTypes) {
    if (row.code == 0) break;
    // The match is exact in case: "TGA" gives 6, "tga" gives 0.
    if (Extension() == row.text) return row.code;
  }
  return 0;
}

FilePath* FilePath::SetTempFileName(const char* prefix) {
  char folder[128];
  const DWORD n = GetTempPathA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return nullptr;
  char file[_MAX_PATH];
  // With a unique number of 0 the call also creates the file, so it already exists on disk when
  // this returns.
  if (GetTempFileNameA(folder, prefix && *prefix ? prefix : "TMP", 0, file) == 0) return nullptr;
  return Set(file);
}

std::string_view FilePath::Extension() const { return Field(extension, sizeof extension); }

std::string FilePath::Compose(std::string_view baseName) const {
  const std::string_view dir = Field(directory, sizeof directory);
  char letter = drive;
  // A missing drive is filled in from the current one only when the directory has no backslash in
  // its first two characters. An empty directory gives "C:pic.tga", while "\A\" stays without a
  // drive.
  if (!letter && !(dir.size() > 0 && dir[0] == '\\') && !(dir.size() > 1 && dir[1] == '\\')) letter = CurrentDrive();
  std::string out;
  if (letter) out = std::string(1, letter) + ":";
  out += dir;
  out += baseName;
  if (!Extension().empty()) {
    out += '.';
    out += Extension();
  }
  return out;
}

char* FilePath::GetFullPath(char* out, int size) const {
  if (!out) return nullptr;
  if (size > 0) out[0] = '\0';
  // The 5 covers drive, colon, dot, terminator and one spare byte. "C:\A\pic.tga" has 12
  // characters and needs 3 + 3 + 3 + 5 = 14 bytes.
  const std::size_t needed = Extension().size() + Field(directory, sizeof directory).size() + Field(name, sizeof name).size() + 5;
  if (size < 0 || static_cast<std::size_t>(size) < needed) return nullptr;
  return CopyOut(out, size, Compose(Field(name, sizeof name)));
}

char* FilePath::GetRelativePath(char* out, int size) const {
  if (!out || size <= 0) return nullptr;
  out[0] = '\0';
  const std::string_view dir = Field(directory, sizeof directory);
  const std::size_t needed = (drive ? 1 : 0) + dir.size() + Field(name, sizeof name).size() + Extension().size() + 3;
  if (static_cast<std::size_t>(size) < needed) return nullptr;
  std::string current = CurrentDirectory();
  if (current.empty()) return nullptr;
  // Stored directories end in a backslash, so the current one needs it too before they can compare
  // equal.
  if (current.back() != '\\') current += '\\';
  std::string text;
  if (EqualNoCase(current, dir)) {
    text = Field(name, sizeof name);
    if (!Extension().empty()) text += "." + std::string(Extension());
  } else {
    text = Compose(Field(name, sizeof name));
  }
  // CopyOut checks the size again, because Compose may have added a drive letter that needed did
  // not count.
  return CopyOut(out, size, text);
}

char* FilePath::GetDirectoryPath(char* out, int size) const {
  const std::string_view dir = Field(directory, sizeof directory);
  // The 3 covers drive letter, colon and terminator. A refusal here leaves the buffer untouched.
  if (!out || size < 0 || static_cast<std::size_t>(size) < dir.size() + 3) return nullptr;
  const char letter = drive ? drive : CurrentDrive();
  std::string text;
  if (letter) text = std::string(1, letter) + ":";
  text += dir;
  return CopyOut(out, size, text);
}

char* FilePath::GetFileName(char* out, int size) const {
  const std::string_view base = Field(name, sizeof name);
  if (!out || size < 0 || static_cast<std::size_t>(size) < base.size() + Extension().size() + 2) return nullptr;
  std::string text(base);
  if (!Extension().empty()) text += "." + std::string(Extension());
  return CopyOut(out, size, text);
}

int FilePath::Exists() const {
  return GetFileAttributesA(Compose(Field(name, sizeof name)).c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

// Tries a real open for writing. An existing file is opened without truncation; a missing one is
// created and then removed, so the disk ends as it began.
int FilePath::CanCreate() const {
  const std::string path = Compose(Field(name, sizeof name));
  const bool existed = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            existed ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // The handle must be closed before the delete, since it was opened without delete sharing.
  CloseHandle(file);
  if (!existed) ::DeleteFileA(path.c_str());
  return 1;
}

int FilePath::DeleteFile() const { return ::DeleteFileA(Compose(Field(name, sizeof name)).c_str()) ? 1 : 0; }

void NumberedFilePath::SetFrom(const FilePath& path) {
  // Assigns just the FilePath part; numbering then restarts at 1.
  static_cast<FilePath&>(*this) = path;
  number = 1;
}

std::string NumberedFilePath::NumberedName() const {
  char text[32];
  // "picture" with number 7 gives "pict0007". Four digits are a minimum, so 12345 gives
  // "pict12345"; 32 bytes hold even the longest 32-bit number.
  std::snprintf(text, sizeof text, "%.4s%04d", name, number);
  return text;
}

// Hides the FilePath method rather than overriding it, so a call through a FilePath reference
// gives the unnumbered name. The 6 covers four digits, dot and terminator; a longer number is
// caught by CopyOut.
char* NumberedFilePath::GetFileName(char* out, int size) const {
  const std::size_t base = std::min<std::size_t>(strnlen(name, sizeof name), 4);
  if (!out || size < 0 || static_cast<std::size_t>(size) < base + Extension().size() + 6) return nullptr;
  return CopyOut(out, size, NumberedName() + "." + std::string(Extension()));
}

char* NumberedFilePath::GetFullPath(char* out, int size) const {
  if (!out) return nullptr;
  if (size > 0) out[0] = '\0';
  const std::string base = NumberedName();
  const std::size_t needed = Extension().size() + strnlen(directory, sizeof directory) + base.size() + 5;
  if (size < 0 || static_cast<std::size_t>(size) < needed) return nullptr;
  return CopyOut(out, size, Compose(base));
}

int NumberedFilePath::Exists() const {
  return GetFileAttributesA(Compose(NumberedName()).c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}
