// The plain RTF converter over arbitrary bytes.
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>

#include "font_library_leaks.h"
#include "text/txengine.h"

// Copies the input into a memory stream, runs the converter on it and frees the text it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  if (size > 0) bxLwrite(stream, data, static_cast<LONG>(size));
  // The write left the position behind the data.
  bxSetPos(stream, 0, 0);
  bxDisposPtr(txRtfToText(stream));
  bxClose(stream, nullptr);
  return 0;
}
