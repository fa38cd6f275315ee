// The archive forms of the pointer array and the translation stack: any
// bytes load or throw the archive's exception, and what loads stores and
// loads again unchanged.
#include "notify/ptr_array.h"
#include "notify/ptr_stack.h"

#include <platform/afx/archive.h>
#include <platform/afx/archive_exception.h>
#include <platform/afx/mem_file.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool load(CObject& object, const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  try {
    CArchive archive(&file, CArchive::load);
    object.Serialize(archive);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

std::vector<uint8_t> store(CObject& object) {
  CMemFile file;
  {
    CArchive archive(&file, CArchive::store);
    object.Serialize(archive);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

template <typename Container>
void roundTrip(const uint8_t* data, size_t size) {
  Container first;
  if (!load(first, data, size)) return;
  const std::vector<uint8_t> stored = store(first);
  Container second;
  if (!load(second, stored.data(), stored.size()) || store(second) != stored) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  roundTrip<bxCPtrArray>(data, size);
  roundTrip<bxCPtrStack>(data, size);
  return 0;
}
