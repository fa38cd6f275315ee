// Plays a fuzz input through the import filter linked into the target: the
// bytes go to a file of this process's own, and the filter's ImportFile
// drives the 3D program's CGI device driver into builder.
#pragma once

#include <cstdint>
#include <string>

#include "filters/cgi_driver.h"
#include "filters/filter_host.h"
#include "filters/filter_records.h"
#include "filters/meta_picture_builder.h"
#include "scratch_file.h"

extern "C" int32_t ImportFile(int32_t, const char*, const char*, const char* path, filter_abi::FilterCallBlock* call);

// ImportFile's result, or -1 when the input could not be written.
inline int32_t ImportThroughDriver(const uint8_t* data, size_t size, MetaPictureBuilder& builder) {
  static const std::string path = fuzz_scratch::Path("filter_fuzz");
  if (!fuzz_scratch::Write(path, data, size)) return -1;
  filter_abi::FilterDriverBlock driver{};
  driver.kind = 2;
  driver.progress = &FilterProgress;
  driver.importEntry = &CgiDriverEntry;
  filter_abi::FilterCallBlock call{};
  call.userData = reinterpret_cast<uintptr_t>(&builder);
  call.driver = &driver;
  ClearCgiFailureCode();
  return ImportFile(0, "", "", path.c_str(), &call);
}
