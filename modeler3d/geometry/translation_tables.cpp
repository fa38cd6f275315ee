/*
 * Divides one static buffer among one to three record tables, with the scratch-store lock deciding
 * who may use it. Opening takes the lock and gives each table an equal share; records are then
 * appended at a write position, searched by leading key bytes, or reached by index. Closing
 * releases the lock, after which another caller can open tables over the same bytes.
 */
#include "geometry/translation_tables.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "geometry/scratch_store.h"

// Kept at global scope because TranslationTable names it as a friend; OpenTables sets the private
// fields through it.
void OpenTableShare(TranslationTable* table, std::size_t offset, std::size_t share, int recordSize, int keySize);

namespace {

constexpr std::size_t kBufferSize = 65536;
alignas(8) std::array<std::byte, kBufferSize> sharedBuffer;

struct TableRequest {
  int recordSize;
  int keySize;
  TranslationTable* table;
};

int OpenTables(std::initializer_list<TableRequest> requests) {
  if (LockScratchStore() != 0) {
    // Resetting the tables makes every later call on them report closed instead of using an
    // earlier share.
    for (const TableRequest& request : requests) *request.table = TranslationTable{};
    return 1;
  }
  // Three tables get 21845 bytes each, so a share may start at an odd offset. That works because
  // records are copied bytewise and never accessed in place.
  const std::size_t share = kBufferSize / requests.size();
  std::size_t offset = 0;
  for (const TableRequest& request : requests) {
    OpenTableShare(request.table, offset, share, request.recordSize, request.keySize);
    offset += share;
  }
  return 0;
}

}  // namespace

void OpenTableShare(TranslationTable* table, std::size_t offset, std::size_t share, int recordSize, int keySize) {
  table->base_ = table->write_ = sharedBuffer.data() + offset;
  table->recordSize_ = static_cast<std::uint8_t>(recordSize);
  table->keySize_ = static_cast<std::uint8_t>(keySize);
  // A 21845-byte share with 12-byte records holds 1820, and last_ then points at byte 21828 of the
  // share.
  table->capacity_ = static_cast<std::uint16_t>(share / static_cast<std::size_t>(recordSize));
  table->last_ = table->base_ + static_cast<std::size_t>(recordSize) * (table->capacity_ - 1u);
  table->open_ = true;
}

int TranslationTable::Append(const void* record) {
  if (!open_) return 2;
  // Equality still leaves the last slot free; only a write position beyond it means full.
  if (write_ > last_) return 3;
  std::memcpy(write_, record, recordSize_);
  write_ += recordSize_;
  return 0;
}

int TranslationTable::Get(int i, void* out) const {
  if (!open_) return 2;
  // The bound is the capacity, not the number appended, so a slot past the write position can be
  // read. Set does not advance that position, so Find does not see records placed beyond it.
  if (i < 0 || i >= capacity_) return 4;
  std::memcpy(out, base_ + static_cast<std::size_t>(i) * recordSize_, recordSize_);
  return 0;
}

int TranslationTable::Set(int i, const void* in) {
  if (!open_) return 2;
  if (i < 0 || i >= capacity_) return 4;
  std::memcpy(base_ + static_cast<std::size_t>(i) * recordSize_, in, recordSize_);
  return 0;
}

int TranslationTable::Find(const void* key, int* index) const {
  if (!open_) return 0;
  int i = 0;
  for (const std::byte* at = base_; at < write_; at += recordSize_, ++i) {
    if (std::memcmp(at, key, keySize_) == 0) {
      *index = i;
      return 1;
    }
  }
  return 0;
}

int TranslationTable::Rewind() {
  if (!open_) return 2;
  write_ = base_;
  return 0;
}

int OpenTranslationTable(int recordSize, int keySize, TranslationTable* table) {
  return OpenTables({{recordSize, keySize, table}});
}

int OpenTranslationTables2(int size1, int key1, TranslationTable* table1, int size2, int key2,
                           TranslationTable* table2) {
  return OpenTables({{size1, key1, table1}, {size2, key2, table2}});
}

int OpenTranslationTables3(int size1, int key1, TranslationTable* table1, int size2, int key2,
                           TranslationTable* table2, int size3, int key3, TranslationTable* table3) {
  return OpenTables({{size1, key1, table1}, {size2, key2, table2}, {size3, key3, table3}});
}

int CloseTranslationTables(TranslationTable* first) {
  first->open_ = false;
  first->base_ = nullptr;
  UnlockScratchStore();
  return 0;
}
