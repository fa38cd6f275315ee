// The state of the load in progress beside spFileState: what has been read
// so far, how deep the page and item records nest, and the scale at which
// the file's stored values were written.
#pragma once

#include <platform/types.h>

#include <string>
#include <vector>

#include "model/alloc.h"
#include "model/records.h"

namespace load_flag {
constexpr DWORD kDocument = 0x008;     // a presentation record was read
constexpr DWORD kMediaReload = 0x080;  // the media loader reads records on demand
constexpr DWORD kLibrary = 0x040;      // "DCLB"
constexpr DWORD kMasterSet = 0x200;    // the presentation record was "DCMS"
}  // namespace load_flag

namespace load_kind {
constexpr LONG kNone = 0;
constexpr LONG kPage = 3;
constexpr LONG kItem = 4;
}  // namespace load_kind

// The load context: the target presentation, the object that records found
// at the top level go into, and the scheme of a top-level "CSCS".
struct spLoadContext {
  qxPresentation* presentation = nullptr;
  qxObject* current = nullptr;
  qxColorScheme* scheme = nullptr;

  spLoadContext() = default;
  spLoadContext(const spLoadContext&) = delete;
  spLoadContext& operator=(const spLoadContext&) = delete;
  ~spLoadContext() { objFreeRecord(scheme); }
};

struct spLoadState {
  spLoadContext* context = nullptr;
  DWORD flags = 0;
  LONG kind = load_kind::kNone;
  LONG depth = 0;
  BOOL chartStyles = 0;
  qxPage* soundPage = nullptr;  // the page whose sound items interactions create
  qxPage* notesOf = nullptr;    // the slide whose notes page is being read
  qxScaleRecord fileScale{};
  BOOL haveFileScale = 0;
  BOOL loading = 0;
  // The show switches ("BLSR") read: whether a page said shown, and the
  // pages that said hidden.
  bool someShown = false;
  std::vector<qxPage*> hidden;
};

// The process-wide load state; reset by each load.
spLoadState& spLoad();
// The target presentation of the load in progress, or null.
qxPresentation* spLoadPresentation();
// The path of the file the load in progress reads; empty when none.
std::string spCurrentPath();
// Notes the show switch a page record gave its page.
void spNoteShowSwitch(qxPage* page);
// At the end of a load: files written before the switch was kept say 0 for
// every page, so a load in which no page said shown shows the pages it hid.
void spSettleShowSwitches(qxPresentation* presentation);
