/*
 * Keeps a folder as Windows-form text and turns it into host names only where the disk is touched.
 * The strip helpers cut text at the last backslash or dot, and the MakeFilePath family uses them
 * to fill a FilePath from this folder and a file name.
 */
#include "images/directory_path.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "images/host_files.h"

namespace {

// The error_code form makes a failed query count as "no directory" instead of throwing.
bool IsHostDirectory(const char* name) {
  std::error_code ec;
  return std::filesystem::is_directory(HostFileName(name), ec);
}

}  // namespace

DirectoryPath::DirectoryPath(const char* path) : SimpleString(path) { StripToDirectory(*this); }

void DirectoryPath::AppendBackslashIfMissing() {
  const int length = GetLength();
  if (length <= 0 || GetText()[length - 1] != '\\') AppendChar('\\');
}

// A path without a backslash names no folder, so it succeeds and changes nothing. Otherwise a
// relative path is put behind this folder: with "C:\A\" and "B\x.tga" the folder becomes
// "C:\A\B\". The text is replaced only once the directory is found, so a result of 0 leaves it as
// it was.
int DirectoryPath::Resolve(const char* path) {
  if (!std::strchr(path, '\\')) return 1;
  std::string candidate = path;
  if (!std::strchr(path, ':') && path[0] != '\\') candidate = std::string(GetText()) + path;
  std::string full = FullWindowsName(candidate);
  if (full.empty() || full.size() >= 256) return 0;
  full.erase(full.rfind('\\') + 1);
  if (!IsHostDirectory(full.c_str())) return 0;
  Assign(full.c_str());
  return 1;
}

int DirectoryPath::MakeCurrent() {
  if (IsEmpty()) return 0;
  // A lower-case drive letter names no drive; the folder change still runs
  // and, as on the system, its result is not looked at.
  [[maybe_unused]] const int rc = chdir(HostFileName(GetText()).c_str());
  return 1;
}

void DirectoryPath::SetToCurrent() {
  std::error_code ec;
  const std::string current = std::filesystem::current_path(ec).string();
  Assign(WindowsFolderName(current).substr(0, 255).c_str());
  AppendBackslashIfMissing();
}

int DirectoryPath::Exists() { return !IsEmpty() && IsHostDirectory(GetText()); }

// The folder text must begin with a drive and colon: "C:\A\" gives drive 'C' and directory "\A\"
// from index 2 on. The extension is passed without its dot and is cut to four characters by
// CopyField.
void DirectoryPath::MakeFilePath(FilePath* out, const char* name, const char* extension) {
  *out = FilePath{};
  const char* text = GetText();
  const int length = GetLength();
  if (length > 0) out->drive = text[0];
  if (length > 2) CopyField(out->directory, sizeof out->directory, text + 2, length - 2);
  SimpleString base(name);
  StripDirectory(base);
  StripExtension(base);
  CopyField(out->name, sizeof out->name, base.GetText(), base.GetLength());
  CopyField(out->extension, sizeof out->extension, extension, static_cast<int>(std::strlen(extension)));
}

void DirectoryPath::MakeFilePathFromName(FilePath* out, const char* fileName) {
  SimpleString name(fileName);
  std::string extension;
  const int dot = name.ReverseFind('.');
  if (dot >= 0 && fileName[dot + 1] != '\0' && fileName[dot + 1] != '\\') {
    extension = fileName + dot + 1;
    name.GetBuffer(dot)[dot] = '\0';
  }
  MakeFilePath(out, name.GetText(), extension.c_str());
}

void DirectoryPath::MakeFilePath2(FilePath* out, const char* name, const char* extension) {
  MakeFilePath(out, name, extension);
}

// The dot must come after the last backslash: in "A.B\pic" it belongs to the folder, so the
// extension is empty and the name becomes "pic".
void DirectoryPath::MakeFilePathFromName2(FilePath* out, const char* fileName) {
  SimpleString name(fileName);
  std::string extension;
  const int dot = name.ReverseFind('.');
  if (dot >= 0 && dot > name.ReverseFind('\\') && fileName[dot + 1] != '\0' && fileName[dot + 1] != '\\') {
    extension = fileName + dot + 1;
    name.GetBuffer(dot)[dot] = '\0';
  }
  MakeFilePath2(out, name.GetText(), extension.c_str());
}

// On failure the present folder text is kept.
int DirectoryPath::SetToTemp() {
  std::error_code ec;
  const std::string temp = std::filesystem::temp_directory_path(ec).string();
  const std::string folder = ec ? std::string() : WindowsFolderName(temp);
  if (folder.empty()) return 0;
  Assign(folder.c_str());
  return 1;
}

void DirectoryPath::StripToDirectory(SimpleString& text) {
  const int slash = text.ReverseFind('\\');
  if (slash >= 0) text.GetBuffer(slash + 1)[slash + 1] = '\0';
}

void DirectoryPath::StripDirectory(SimpleString& text) {
  const int slash = text.ReverseFind('\\');
  // The tail points into the text's own storage, so it goes through a temporary string rather than
  // straight into Assign.
  if (slash >= 0) text.Assign(SimpleString(text.GetText() + slash + 1));
}

// Cuts at the last dot wherever it stands, so MakeFilePath strips the directory first; "A.B\pic"
// would otherwise shrink to "A".
void DirectoryPath::StripExtension(SimpleString& text) {
  const int dot = text.ReverseFind('.');
  if (dot >= 0) text.GetBuffer(dot)[dot] = '\0';
}
