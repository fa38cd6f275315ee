// The authoring program's document opening arbitrary bytes as a file: the
// engine's load with the document as its host, so that a compound file's
// summary information goes through the document's own callbacks. A file
// that fails leaves the document as it was.
#include <platform/afx/win_app.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "dialog_owner.h"
#include "errors/message_box.h"
#include "qndapp.h"
#include "qnddoc.h"

namespace {

struct Host {
  bxCQndApp app;
  std::string path;

  Host() {
    setenv("QND_DISPLAY", "headless", 1);
    setenv("QND_AUDIO", "null", 1);
    platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kAnchor)), 0, const_cast<LPSTR>(""),
               SW_SHOWNORMAL);
    app.CreateSettings();
    app.OpenEngineContext();
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder != nullptr ? folder : "/tmp") + "/document_open_fuzz." + std::to_string(getpid()) + ".qsd";
  }
  ~Host() {
    std::remove(path.c_str());
    app.CloseEngineContext();
    app.DeleteSettings();
  }
  static constexpr int kAnchor = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host host;
  // The engine's questions about damaged objects are answered at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  fuzz_dialogs::Answer() = 0;
  FILE* file = std::fopen(host.path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  bxCQndDoc doc;
  if (doc.OnOpenDocument(host.path.c_str())) doc.StampSummaryInfoForSave();
  doc.DeleteContents();
  return 0;
}
