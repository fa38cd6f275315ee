// Merging presentations and applying templates: pages and resources move
// from one presentation into another, and masters of the same name (any
// case) replace one another, the slides following their new masters.
#include "spfile/merge.h"

#include <platform/core.h>
#include <platform/user.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "errors/message_box.h"
#include "model/model.h"
#include "objects/apply_master.h"
#include "render/item_tree.h"
#include "render/rescale.h"
#include "resources/engine_ids.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "spfile/loaders.h"
#include "startup/colors.h"
#include "text/txengine.h"
#include "views/change_notices.h"
#include "views/notice_sink.h"

namespace {

// Combines two presentations by relinking pages and resources from one into the other, while text
// styles and colour schemes are copied. spMergePresentations asks which masters win, has
// spApplyMasters swap those of the same name, and then lets spMoveContents bring over what is
// left; spLoadTemplate loads a template and runs spApplyMasters on it with replacing on. Slides
// have to follow their new masters before the old ones are freed, and objRebindPresentation comes
// after the moves. The source presentation is emptied, not disposed of, by the moving functions.
constexpr UINT kOneUnmatchedHere = 120;
constexpr UINT kUnmatchedHere = 121;
constexpr UINT kOneUnmatchedThere = 122;
constexpr UINT kUnmatchedThere = 123;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

void Notice(qxPresentation* p, void* object, LONG kind) {
  engine::notices().vwChangeNotice(nullptr, AsObject(p), AsObject(object), kind);
}

// Takes the list as it is now, so that callers can unlink or free pages while they walk it without
// losing the next one.
std::vector<qxPage*> Pages(qxPage* first) {
  std::vector<qxPage*> pages;
  for (qxPage* page = first; page != nullptr; page = page->next) pages.push_back(page);
  return pages;
}

SIZE PageSize(const qxPresentation* p) {
  const RECT& r = p->pageSetup.reference;
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The source's slides and masters take the target's page size and scale.
void FitPages(qxPresentation* source, qxPresentation* target) {
  const SIZE to = PageSize(target);
  const SIZE from = PageSize(source);
  // Items are rescaled only when the two scales differ in some byte; the page size is passed to
  // objResizePage in either case.
  const bool sameScale = std::memcmp(&source->scale, &target->scale, sizeof source->scale) == 0;
  for (qxPage* first : {source->firstSlide, source->firstMaster}) {
    for (qxPage* page : Pages(first)) {
      objResizePage(source, page, to, from);
      if (!sameScale) objRescaleSlideItems(page, &source->scale, &target->scale, FALSE, TRUE);
    }
  }
}

// Moves a page to the end of its list in the other presentation.
void MovePage(qxPresentation* from, qxPresentation* into, qxPage* page, qxPage* before = nullptr) {
  objUnlinkPage(from, page, FALSE);
  // With a page given in `before`, the moved page goes in front of it; without one it goes to the
  // end of the list.
  objLinkPage(into, page, before != nullptr ? kInsertBefore : kInsertLast, before);
  objRebindSlide(page, into);
  Notice(into, page, kNoticeAdded);
}

void MoveTextStyles(qxPresentation* from, qxPresentation* into) {
  if (from->textContext != nullptr && into->textContext != nullptr) {
    txCopyStyles(into->textContext, from->textContext, nullptr);
    txCopyContextStyles(from->textContext, into->textContext);
  }
  if (from->secondTextContext != nullptr && into->secondTextContext != nullptr) {
    txCopyStyles(into->secondTextContext, from->secondTextContext, nullptr);
    txCopyContextStyles(from->secondTextContext, into->secondTextContext);
  }
}

void MoveResources(qxPresentation* from, qxPresentation* into) {
  for (DWORD type : {type_code::kPicture, type_code::kMovie, type_code::kActor, type_code::kSound, type_code::kMCIScript}) {
    qxMediaResource** head = objResourceListHead(from, type);
    // The list is detached from the source before its resources are handed over, and the next one
    // is read first because objAddResource links the record into the target's list.
    qxMediaResource* r = *head;
    *head = nullptr;
    while (r != nullptr) {
      qxMediaResource* next = r->next;
      objAddResource(into, r);
      r = next;
    }
  }
}

void MoveDataLinks(qxPresentation* from, qxPresentation* into) {
  for (qxDataLink* link = from->firstDataLink; link != nullptr; link = link->next)
    if (link->pair != nullptr) objAddDataLink(into, link->pair);
}

// Masters of `a` paired with the first master of `b` of the same name.
std::map<qxPage*, qxPage*> MatchMasters(qxPresentation* a, qxPresentation* b) {
  // A master without a partner gets no entry, so a failed lookup later means "unmatched". With
  // several partners of the same name, the first in the list counts.
  std::map<qxPage*, qxPage*> matches;
  for (qxPage* m = a->firstMaster; m != nullptr; m = m->next) {
    for (qxPage* other = b->firstMaster; other != nullptr; other = other->next) {
      if (lstrcmpiA(m->name, other->name) == 0) {
        matches[m] = other;
        break;
      }
    }
  }
  return matches;
}

int CountMessage(UINT one, UINT many, LONG count, UINT style) {
  if (count == 1) return engMessageBoxId(one, style);
  const std::string format = engString(many);
  // The text holds the format plus room for the number: an int needs at most 11 characters, so 16
  // spare bytes also cover the final null.
  std::vector<char> text(format.size() + 16);
  std::snprintf(text.data(), text.size(), format.c_str(), static_cast<int>(count));
  return engMessageBox(engCurrentWindow(), text.data(), nullptr, style);
}

// A slide item that follows a master item takes its look, timing and interaction again.
void RefreshItem(qxItem* item) {
  const qxItem* master = item->masterItem;
  if (qxItemStyle* copy = objCopyItemStyle(master->style)) {
    // The low byte of the type tells the item kind. A picture item takes the master's look but
    // keeps its own picture.
    if ((item->type & 0xFF) == item_kind::kPicture && item->style != nullptr) {
      // The picture that came with the copied style is freed only when no presentation owns it; an
      // owned one is still in use there.
      if (copy->picture != nullptr && copy->picture->presentation == nullptr) objFreeResource(copy->picture);
      copy->picture = item->style->picture;
      // The picture now belongs to the new style; clearing the old pointer keeps objFreeItemStyle
      // from reaching it.
      item->style->picture = nullptr;
    }
    objFreeItemStyle(item->style);
    item->style = copy;
  }
  objFreeFillParts(&item->entry);
  objCopyTransition(&item->entry, master->entry);
  objFreeFillParts(&item->exit);
  objCopyTransition(&item->exit, master->exit);
  qxInteraction* interaction = master->interaction != nullptr ? objCopyInteraction(master->interaction) : nullptr;
  // An interaction owned by the master item would still point at that item after copying, so its
  // owner becomes the slide item. Any other owner stays.
  if (interaction != nullptr && interaction->ownerItem == master) interaction->ownerItem = item;
  objFreeInteraction(item->interaction);
  item->interaction = interaction;
  if (item->chart != nullptr) engine::chart().chtRebuildChartItem(item, 0);
  if (item->text != nullptr && master->text != nullptr && item->text->instance != nullptr &&
      master->text->instance != nullptr)
    txCopyStyles(item->text->instance, master->text->instance, nullptr);
}

INT_PTR CALLBACK MergeProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, merge_choice::kCombine, merge_choice::kImportedOnly, merge_choice::kImportedOnly);
      SetFocus(GetDlgItem(dialog, merge_choice::kImportedOnly));
      engCenterDialog(dialog);
      SetForegroundWindow(dialog);
      // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the
      // default control.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          for (LONG id = merge_choice::kCombine; id <= merge_choice::kImportedOnly; ++id) {
            if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
              EndDialog(dialog, id);
              return TRUE;
            }
          }
          EndDialog(dialog, merge_choice::kImportedOnly);
          return TRUE;
        // Cancel ends with 0, which the merge takes as "do nothing".
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

extern "C" {

LONG spAskMergeMasters(HWND owner) {
  const INT_PTR answer = DialogBoxParamA(engInstance(), "IDDLG_MERGE_PRES", owner, MergeProc, 0);
  // Whatever lies outside the range of choices becomes 0, so a dialog that could not be shown
  // counts as cancelled.
  return answer >= merge_choice::kCombine && answer <= merge_choice::kImportedOnly ? static_cast<LONG>(answer) : 0;
}

// Returns 1 when the contents were moved and 0 when an argument is null or the user cancelled. The
// question is asked only if both sides have masters, as otherwise there is nothing to choose
// between.
LONG spMergePresentations(qxPresentation* target, qxPresentation* loaded) {
  if (target == nullptr || loaded == nullptr) return 0;
  if (target->firstMaster != nullptr && loaded->firstMaster != nullptr) {
    // Ask first: a cancelled merge leaves both presentations as they were.
    const LONG choice = spAskMergeMasters(engCurrentWindow());
    if (choice == 0) return 0;
    FitPages(loaded, target);
    // The first argument is the side whose masters give way: here the target's slides take the
    // loaded masters of the same name, in the next case the loaded slides take the target's.
    // Combining skips both and keeps all masters.
    if (choice == merge_choice::kImportedOnly) spApplyMasters(target, loaded, FALSE);
    if (choice == merge_choice::kCurrentOnly) spApplyMasters(loaded, target, FALSE);
  } else {
    FitPages(loaded, target);
  }
  spMoveContents(loaded, target);
  return 1;
}

void spMoveContents(qxPresentation* from, qxPresentation* into) {
  // Moving a presentation into itself would take its lists apart while they are being refilled, so
  // it is refused.
  if (from == nullptr || into == nullptr || from == into) return;
  MoveTextStyles(from, into);
  for (DWORD type : {type_code::kSlide, type_code::kMaster, type_code::kPrintMaster}) {
    for (qxPage* page : Pages(*objPageListHead(from, type))) MovePage(from, into, page);
  }
  MoveResources(from, into);
  MoveDataLinks(from, into);
  chtMergeChartData(into, from);
  qxPictograph* pictograph = from->firstPictograph;
  // As with the resources, the list is detached first and `next` is read before the record is
  // linked elsewhere.
  from->firstPictograph = nullptr;
  while (pictograph != nullptr) {
    qxPictograph* next = pictograph->next;
    objAddSlidePair(into, pictograph);
    pictograph = next;
  }
  qxChartHead* holder = from->firstChart;
  from->firstChart = nullptr;
  while (holder != nullptr) {
    qxChartHead* next = holder->next;
    objAttachClient(reinterpret_cast<qxChart*>(holder), into);
    holder = next;
  }
  objRebindPresentation(into);
}

LONG spApplyMasters(qxPresentation* p, qxPresentation* s, BOOL replace) {
  if (p == nullptr || s == nullptr || s->firstMaster == nullptr) return 0;
  FitPages(s, p);
  MoveTextStyles(s, p);
  // With no masters to replace, all of the source's masters move over, whatever `replace` says,
  // and no message is shown.
  if (p->firstMaster == nullptr) {
    for (qxPage* master : Pages(s->firstMaster)) MovePage(s, p, master);
    spMoveSchemes(s, p);
    chtMergeChartData(p, s);
    objRebindPresentation(p);
    return 0;
  }
  const std::map<qxPage*, qxPage*> matches = MatchMasters(p, s);
  // All slides are switched over before any old master is freed below; otherwise slides would be
  // left pointing at freed pages.
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) {
    const auto match = matches.find(slide->master);
    if (slide->master == nullptr || match == matches.end()) continue;
    objApplyMaster(slide, match->second);
    Notice(p, slide, kNoticeChanged);
  }
  LONG unmatched = 0;
  for (qxPage* master : Pages(p->firstMaster)) {
    const auto match = matches.find(master);
    if (match == matches.end()) {
      // A master without a partner stays in the presentation together with the slides that use it,
      // and is only counted for the message.
      ++unmatched;
      continue;
    }
    // The new master goes in front of the old one before that is removed, so it ends up at the
    // same place in the list. Without replacing it stays in the source, and spMergePresentations
    // moves it later.
    if (replace) MovePage(s, p, match->second, master);
    Notice(p, master, kNoticeRemoved);
    objUnlinkPage(p, master, TRUE);
    objFreeSlide(master);
  }
  if (unmatched > 0)
    CountMessage(kOneUnmatchedHere, kUnmatchedHere, unmatched, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  if (replace) {
    // The paired masters have left the source by now, so its list holds only those without a
    // partner here. They are added if the user says yes and otherwise stay in the source.
    const std::vector<qxPage*> rest = Pages(s->firstMaster);
    if (!rest.empty() &&
        CountMessage(kOneUnmatchedThere, kUnmatchedThere, static_cast<LONG>(rest.size()),
                     MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
      for (qxPage* master : rest) MovePage(s, p, master);
    }
    spMoveSchemes(s, p);
  }
  chtMergeChartData(p, s);
  objRebindPresentation(p);
  spRefreshFromMasters(p);
  return 0;
}

// The scheme is taken from the first master of `into`, not from `from`, so the new masters must
// already have been moved when this is called.
void spMoveSchemes(qxPresentation* from, qxPresentation* into) {
  if (from == nullptr || into == nullptr) return;
  if (from->textContext != nullptr && into->textContext != nullptr)
    txCopyStyles(into->textContext, from->textContext, nullptr);
  if (into->firstMaster != nullptr && into->firstMaster->scheme != nullptr) {
    if (into->scheme == nullptr) into->scheme = objNewAuxRecord();
    if (into->scheme != nullptr) {
      *into->scheme = *into->firstMaster->scheme;
      // The scheme is copied by value, so colours resolved from the earlier scheme have to be
      // worked out again.
      clrResolvePresentationColors(into);
    }
  }
  MoveDataLinks(from, into);
}

// Brings the presentation's scheme and the slide items back in line with the masters. Items
// without a master item keep their own look, as do slides without a master.
void spRefreshFromMasters(qxPresentation* p) {
  if (p == nullptr || p->firstMaster == nullptr) return;
  const HCURSOR previous = SetCursor(LoadCursorA(0, IDC_WAIT));
  if (p->firstMaster->scheme != nullptr) {
    if (p->scheme == nullptr) p->scheme = objNewAuxRecord();
    if (p->scheme != nullptr) {
      *p->scheme = *p->firstMaster->scheme;
      clrResolvePresentationColors(p);
    }
  }
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) {
    if (slide->master == nullptr) continue;
    objRebindSlide(slide, p);
    for (qxItem* item = slide->firstItem; item != nullptr; item = item->next)
      if (item->masterItem != nullptr) RefreshItem(item);
  }
  SetCursor(previous);
}

}  // extern "C"

extern "C" LONG spLoadTemplate(qxLoadContext* c) {
  if (c->kind.kind != file_kind::kTemplate) return qxBadFormat;
  const LONG op = spPlainOperation(c->request->operation);
  // Other operations are refused before the file is read, with the same answer as a file of
  // another kind.
  if (op != load_op::kAny && op != 1103 && op != 1105) return qxBadFormat;
  const LONG status = spLoadNativeFile(c, TRUE);
  // Without a target presentation the loaded template is itself the result and stays as
  // spLoadNativeFile left it.
  if (status != qxOK || c->presentation == nullptr) return status;
  auto* loaded = reinterpret_cast<qxPresentation*>(c->request->result);
  spApplyMasters(c->presentation, loaded, TRUE);
  objDisposePresentation(loaded);
  // The result still points at the presentation just disposed of, so it is changed to the target.
  // Clearing loadedPresentation records that the result is the existing presentation, not a newly
  // loaded one.
  c->request->result = AsObject(c->presentation);
  c->loadedPresentation = FALSE;
  return qxOK;
}
