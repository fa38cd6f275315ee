#include "webexport/numbered_pictures.h"

#include "render/render_to_bitmap.h"
#include "webexport/export_pictures.h"

#include <platform/files.h>
#include <platform/gdi/metafile.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr LONG kBitmapRequest = 1;
constexpr LONG kMetafileRequest = 41;

struct DibDeleter {
  void operator()(void* dib) const { bxFreeDibBlock(static_cast<bxPackedDib>(dib)); }
};
using OwnedDib = std::unique_ptr<void, DibDeleter>;

// The request's kind as a picture format word: its bitmap kind is the writer's kind 0.
DWORD FormatOf(LONG kind) {
  return kind == kBitmapRequest ? static_cast<DWORD>(expKindBitmap) : static_cast<DWORD>(kind) & expKindMask;
}

LONG WriteMetafile(LONG stream, HENHMETAFILE metafile) {
  if (metafile == 0) return 2100;
  std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
  DeleteEnhMetaFile(metafile);
  const LONG size = static_cast<LONG>(bits.size());
  return bits.empty() || bxLwrite(stream, bits.data(), size) != size ? 2001 : 0;
}

// Converts the drawn DIB (24 bits for JPEG, exact colours otherwise) and writes it.
LONG WriteDib(LONG stream, bxPackedDib drawn, LONG kind) {
  if (drawn == nullptr) return 2100;
  OwnedDib source(drawn);
  const DWORD format = FormatOf(kind);
  const DWORD conversion = (format & expKindMask) == expKindJpeg ? BXCONV_TO24 : BXCONV_EXACT;
  bxPackedDib converted = bxConvertDib(drawn, 0, conversion | BXCONV_KEEPSOURCE | BXCONV_SOURCEONFAIL);
  OwnedDib owned(converted != drawn ? converted : nullptr);
  return expWriteDibPicture(stream, converted != nullptr ? converted : drawn, format);
}

LONG WritePicture(const expPictureRequest& request, LONG index, LONG stream) {
  if (request.pages != nullptr) {
    qxPage* slide = request.pages[index];
    if (request.kind == kMetafileRequest) return WriteMetafile(stream, gfxSlideToMetafile(slide));
    const bool sized = request.rect.right > request.rect.left;
    return WriteDib(stream, gfxRenderSlideToDIB(slide, sized ? &request.rect : nullptr), request.kind);
  }
  if (request.kind == kMetafileRequest) return WriteMetafile(stream, gfxItemsToMetafile(request.items, request.count));
  const gfxRenderRequest draw{request.items, request.count, 0, nullptr,
                              FormatOf(request.kind) == expKindJpeg ? kRenderTo24 : 0};
  return WriteDib(stream, gfxRenderItemsToDIB(&draw), request.kind);
}

// Picture `index` into its own numbered file beside the request's file.
LONG WriteNumbered(const expPictureRequest& request, LONG index) {
  std::string name = expNumberedPictureName(request.path, static_cast<int>(index));
  const bool exists = GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
  LONG stream = bxOpenEx(name.data(), BXF_READWRITE | BXF_CREATE);
  if (stream == -1) return exists ? 2003 : 2009;
  LONG status = WritePicture(request, index, stream);
  if (bxClose(stream, nullptr) != 0 && status == 0) status = 2007;
  if (status != 0) DeleteFileA(name.c_str());  // no partly written picture is left
  return status;
}

}  // namespace

LONG expSaveNumberedPictures(const expPictureRequest& request) {
  if (request.presentation == nullptr) return 2200;
  const bool list = request.pages != nullptr;
  if (list && request.count < 1) return 0;
  if (!list && (request.items == nullptr || request.count < 1)) return 2200;
  LONG first = request.stream;
  const bool opened = first == -1;
  if (opened) {
    if (request.path == nullptr) return 2200;
    std::string name = request.path;
    first = bxOpenEx(name.data(), BXF_READWRITE | BXF_CREATE);
    if (first == -1) return 2009;
  }
  LONG status = WritePicture(request, 0, first);
  if (opened && bxClose(first, nullptr) != 0 && status == 0) status = 2007;
  if (opened && status != 0) DeleteFileA(request.path);
  for (LONG i = 1; list && status == 0 && i < request.count; ++i) {
    if (request.path == nullptr) return 2200;
    status = WriteNumbered(request, i);
  }
  return status;
}
