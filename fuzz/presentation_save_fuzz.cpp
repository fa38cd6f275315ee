// The save over whatever the reader makes of arbitrary bytes: the file is
// loaded, and what loaded is saved with the options the first bytes choose
// into memory, then read back and saved again.
#include <platform/user.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "font_library_leaks.h"
#include "model/model.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"

namespace {

// Option bits a save in memory can take: no player program, package or separate files.
constexpr DWORD kFuzzedOptions = save_option::kCompress | save_option::kEmbedResources | save_option::kTemporaryCopy |
                                 save_option::kPlayerFormat | save_option::kPreviousVersion | save_option::kPlayerExport;

// A presentation read from memory reads its media from that memory later, so
// `bytes` must outlive the presentation.
qxPresentation* Load(std::vector<uint8_t>& bytes) {
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return nullptr;
  qxPresentation* p = nullptr;
  spLoadPresentationFile(h, "", "", spTag("DCDC"), &p);
  bxClose(h, nullptr);
  return p;
}

std::vector<uint8_t> Save(qxPresentation* p, DWORD options) {
  std::vector<uint8_t> out;
  const LONG h = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (h == -1) return out;
  if (spSaveDocument(p, h, options, nullptr, 0, save_content::kPresentation) == 0) {
    out.resize(static_cast<size_t>(bxGetSize(h)));
    bxSetPos(h, 0, 0);
    bxLread(h, out.data(), static_cast<LONG>(out.size()));
  }
  bxClose(h, nullptr);
  return out;
}

}  // namespace

// One save before the inputs: the font library's configuration is read once
// and kept for the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QND_DISPLAY", "headless", 1);
  platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
  engSetCurrentWindow(fuzz_dialogs::Owner());
  std::vector<uint8_t> slide = {'K', 'T', 'N', 'D', 0, 0, 0, 4,   0,   4,   0,   0,   'D', 'C', 'D', 'C',
                                      0,   0,   0,   16,  'S', 'L', 'S', 'L', 0,   0,   0,   4,   'E', 'N', 'D', ' ',
                                      'E', 'N', 'D', ' ', 'E', 'N', 'D', ' '};
  if (qxPresentation* p = Load(slide)) {
    Save(p, 0);
    objDisposePresentation(p);
  }
  engSetError(0, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const DWORD options = (static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8) & kFuzzedOptions;
  engSetError(0, 0);
  std::vector<uint8_t> input(data + 2, data + size);
  qxPresentation* p = Load(input);
  if (p != nullptr) {
    std::vector<uint8_t> written = Save(p, options);
    objDisposePresentation(p);
    if (qxPresentation* again = written.empty() ? nullptr : Load(written)) {
      Save(again, options);
      objDisposePresentation(again);
    }
  }
  engSetError(0, 0);
  return 0;
}
