// The resource and media record readers and the text records of earlier
// versions over arbitrary bytes. The first byte chooses the reader; the
// session reads as the media loader does, so failing objects are skipped
// without a dialog.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_readers.h"
#include "text/txengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // A damaged object asks whether to skip it; the owner answers at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  qxPresentation* presentation = objNewPresentation();
  qxTextContext* context = txNewContext();
  qxTextInstance* text = context != nullptr ? txNewInstance(context) : nullptr;
  if (presentation != nullptr && text != nullptr) {
    spFileSession session(spFileSession::Kind::Load, h);
    session.state().mediaLoading = TRUE;
    session.state().olderFileRead = (data[0] & 0x80) != 0;
    engSetError(0, 0);
    const spResourceLoad load{presentation, (data[0] & 0x40) != 0 ? sp_load_flag::kDocument : 0u};
    auto* instance = reinterpret_cast<qxObject*>(text);
    switch (data[0] % 9) {
      case 0: {
        qxMovie* movie = nullptr;
        if (spReadMovie(&load, &movie) == 0 && movie != nullptr) objFreeResource(&movie->head);
        break;
      }
      case 1: {
        qxActor* actor = nullptr;
        if (spReadActor(&load, &actor) == 0 && actor != nullptr) objFreeResource(&actor->head);
        break;
      }
      case 2: {
        qxSound* sound = nullptr;
        if (spReadSound(&load, &sound) == 0 && sound != nullptr) objFreeResource(&sound->head);
        break;
      }
      case 3: {
        qxMCIScript* script = nullptr;
        if (spReadMCIScript(&load, &script) == 0 && script != nullptr) objFreeResource(&script->head);
        break;
      }
      case 4: {
        qxDataPair* pair = nullptr;
        qxDataLink* link = nullptr;
        if (spReadFillData(&load, &pair, (data[0] & 0x20) != 0 ? &link : nullptr) == 0) {
          objFreeDataLink(link);
          objFreeDataPair(pair);
        }
        break;
      }
      case 5: spReadChartBlock(&load, (data[0] & 0x20) != 0 ? spTag("DTSS") : spTag("GMGM")); break;
      case 6: spReadEarlierText(instance); break;
      case 7: spReadListFormats(instance); break;
      default: {
        qxPicture* picture = nullptr;
        if (spReadPicture(&load, &picture) == 0 && picture != nullptr) objFreeResource(&picture->head);
        break;
      }
    }
  }
  if (text != nullptr) txDestroy(text);
  if (context != nullptr) txDestroyContext(context);
  if (presentation != nullptr) objDisposePresentation(presentation);
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
