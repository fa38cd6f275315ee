// Item id lists as bytes: the strict reader and the writer.
#include "shell/id_list.h"

#include "shell/shell_malloc.h"

#include <platform/core.h>

#include <algorithm>
#include <cstring>

namespace platform::shell {
namespace {

// Turns byte lists of counted items into path components and back. Reading runs from CallerBytes,
// which bounds the memory, through SplitIdList, which cuts it into spans, to ComponentsOf, which
// checks and copies the names; writing runs from SplitWindowsPath through EncodeIdList to
// ToCaller. The spans point into the list they were cut from, so that memory must outlive them. An
// item's count is two bytes, low byte first, and includes itself.
size_t CountAt(std::span<const BYTE> bytes, size_t at) {
  return static_cast<size_t>(bytes[at]) | static_cast<size_t>(bytes[at + 1]) << 8;
}

bool IsDriveItem(std::string_view name) {
  return name.size() == 3 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
         name[1] == ':' && name[2] == '\\';
}

// A name item holds no separator (a double-byte character's trail byte may
// equal one), no zero byte, and is not "." or "..".
bool IsNameItem(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    auto byte = static_cast<BYTE>(name[i]);
    if (byte == 0 || name[i] == '/') return false;
    // A lead byte and its trail byte are stepped over as a pair. A lead byte that ends the name
    // has no partner and gets the single-byte test below.
    if (IsDBCSLeadByte(byte) && i + 1 < name.size()) {
      if (name[i + 1] == 0) return false;
      ++i;
      continue;
    }
    if (name[i] == '\\') return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::span<const BYTE>>> SplitIdList(std::span<const BYTE> bytes) {
  std::vector<std::span<const BYTE>> items;
  size_t at = 0;
  while (true) {
    // `at` never passes the end, because a count is accepted only when it fits, so the subtraction
    // cannot wrap.
    if (bytes.size() - at < 2) return std::nullopt;
    size_t count = CountAt(bytes, at);
    if (count == 0) return items;
    // The minimum of 2 also keeps the loop moving and lets ComponentsOf subtract the count field
    // without wrapping.
    if (count < 2 || count > bytes.size() - at) return std::nullopt;
    items.push_back(bytes.subspan(at, count));
    at += count;
  }
}

std::span<const BYTE> CallerBytes(LPCITEMIDLIST pidl) {
  if (!pidl) return {};
  // A pointer into the middle of a block, such as ILFindLastID returns, gets only the bytes after
  // it.
  size_t limit = BytesLeftInBlock(pidl).value_or(kMaxForeignListBytes);
  return {reinterpret_cast<const BYTE*>(pidl), limit};
}

std::optional<std::vector<std::string>> ComponentsOf(const std::vector<std::span<const BYTE>>& items) {
  std::vector<std::string> components;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string name(reinterpret_cast<const char*>(items[i].data()) + 2, items[i].size() - 2);
    if (i == 0 ? !IsDriveItem(name) : !IsNameItem(name)) return std::nullopt;
    // IsDriveItem has admitted only letters here, so 'a' or above means lower case: "c:\" becomes
    // "C:\".
    if (i == 0 && name[0] >= 'a') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    components.push_back(std::move(name));
  }
  return components;
}

std::optional<std::vector<std::string>> SplitWindowsPath(std::string_view fullPath) {
  if (fullPath.size() < 3 || !IsDriveItem(fullPath.substr(0, 3))) return std::nullopt;
  std::vector<std::string> components{std::string(fullPath.substr(0, 3))};
  std::string name;
  for (size_t i = 3; i < fullPath.size(); ++i) {
    auto byte = static_cast<BYTE>(fullPath[i]);
    if (IsDBCSLeadByte(byte) && i + 1 < fullPath.size()) {
      name += fullPath.substr(i, 2);
      ++i;
    } else if (fullPath[i] == '\\' || fullPath[i] == '/') {
      // Repeated or final separators add no empty name: "C:\a\\b\" gives "C:\", "a" and "b".
      if (!name.empty()) components.push_back(std::move(name));
      name.clear();
    } else {
      name += fullPath[i];
    }
  }
  if (!name.empty()) components.push_back(std::move(name));
  for (size_t i = 1; i < components.size(); ++i)
    if (!IsNameItem(components[i])) return std::nullopt;
  return components;
}

std::string JoinComponents(const std::vector<std::string>& components) {
  std::string path;
  for (size_t i = 0; i < components.size(); ++i) {
    // The drive already ends in '\', so separators start with the third component: "C:\", "Docs",
    // "Plans" give "C:\Docs\Plans".
    if (i > 1) path += '\\';
    path += components[i];
  }
  return path;
}

std::vector<BYTE> EncodeIdList(const std::vector<std::string>& components) {
  std::vector<BYTE> bytes;
  for (const std::string& name : components) {
    // "Docs" gets a count of 6, written as the bytes 6 and 0.
    size_t count = name.size() + 2;
    bytes.push_back(static_cast<BYTE>(count & 0xFF));
    bytes.push_back(static_cast<BYTE>(count >> 8));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

LPITEMIDLIST ToCaller(std::span<const BYTE> bytes) {
  void* block = Allocator().Alloc(bytes.size());
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::memcpy(block, bytes.data(), bytes.size());
  return static_cast<LPITEMIDLIST>(block);
}

std::optional<std::vector<std::string>> ComponentsOfList(LPCITEMIDLIST pidl) {
  if (!pidl) return std::nullopt;
  auto items = SplitIdList(CallerBytes(pidl));
  if (!items) return std::nullopt;
  return ComponentsOf(*items);
}

std::optional<std::string> PathOfList(LPCITEMIDLIST pidl) {
  auto components = ComponentsOfList(pidl);
  // An empty list is valid, but it has no drive and so no path.
  if (!components || components->empty()) return std::nullopt;
  return JoinComponents(*components);
}

}  // namespace platform::shell
