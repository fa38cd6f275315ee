// What a drop on the slide editor hands the engine, over arbitrary bytes:
// the first byte chooses the format offered ("Netscape Image Format", "Rich
// Text Format", plain text or the in-process drag record); the editor picks
// its format, stamps a Netscape block, reads a record, and the engine loads
// the block from memory into a presentation as the view's insert does.
#include <platform/afx/ole_data.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialog_owner.h"
#include "editor/drop_data.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "model/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const bool quiet = [] {
    setenv("QND_DISPLAY", "headless", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  engSetCurrentWindow(fuzz_dialogs::Owner());
  const bxEditorFormats& f = bxGetEditorFormats();
  const UINT formats[] = {f.netscape, f.rtf, CF_TEXT, f.appInfo};
  const UINT offered = formats[data[0] % std::size(formats)];
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size - 1);
  if (!block) return 0;
  if (size > 1) std::memcpy(GlobalLock(block), data + 1, size - 1);
  GlobalUnlock(block);
  COleDataSource source;
  source.CacheGlobalData(offered, block);
  COleDataObject object;
  object.Attach(&source);
  if (offered == f.appInfo) {
    HGLOBAL record = object.GetGlobalData(offered);
    bxAppInfoRecord read{};
    // A record is read only when the block holds one whole.
    if (bxReadAppInfoRecord(record, &read) && size - 1 < sizeof read) std::abort();
    GlobalFree(record);
    return 0;
  }
  const CLIPFORMAT chosen = bxChooseDropFormat(&object);
  if (chosen != offered) std::abort();
  HGLOBAL dropped = object.GetGlobalData(chosen);
  if (dropped == 0) return 0;
  if (chosen != f.netscape || bxStampNetscapeImage(dropped)) {
    qxObject* presentation = nullptr;
    if (qxCreateObject(type_code::kPresentation, &presentation, nullptr) == qxOK) {
      qxLoadRequest r{};
      r.sourceKind = qx_source::kMemory;
      r.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(dropped));
      r.operation = 1;
      r.target = presentation;
      r.callerReports = 1;
      if (qxLoadPresentation(&r) == qxOK && r.result && r.result != presentation) qxDisposeObject(r.result);
      qxDisposeObject(presentation);
    }
  }
  GlobalFree(dropped);
  return 0;
}
