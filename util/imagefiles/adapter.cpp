// Loading and calling the image adapter library.
#include "imagefiles/adapter.h"

#include <qndul50/libload.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <platform/modules.h>

#include <array>

namespace qnd::imagefiles {

namespace {

// The adapter stays loaded for the process once it was needed; requests
// come from one thread at a time.
HMODULE adapter = 0;
bool retrying = false;

HMODULE Adapter() {
  if (!adapter) {
    std::array<char, MAX_PATH> name{PICAPI_LIBRARY};
    adapter = bxLoadLibrary(BXLIB_NAMED, name.data(), nullptr);
  }
  return adapter;
}

LONG Call(const char* entry, LONG stream, bxImageRequest* request) {
  HMODULE module = Adapter();
  const auto call = module ? reinterpret_cast<bxImageCall>(reinterpret_cast<void (*)()>(GetProcAddress(module, entry))) : nullptr;
  if (!call) return BXIR_UNSUPPORTED;
  const LONG start = bxGetPos(stream);
  const LONG result = call(stream, request);
  if (result != BXIR_FAILED || retrying) return result;
  if (start >= 0) bxSetPos(stream, start, 0);
  FreeLibrary(adapter);
  adapter = 0;
  retrying = true;
  const LONG again = Call(entry, stream, request);
  retrying = false;
  return again;
}

}  // namespace

LONG AdapterRead(LONG stream, bxImageRequest* request) { return Call(PICAPI_READ, stream, request); }
LONG AdapterWrite(LONG stream, bxImageRequest* request) { return Call(PICAPI_WRITE, stream, request); }

}  // namespace qnd::imagefiles
