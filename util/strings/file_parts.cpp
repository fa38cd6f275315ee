// Parts of paths: drive, directory, name and extension, and the path
// helpers built on them.
#include <platform/paths.h>
#include <qndul50/memory.h>
#include <qndul50/strings.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "strings/char_scan.h"
#include "strings/path_parts.h"

using namespace qnd::strings;

namespace {

// Stands in the four bytes before each text made by newPart, so the block starts at the text's
// address minus 4.
constexpr char kPartMarker[4] = {'P', 'A', 'R', 'T'};
constexpr UINT kSetDirectory = CHR_PART_SETDIR | 0x2000;

// Texts handed out by chrGetFilePart without a destination, so that
// chrFreeFilePart frees only those and never reads foreign memory.
struct LiveParts {
  std::mutex lock;
  std::unordered_set<const char*> texts;
};
LiveParts& liveParts() {
  static LiveParts parts;
  return parts;
}

// The last character of a composed text (made of whole characters).
const char* lastChar(const std::string& text) {
  return text.empty() ? nullptr : CharPrevA(text.data(), text.data() + text.size());
}

bool endsWithSeparator(const std::string& text) {
  const char* last = lastChar(text);
  return last && isSeparator(last);
}

bool endsWithDot(const std::string& text) {
  const char* last = lastChar(text);
  return last && isSingle(last, '.');
}

// Bytes of the whole characters of `text` that fit in `limit` bytes.
size_t fitWhole(const std::string& text, size_t limit) {
  const char* begin = text.c_str();
  const char* at = begin;
  while (*at != '\0') {
    const char* next = nextChar(at);
    // Under code page 932, "C:\" followed by a two-byte character and a limit of 4 stops at 3,
    // since the next character would end at 5.
    if (static_cast<size_t>(next - begin) > limit) break;
    at = next;
  }
  return static_cast<size_t>(at - begin);
}

std::optional<std::string> currentDirectory() {
  std::string directory(MAX_PATH, '\0');
  DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data());
  // A buffer that is too small makes the call return the size it needs instead of the length,
  // hence the second try; the check after it also covers a directory that changed in between.
  if (length >= directory.size()) {
    directory.resize(length + 1);
    length = GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data());
  }
  if (length == 0 || length >= directory.size()) return std::nullopt;
  directory.resize(length);
  return directory;
}

std::string composeParts(const PathParts& parts, UINT flags) {
  std::string result;
  if ((flags & CHR_PART_DRIVE) && !parts.drive.empty()) {
    // Apart from a network root the drive text ends in its colon, so one byte less turns "C:" into
    // "C".
    const bool cut = !parts.network && !(flags & CHR_PART_COLON);
    result.append(parts.drive.substr(0, cut ? parts.drive.size() - 1 : parts.drive.size()));
  }
  if (flags & CHR_PART_DIR) {
    result.append(parts.directory);
    if (flags & CHR_PART_DIRSEP) {
      // An empty result stays empty: a separator alone would name the root.
      if (!result.empty() && !endsWithSeparator(result)) result.push_back('\\');
    } else if (endsWithSeparator(result)) {
      // For "C:\name" with drive, colon and directory asked for, the directory is a lone
      // separator, and dropping it leaves "C:".
      result.pop_back();
    }
  }
  if (flags & CHR_PART_NAME) result.append(parts.name);
  if (flags & (CHR_PART_NAME | CHR_PART_EXT)) {
    // The dot goes between name and extension; with the extension asked for
    // it is added only when the path has one, so "README" stays "README".
    const bool wantDot = (flags & CHR_PART_DOT) && (!(flags & CHR_PART_EXT) || parts.dotted);
    if (wantDot) {
      if (!endsWithDot(result)) result.push_back('.');
    } else if ((flags & CHR_PART_NAME) && endsWithDot(result)) {
      // For "a..b" the name part is "a."; asked for alone it loses that dot too and becomes "a".
      result.pop_back();
    }
  }
  if (flags & CHR_PART_EXT) result.append(parts.extension);
  return result;
}

char* newPart(const std::string& text) {
  auto* block = static_cast<char*>(bxNewPtrN(static_cast<LONG>(sizeof kPartMarker + text.size() + 1)));
  if (!block) return nullptr;
  std::memcpy(block, kPartMarker, sizeof kPartMarker);
  char* part = block + sizeof kPartMarker;
  std::memcpy(part, text.c_str(), text.size() + 1);
  LiveParts& live = liveParts();
  // An insert that fails must give the block back, as a text missing from the set could not be
  // freed by chrFreeFilePart.
  try {
    const std::lock_guard guard(live.lock);
    live.texts.insert(part);
  } catch (...) {
    bxDisposPtr(block);
    return nullptr;
  }
  return part;
}

LPSTR getFilePart(LPCSTR path, UINT flags, LPSTR destination, INT size) {
  std::optional<std::string> source;
  if (flags & CHR_PART_CURDIR) {
    source = currentDirectory();
    if (!source) return nullptr;
    path = source->c_str();
  }
  // The parts are views into the path. Composing them into a separate string before anything is
  // written lets the destination be the same buffer as the path.
  std::string result = composeParts(splitPath(path), flags);
  // One byte of the size is kept for the zero: size 5 leaves 4 bytes. Size 0 or less sets no
  // limit, so the destination must then hold the whole text.
  if (size > 0) result.resize(fitWhole(result, static_cast<size_t>(size) - 1));

  char* out = destination;
  if (out) {
    std::memcpy(out, result.c_str(), result.size() + 1);
  } else {
    out = newPart(result);
    if (!out) return nullptr;
  }
  if ((flags & kSetDirectory) && !SetCurrentDirectoryA(out)) {
    // The caller gets null and could not free the new text, so it goes here. A given destination
    // stays filled in.
    if (!destination) chrFreeFilePart(out);
    return nullptr;
  }
  return out;
}

}  // namespace

extern "C" {

LPSTR chrGetFilePart(LPCSTR path, UINT flags, LPSTR destination, INT size) {
  try {
    return getFilePart(path, flags, destination, size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

LPSTR chrFreeFilePart(LPSTR part) {
  if (reinterpret_cast<UINT_PTR>(part) <= 4) return part;
  LiveParts& live = liveParts();
  {
    const std::lock_guard guard(live.lock);
    // Erasing under the lock settles ownership: when two threads hand in the same text, one of
    // them finds it and goes on to free the block.
    if (live.texts.erase(part) == 0) return part;
  }
  char* block = part - sizeof kPartMarker;
  std::memset(block, 0, sizeof kPartMarker);
  bxDisposPtr(block);
  return nullptr;
}

void chrSplitPath(LPCSTR path, LPSTR drive, LPSTR directory, LPSTR name, LPSTR extension) {
  const PathParts parts = splitPath(path);
  // A network root belongs to the directory; the drive is a letter and colon.
  const std::string_view driveText = parts.network ? std::string_view{} : parts.drive;
  const size_t rootLength = parts.network ? parts.drive.size() : 0;
  // The root lies directly before the directory in the path, so moving the start back by the
  // root's length gives both as one view, without a copy.
  const std::string_view directoryText{parts.directory.data() - rootLength, parts.directory.size() + rootLength};
  const auto copy = [](LPSTR out, std::string_view text, size_t capacity, bool dot) {
    if (!out) return;
    std::string value = dot ? "." + std::string(text) : std::string(text);
    value.resize(fitWhole(value, capacity - 1));
    std::memcpy(out, value.c_str(), value.size() + 1);
  };
  try {
    copy(drive, driveText, 3, false);
    copy(directory, directoryText, 256, false);
    copy(name, parts.name, 256, false);
    copy(extension, parts.extension, 256, parts.dotted);
  } catch (const std::bad_alloc&) {
  }
}

LPSTR chrFullPath(LPSTR destination, LPCSTR path, INT size) {
  if (!destination || !path || size < MAX_PATH) return nullptr;
  const DWORD length = GetFullPathNameA(path, static_cast<DWORD>(size), destination, nullptr);
  // A length of "size" or more is the space needed, not a result that was written.
  return length == 0 || length >= static_cast<DWORD>(size) ? nullptr : destination;
}

INT bxAppendSlash(LPSTR path) {
  if (!path) return -1;
  const auto length = static_cast<INT>(std::strlen(path));
  if (length > 0) {
    // Found by whole characters from the start of the text, because the last byte may be the
    // second half of a two-byte character.
    const char* last = CharPrevA(path, path + length);
    if (isSeparator(last)) return length;
  }
  // The buffer must have room for one byte more than the text and its zero.
  path[length] = '\\';
  path[length + 1] = '\0';
  return length + 1;
}

}  // extern "C"
