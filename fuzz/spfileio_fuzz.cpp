// The presentation file's primitives over arbitrary bytes: tags, skipping by
// family and every typed read, in plain and compressed mode. The first byte
// chooses the mode, the older-file switch and the order of reads.
#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "spfileio/spfileio.h"

namespace {

// One typed read chosen by the selector; everything it allocates is freed.
void ReadOne(LONG h, DWORD tag, unsigned selector) {
  switch (selector % 22) {
    case 0: spTagPayloadSize(h, tag); break;
    case 1: {
      LPSTR text = nullptr;
      spReadNewString(h, &text);
      bxDisposPtr(text);
      break;
    }
    case 2: {
      char text[32];
      spReadStringMax(h, text, sizeof text);
      break;
    }
    case 3: {
      void* block = nullptr;
      LONG size = 0;
      spReadBlock(h, &block, &size);
      bxDisposPtr(block);
      break;
    }
    case 4: {
      HGLOBAL block = 0;
      LONG size = 0;
      spReadGlobalBlock(h, &block, &size);
      if (block != 0) GlobalFree(block);
      break;
    }
    case 5:
    case 6: {
      qxShapeOutline* outline = nullptr;
      (selector % 22 == 5 ? spReadOutline16 : spReadOutline32)(h, &outline);
      gfxFreeOutline(outline);
      break;
    }
    case 7:
    case 8: {
      POINT* points = nullptr;
      LONG count = 0;
      (selector % 22 == 7 ? spReadPointList16 : spReadPointList32)(h, &points, &count);
      bxDisposPtr(points);
      break;
    }
    case 9: {
      spColorList list{};
      spReadColorList(h, tag, &list);
      bxDisposPtr(list.colors);
      break;
    }
    case 10: {
      qxColor fixed[4];
      spColorList list{0, fixed, 4};
      spReadColorList(h, spTag("HACA"), &list);
      break;
    }
    case 11: {
      LOGFONTA font{};
      spReadLogFont(h, &font);
      break;
    }
    case 12: {
      spStyledColor color{};
      spReadStyledColor(h, &color);
      break;
    }
    case 13: {
      spIdStamp stamp{};
      spReadId(h, &stamp);
      break;
    }
    case 14: {
      arrArray array{};
      spReadArray(h, &array);
      arrFree(&array);
      break;
    }
    case 15: {
      RECT r;
      spReadRect(h, &r);
      spReadRect32(h, &r);
      break;
    }
    case 16: {
      POINT p;
      spReadPoint16(h, &p);
      spReadPoint32(h, &p);
      break;
    }
    case 17: {
      qxColor color;
      COLORREF rgb;
      spReadColor(h, &color);
      spReadRGB(h, &rgb);
      break;
    }
    case 18: {
      double d;
      LONG l;
      WORD w;
      spReadDouble(h, &d);
      spReadDword(h, &l);
      spReadWord(h, &w);
      spReadWordInt(h, &l);
      break;
    }
    case 19: {
      BYTE b;
      LONG l;
      spReadChar(h, &b);
      spReadByte(h, &l);
      spReadUByte(h, &l);
      break;
    }
    case 20: {
      BYTE big[64];
      spReadBigEndian(h, 70, big);
      break;
    }
    default: {
      std::vector<uint8_t> bytes(40);
      spReadBytes(h, static_cast<LONG>(bytes.size()), bytes.data());
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A damaged object asks whether to skip it; the owner answers at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  // A memory stream over no bytes would take the block for a sized one.
  if (size < 2) return 0;
  const unsigned control = data[0];
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  spFileSession session(spFileSession::Kind::Load, h);
  session.state().olderFileRead = (control & 1) != 0;
  const bool compressed = (control & 2) != 0;
  for (unsigned step = 0; step < 64; ++step) {
    engSetError(0, 0);
    DWORD tag = 0;
    if (spReadTag(h, &tag) != 0 || tag == kSpEndTag) break;
    if (compressed) {
      session.state().compressedRecord = TRUE;
      bxFileCompressed(h, BX_COMPRESS_IMPLODE);
    }
    ReadOne(h, tag, (control >> 2) + step + (tag & 0xFF));
  }
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
