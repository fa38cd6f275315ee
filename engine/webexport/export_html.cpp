// Engine #363: the presentation's slides written as static web pages.
#include "webexport/export_driver.h"

#include "webexport/page_names.h"
#include "webexport/player_pages.h"

#include "errors/error_state.h"
#include "progress/progress.h"

#include <qnden50/webexport.h>

#include <cstring>
#include <utility>

namespace {

// The module number fills the high 16 bits, so OR-ing __LINE__ into the low half keeps the two
// apart as long as the line stays below 65536.
constexpr DWORD kWebExportModule = 18 << 16;

// strnlen stops at `size`, so a settings array filled to its last byte, without a terminator, is
// still read within its bounds.
std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Cuts `text` to size - 1 bytes and terminates it. `size` must be at least 1, as 0 would wrap
// around to a huge limit.
void CopyText(char* target, size_t size, const std::string& text) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(target, text.data(), n);
  target[n] = 0;
}

// Makes the presentation's slide list hold only the given slide for the
// call, and puts the list and the slide's links back when it ends.
class SingleSlideScope {
 public:
  // Cutting `next` is what ends a walk from firstSlide after this one slide. A null slide changes
  // nothing, and the whole presentation is exported.
  SingleSlideScope(qxPresentation* presentation, qxPage* slide) : presentation_(presentation), slide_(slide) {
    if (slide_ == nullptr) return;
    first_ = std::exchange(presentation_->firstSlide, slide_);
    last_ = std::exchange(presentation_->lastSlide, slide_);
    next_ = std::exchange(slide_->next, nullptr);
    prev_ = std::exchange(slide_->prev, nullptr);
    target_ = std::exchange(slide_->target, nullptr);
    targetIsMarker_ = std::exchange(slide_->targetIsMarker, 0);
  }
  ~SingleSlideScope() {
    if (slide_ == nullptr) return;
    presentation_->firstSlide = first_;
    presentation_->lastSlide = last_;
    slide_->next = next_;
    slide_->prev = prev_;
    slide_->target = target_;
    slide_->targetIsMarker = targetIsMarker_;
  }
  SingleSlideScope(const SingleSlideScope&) = delete;
  SingleSlideScope& operator=(const SingleSlideScope&) = delete;

 private:
  qxPresentation* presentation_;
  qxPage* slide_;
  qxPage* first_ = nullptr;
  qxPage* last_ = nullptr;
  qxPage* next_ = nullptr;
  qxPage* prev_ = nullptr;
  void* target_ = nullptr;
  LONG targetIsMarker_ = 0;
};

// Opens the converter over the flattened slides: the log and its header,
// the picture phase and, once that succeeded, the pages' progress phase
// (`paging` set) and the player's pictures copied.
LONG expOpenConverter(expExportSettings& settings, expOutputFiles& files, expStaticExport& run, bool& paging) {
  // A detail left by an earlier run must go first, since expReportError shows a message for a
  // nonzero detail even when the result is 0.
  files.expSetErrorDetail(0, "");
  files.openLog(Bounded(settings.firstPageName, sizeof settings.firstPageName), Bounded(settings.pagePrefix, 31));
  const LONG result = run.expSaveSlidePictures();
  // Set before the progress phase opens, so the caller closes that phase even when
  // copyPlayerPictures then fails.
  paging = result == 0;
  if (!paging) return result;
  engProgressBegin(run.pageCount(), reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(1948)));
  return run.copyPlayerPictures();
}

LONG StaticExport(expExportSettings& settings, qxPresentation* presentation) {
  std::vector<expExportSlide> slides;
  for (qxPage* page = presentation->firstSlide; page != nullptr; page = page->next)
    slides.push_back(expFlattenSlide(page));

  expOutputFiles files(settings, Bounded(settings.outputDirectory, sizeof settings.outputDirectory));
  // The earlier sink comes back only after engProgressEnd, so the end of the phase still reaches
  // the sink that saw its beginning.
  qxProgressSink* previous = engSetProgressSink(settings.progress);
  expStaticExport run(settings, files, std::move(slides));
  bool paging = false;
  LONG result = expOpenConverter(settings, files, run, paging);
  // Pages count from 1. The first failing page still reports its progress, then the loop ends with
  // its status.
  for (int page = 1; result == 0 && page <= run.pageCount(); ++page) {
    result = run.expWriteSlidePage(page);
    engProgressUpdate(page, -1, nullptr);
  }
  if (paging) engProgressEnd();
  engSetProgressSink(previous);
  // Runs after a failure too. It comes before the list is written, when the pages have made all
  // their references and unused files can be told apart.
  files.expFinishOutput();
  if (result == 0 && settings.writeFileList != 0) {
    // With both kinds of pages asked for, the player pages were exported first, so the list is
    // appended to; otherwise it is begun anew.
    const bool both = (settings.exportFlags & (expStaticPages | expPlayerPages)) == (expStaticPages | expPlayerPages);
    result = files.expWriteFileList(both);
  } else {
    settings.fileListName[0] = 0;
  }
  files.expCloseConverter();
  return result;
}

}  // namespace

// Runs the player export, then the static one, both under the same SingleSlideScope, and returns
// the first failure. Without a presentation it returns expNoPresentation, and shows a message only
// when there are settings to report from.
extern "C" QNDEN_API LONG qxExportHTML(expExportSettings* settings) {
  auto* presentation = settings != nullptr ? reinterpret_cast<qxPresentation*>(settings->presentation) : nullptr;
  if (presentation == nullptr) {
    if (settings != nullptr) expReportError(expNoPresentation, *settings);
    engSetError(expNoPresentation, kWebExportModule | __LINE__);
    return expNoPresentation;
  }
  auto* single = reinterpret_cast<qxPage*>(settings->singleSlide);
  LONG result = 0;
  {
    SingleSlideScope scope(presentation, single);
    // The player pages come first and live on, so that the static pages
    // show the pictures they wrote instead of drawing them again.
    expPlayerExport* players = nullptr;
    // Cleared on every call, so the static pages cannot follow a lookup that belongs to player
    // pages of an earlier call.
    settings->pictureLookupData = nullptr;
    settings->pictureLookup = nullptr;
    if (settings->exportFlags & (expPlayerPages | expAnimationFiles)) result = expExportPlayerPages(settings, &players);
    if (result == 0 && (settings->exportFlags & expStaticPages)) result = StaticExport(*settings, presentation);
    // Freed only now because the static pages may still look up pictures in the player pages.
    // Freeing happens after a failed export as well, but its own status counts only when nothing
    // failed before.
    const LONG freed = expFreePlayerPages(players);
    if (result == 0) result = freed;
  }
  if (settings->preview != 0) {
    const qxPage* first = single != nullptr ? single : presentation->firstSlide;
    if (first != nullptr) {
      std::vector<std::string> names{Bounded(first->name, sizeof first->name)};
      std::string base = expSlideBaseNames(names, "").front();
      CopyText(settings->firstPageName, sizeof settings->firstPageName, base);
      std::string directory = Bounded(settings->outputDirectory, sizeof settings->outputDirectory);
      // The directory gets its closing backslash here; without it the page name would run straight
      // into the last folder's name.
      directory = expOutputDirectory(directory);
      const auto* extension = static_cast<const CHAR*>(first->buffers[2]);
      CopyText(settings->startPageAddress, sizeof settings->startPageAddress,
               "file:///" + directory + expAppendPageExtension(base, extension != nullptr ? extension : ""));
    }
  }
  if (result != 0) engSetError(result, kWebExportModule | __LINE__);
  // Called on success too, because a stored detail alone is enough for a message.
  expReportError(result, *settings);
  return result;
}
