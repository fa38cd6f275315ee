// An object catalog file of any bytes, read as the catalog reads it: the
// kind, the thumbnail into a palette bitmap, the object through the group
// reader into a fresh scene.
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

#include "geometry/model_reset.h"
#include "images/memory_stream.h"
#include "render/devices/palette_bitmaps.h"
#include "scene/group_stream.h"
#include "scratch_file.h"
#include "shell/catalog/catalog_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz_scratch::Path("catalog_file_fuzz", ".cco");
  if (!fuzz_scratch::Write(path, data, size)) return 0;
  {
    CatalogFile file;
    if (file.Open(path.c_str()) && file.Kind() == kCatalogObjectKind) {
      std::vector<std::uint8_t> bytes;
      if (file.ReadThumbnail(&bytes)) {
        PaletteBitmap bitmap;
        bitmap.LoadFromFileImage(bytes);
      }
      if (file.ReadObject(&bytes)) {
        ResetModelStore();
        MemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        ReadGroupStream(stream, 1);
      }
    }
  }
  ::unlink(path.c_str());
  return 0;
}
