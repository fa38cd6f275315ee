// The document's summary information callbacks over arbitrary bytes taken
// as a compound file: the summary read into a document (a damaged one
// leaves a fresh summary), stamped for a save and written back, and the
// title and comments read alone.
#include <platform/afx/string.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "qnddoc.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("document_summary_fuzz", ".stg");
  if (!fuzz_scratch::Write(path, data, size)) return 0;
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
