// The motion library's header and tables over arbitrary bytes: the first
// byte picks the entry asked for, the rest is the file. The header alone
// leaves the file after a whole header or answers -1; a found position must
// come from inside the position table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/document/motion_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t entry = static_cast<std::int8_t>(data[0]);
  // fmemopen refuses an empty buffer; one byte of file is as short as a header gets.
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + 1), size > 1 ? size - 1 : 1, "rb");
  if (!file) return 0;
  const std::int32_t count = MotionIndexHeader(file);
  if (count != -1 && std::ftell(file) != kMotionIndexHeaderSize) std::abort();
  std::rewind(file);
  const MotionLibraryEntry found = ReadMotionLibraryEntryPosition(file, entry);
  if (found.status == MotionLibraryEntry::Found &&
      (found.count < 1 || entry >= found.count ||
       static_cast<std::size_t>(kMotionLibraryHeaderSize) + 8u * static_cast<std::size_t>(found.count) > size - 1))
    std::abort();
  std::fclose(file);
  return 0;
}
