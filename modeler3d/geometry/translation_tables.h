// Fixed-capacity tables of equal-sized records over one shared 64 KB
// buffer, in which the subtree translations keep their bookkeeping. Open
// tables hold the scratch-store lock.
#pragma once

#include <cstddef>
#include <cstdint>

class TranslationTable {
 public:
  // 2 when closed, 3 when full; else copies one record in and answers 0.
  int Append(const void* record);
  // 2 when closed, 4 when i is not below the capacity; else 0.
  int Get(int i, void* out) const;
  int Set(int i, const void* in);
  // The first appended record whose leading key bytes match; 1, or 0 when
  // closed or not found.
  int Find(const void* key, int* index) const;
  // Forgets the appended records; 2 when closed, else 0.
  int Rewind();

  bool IsOpen() const { return open_; }
  std::uint16_t Capacity() const { return capacity_; }

 private:
  friend void OpenTableShare(TranslationTable* table, std::size_t offset, std::size_t share, int recordSize,
                             int keySize);
  friend int CloseTranslationTables(TranslationTable* first);

  std::byte* base_ = nullptr;
  std::byte* write_ = nullptr;
  std::byte* last_ = nullptr;
  std::uint8_t recordSize_ = 0;
  std::uint8_t keySize_ = 0;
  std::uint16_t capacity_ = 0;
  bool open_ = false;
};

// One, two or three tables sharing the buffer equally. 1 (every table
// closed) when the scratch store is locked; else locks it and answers 0.
int OpenTranslationTable(int recordSize, int keySize, TranslationTable* table);
int OpenTranslationTables2(int size1, int key1, TranslationTable* table1, int size2, int key2,
                           TranslationTable* table2);
int OpenTranslationTables3(int size1, int key1, TranslationTable* table1, int size2, int key2,
                           TranslationTable* table2, int size3, int key3, TranslationTable* table3);
// Closes the first table and releases the scratch-store lock; 0.
int CloseTranslationTables(TranslationTable* first);
