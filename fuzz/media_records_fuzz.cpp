// The media loader's record readers over arbitrary bytes: picture records in
// both passes, pixmaps, texture fills and descriptions, actor frames, bitmap
// masks and DIB payloads. The first byte chooses the reader; the DIBs that
// pixmaps build are small stand-ins of their bounds.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "loader/aliases.h"
#include "loader/flburst.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "services/services.h"
#include "spfileio/spfileio.h"

namespace {

class FuzzFiles : public engine::FilesService {
 public:
  void* spBuildDib(HGLOBAL bits, LONG, const spPixMapRecord* header, HPALETTE) override {
    GlobalFree(bits);
    const LONG width = std::clamp<LONG>(header->bounds.right - header->bounds.left, 1, 64);
    const LONG height = std::clamp<LONG>(header->bounds.bottom - header->bounds.top, 1, 64);
    return bxCreateDib(24, width, height);
  }
};

void FreeFrame(qxMediaInstance& frame) {
  if (frame.dib != 0) GlobalFree(frame.dib);
  if (frame.mask != 0) DeleteObject(frame.mask);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // A damaged object asks whether to skip it; the owner answers at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  static FuzzFiles files;
  engine::InstallFiles(&files);
  const unsigned control = data[0];
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  auto* presentation = static_cast<qxPresentation*>(objAlloc(type_code::kPresentation));
  engState().fileContext = presentation;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    session.state().sharingOff = (control & 0x80) != 0;
    engSetError(0, 0);
    switch (control % 7) {
      case 0:
      case 1: {
        // Header passes of consecutive records, the pictures kept in the
        // presentation so that shared identifiers find each other.
        for (int i = 0; i < 4; ++i) {
          qxPicture* picture = nullptr;
          if (flbReadPictureMedia(&picture, kHeaderPass) != 0 || picture == nullptr) break;
          objAddResource(presentation, &picture->head);
        }
        break;
      }
      case 2: {
        auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
        flbReadPictureMedia(&picture, kDataPass);
        objFreeResource(&picture->head);
        break;
      }
      case 3: {
        auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
        flbReadPixmap(h, picture, (control >> 3) & 1);
        BOOL hadPixmap = FALSE;
        flbReadTextureFill(h, picture, (control >> 4) & 1, &hadPixmap);
        flbReadTextureDesc(h, picture);
        objFreeResource(&picture->head);
        break;
      }
      case 4: {
        qxMediaInstance frame{};
        flbReadActorFrame(h, &frame, (control >> 3) & 1, 0);
        FreeFrame(frame);
        break;
      }
      case 5: {
        HBITMAP mask = 0;
        flbReadBitmapMask(h, &mask, TRUE);
        if (mask != 0) DeleteObject(mask);
        break;
      }
      default: {
        HGLOBAL dib = 0;
        flbReadDib(h, &dib);
        if (dib != 0) GlobalFree(dib);
        break;
      }
    }
  }
  engState().fileContext = nullptr;
  while (presentation->firstPicture != nullptr) objFreeResource(presentation->firstPicture);
  objFreeRecord(presentation);
  flbFreeAliases();
  engSetError(0, 0);
  bxClose(h, nullptr);
  engine::InstallFiles(nullptr);
  return 0;
}
