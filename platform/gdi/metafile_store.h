// Finished metafiles behind HENHMETAFILE and HMETAFILE handles: their bytes.
#pragma once

#include "internal/handle_table.h"

#include <span>
#include <string>
#include <vector>

namespace platform::gdi {

struct MetafileBits {
  bool enhanced = true;
  std::vector<uint8_t> bytes;
};

HandleTable<MetafileBits>& Metafiles();
// The bytes of a handle of the wanted kind, or null (last error set).
const std::vector<uint8_t>* MetafileBytes(HANDLE handle, bool enhanced);
HANDLE AddMetafile(bool enhanced, std::vector<uint8_t> bytes);

// Whole host files behind Windows-form paths.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);
bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace platform::gdi
