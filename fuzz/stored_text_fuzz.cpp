// The text engine's stored-text reader over arbitrary bytes: "DOC " and
// "TEXT" lists read into a fresh context and instance, which are then laid
// out and written back.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "font_library_leaks.h"
#include "text/txengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool headless = setenv("QND_DISPLAY", "headless", 1) == 0;
  (void)headless;
  if (size > 1 << 16) return 0;
  qxTextContext* context = txNewContext();
  qxTextInstance* text = context != nullptr ? txNewInstance(context) : nullptr;
  if (text == nullptr) {
    txDestroyContext(context);
    return 0;
  }
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  if (size > 0) bxLwrite(stream, data, static_cast<LONG>(size));
  bxSetPos(stream, 0, 0);
  if (txSerialize(stream, text, 1 | 4)) {
    RECT bounds;
    txGetTextBounds(text, &bounds, 0);
    LONG out = bxOpenMemFileEx(nullptr, 0x1002, 0);
    txSerialize(out, text, 4);
    bxClose(out, nullptr);
  }
  bxClose(stream, nullptr);
  txDestroy(text);
  txDestroyContext(context);
  return 0;
}
