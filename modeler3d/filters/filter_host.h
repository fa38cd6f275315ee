// The host side of the filter libraries: their file names by picture
// format, loading a filter and the GDI support library beside it, the
// progress callback, and one import run. Every run loads what it needs and
// releases it, in reverse order, before it returns.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

#include "filters/filter_records.h"

namespace filter_result {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kNotLoaded = -1;
inline constexpr int32_t kBadVersion = -24;
inline constexpr int32_t kOutOfMemory = 18176;
}  // namespace filter_result

// File names by picture format code (1 TGA, 2 TIFF, 3 PCX, 4 BMP, 5 GIF,
// 7 JPEG, 9 PNG); NULL for other codes and for formats without an option file.
const char* ImportFilterName(int format);
const char* ExportFilterName(int format);
const char* OptionFileName(int format);

// A library by path; 0 when the loader's answer is below 33.
HMODULE LoadFilterLibrary(const char* path);
// "ISGDI32.DLL" from the folder of the filter path (up to its last
// backslash, else its last colon, else a bare name); 0 on failure.
HMODULE LoadGdiSupport(const char* filterPath);

extern "C" int32_t FilterProgress(uint32_t status, int32_t kind, int32_t subkind, int32_t a, int32_t b, int32_t c,
                                  int32_t d);

// Plays a file through an import filter into the program's device driver:
// the filter's result, or -1 when the support library, the filter or its
// setup could not be had.
int32_t RunImportFilter(HWND owner, HINSTANCE instance, void* userData, const char* filterPath,
                        const char* filePath);

// One loaded filter with its support library, setup and status record, as
// a run holds them; released in reverse order of acquisition.
class FilterSession {
 public:
  FilterSession() = default;
  FilterSession(const FilterSession&) = delete;
  FilterSession& operator=(const FilterSession&) = delete;
  ~FilterSession();

  // Loads the support library, then the filter, then creates the setup;
  // false (with everything loaded so far released) when one fails.
  bool Open(const char* filterPath);
  // The status record (show-status off) for the driver block.
  void CreateStatus(HWND owner, HINSTANCE instance);
  void Escape(int32_t code, void* data) const;
  // An entry point of the filter, NULL when it has none.
  FARPROC Entry(const char* name) const;

  HMODULE Support() const { return support_; }
  uint32_t Setup() const { return setup_; }
  uint32_t Status() const { return status_; }

 private:
  HMODULE support_ = 0;
  HMODULE filter_ = 0;
  uint32_t setup_ = 0;
  uint32_t status_ = 0;
};
