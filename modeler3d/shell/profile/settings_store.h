// The profile: opaque blocks of bytes under nonzero 32-bit ids, read whole
// from a small binary file at start-up, queried and changed in memory, and
// written back whole at exit. Dialogs keep their last values here under
// their template id; a block is only handed back at exactly its stored size.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SettingItem {
  std::int32_t id = 0;
  // The block; empty exactly when its size is 0.
  std::vector<std::uint8_t> data;

  std::int32_t size() const { return static_cast<std::int32_t>(data.size()); }
};

class SettingsStore {
 public:
  // The file's two identifier bytes "P" "R".
  static constexpr std::uint16_t kIdentifier = 0x5250;

  // A name without a backslash lies in the install folder; any other is
  // taken as it is.
  explicit SettingsStore(std::string_view fileName);

  // Replaces the store with the file's records; FALSE, and an empty store,
  // when it cannot be read or does not begin with "PR". Reading stops at an
  // id of 0 or at a record whose size exceeds the bytes left; the records
  // before it stay.
  BOOL Load();
  // The same over a profile already in memory.
  BOOL LoadBytes(std::span<const std::uint8_t> bytes);
  // Writes every item in list order into a temporary file beside the
  // profile that replaces it only once complete; FALSE, and the old file
  // kept, when anything fails.
  BOOL Save() const;
  // The whole file as Save writes it.
  std::vector<std::uint8_t> Bytes() const;

  // Copies the block into buffer when one exists under id at exactly size
  // bytes; FALSE otherwise, and the buffer untouched.
  BOOL Get(std::int32_t id, void* buffer, std::int32_t size) const;
  // Stores a copy of size bytes under id; an existing id keeps its place
  // in the list. FALSE for id 0, a negative size or no memory.
  BOOL Set(std::int32_t id, const void* data, std::int32_t size);
  // The block's size; 0 when there is none.
  int GetSize(std::int32_t id) const;
  // The item under id, or NULL; valid until the next Set or Load.
  const SettingItem* Find(std::int32_t id) const;

  const std::string& FileName() const { return path_; }
  const std::vector<SettingItem>& Items() const { return items_; }

 private:
  SettingItem* FindItem(std::int32_t id);

  std::vector<SettingItem> items_;
  std::string path_;
};
