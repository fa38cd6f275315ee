/*
 * Runs an import plug-in over a foreign presentation file and turns the outcome into a load
 * result. spImportPresentation creates an empty presentation, picks the library types to try and
 * passes both to impRunPlugin, which loads the library, gives it the service table, runs the
 * import and unloads it again. The plug-in fills the presentation through that table, so the table
 * and the import state must be set up before the import starts. Placeholders are linked only after
 * an import that succeeded and brought slides.
 */
#include "impmain/impmain.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <qndul50/libload.h>
#include <qndul50/streams.h>

#include <cstring>

#include "errors/error_state.h"
#include "model/model.h"
#include "undo/undo_manager.h"
#include "spfile/loaders.h"
#include "spfileio/spfileio.h"

// A macro, so that __LINE__ records the place of the failure and not that of a shared helper.
#define IMP_HOST_FAIL(id) engSetError((id), EngWhere(engine_module::kImpmain, __LINE__))

namespace {

constexpr LONG kPpt97 = 9;
constexpr LONG kPpt4 = 7;
constexpr LONG kFilter = 8;

// The library of the type, only as the installation folder holds it: the
// platform's own library search is never asked.
HMODULE LoadPlugin(LONG type) {
  CHAR path[MAX_PATH] = {};
  // Any type other than kPpt97 and kPpt4 selects the third library.
  lstrcpynA(path, type == kPpt97 ? "qndp750.dll" : type == kPpt4 ? "qndpp50.dll" : "qndfl50.dll", MAX_PATH);
  HMODULE found = 0;
  if (bxLoadLibrary(BXLIB_LOCATE, path, &found) == 0) return 0;
  HMODULE module = 0;
  if (bxLoadLibrary(BXLIB_NAMED, path, &module) == 0) return 0;
  return module;
}

}  // namespace

extern "C" {

LONG impRunPlugin(LONG type, qxPresentation* presentation, LPCSTR fileName) {
  if (type == 0 || presentation == nullptr || fileName == nullptr) return IMP_HOST_FAIL(engine_message::kDataMissing);
  HMODULE module = LoadPlugin(type);
  if (module == 0) return IMP_HOST_FAIL(engine_message::kFileNotFound);
  auto setServices = platform::ProcAs<impSetServicesProc>(GetProcAddress(module, QND_ORDINAL_NUMBER(3)));
  auto importFile = platform::ProcAs<impImportFileProc>(GetProcAddress(module, QND_ORDINAL_NUMBER(4)));
  auto freeResult = platform::ProcAs<impFreeResultProc>(GetProcAddress(module, QND_ORDINAL_NUMBER(5)));
  // The three entry points are useful only together, so a library lacking one is unloaded before
  // any of them is called.
  if (setServices == nullptr || importFile == nullptr || freeResult == nullptr) {
    FreeLibrary(module);
    return IMP_HOST_FAIL(engine_message::kUnspecified);
  }
  // The table is a local: it stays valid for the plug-in only until this function returns, and the
  // library is unloaded before that.
  qxImportServices table{};
  impBuildServices(&table, presentation);
  impSetDocumentFolder(fileName);
  setServices(&table);
  presentation->advanceSwitches = 3;
  objSetFileTagValue(presentation, spTag("BLWC"), 1);
  objSetFileTagValue(presentation, spTag("BLFT"), 1);
  LONG_PTR result = 0;
  // Starts as the caller's presentation and goes in by address; what it points to after the call
  // is taken as the imported presentation.
  auto* object = reinterpret_cast<qxObject*>(presentation);
  LONG scratch = 0;
  CHAR name[MAX_PATH];
  lstrcpynA(name, fileName, MAX_PATH);
  const LONG code = importFile(0, name, 0, &result, &object, &scratch);
  // Runs whatever the import answered, and before FreeLibrary, because its code lies in the
  // library.
  freeResult(result);
  LONG answer = code;
  if (code == 0) {
    auto* imported = reinterpret_cast<qxPresentation*>(object);
    // A plug-in that reports success without delivering a slide is treated as having met bad data.
    if (imported == nullptr || imported->firstSlide == nullptr) {
      answer = IMP_HOST_FAIL(engine_message::kBadData);
    } else {
      impLinkPlaceholders(imported);
    }
  }
  FreeLibrary(module);
  return answer;
}

void impLinkPlaceholders(qxPresentation* presentation) {
  for (qxPage* slide = presentation->firstSlide; slide != nullptr; slide = slide->next) {
    for (qxItem* item = slide->firstItem; item != nullptr; item = item->next) {
      // Kind 0 marks an ordinary item, or one handled by an earlier run.
      if (item->placeholderKind == 0) continue;
      if (item->masterItem == nullptr && slide->master != nullptr) {
        for (qxItem* m = slide->master->firstItem; m != nullptr; m = m->next) {
          // The first master item of the same kind wins. Without a match masterItem stays null.
          if (m->placeholderKind == item->placeholderKind) {
            item->masterItem = m;
            break;
          }
        }
      }
      // The number has served its purpose and is cleared even when no master item was found.
      item->placeholderKind = 0;
    }
  }
}

}  // extern "C"

// Presentations of other programs go to the plug-ins: the PowerPoint 97
// importer, then the PowerPoint 4/95 one when the first is missing or
// refuses, then the third filter unless the file is known PowerPoint.
LONG spImportPresentation(qxLoadContext* c) {
  const DWORD kind = c->kind.kind;
  if (kind != file_kind::kOtherPresentation && kind != file_kind::kOtherPresentationData) return qxBadFormat;
  qxPresentation* p = objNewPresentation();
  if (p == nullptr) return qxOutOfMemory;
  // Preset to the refusal code so that kOtherPresentationData, which skips the next block, still
  // enters the kFilter one.
  LONG result = engine_message::kBadTag;
  if (kind != file_kind::kOtherPresentationData) {
    if (c->dataStream != -1) bxFileProgress(c->dataStream, nullptr, 0);
    result = impRunPlugin(kPpt97, p, c->source.fileName);
    if (result == engine_message::kBadTag || result == engine_message::kFileNotFound) {
      if (c->dataStream != -1) bxFileProgress(c->dataStream, nullptr, 0);
      result = impRunPlugin(kPpt4, p, c->source.fileName);
    }
  }
  // Just two kinds pass the check at the top, so a file goes either to the two PowerPoint
  // libraries or to this one.
  if (result == engine_message::kBadTag && kind != file_kind::kOtherPresentation) {
    if (c->dataStream != -1) bxFileProgress(c->dataStream, nullptr, 0);
    result = impRunPlugin(kFilter, p, c->source.fileName);
  }
  const LONG status = spStatusFromMessage(result);
  // Until the request takes the presentation over, it belongs to this function, and each failure
  // path has to dispose of it.
  if (status != 0) {
    objDisposePresentation(p);
    return status;
  }
  if (!undoCreateManager(p)) {
    objDisposePresentation(p);
    return qxOutOfMemory;
  }
  c->request->result = reinterpret_cast<qxObject*>(p);
  c->request->resultKind = load_op::kPresentation;
  c->request->resultFlags |= 1;
  c->loadedPresentation = TRUE;
  return qxOK;
}
