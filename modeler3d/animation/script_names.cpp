#include "animation/script_names.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "images/host_files.h"
#include "platform/internal/host_path.h"

ScriptFilePreferences ScriptFiles;
std::uint32_t ProgramOptionFlags = 0;

namespace {

constexpr std::size_t kWorkBufferSize = 256;
constexpr std::size_t kFullPathMax = 255;

struct PathParts {
  std::string folder;
  std::string name;
  std::string extension;
};

// Splits a path as the C run-time does: the drive is dropped, the folder
// keeps its trailing separator, the extension its text after the last dot.
PathParts Split(std::string_view text) {
  PathParts parts;
  if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
  const std::size_t slash = text.find_last_of("\\/");
  if (slash != std::string_view::npos) {
    parts.folder = std::string(text.substr(0, slash + 1));
    text.remove_prefix(slash + 1);
  }
  const std::size_t dot = text.rfind('.');
  parts.name = std::string(text.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(text.substr(dot + 1));
  return parts;
}

// The text between the first double quote and the next (or the end).
bool QuotedText(std::string_view text, std::string_view* quoted) {
  const std::size_t open = text.find('"');
  if (open == std::string_view::npos) return false;
  const std::size_t close = text.find('"', open + 1);
  *quoted = text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  return true;
}

// A script's quoted value from position p; false when absent.
bool QuotedValue(const char* line, std::int32_t p, std::string* value) {
  const std::size_t length = std::strlen(line);
  if (p < 0 || static_cast<std::size_t>(p) > length) return false;
  const std::string_view rest(line + p, length - static_cast<std::size_t>(p));
  std::size_t start;
  std::size_t end;
  const std::size_t open = rest.find('"');
  if (open != std::string_view::npos) {
    start = open + 1;
    const std::size_t close = rest.find('"', start);
    end = close == std::string_view::npos ? rest.size() : close;
  } else {
    start = rest.empty() ? 0 : 1;
    end = rest.size();
  }
  if (start >= rest.size() || rest[start] == '\n' || rest[start] == '#') return false;
  *value = std::string(rest.substr(start, end - start));
  return true;
}

void Copy(char* field, std::size_t size, std::string_view text) {
  CopyField(field, static_cast<int>(size), text.data(), static_cast<int>(text.size()));
}

std::string FullPath(const FilePath& path) {
  std::string full;
  if (path.drive != '\0') {
    full.push_back(path.drive);
    full.push_back(':');
  }
  full.append(path.directory, strnlen(path.directory, sizeof path.directory));
  full.append(path.name, strnlen(path.name, sizeof path.name));
  if (!path.Extension().empty()) {
    full.push_back('.');
    full += path.Extension();
  }
  return full;
}

void Remember(RememberedFile& record, const FilePath& path) {
  Copy(record.name, sizeof record.name, path.name);
  Copy(record.folder, sizeof record.folder, path.directory);
}

}  // namespace

extern "C" {

std::int32_t FindQuote(const char* text, std::int32_t* position) {
  const std::size_t length = std::strlen(text);
  if (*position < 0 || static_cast<std::size_t>(*position) > length) return 0;
  const char* quote = std::strchr(text + *position, '"');
  if (quote == nullptr) return 0;
  *position = static_cast<std::int32_t>(quote - text);
  return *position;
}

int ResolveScriptFileName(FilePath* path, const char* line, std::int32_t position, int version, int kind) {
  const std::size_t length = std::strlen(line);
  if (position < 0 || static_cast<std::size_t>(position) > length) return -1;
  RememberedFile& model = ScriptFiles.files[kFileKindModel];
  RememberedFile& object = ScriptFiles.files[kFileKindObject];
  if (version > 5) {
    // The tail of the line, cut to the work buffer.
    const std::string_view tail(line + position, std::min(length - static_cast<std::size_t>(position), kWorkBufferSize - 1));
    std::string_view quoted;
    PathParts parts;
    if (QuotedText(tail, &quoted)) parts = Split(quoted);
    Copy(path->name, sizeof path->name, parts.name);
    Copy(path->directory, sizeof path->directory, parts.folder);
    if (kind == kFileKindModel) Copy(path->extension, sizeof path->extension, model.extension);
    if (kind == kFileKindGroup) Copy(path->extension, sizeof path->extension, ScriptFiles.files[kFileKindGroup].extension);
    if (kind == kFileKindObject) {
      Copy(path->extension, sizeof path->extension, "obf");
      if (path->name[0] == ' ') {
        std::int32_t p = position;
        std::string whole;
        if (FindQuote(line, &p) == 0 || !QuotedValue(line, p, &whole)) return -1;
        Copy(object.name, sizeof object.name, whole);
        Copy(path->name, sizeof path->name, whole);
        Copy(path->directory, sizeof path->directory, object.folder);
      }
    }
    return 0;
  }
  if (kind == kFileKindModel) {
    std::string value;
    if (!QuotedValue(line, position, &value)) return -1;
    Copy(model.name, sizeof model.name, value);
    Copy(path->name, sizeof path->name, value);
    Copy(path->directory, sizeof path->directory, model.folder);
    Copy(path->extension, sizeof path->extension, model.extension);
    return 0;
  }
  if (kind == kFileKindObject) {
    std::int32_t p = position;
    std::string value;
    if (FindQuote(line, &p) == 0 || !QuotedValue(line, p, &value)) return -1;
    Copy(object.name, sizeof object.name, value);
    Copy(path->name, sizeof path->name, value);
    Copy(path->directory, sizeof path->directory, object.folder);
    Copy(path->extension, sizeof path->extension, "obf");
  }
  return 0;
}

int FilePathExists(const FilePath* path) {
  const std::string full = FullPath(*path);
  if (full.size() > kFullPathMax || path->name[0] == '\0') return -1;
  const std::string host = HostFileName(full.c_str());
  std::error_code error;
  return !host.empty() && std::filesystem::is_regular_file(host, error) ? 0 : -1;
}

int LocateScriptFile(FilePath* path, int kind) {
  if ((ProgramOptionFlags & kOptionExactPathsOnly) != 0) return FilePathExists(path);
  bool found = FilePathExists(path) == 0;
  const char* folders[] = {"",
                           ScriptFiles.files[kFileKindModel].folder,
                           ScriptFiles.workFolder,
                           ScriptFiles.pictureFolder,
                           ScriptFiles.batchFolder,
                           ScriptFiles.files[kFileKindObject].folder,
                           ScriptFiles.files[kFileKindGroup].folder};
  for (std::size_t i = 0; !found && i < std::size(folders); ++i) {
    Copy(path->directory, sizeof path->directory, folders[i]);
    found = FilePathExists(path) == 0;
  }
  if (!found) return -1;
  if (path->directory[0] == '\0') {
    const std::string current = platform::CurrentWindowsDirectory();
    const std::size_t slash = current.find('\\');
    std::string folder = slash == std::string::npos ? std::string() : current.substr(slash);
    if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
    Copy(path->directory, sizeof path->directory, folder);
  }
  if (kind >= kFileKindModel && kind <= kFileKindObject) Remember(ScriptFiles.files[kind], *path);
  return 0;
}

int QuotedPathName(const char* text, char* out, int size) {
  out[0] = '\0';
  std::string_view quoted;
  if (!QuotedText(text, &quoted)) return 0;
  Copy(out, static_cast<std::size_t>(size), Split(quoted).name);
  return 1;
}

int QuotedPathFolder(const char* text, char* out, int size) {
  out[0] = '\0';
  std::string_view quoted;
  if (!QuotedText(text, &quoted)) return 0;
  Copy(out, static_cast<std::size_t>(size), Split(quoted).folder);
  return 1;
}

int QuotedPathExtension(const char* text, char* out, int size) {
  out[0] = '\0';
  std::string_view quoted;
  if (!QuotedText(text, &quoted)) return 0;
  Copy(out, static_cast<std::size_t>(size), Split(quoted).extension);
  return 1;
}

char* MakeNumberedName(char* out, const char* base, int number, int digits) {
  if (digits > 5) digits = 5;
  char formatted[16];
  int n = std::snprintf(formatted, sizeof formatted, "%d", number);
  // More than five characters: the last five stay.
  const char* part = formatted + (n > 5 ? n - 5 : 0);
  if (n > 5) n = 5;
  std::string number_text(static_cast<std::size_t>(digits > n ? digits - n : 0), '0');
  number_text.append(part, static_cast<std::size_t>(n));
  const std::string prefix(base != nullptr ? base : out);
  const std::size_t keep = std::min(prefix.size(), 8 - number_text.size());
  const std::string joined = prefix.substr(0, keep) + number_text;
  std::memcpy(out, joined.c_str(), joined.size() + 1);
  return out + keep;
}

void SplitNumberedName(char* name, char* base, int* number, int* digits) {
  const std::size_t length = std::strlen(name);
  std::size_t start = length;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  const std::size_t run = length - start;
  *digits = run > 0 && name[start] == '0' ? static_cast<int>(run) : 0;
  if (run == 0) {
    *number = 1;
  } else {
    long long v = 0;
    for (std::size_t i = start; i < length && v <= INT_MAX; ++i) v = v * 10 + (name[i] - '0');
    *number = v > INT_MAX ? INT_MAX : static_cast<int>(v);
  }
  if (base == nullptr) {
    name[start] = '\0';
  } else {
    std::memmove(base, name, start);
    base[start] = '\0';
  }
}

}  // extern "C"
