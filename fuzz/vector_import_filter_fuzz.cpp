// One vector import filter of the 3D program's filter kit, linked in,
// playing an arbitrary file through the CGI device driver into a picture
// model, whose polygons are then joined as a PostScript import joins them.
#include <cstdint>

#include "filter_import_call.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MetaPictureBuilder builder(import_mode::kPostScript);
  if (ImportThroughDriver(data, size, builder) == 0)
    for (int picture = 1; picture <= static_cast<int>(builder.TopLevel().size()); ++picture)
      builder.JoinPolygons(picture);
  return 0;
}
