// The profile functions over ProfileText: each call reads the file afresh,
// and each change is written back before the call returns.
#include <platform/profile.h>

#include "internal/host_path.h"
#include "kernel/profile_file.h"
#include "kernel/registry_files.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace profile = platform::profile;
using profile::ParseProfileInt;
using profile::ProfileText;

// The text of the named file; an empty text when the file is missing,
// unreadable or cannot be mapped.
ProfileText Load(LPCSTR fileName) {
  // Readers cannot tell a missing file from an empty one, so both lead them to their defaults.
  auto file = profile::ResolveProfile(fileName);
  if (!file) return {};
  auto text = profile::ReadProfile(*file);
  return text ? std::move(*text) : ProfileText{};
}

// Copies a value: at most size - 1 bytes and a terminator.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  // "abcdef" with size 4 is stored as "abc" and returns 3, with ERROR_MORE_DATA telling the cut
  // from a full copy.
  size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  if (n < text.size()) SetLastError(ERROR_MORE_DATA);
  return static_cast<DWORD>(n);
}

// Copies a list of terminated names ending in a second NUL. A list that does
// not fit is cut at size - 2 and given both terminators.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  // The result leaves out the final NUL. "a" and "bc" make 5 bytes and need a size of 6; with size
  // 5 the copy keeps 3 bytes, "a\0b", adds two NULs and returns 3.
  if (!buffer || size == 0) return 0;
  std::string list;
  for (const auto& name : names) {
    list += name;
    list += '\0';
  }
  // An empty list gets both NULs where there is room, so a caller walking the names stops at once.
  if (list.empty()) {
    buffer[0] = '\0';
    if (size > 1) buffer[1] = '\0';
    return 0;
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size());
  }
  // One byte holds just a terminator, and size - 2 below would wrap around.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  SetLastError(ERROR_MORE_DATA);
  return size - 2;
}

// Used for the default text alone; stored values are passed on as ProfileText gives them.
std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}


// Used for setting values and replacing sections; removals go through EditExisting instead.
bool Edit(LPCSTR fileName, const std::function<bool(ProfileText&)>& edit) {
  auto file = profile::ResolveProfile(fileName);
  if (!file) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return profile::EditProfile(*file, edit);
}

// Deleting from a file that does not exist succeeds without making it.
bool EditExisting(LPCSTR fileName, const std::function<bool(ProfileText&)>& edit) {
  auto file = profile::ResolveProfile(fileName);
  if (!file) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  bool exists = false;
  if (!profile::ReadProfile(*file, &exists) || !exists) return true;
  return profile::EditProfile(*file, edit);
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Accepts both cases, although the writer here uses capitals; -1 marks anything that is not a hex
// digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

extern "C" DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                                          LPCSTR fileName) {
  ProfileText text = Load(fileName);
  // A null section asks for the section names, and a null key for the names of that section's
  // keys, both as lists with a double terminator.
  if (!section) return CopyList(text.sectionNames(), buffer, size);
  if (!key) return CopyList(text.keyNames(section), buffer, size);
  if (auto value = text.value(section, key)) return CopyText(*value, buffer, size);
  // The error is set although a default is still returned, so a caller can tell a missing key from
  // a stored value equal to the default.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyText(TrimTrailingBlanks(defaultText ? defaultText : ""), buffer, size);
}

extern "C" UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  // Unlike the string call, a null name does not ask for a list here; it gives the default.
  if (!section || !key) return static_cast<UINT>(defaultValue);
  auto value = Load(fileName).value(section, key);
  // A key with nothing after it counts as missing; any other text goes to ParseProfileInt.
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return ParseProfileInt(*value);
}

extern "C" BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName) {
  // Every change is already on disk, so a flush request has nothing to do.
  if (!section && !key && !text) return TRUE;
  // All parts are checked before the file is touched, so a refused call changes nothing.
  if (!section || !profile::IsWritableSection(section) || (key && !profile::IsWritableKey(key)) ||
      (text && !profile::IsWritableValue(text))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The key is tested before the text: a null key removes the whole section even if a text was
  // passed.
  if (!key) return EditExisting(fileName, [&](ProfileText& t) { return t.removeSection(section); });
  if (!text) return EditExisting(fileName, [&](ProfileText& t) { return t.removeKey(section, key); });
  return Edit(fileName, [&](ProfileText& t) { return t.setValue(section, key, text); });
}

extern "C" DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  if (!section) return CopyList({}, buffer, size);
  return CopyList(Load(fileName).sectionLines(section), buffer, size);
}

extern "C" BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR lines, LPCSTR fileName) {
  if (!section || !profile::IsWritableSection(section)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Null removes the section, whereas a block that starts with its closing NUL replaces it with an
  // empty body.
  if (!lines) return EditExisting(fileName, [&](ProfileText& t) { return t.removeSection(section); });
  std::vector<std::string> body;
  // The block is walked string by string up to an empty one: "A=1\0B=2\0\0" gives two lines.
  // Collecting them first means that a bad line leaves the file as it was.
  for (const char* line = lines; *line; line += std::strlen(line) + 1) {
    if (!profile::IsWritableValue(line)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    body.emplace_back(line);
  }
  return Edit(fileName, [&](ProfileText& t) { return t.replaceSection(section, body); });
}

extern "C" DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName) {
  return CopyList(Load(fileName).sectionNames(), buffer, size);
}

extern "C" BOOL GetPrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName) {
  if (!section || !key || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto value = Load(fileName).value(section, key);
  if (!value) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Each byte is stored as two hex digits, followed by two for the checksum, so 4 bytes need
  // exactly 10 characters. The caller's size must match what was written; shorter reads are
  // refused.
  if (value->size() != (static_cast<size_t>(size) + 1) * 2) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  std::vector<BYTE> bytes(size + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    int hi = HexValue((*value)[2 * i]), lo = HexValue((*value)[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    bytes[i] = static_cast<BYTE>(hi << 4 | lo);
  }
  BYTE sum = 0;
  // The checksum is the low 8 bits of the sum: 0xFF and 0x02 add up to 0x101 and give 0x01.
  for (UINT i = 0; i < size; ++i) sum = static_cast<BYTE>(sum + bytes[i]);
  if (sum != bytes[size]) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // Copied after all checks, so the caller's data stays untouched on failure.
  std::memcpy(data, bytes.data(), size);
  return TRUE;
}

extern "C" BOOL WritePrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName) {
  // Passes a null text on, which deletes the key, or the section when the key is null too.
  if (!data) return WritePrivateProfileStringA(section, key, nullptr, fileName);
  const auto* bytes = static_cast<const BYTE*>(data);
  std::string hex;
  hex.reserve((static_cast<size_t>(size) + 1) * 2);
  BYTE sum = 0;
  auto put = [&](BYTE b) {
    hex += kHexDigits[b >> 4];
    hex += kHexDigits[b & 15];
  };
  for (UINT i = 0; i < size; ++i) {
    put(bytes[i]);
    sum = static_cast<BYTE>(sum + bytes[i]);
  }
  // The sum goes last, where GetPrivateProfileStructA looks for it: bytes 01 FF are stored as
  // "01FF00".
  put(sum);
  return WritePrivateProfileStringA(section, key, hex.c_str(), fileName);
}

extern "C" DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size) {
  return GetPrivateProfileStringA(section, key, defaultText, buffer, size, "win.ini");
}

extern "C" UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
  return GetPrivateProfileIntA(section, key, defaultValue, "win.ini");
}

extern "C" BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text) {
  return WritePrivateProfileStringA(section, key, text, "win.ini");
}

extern "C" UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  std::filesystem::path folder = platform::SettingsFolder();
  // The settings folder stands in for the Windows directory and must be there, or be made, before
  // its path is given out.
  std::string path = platform::EnsureSettingsFolder(folder) ? platform::WindowsPath(folder.string()) : std::string();
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // The size asked for counts the terminator, but the length returned after copying does not.
  if (!buffer || path.size() + 1 > size) return static_cast<UINT>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<UINT>(path.size());
}
