// The document's summary information callbacks over arbitrary bytes taken
// as a compound file: the summary read into a document (a damaged one
// leaves a fresh summary), stamped for a save and written back, and the
// title and comments read alone.
#include <platform/afx/string.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qnddoc.h"

namespace {

std::string WorkingFile() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr ? folder : "/tmp") + "/document_summary_fuzz." + std::to_string(getpid()) +
         ".stg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = WorkingFile();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  bxStorageInfo info{};
  const LONG storage = bxOpenStorage(path.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &info);
  if (storage != -1) {
    bxCQndDoc doc;
    if (bxCQndDoc::ReadSummaryCallback(info.storage, &doc) == 0) {
      doc.StampSummaryInfoForSave();
      bxCQndDoc::WriteSummaryCallback(info.storage, &doc);
    }
    CString title, comments;
    bxCQndDoc::ReadTitleCallback(info.storage, &title, &comments);
    bxClose(storage, nullptr);
  }
  std::remove(path.c_str());
  return 0;
}
