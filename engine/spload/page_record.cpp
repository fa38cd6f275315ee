// The page record: slides, masters, print masters, notes pages, the
// contents of group items and the pages of pictographs.
#include <platform/core.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "errors/error_report.h"
#include "links/link_table.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/page_background.h"
#include "qnden50/links.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "spload/transitions.h"
#include "text/txengine.h"

namespace {

// Tells contents (background, items, sounds, colour scheme, notes) from the page's own header
// fields. A page read in two stages takes one group in each pass, so a new content tag has to be
// listed here as well as handled in ReadField.
bool IsContentTag(DWORD tag) {
  for (const char* t : {"ITBG", "ITIT", "SNES", "SNSS", "CSCS", "CTCT", "SLNT"}) {
    // Four letters and the terminator make each literal a char[5], the array type the cast hands
    // to spTag.
    if (tag == spTag(*reinterpret_cast<const char(*)[5]>(t))) return true;
  }
  return false;
}

// What the page record gathers besides the page's own fields.
struct PageRead {
  bool continuation = false;
  bool haveSize = false;
  RECT size{};
  qxScaleRecord* scale = nullptr;
  // Effect and direction arrive in separate fields, so they are held here and converted once the
  // loop has seen both. A missing direction counts as 1.
  bool oldTransition = false;
  LONG oldEffect = 0;
  LONG oldDirection = 1;
  LONG allowEffect14 = 1;
};

// The item joins the page only after a full read, and a failed one is freed here. The reader may
// also succeed and set `item` to null; then nothing is inserted.
LONG ReadItemInto(LONG file, DWORD tag, qxPage* page) {
  qxItem* item = objNewItem(page);
  if (item == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  const LONG r = spFamilyOf(tag) == spFamily("SN") ? spReadSoundItem(file, &item) : spReadItemRecord(file, &item);
  if (r == 0 && item != nullptr) objInsertItem(page, item);
  if (r != 0) objFreeItem(item);
  return r;
}

LONG ReadField(LONG file, DWORD field, qxPage* page, PageRead& read) {
  qxPresentation* p = spLoadPresentation();
  LONG v = 0;
  WORD w = 0;
  if (field == spTag("STNM")) {
    CHAR name[32] = {};
    const LONG r = spReadStringMax(file, name, sizeof(name));
    std::memcpy(page->name, name, sizeof(name));
    return r;
  }
  if (field == spTag("SHID") || field == spTag("SHMI")) {
    const LONG r = spReadWord(file, &w);
    (field == spTag("SHID") ? page->file.saveId : page->file.masterId) = w;
    return r;
  }
  if (field == spTag("SHTM")) {
    const LONG r = spReadWordInt(file, &v);
    page->duration = v;
    return r;
  }
  // This field and the 16-bit one above fill the same `duration`, so whichever comes later in the
  // file wins. The same goes for the -1 set below.
  if (field == spTag("LOTM")) return spReadDword(file, &page->duration);
  if (field == spTag("BYMT")) {
    const LONG r = spReadChar(file, reinterpret_cast<BYTE*>(&w));
    if ((w & 0xFF) != 0) page->duration = -1;
    return r;
  }
  if (field == spTag("BYWT")) {
    BYTE mode = 0;
    const LONG r = spReadChar(file, &mode);
    page->advanceMode = mode;
    return r;
  }
  if (field == spTag("SHDT") || field == spTag("NCDT")) {
    const LONG r = spReadWord(file, &w);
    page->code = w;
    return r;
  }
  if (field == spTag("SHTI") || field == spTag("NCTI")) {
    const LONG r = spReadWord(file, &w);
    // This depends on field order. A code read earlier is kept; with none, a value of 3 gives code
    // 14 and values[0] = 3, unless a "BLMT" of 0 came first.
    if (page->code == 0 && read.allowEffect14 != 0) page->code = 14;
    page->values[0] = w;
    return r;
  }
  if (field == spTag("LOP1")) return spReadDword(file, &page->values[1]);
  if (field == spTag("LOP2")) return spReadDword(file, &page->values[2]);
  if (field == spTag("BLMT")) return spReadByte(file, &read.allowEffect14);
  if (field == spTag("BYTR") || field == spTag("BYTD")) {
    BYTE b = 0;
    const LONG r = spReadChar(file, &b);
    if (field == spTag("BYTR")) {
      read.oldTransition = true;
      read.oldEffect = b;
    } else {
      read.oldDirection = b;
    }
    return r;
  }
  if (field == spTag("SHSS") || field == spTag("SHSM")) {
    // Only the target's id is known at this point, so the pointer is cleared. Setting
    // `continuation` keeps spReadPageRecord from wiping the id at the end.
    const LONG r = spReadWord(file, &w);
    page->targetIsMarker = field == spTag("SHSM") ? 1 : 0;
    page->file.continuationId = w;
    page->target = nullptr;
    read.continuation = true;
    return r;
  }
  if (field == spTag("BLSS")) {
    const LONG r = spReadByte(file, &v);
    if (v != 0) {
      page->targetIsMarker = 0;
      page->file.continuationId = -1;
      read.continuation = true;
    }
    return r;
  }
  if (field == spTag("BLHP")) return spReadChar(file, &page->file.holdSwitch);
  if (field == spTag("BLSR")) {
    BYTE shown = 1;
    const LONG r = spReadChar(file, &shown);
    page->one = shown != 0 ? 1 : 0;
    // The switch of one page cannot be judged alone, so it is noted for spSettleShowSwitches,
    // which may turn a 0 back to 1.
    spNoteShowSwitch(page);
    return r;
  }
  if (field == spTag("STHA") || field == spTag("STHB") || field == spTag("STHE")) {
    // The three tags select buffers 0, 1 and 2. The old text is released only after the new one
    // was read.
    void*& slot = page->buffers[field == spTag("STHA") ? 0 : field == spTag("STHB") ? 1 : 2];
    LPSTR text = nullptr;
    const LONG r = spReadNewString(file, &text);
    if (r == 0) {
      bxDisposPtr(slot);
      slot = text;
    }
    return r;
  }
  if (field == spTag("CSCS")) return spReadColorScheme(file, &page->scheme);
  if (field == spTag("RESR")) {
    if (!objOwnPageRect(page)) return SPL_FAIL(engine_message::kNoMemory);
    return spReadRect(file, &page->pageSetup->unscaled);
  }
  if (field == spTag("reSR")) {
    if (!objOwnPageRect(page)) return SPL_FAIL(engine_message::kNoMemory);
    qxPageSetup* r = page->pageSetup;
    const LONG failed = spReadRect32(file, &r->reference);
    if (failed == 0 && p != nullptr) gfxRescaleRect(&r->unscaled, &r->cached, &r->reference, gfxUnmatchedScale(), &p->scale, TRUE);
    return failed;
  }
  if (field == spTag("reSD")) {
    // The size is only held here; FinishTopLevelPage applies it once the record's scale is known,
    // whichever field came first.
    read.haveSize = true;
    return spReadRect32(file, &read.size);
  }
  if (field == spTag("MPSM")) return spReadScaleRecord(file, &read.scale);
  if (field == spTag("ITBG")) {
    qxItem* item = objGetBackgroundItem(page);
    if (item == nullptr) return SPL_FAIL(engine_message::kNoMemory);
    const LONG r = spReadItemRecord(file, &item);
    // The reader may have disposed of the item and cleared the pointer, so the page must let go of
    // it too.
    if (item == nullptr) page->background = nullptr;
    return r;
  }
  if (field == spTag("ITIT") || field == spTag("SNSS") || field == spTag("SNES")) return ReadItemInto(file, field, page);
  if (field == spTag("PAWS")) {
    qxMarker* marker = nullptr;
    const LONG r = spReadMarker(file, &marker);
    if (r == 0 && marker != nullptr) objAddMarker(page, marker);
    return r;
  }
  if (field == spTag("SLNT")) {
    qxPage* notes = page->notes;
    spLoadState& load = spLoad();
    // spReadItemText looks at `notesOf` to choose the text context of notes. The outer value is
    // put back even after a failure, so items read later are not taken for notes.
    qxPage* outer = load.notesOf;
    load.notesOf = page;
    const LONG r = spReadPageRecord(file, field, &notes);
    load.notesOf = outer;
    if (r != 0 && notes != page->notes) objFreeSlide(notes);
    if (r == 0 && notes != nullptr) {
      notes->type = type_code::kNotes;
      notes->presentation = page->presentation;
      // Items on a notes page point to the slide as their page, not to the notes page that lists
      // them.
      for (qxItem* item = notes->firstItem; item != nullptr; item = item->next) item->page = page;
      if (notes != page->notes) objFreeSlide(std::exchange(page->notes, notes));
    }
    return r;
  }
  if (field == spTag("STly")) {
    CHAR name[32] = {};
    const LONG r = spReadStringMax(file, name, sizeof(name));
    if (r == 0) qxAddSetName(reinterpret_cast<qxObject*>(page), name);
    return r;
  }
  return spTagPayloadSize(file, field);
}

// The extent from `low` to `high`, or 0 (no size: nothing is resized) when a
// damaged rectangle's extent does not fit 32 bits.
LONG Extent(LONG low, LONG high) {
  // The subtraction is done in 64 bits because it can overflow 32: from -2000000000 to 2000000000
  // is 4000000000, which gives 0. A negative extent that fits is returned as it is.
  const int64_t extent = int64_t{high} - low;
  return extent > INT32_MAX || extent < INT32_MIN ? 0 : static_cast<LONG>(extent);
}

// The end rules of a page read at the top level.
void FinishTopLevelPage(qxPage* page, PageRead& read) {
  qxPresentation* p = spLoadPresentation();
  spLoadState& load = spLoad();
  if (p == nullptr) return;
  bool converted = false;
  if (read.scale != nullptr) {
    load.kind = load_kind::kPage;
    // Items are rescaled only when the presentation keeps stored resolutions and this page's
    // differs. Font sizes are a separate step, which uses the vertical resolutions alone.
    if (p->file.keepStoredResolution && (read.scale->resolutionX != p->scale.resolutionX ||
                                          read.scale->resolutionY != p->scale.resolutionY)) {
      objRescaleSlideItems(page, gfxUnmatchedScale(), read.scale, TRUE, FALSE);
      if (gfxScaleState().force) objRescaleSlideItems(page, nullptr, nullptr, FALSE, FALSE);
      spConvertPageTextSizes(page, read.scale->resolutionY, p->scale.resolutionY);
      converted = true;
    }
  }
  // Pages that came with a presentation record, or whose setup kind is not 0, keep their size; the
  // resize below is for single pages brought into an existing presentation.
  if ((load.flags & load_flag::kDocument) != 0 || page->pageSetupKind != 0) return;
  gfxRescaleRect(&p->pageSetup.unscaled, &p->pageSetup.cached, &p->pageSetup.reference, &p->scale, &p->scale, FALSE);
  if (!read.haveSize) return;
  LONG left = read.size.left, top = read.size.top, right = read.size.right, bottom = read.size.bottom;
  // The edges follow the items' conversion by the ratio of the two resolutions. With 300 in the
  // record and 600 in the presentation, an edge at 1000 becomes 500.
  if (converted && read.scale->resolutionX > 0 && read.scale->resolutionY > 0) {
    left = MulDiv(left, read.scale->resolutionX, p->scale.resolutionX);
    right = MulDiv(right, read.scale->resolutionX, p->scale.resolutionX);
    top = MulDiv(top, read.scale->resolutionY, p->scale.resolutionY);
    bottom = MulDiv(bottom, read.scale->resolutionY, p->scale.resolutionY);
  }
  const RECT& own = p->pageSetup.reference;
  objResizePage(p, page, SIZE{Extent(own.left, own.right), Extent(own.top, own.bottom)},
                SIZE{Extent(left, right), Extent(top, bottom)});
}

}  // namespace

LONG spReadPageRecord(LONG file, DWORD, qxPage** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  spLoadState& load = spLoad();
  // Groups and notes lead back into this function, so the depth is bounded. The test comes before
  // a page is made, leaving nothing to free.
  if (load.depth >= kSpMaxDepth) return SPL_FAIL(engine_message::kBadData);
  const bool given = *slot != nullptr;
  if (!given) {
    *slot = objNewSlide();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxPage* page = *slot;
  spPushErrorObject(error_object::kSlide, page);
  // The flags are taken once, before any field is read, so the whole pass follows the same rules.
  const WORD mediaFlags = page->file.mediaFlags;
  const bool twoStage = page->file.mediaKind != 0 || mediaFlags != 0;
  const bool readBefore = (mediaFlags & kPageHeaderRead) != 0;
  // The default is shown. A second pass must not reset it, since the "BLSR" field is then skipped
  // and the first pass's answer would be lost.
  if (!readBefore) page->one = 1;
  PageRead read;
  ++load.depth;
  LONG r = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    r = spNextField(file, &field, &end);
    if (r != 0 || end) break;
    const bool content = IsContentTag(field);
    // The first pass skips contents marked as deferred; the second skips the header fields it
    // already has. A skipped field's payload is still passed over to reach the next tag.
    if (twoStage && ((content && (mediaFlags & kPageContentsDeferred) != 0) || (!content && readBefore))) {
      r = spTagPayloadSize(file, field);
    } else {
      r = ReadField(file, field, page, read);
    }
    if (r != 0) break;
  }
  // Lowered before the test for 0 below: a top-level page goes from 1 to 0 and is finished, while
  // its notes page goes from 2 to 1 and is not.
  --load.depth;
  if (r == 0) {
    // No target field was seen, so an older target is cleared. A second pass skips those fields
    // and must leave the first pass's result alone.
    if (!read.continuation && !readBefore) {
      page->targetIsMarker = 0;
      page->file.continuationId = 0;
    }
    if (!readBefore && load.depth == 0) FinishTopLevelPage(page, read);
    if (read.oldTransition) shwConvertPageTransition(read.oldEffect, read.oldDirection, page);
    // Marks the first pass as done, so the next read of this page takes the contents and skips the
    // header.
    if (page->file.mediaFlags != 0) page->file.mediaFlags = (page->file.mediaFlags & ~kPageContentsDeferred) | kPageHeaderRead;
    bxDisposPtr(read.scale);
    spPopErrorObject();
    return 0;
  }
  bxDisposPtr(read.scale);
  const bool skipped = spLoadObjectError(r) == 1;
  // A page whose header was read in an earlier pass survives the failure. Any other is freed,
  // including one the caller supplied, and the slot is cleared.
  if (!readBefore) {
    objFreeSlide(page);
    *slot = nullptr;
  }
  if (!skipped) return r;
  engSetError(0, 0);
  return 0;
}

// Both numbers are doubled together until the larger is at least 0x4000,
// keeping their ratio with more precision for the integer arithmetic.
namespace {

bool ScalePair(LONG& a, LONG& b) {
  // Equal numbers need no conversion, and zero or negative ones would never reach the limit and
  // would loop without end.
  if (a == b || a <= 0 || b <= 0) return false;
  // For example 96 and 120 are doubled eight times to 24576 and 30720. From a smaller start the
  // larger number always ends below 0x8000.
  while (std::max(a, b) < 0x4000) {
    a *= 2;
    b *= 2;
  }
  return true;
}

void ConvertItems(qxPage* page, LONG a, LONG b);

// A group's contents are a page of their own, so this and ConvertItems call each other down
// through nested groups.
void ConvertItem(qxItem* item, LONG a, LONG b) {
  if (item->text != nullptr && item->text->instance != nullptr) txScaleFontSizes(item->text->instance, nullptr, a, b);
  if (item->groupContents != nullptr) ConvertItems(item->groupContents, a, b);
}

void ConvertItems(qxPage* page, LONG a, LONG b) {
  if (page == nullptr) return;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) ConvertItem(item, a, b);
}

}  // namespace

void spConvertTextSizes(qxPresentation* p, LONG a, LONG b) {
  // The pair is enlarged once here, and ConvertItems then passes the same two numbers to every
  // text.
  if (p == nullptr || !ScalePair(a, b)) return;
  if (p->defaultText != nullptr) txScaleFontSizes(p->defaultText, nullptr, a, b);
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    ConvertItems(page, a, b);
    // Notes pages are reached only through their slides, so they are converted along with them.
    ConvertItems(page->notes, a, b);
  }
  for (qxPage* page = p->firstMaster; page != nullptr; page = page->next) ConvertItems(page, a, b);
}

void spConvertPageTextSizes(qxPage* page, LONG a, LONG b) {
  if (page != nullptr && ScalePair(a, b)) ConvertItems(page, a, b);
}

// Converts the item's own text only; unlike ConvertItem it does not go down into a group's
// contents.
void spConvertItemTextSizes(qxItem* item, LONG a, LONG b) {
  if (item != nullptr && item->text != nullptr && item->text->instance != nullptr && ScalePair(a, b)) {
    txScaleFontSizes(item->text->instance, nullptr, a, b);
  }
}
