// Pictures of pages and items in files: bitmaps and JPEG pictures through
// the picture writer of the export, enhanced metafiles as their bytes.
#include "webexport/picture_export.h"

#include <platform/gdi.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <vector>

#include "errors/error_state.h"
#include "render/render_to_bitmap.h"
#include "webexport/export_pictures.h"

namespace {

#define EXP_FAIL(id) engSetError((id), EngWhere(engine_module::kExpmain, __LINE__))

constexpr LONG kDefaultJpegQuality = 2;

// The stream written: the request's own, or a new file closed at the end.
class Output {
 public:
  explicit Output(const engine::expPictureRequest& r) : stream_(r.stream) {
    if (stream_ == -1 && r.path != nullptr) {
      stream_ = bxOpenEx(const_cast<LPSTR>(r.path), BXF_CREATE | BXF_READWRITE);
      owned_ = stream_ != -1;
    }
  }
  ~Output() {
    if (owned_) bxClose(stream_, nullptr);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  LONG stream() const { return stream_; }

 private:
  LONG stream_;
  bool owned_ = false;
};

HENHMETAFILE Metafile(const engine::expPictureRequest& r) {
  if (r.pages != nullptr) return gfxSlideToMetafile(r.pages[0]);
  return gfxItemsToMetafile(r.items, r.count);
}

bxPackedDib Picture(const engine::expPictureRequest& r) {
  if (r.pages != nullptr) return gfxRenderSlideToDIB(r.pages[0], IsRectEmpty(&r.rect) ? nullptr : &r.rect);
  const gfxRenderRequest items{r.items, r.count, 0, nullptr, 0};
  return gfxRenderItemsToDIB(&items);
}

LONG WriteMetafile(LONG stream, HENHMETAFILE metafile) {
  std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  DeleteEnhMetaFile(metafile);
  if (bits.empty()) return EXP_FAIL(engine_message::kNoMemory);
  const LONG n = static_cast<LONG>(bits.size());
  return bxHwrite(stream, bits.data(), n) == n ? 0 : EXP_FAIL(engine_message::kWriteFailed);
}

}  // namespace

LONG expExportPicture(const engine::expPictureRequest& r) {
  const bool pages = r.pages != nullptr && r.count > 0 && r.pages[0] != nullptr;
  const bool items = !pages && r.items != nullptr && r.count > 0;
  if (!pages && !items) return EXP_FAIL(engine_message::kDataMissing);
  if (r.kind != kExportBitmap && r.kind != kExportJpeg && r.kind != kExportMetafile)
    return EXP_FAIL(engine_message::kDataMissing);
  const Output output(r);
  if (output.stream() == -1) return EXP_FAIL(engine_message::kCannotCreate);
  if (r.kind == kExportMetafile) {
    const HENHMETAFILE metafile = Metafile(r);
    if (metafile == 0) return EXP_FAIL(engine_message::kNoMemory);
    return WriteMetafile(output.stream(), metafile);
  }
  bxPackedDib dib = Picture(r);
  if (dib == nullptr) return EXP_FAIL(engine_message::kNoMemory);
  const DWORD format = r.kind == kExportJpeg ? expPictureFormatWord(kDefaultJpegQuality) : DWORD{expKindBitmap};
  const LONG result = expWriteDibPicture(output.stream(), dib, format);
  bxFreeDibBlock(dib);
  return result == 0 ? 0 : EXP_FAIL(result);
}
