// The save driver: decodes the option word, normalises the presentation's
// coordinates, writes the header, the previews, the main records of the
// content kind, the resource section and "END ", and puts everything back
// whatever happened.
#include <platform/clock.h>
#include <platform/user.h>

#include <qnden50/save_clock.h>
#include <qndul50/streams.h>

#include <cstdio>

#include "errors/error_report.h"
#include "errors/message_box.h"
#include "model/model.h"
#include "progress/progress.h"
#include "render/rescale.h"
#include "resources/engine_ids.h"
#include "chart/cht_items.h"
#include "chart/cht_records.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "spsave/object_writers.h"
#include "spsave/packages.h"
#include "spsave/record_writers.h"
#include "spsave/resource_writers.h"
#include "spsave/save_document.h"
#include "spsave/save_state.h"
#include "text/txengine.h"
#include "transdib/slide_previews.h"

namespace {

// Null selects the system time. spSaveTime looks here on each call, so a pinned clock holds until
// it is set back to null.
spSaveClock g_clock = nullptr;

// Leaves the enclosing function with the first non-zero value, so it belongs only where nothing
// has to be undone before the return. The do-while makes it a single statement, which lets it
// stand under an unbraced if.
#define TRY(expression)                              \
  do {                                               \
    if (LONG failed_ = (expression)) return failed_; \
  } while (0)

LONG ItemsOf(qxPage* page) { return page != nullptr ? spCountItems(reinterpret_cast<qxObject*>(page)) : 0; }

void MarkPageForSaving(qxPage* page) {
  spsave::Mark(page);
  if (page->master != nullptr) spsave::Mark(page->master);
}

// The player format gets neither the version record nor the save time. "KTCD" needs player export
// without the previous version; with both bits set, as in 0x8800, the tag is "KTND".
LONG WriteHeader() {
  const spSaveState& save = spSave();
  if (save.options.playerFormat()) return 0;
  const DWORD header =
      save.options.playerExport() && !save.options.previousVersion() ? spTag("KTCD") : spTag("KTND");
  const spRecordPayload version{nullptr, [](LONG stream, const void*) { return spWriteDword(stream, kSpFormatVersion); }};
  TRY(spWriteTaggedRecord(header, &version));
  return spsave::Dword(spTag("LOTS"), static_cast<LONG>(spSaveTime()));
}

// Null entries in `objects` are skipped, and the first failure ends the loop. Marks are made here
// because WriteDocument writes the resource section afterwards, and in mode 1 that section takes
// only what was marked.
LONG WriteMainRecords(qxPresentation* p, qxObject** objects, LONG count) {
  spSaveState& save = spSave();
  switch (save.kind) {
    case save_content::kPresentation:
    case save_content::kTemplate: {
      spAssignSaveIds(p);
      const LONG result = spWriteTaggedRecord(save.kind == save_content::kPresentation ? spTag("DCDC") : spTag("DCMS"), p);
      save.presentationWritten = result == 0;
      // The resource section keeps the pictographs that charts show.
      for (const qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) spMarkPageChartPictographs(p, slide);
      return result;
    }
    case save_content::kSlides:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] == nullptr) continue;
        TRY(spWriteObjectRecord(spTag("SLSL"), error_object::kSlide, objects[i]));
        spMarkPageChartPictographs(p, reinterpret_cast<qxPage*>(objects[i]));
      }
      return 0;
    case save_content::kChartHolders:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] == nullptr) continue;
        TRY(spWriteTaggedRecord(spTag("GFPC"), objects[i]));
        spMarkChartPictographs(p, objects[i]);
      }
      return 0;
    case save_content::kItems:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] != nullptr) TRY(spWriteItemRecord(reinterpret_cast<qxItem*>(objects[i])));
      }
      return 0;
    case save_content::kPictograph:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] == nullptr || TypeOf(objects[i]) != type_code::kPictograph) continue;
        auto* pictograph = reinterpret_cast<qxPictograph*>(objects[i]);
        TRY(spWriteObjectRecord(spTag("CUST"), error_object::kPictograph, pictograph));
        // The resource section carries the pictures its drawings show.
        spMarkPictographPictures(pictograph);
      }
      return 0;
    case save_content::kColorScheme:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] != nullptr) TRY(spWriteTaggedRecord(spTag("CSCS"), objects[i]));
      }
      return 0;
    case save_content::kPictureRecord:
      for (LONG i = 0; i < count; ++i) {
        if (objects[i] != nullptr) TRY(spWriteTaggedRecord(spTag("PHTD"), objects[i]));
      }
      return 0;
    default: return 0;
  }
}

LONG WriteDocument(qxPresentation* p, qxObject** objects, LONG count) {
  spSaveState& save = spSave();
  TRY(WriteHeader());
  // Kinds 1 and 2 use `objects` only as the source of the previews; without a first object the
  // previews are left out and the presentation is still written.
  if ((save.kind == save_content::kPresentation || save.kind == save_content::kTemplate) && count > 0 &&
      objects != nullptr && objects[0] != nullptr)
    TRY(spWriteSlidePreviews(objects[0], save.kind, p));
  if (save.kind == save_content::kSlides || save.kind == save_content::kMasters ||
      save.kind == save_content::kPrintMasters) {
    // Pages are marked before a single main record is written, each with its master, so the marks
    // do not depend on the order of the list.
    for (LONG i = 0; i < count; ++i) {
      if (objects[i] != nullptr && IsPageType(TypeOf(objects[i]))) MarkPageForSaving(reinterpret_cast<qxPage*>(objects[i]));
    }
  }
  TRY(WriteMainRecords(p, objects, count));
  // Every resource goes out only for a plain save of kind 1. A template, a partial save, a player
  // export and a temporary copy use mode 1 and get the marked ones.
  const bool full = save.kind == save_content::kPresentation && !save.options.playerExport() &&
                    !save.options.has(save_option::kTemporaryCopy);
  TRY(spWriteResources(p, full ? 0 : 1));
  return spsave::End();
}

}  // namespace

// One state serves the whole process, so saves cannot overlap or nest. It is reset by assignment
// in place, which keeps references taken earlier pointing at it.
spSaveState& spSave() {
  static spSaveState state;
  return state;
}

void spSaveProgressStep(LONG weight) {
  spSaveState& save = spSave();
  save.progress += weight;
  engProgressUpdate(save.progress, 1, nullptr);
}

void spSetSaveClock(spSaveClock clock) { g_clock = clock; }

extern "C" void engSetSaveClock(engSaveClock clock) { spSetSaveClock(clock); }

// Seconds since 1970 on the layer's wall clock, which a program may pin.
DWORD spSaveTime() {
  if (g_clock != nullptr) return g_clock();
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  constexpr uint64_t kFileTimeOfUnixEpoch = 116444736000000000u;
  // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. A tick
  // is 100 nanoseconds: 116444736010000000 ticks give 1 second, and a time before 1970 gives 0.
  const uint64_t ticks = uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
  return ticks < kFileTimeOfUnixEpoch ? 0 : static_cast<DWORD>((ticks - kFileTimeOfUnixEpoch) / 10'000'000u);
}

// The total is the count of items on the masters for a template, else on the slides and their
// notes, plus the weight that spWriteResources gives for mode -1. It reads mastersOnly, so the
// save state must be filled in before the call.
extern "C" void spSaveProgressBegin(qxPresentation* p) {
  if (p == nullptr) {
    engProgressEnd();
    return;
  }
  spSaveState& save = spSave();
  LONG total = 0;
  if (save.mastersOnly) {
    for (qxPage* master = p->firstMaster; master != nullptr; master = master->next) total += ItemsOf(master);
  } else {
    for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) total += ItemsOf(slide) + ItemsOf(slide->notes);
  }
  total += spWriteResources(p, -1);
  save.progress = 0;
  engProgressBegin(total, engString(ENG_IDS_SAVING).c_str());
  // The result is not used: the call clears the key's pressed-since-last-call state, so an Escape
  // from before the save is not reported by a later query.
  GetAsyncKeyState(VK_ESCAPE);
}

namespace {

// The records of the save, wrapped into the player program when asked.
LONG WriteRecords(qxPresentation* p, LONG output, qxObject** objects, LONG count) {
  spSaveState& save = spSave();
  spPlayerPackage player{};
  player.player = -1;
  if (save.options.has(save_option::kPlayerProgram)) {
    if (LONG failed = spBeginPlayerPackage(&player, output, save.options.previousVersion())) {
      if (player.player != -1) bxClose(player.player, nullptr);
      return failed;
    }
  }
  spSaveProgressBegin(p);
  // WriteDocument returns early at its first failure, so the push and the pop stand outside it and
  // stay paired on each path.
  spPushErrorObject(-1, nullptr);
  LONG result = WriteDocument(p, objects, count);
  spPopErrorObject();
  if (player.player != -1) {
    // The package is finished only over complete records; after a failure its player file is just
    // closed, and the first error is kept.
    if (result == 0) {
      result = spFinishPlayerPackage(&player, output, p);
    } else {
      bxClose(player.player, nullptr);
    }
  }
  return result;
}

bool HasCharts(const qxPresentation* p) {
  for (const qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) {
    for (const qxItem* item = slide->firstItem; item != nullptr; item = item->next) {
      if (item->chart != nullptr) return true;
    }
  }
  return false;
}

}  // namespace

// Once the scale has been changed there is no early return: a failure is carried in `result` down
// through the restoring steps, because the caller's presentation would otherwise stay rescaled and
// keep the save's font embedding setting.
extern "C" LONG spSaveDocument(qxPresentation* p, LONG stream, DWORD options, qxObject** objects, LONG count, LONG kind) {
  if (p == nullptr || stream == -1) return SPS_FAIL(engine_message::kDataMissing);
  if ((kind == save_content::kChartHolders || kind == save_content::kPictograph) &&
      (objects == nullptr || count < 1 || objects[0] == nullptr))
    return SPS_FAIL(engine_message::kDataMissing);
  spSaveState& save = spSave();
  save = spSaveState{};
  // A web package writes its records into segment 000; the target's stream takes the manifest.
  spSaveTarget web{};
  web.stream = -1;
  const bool webPackage = (options & save_option::kWebPackage) != 0;
  if (webPackage) {
    // The web package needs the name of the target, so a stream whose handle yields no file name
    // is refused before anything is written.
    bxFileDesc desc{};
    if (!bxFileDescFromHandle(stream, &desc) || desc.fileName[0] == '\0') return SPS_FAIL(engine_message::kUnspecified);
    std::snprintf(web.targetName, sizeof web.targetName, "%s", desc.fileName);
    web.stream = stream;
    LONG segment = -1;
    if (LONG failed = spBeginWebPackage(&web, &segment)) return failed;
    // From here on `stream` is the segment: the save state, the file session and the final cut at
    // the end of the data all work on it.
    stream = segment;
  }
  save.stream = stream;
  save.kind = kind;
  save.options = spDecodeSaveOptions(options, kind);
  save.wholeDocument = kind == save_content::kPresentation || kind == save_content::kTemplate ||
                       kind == save_content::kChartHolders || kind == save_content::kPictograph;
  save.mastersOnly = kind == save_content::kTemplate;
  save.presentation = p;
  spsave::ClearMarks();

  spFileSession session(spFileSession::Kind::Save, stream);
  spFileState& file = session.state();
  file.olderFormatWrite = save.options.olderChoices();
  file.compressionAllowed = save.options.compress();
  file.formatVersion = kSpFormatVersion;

  spClearAndAssignSaveIds(p);
  // A partial save writes only the charts whose records go out.
  chtSetSaveMode(chtPresentationDocument(p), save.wholeDocument ? 2 : 1);
  // Every stored value is written at the reference scale; values changed
  // since their reference copy was made bring it up to date first.
  save.keptScale = p->scale;
  const qxScaleRecord reference{0, 0, 0x10000, 0x10000, p->scale.resolutionX, p->scale.resolutionY};
  objRescalePresentation(p, nullptr, &reference, FALSE, FALSE);

  // Embedding fonts: the presentation's texts carry the files of their fonts.
  const BOOL embed = save.options.has(save_option::kEmbedFonts) ? TRUE : FALSE;
  const BOOL embedded[2] = {txSetFontEmbedding(p->textContext, embed), txSetFontEmbedding(p->secondTextContext, embed)};
  LONG result = WriteRecords(p, stream, objects, count);
  // A target that held more, or a dropped last record, leaves bytes past the end.
  if (result == 0) result = spEndHere(stream);
  txSetFontEmbedding(p->textContext, embedded[0]);
  txSetFontEmbedding(p->secondTextContext, embedded[1]);
  spClearLoadMarks(p);
  spSaveProgressBegin(nullptr);
  // This must come before the state is reset, because the scale to return to is kept in it.
  objRescalePresentation(p, nullptr, &save.keptScale, FALSE, FALSE);
  spsave::ClearMarks();
  save = spSaveState{};
  if (webPackage) {
    // The package is finished even when the records failed, and its own error counts only if there
    // was none before.
    const LONG finished = spFinishWebPackage(&web, p, HasCharts(p));
    if (result == 0) result = finished;
  }
  return result;
}
