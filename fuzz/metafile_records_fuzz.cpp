// The metafile readers of the presentation file over arbitrary bytes: a
// whole separate metafile file (at position 0) or an "MF" record after a
// leading "M", then the strip walk that makes a bitmap metafile a DIB and
// the walk that collects its colours.
#include <platform/gdi.h>
#include <qndul50/colorreduce.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "metafile/metafile.h"
#include "model/alloc.h"
#include "model/model.h"
#include "spfileio/file_state.h"

#include "font_library_leaks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    // A leading "M" makes the rest an "MF" record; anything else is a whole file.
    if (data[0] == 'M') bxSetPos(h, 1, 0);
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    if (picture != nullptr) {
      if (mfReadMetafileRecord(picture) == 0 && picture->metafile != 0) {
        BITMAPINFOHEADER header{};
        if (emfSingleBitmap(picture->metafile, &header, FALSE) != nullptr && int64_t{header.biWidth} * header.biHeight < (1 << 22))
          bxFreeDibBlock(emfSingleBitmap(picture->metafile, nullptr, TRUE));
        if (bxColorReduce* context = bxStartColorReduce()) {
          emfCollectColors(picture, context);
          bxEndColorReduce(context, 0);
        }
      }
      objFreeResource(&picture->head);
    }
  }
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
