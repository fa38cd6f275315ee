// One vector import filter of the 3D program's filter kit, linked in,
// playing an arbitrary file through the CGI device driver into a picture
// model, whose polygons are then joined as a PostScript import joins them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "filters/cgi_driver.h"
#include "filters/filter_host.h"
#include "filters/filter_records.h"
#include "filters/meta_picture_builder.h"

extern "C" int32_t ImportFile(int32_t, const char*, const char*, const char* path, filter_abi::FilterCallBlock* call);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qnd-vector-fuzz-" + std::to_string(getpid());
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  } else {
    return 0;
  }
  MetaPictureBuilder builder(import_mode::kPostScript);
  filter_abi::FilterDriverBlock driver{};
  driver.kind = 2;
  driver.progress = &FilterProgress;
  driver.importEntry = &CgiDriverEntry;
  filter_abi::FilterCallBlock call{};
  call.userData = reinterpret_cast<uintptr_t>(&builder);
  call.driver = &driver;
  ClearCgiFailureCode();
  if (ImportFile(0, "", "", path.c_str(), &call) == 0)
    for (int picture = 1; picture <= static_cast<int>(builder.TopLevel().size()); ++picture)
      builder.JoinPolygons(picture);
  return 0;
}
