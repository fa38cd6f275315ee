// The slides' or masters' preview pictures written into the file being saved.
#include <vector>

#include "errors/error_state.h"
#include "progress/progress.h"
#include "spfileio/spfileio.h"
#include "spsave/object_writers.h"
#include "transdib/slide_previews.h"
#include "transdib/transdib.h"
#include "render/preview_cache.h"

// Gathers the pages to save, then fetches and writes one preview record for each in page order
// while reporting progress. A failed write ends the loop and its error is returned.
#define PRV_FAIL(id) engSetError((id), EngWhere(engine_module::kTransdib, __LINE__))

// A metafile wins when the preview has both forms. A null preview, as a failed fetch would give,
// is reported here, so the caller passes the result on unchecked.
LONG spWritePreviewRecord(qxPicture* preview) {
  if (preview == nullptr) return PRV_FAIL(engine_message::kNoMemory);
  if (preview->metafile != 0) return spWriteTaggedRecord(spTag("MFPV"), preview);
  if (preview->dib != 0) return spWriteTaggedRecord(spTag("PMMP"), preview);
  return PRV_FAIL(engine_message::kUnspecified);
}

extern "C" LONG spWriteSlidePreviews(qxObject* target, LONG kind, qxPresentation* presentation) {
  if (target == nullptr) return PRV_FAIL(engine_message::kDataMissing);
  std::vector<qxPage*> pages;
  if (IsPageType(TypeOf(target))) {
    pages.push_back(reinterpret_cast<qxPage*>(target));
  } else {
    // Without a separate presentation, a target that is not a page is itself taken as the
    // presentation.
    const qxPresentation* source = presentation != nullptr ? presentation : reinterpret_cast<qxPresentation*>(target);
    for (qxPage* page = kind == 2 ? source->firstMaster : source->firstSlide; page != nullptr; page = page->next)
      pages.push_back(page);
  }
  engProgressBegin(static_cast<LONG>(pages.size()), "Saving file previews...");
  LONG result = 0;
  for (size_t i = 0; i < pages.size() && result == 0; ++i) {
    engProgressUpdate(static_cast<LONG>(i + 1), -1, nullptr);
    result = spWritePreviewRecord(objGetSlidePreview(pages[i], FALSE, TRUE));
  }
  engProgressEnd();
  return result;
}
