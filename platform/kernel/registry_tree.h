// The in-memory tree of one registry root: keys with case-insensitive,
// case-preserving names, each holding typed values and subkeys.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// Limits of the platform: key names of 255 characters, value names of
// 16,383, and trees at most 512 levels deep.
inline constexpr size_t kMaxKeyName = 255;
inline constexpr size_t kMaxValueName = 16383;
inline constexpr size_t kMaxDepth = 512;

bool NamesEqual(std::string_view a, std::string_view b);

struct Value {
  std::string name;  // empty for the key's default value
  DWORD type = 0;
  std::vector<uint8_t> data;
};

struct Key {
  std::string name;
  std::vector<Value> values;                 // in the order they were first set
  std::vector<std::unique_ptr<Key>> subkeys;  // sorted by name without regard to case
  int64_t lastWrite = 0;                      // FILETIME ticks

  Key* findSubkey(std::string_view name) const;
  // The existing subkey of that name, or a new empty one in sorted place.
  Key& addSubkey(std::string_view name, bool* created = nullptr);
  bool removeSubkey(std::string_view name);

  const Value* findValue(std::string_view name) const;
  // Replaces the value of that name, or appends it.
  void setValue(std::string_view name, DWORD type, std::vector<uint8_t> data);
  bool removeValue(std::string_view name);
};

// The key at `path` below `root`, or null when a part is missing.
Key* Resolve(Key& root, const std::vector<std::string>& path);

// Splits a subkey text at '\' into names, dropping empty parts.
std::vector<std::string> SplitPath(std::string_view text);

// The current time as FILETIME ticks (100 ns since 1601).
int64_t NowTicks();

}  // namespace platform::registry
