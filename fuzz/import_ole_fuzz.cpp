// An imported OLE object whose native data ("\1Ole10Native" in its storage)
// is the input: its length word, the media-player name or the package label
// and file name it may carry, and the storage copied for the OLE item.
#include <platform/ole.h>
#include <qnden50/import.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "errors/error_state.h"
#include "impmain/impmain.h"
#include "model/model.h"
#include "scratch_file.h"

namespace {

namespace fs = std::filesystem;

std::basic_string<WCHAR> Wide(const std::string& text) { return {text.begin(), text.end()}; }

// The document's folder, removed with the scratch folder when the process ends.
const fs::path& DocumentFolder() {
  static const fs::path folder = [] {
    fs::path made = fuzz_scratch::Path("document");
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

bool WriteObject(const fs::path& file, const uint8_t* data, size_t size) {
  const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  IStorage* root = nullptr;
  if (FAILED(StgCreateDocfile(Wide(file.string()).c_str(), mode, 0, &root))) return false;
  IStorage* object = nullptr;
  IStream* native = nullptr;
  bool written = SUCCEEDED(root->CreateStorage(Wide("Obj1").c_str(), mode, 0, 0, &object)) &&
                 SUCCEEDED(object->CreateStream(Wide("\001Ole10Native").c_str(), mode, 0, 0, &native));
  ULONG count = 0;
  if (written) written = SUCCEEDED(native->Write(data, static_cast<ULONG>(size), &count));
  if (native != nullptr) native->Release();
  if (object != nullptr) object->Release();
  root->Release();
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = DocumentFolder() / "show.ppt";
  if (!WriteObject(file, data, size)) return 0;
  qxPresentation* p = objNewPresentation();
  if (p == nullptr) return 0;
  qxImportServices t{};
  impBuildServices(&t, p);
  impSetDocumentFolder(file.c_str());
  if (t.impNewSlide("One", nullptr, nullptr, nullptr) != nullptr) {
    qxImportOle ole{};
    std::strcpy(ole.sourceName, "object.bin");
    std::strncpy(ole.compoundFile, file.c_str(), sizeof ole.compoundFile - 1);
    std::strcpy(ole.storage, "Obj1");
    const LONG bounds[4] = {0, 0, 65536, 65536};
    t.impAddItem(bounds, 61, 0, nullptr, &ole, 0);
  }
  objDisposePresentation(p);
  impSetDocumentFolder(nullptr);
  engSetError(0, 0);
  return 0;
}
