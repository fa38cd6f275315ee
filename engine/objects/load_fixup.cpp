// Repairs and conversions after a load, made on the records once the file's
// fix-up has turned its save ids into links.
#include "objects/load_fixup.h"

#include <cstdint>

#include "model/item_text.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/timeline.h"
#include "ole/ole.h"
#include "progress/progress.h"
#include "render/item_tree.h"
#include "resources/engine_ids.h"
#include "services/services.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "startup/colors.h"

namespace {

constexpr DWORD kConvertedChange = 48;
constexpr WORD kPlaceholderTitle = 2;

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
void SetKind(qxItem* item, BYTE kind) { item->type = type_code::kItemClass | kind; }

// Flag bits of the item style that each kind keeps after an older file.
struct StyleRule {
  bool clearFill;    // 0x02
  bool clearShadow;  // 0x04
  bool setFrame;     // 0x01
};

StyleRule RuleFor(BYTE kind) {
  switch (kind) {
    case item_kind::kText: return {true, false, false};
    case item_kind::kPicture: return {true, true, true};
    case item_kind::kMovie: return {true, true, true};
    case item_kind::kActor: return {true, false, true};
    case item_kind::kOldChart:
    case item_kind::kGroup:
    case item_kind::kButton:
    case item_kind::kGroup2:
    case 20:
    case item_kind::kChart:
    case item_kind::kOle:
    case item_kind::kSound:
    case item_kind::kMCI: return {true, true, false};
    default: return {false, false, false};
  }
}

class Converter {
 public:
  // `done` is where the progress value of the phase stands.
  Converter(qxPresentation* p, BOOL oldFile, BOOL import, LONG done)
      : p_(p), convert_(oldFile != 0 || import != 0), done_(done) {}

  void Page(qxPage* page) {
    if (page == nullptr) return;
    if (page->type == type_code::kSlide || page->type == type_code::kMaster) engProgressUpdate(++done_, 1, nullptr);
    if (convert_ && page->type == type_code::kSlide) AddTitleFromMaster(page);
    const bool master = page->type == type_code::kMaster || page->type == type_code::kPrintMaster;
    for (qxItem* item = page->firstItem; item != nullptr;) {
      qxItem* next = objNextItemInTree(item);
      Item(item, master);
      item = next;
    }
  }

  void Presentation() {
    for (qxPage* page = p_->firstSlide; page != nullptr; page = page->next) {
      Page(page);
      Page(page->notes);
    }
    for (qxPage* page = p_->firstMaster; page != nullptr; page = page->next) Page(page);
    for (qxPage* page = p_->firstPrintMaster; page != nullptr; page = page->next) Page(page);
  }

 private:
  // A slide without its master's title gets its own copy of it, holding a blank.
  void AddTitleFromMaster(qxPage* slide) {
    qxPage* master = slide->master;
    if (master == nullptr) return;
    qxItem* title = nullptr;
    for (qxItem* item = master->firstItem; item != nullptr && title == nullptr; item = item->next) {
      if (item->placeholderKind == kPlaceholderTitle && KindOf(item) == item_kind::kText) title = item;
    }
    if (title == nullptr) return;
    for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (item->masterItem == title) return;
    }
    qxItem* copy = objCopyItemTo(title, 0, 0);
    if (copy == nullptr) return;
    objLinkItem(slide, copy, kInsertFirst, nullptr);
    copy->page = slide;
    copy->masterItem = title;
    copy->placeholderKind = 0;
    if (qxObject* text = objItemTextEngine(copy)) {
      engine::text().txSelectAll(text);
      engine::text().txReplaceSelection(text, " ");
    }
  }

  void Item(qxItem* item, bool onMaster) {
    if (!onMaster) item->placeholderKind = 0;
    if (item->placeholderKind != 0 && KindOf(item) == item_kind::kText) {
      qxObject* text = objItemTextEngine(item);
      if (text != nullptr && engine::text().txTextLength(text) == 0) txPlaceholderPromptFor(item);
    }
    switch (KindOf(item)) {
      case item_kind::kOle: OleWithoutData(item); break;
      case item_kind::kPicture:
        if (item->page != nullptr && item->page->background == item) SetKind(item, item_kind::kRectangle);
        break;
      case item_kind::kChart: {
        const qxSpan s = objGetItemSpan(item);
        objSetItemFrame(item, s.entryStart, s.entryEnd, s.exitStart, s.exitEnd);
        break;
      }
      case item_kind::kSound: SoundAcrossSlides(item); break;
      default: break;
    }
    if (item->interaction != nullptr) {
      for (qxItem* group = item->parent; group != nullptr; group = group->parent) {
        if (KindOf(group) == item_kind::kGroup && group->interaction == nullptr) SetKind(group, item_kind::kGroup2);
      }
    }
    if (convert_ && item->style != nullptr) NormalizeStyle(item);
  }

  // An OLE item that cannot show its object is kept as the picture it shows.
  static void OleWithoutData(qxItem* item) {
    const auto* ole = reinterpret_cast<const qxOleRecord*>(item->oleRecord);
    const bool objectData = ole != nullptr && (ole->storage != 0 || ole->object != nullptr);
    const bool picture = item->style != nullptr && item->style->picture != nullptr;
    if (objectData && picture) return;
    if (item->oleRecord != nullptr) objFreeOleRecord(item);
    SetKind(item, item_kind::kPicture);
  }

  // A sound that an older file plays across -n slides (its stored count
  // negative) gets a copy on each.
  static void SoundAcrossSlides(qxItem* item) {
    const LONG repeat = item->file.soundValue;
    if (repeat >= 0) return;
    item->file.soundValue = 1;
    qxPage* page = item->page;
    if (page == nullptr || page->type != type_code::kSlide) return;
    qxPage* slide = page->next;
    for (LONG n = -repeat; n > 0 && slide != nullptr; --n, slide = slide->next) {
      qxItem* copy = objCopyItemTo(item, 0, 0);
      if (copy == nullptr) return;
      objLinkItem(slide, copy, kInsertLast, nullptr);
      copy->page = slide;
    }
  }

  static void NormalizeStyle(qxItem* item) {
    const StyleRule rule = RuleFor(KindOf(item));
    WORD& flags = item->style->flags;
    if (rule.clearFill) flags = static_cast<WORD>(flags & ~0x02);
    if (rule.clearShadow) flags = static_cast<WORD>(flags & ~0x04);
    if (rule.setFrame) flags = static_cast<WORD>(flags | 0x01);
  }

  qxPresentation* p_;
  bool convert_;
  LONG done_;
};

LONG PageCount(const qxPage* first) {
  LONG n = 0;
  for (const qxPage* page = first; page != nullptr; page = page->next) ++n;
  return n;
}

}  // namespace

extern "C" void spConvertPresentation(qxPresentation* p, BOOL oldFile, BOOL import) {
  if (p == nullptr) return;
  if (oldFile) p->fitToScreen = 0;
  if (import) clrResolvePresentationColors(p);
  const LONG pages = PageCount(p->firstSlide) + PageCount(p->firstMaster);
  // The file's fix-up reports the first half, the repairs the second.
  engProgressBegin(2 * pages, reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(ENG_IDS_INITIALIZING)));
  objRebindPresentation(p);
  spFixupPresentation(p);
  objRebindPresentation(p);
  Converter(p, oldFile, import, pages).Presentation();
  engProgressEnd();
  objNotifyChange(p, nullptr, kConvertedChange);
}

extern "C" void spFixupLoaded(qxPresentation* p, qxPage* page) {
  if (p == nullptr) return;
  if (page == nullptr) {
    spConvertPresentation(p, spCurrentFile().olderFileRead, FALSE);
    return;
  }
  spFixupPageWithMaster(p, page);
  objRebindSlide(page, p);
  if (page->notes != nullptr) objRebindSlide(page->notes, p);
  Converter fix(p, FALSE, FALSE, 0);
  fix.Page(page->notes);
  fix.Page(page);
}
