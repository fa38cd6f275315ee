// The properties that belong to one kind of object only, read and written
// by the type code of the object or of the list's members (#110, #111).
#include <qnden50/properties.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "attributes/attr_apply.h"
#include "attributes/attr_texts.h"
#include "attributes/fill_props.h"
#include "attributes/object_props.h"
#include "library/module_table.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/timeline.h"
#include "model/upcalls.h"
#include "objects/item_frames.h"
#include "ole/ole.h"
#include "views/notice_sink.h"

namespace {

// Copies properties between an object, or the members of a list, and a record supplied by the
// caller. Dispatch checks the type and gives GetMember or SetMember to attrApply; these choose the
// function for the kind and cast the record to match, so the caller must pass the record that fits
// the type. Each property has a state word: readers use it to see what is wanted and to report
// mixed or inapplicable values, writers to see which values are given. Readers pass the member's
// index on to the merges, which combine values over a list. Most writers store first and report
// the change at the end.
constexpr LONG kInches = 1;
constexpr DWORD kPageChanged = 10;
constexpr DWORD kPresentationChanged = 8;
constexpr WORD kLocked = 0x0101;
// A pause of this length means no end: GetMarker reports it through the forever field with a wait
// of 0, and SetMarker stores it when forever is set.
constexpr DWORD kWaitForever = 0x7FFFFFFF;
// Length given to a marker whose pause is switched on, until a wait in the same or a later call
// replaces it.
constexpr DWORD kDefaultWait = 1000;
constexpr DWORD kButtonType = type_code::kItemClass | item_kind::kButton;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
// The writers' gate: a property whose state is not valid keeps its stored value.
bool Given(WORD state) { return attrState(state) == kStateValid; }
void NotApplicable(LONG all, WORD* state) {
  if (attrWanted(all, *state)) *state = kStateNotApplicable;
}
// Slots of packed records are reached as bytes.
template <typename T>
void Merge(LONG index, LONG all, WORD* state, void* slot, T value) {
  // The merge copies sizeof(T) bytes, so T must have exactly the width of the record's field. That
  // is why callers cast, for example a BYTE to LONG, before they pass a value.
  if (!attrWanted(all, *state)) return;
  attrMergeBytes(index, state, slot, &value, sizeof value);
}
void MergeText(LONG index, LONG all, WORD* state, CString* slot, const CHAR* text) {
  // Null is merged as an empty text, so a missing string and an empty one count as equal over a
  // list.
  if (attrWanted(all, *state)) attrMergeText(index, state, slot, text != nullptr ? text : "");
}

// Presentation ------------------------------------------------------------

void AutoGrid(qxPresentation* p) {
  const RECT& page = p->pageSetup.unscaled;
  // Both sides become double before they are multiplied, since the product of two LONG values
  // could overflow.
  const double area = static_cast<double>(page.right - page.left) * static_cast<double>(page.bottom - page.top);
  // The spacing grows with the square root of the page area and is at least 4. A page of 640 by
  // 480 gives 307200 / 5000 = 61.44, whose root 7.84 rounds up to 8; an empty page gives 4.
  const LONG n = std::max<LONG>(4, static_cast<LONG>(std::ceil(std::sqrt(area / 5000.0))));
  const EngState& state = engState();
  // Converts the spacing from pixels to inches with 16 fraction bits: 8 at 96 dots per inch
  // becomes 5461, about 0.083 inch. Each axis uses its own resolution.
  p->webSizes[0] = MulDiv(n, 0x10000, state.screenDpiX);
  p->webSizes[1] = MulDiv(n, 0x10000, state.screenDpiY);
}

// The grid is stored without a unit and read back as inches, so a measure in another unit has to
// be converted before it is stored.
LONG InInches(const qxMeasure& m) {
  qxMeasure out{kInches, 0};
  qxConvertMeasure(&m, kInches, 0, &out);
  return out.value;
}

LONG GetPresentation(LONG index, qxObject* object, qxPresentationProps* a) {
  auto* p = reinterpret_cast<qxPresentation*>(object);
  const LONG all = a->all;
  void* owner = p->hostDocument;
  Merge(index, all, &a->ownerState, &a->owner, owner);
  Merge(index, all, &a->showGridState, &a->showGrid, p->webZeros[0]);
  Merge(index, all, &a->snapState, &a->snapToGrid, p->webZeros[1]);
  Merge(index, all, &a->autoGridState, &a->autoGrid, p->webZeros[2]);
  Merge(index, all, &a->gridXState, &a->gridX, qxMeasure{kInches, p->webSizes[0]});
  Merge(index, all, &a->gridYState, &a->gridY, qxMeasure{kInches, p->webSizes[1]});
  Merge(index, all, &a->linkOptionState, &a->linkOption, p->webOne);
  Merge(index, all, &a->underlineState, &a->linksUnderlined, p->webOnes[0]);
  Merge(index, all, &a->linkColorOnState, &a->linkColorOn, p->webOnes[1]);
  // The color is moved as four raw bytes, here and in SetPresentation, so both directions agree on
  // its layout.
  DWORD color = 0;
  std::memcpy(&color, &p->webColor, sizeof color);
  Merge(index, all, &a->linkColorState, &a->linkColor, color);
  // The stored mark for no change is -1, but the caller sees it as 0.
  Merge(index, all, &a->modifiedState, &a->modified, p->changeStamp == -1 ? 0 : p->changeStamp);
  qxObject* current = AsObject(p->currentItem);
  Merge(index, all, &a->currentItemState, &a->currentItem, current);
  if (attrWanted(all, a->documentState)) {
    // A presentation without document information makes the whole group inapplicable, not merely
    // empty.
    if (p->hasDocumentInfo == 0) {
      a->documentState = kStateNotApplicable;
    } else if (attrState(a->documentState) != kStateMixed) {
      // The group is one field: any difference over a list makes all of it mixed.
      WORD state = a->documentState;
      // The merges below share this local state, so the first difference found in any field
      // carries over to the result for the group.
      Merge(index, all, &state, &a->documentValue1, p->documentValues[0]);
      for (int i = 0; i < 4; ++i) Merge(index, all, &state, &a->documentValues[i], p->documentValues[1 + i]);
      for (int i = 0; i < 8; ++i) {
        const auto* text = static_cast<const CHAR*>(p->buffers[1 + i]);
        // The first member fills the texts and later ones are only compared with them; null
        // compares as an empty text.
        if (index == 0) a->texts[i] = text != nullptr ? text : "";
        else if (a->texts[i].Compare(text != nullptr ? text : "") != 0) state = kStateMixed;
      }
      // The fields may still hold values of the first member, so they are cleared when the group
      // turns out to be mixed.
      if (attrState(state) == kStateMixed) {
        a->documentValue1 = 0;
        std::memset(a->documentValues, 0, sizeof a->documentValues);
        for (CString& text : a->texts) text.Empty();
      }
      a->documentState = state;
    }
  }
  return qxOK;
}

LONG SetPresentation(qxObject* object, qxPresentationProps* a) {
  auto* p = reinterpret_cast<qxPresentation*>(object);
  if (Given(a->ownerState)) p->hostDocument = a->owner;
  if (Given(a->showGridState)) p->webZeros[0] = a->showGrid;
  if (Given(a->snapState)) p->webZeros[1] = a->snapToGrid;
  // The switch is stored before it is tested, so a call that changes it already follows the new
  // setting for the grid sizes.
  if (Given(a->autoGridState)) p->webZeros[2] = a->autoGrid;
  if (p->webZeros[2] != 0) {
    // While the automatic grid is on, each set call computes the spacing again from the current
    // page size, and grid sizes given in the record are ignored.
    AutoGrid(p);
  } else {
    // The record is packed: its measures are read by value, not bound where they lie.
    if (Given(a->gridXState)) p->webSizes[0] = InInches(qxMeasure{a->gridX.unit, a->gridX.value});
    if (Given(a->gridYState)) p->webSizes[1] = InInches(qxMeasure{a->gridY.unit, a->gridY.value});
  }
  if (Given(a->linkOptionState)) p->webOne = a->linkOption;
  if (Given(a->underlineState)) p->webOnes[0] = a->linksUnderlined;
  if (Given(a->linkColorOnState)) p->webOnes[1] = a->linkColorOn;
  if (Given(a->linkColorState)) {
    const DWORD color = a->linkColor;
    std::memcpy(&p->webColor, &color, sizeof color);
  }
  if (Given(a->currentItemState)) p->currentItem = reinterpret_cast<qxItem*>(a->currentItem);
  if (Given(a->documentState)) {
    p->documentValues[0] = a->documentValue1;
    for (int i = 0; i < 8; ++i) {
      // Running out of memory returns at once: texts already replaced stay replaced, and the group
      // is not yet marked as present.
      if (!objReplaceText(p->buffers[1 + i], a->texts[i])) return qxOutOfMemory;
    }
    for (int i = 0; i < 4; ++i) p->documentValues[1 + i] = a->documentValues[i];
    // From here on GetPresentation reports the group instead of calling it inapplicable.
    p->hasDocumentInfo = 1;
  }
  // A stamp of 0 forgets the last change (reading 0 again) without touching
  // the host's modified flag; any other value stamps a change now.
  if (Given(a->modifiedState)) {
    if (a->modified == 0) p->changeStamp = -1;
    else objNotifyChange(p, nullptr, kPresentationChanged);
  }
  return qxOK;
}

// Pages -------------------------------------------------------------------

DWORD ItemContents(const qxItem* item) {
  // The low byte of the type is the item kind. Each kind gives one bit, the two chart kinds share
  // 0x10, and a kind not listed adds nothing.
  switch (item->type & 0xFF) {
    case item_kind::kSound: return 0x1;
    case item_kind::kOle: return 0x4;
    case item_kind::kPicture: return 0x8;
    case item_kind::kOldChart:
    case item_kind::kChart: return 0x10;
    case item_kind::kText: return 0x20;
    case item_kind::kMovie: return 0x40;
    case item_kind::kActor: return 0x80;
    case item_kind::kMCI: return 0x100;
    default: return 0;
  }
}

DWORD ListContents(const qxPage* list) {
  DWORD bits = 0;
  for (const qxItem* item = list->firstItem; item != nullptr; item = item->next) {
    bits |= ItemContents(item);
    // A group keeps its members in a list of its own, so the walk goes down into it; a picture
    // inside a nested group still sets 0x8 for the page.
    if (item->groupContents != nullptr) bits |= ListContents(item->groupContents);
  }
  return bits;
}

DWORD PageContents(const qxPage* page) {
  DWORD bits = ListContents(page);
  // Bit 0x2 comes from the page itself, not from its items. Any nonzero code sets it, except code
  // 14 while its first value is 0.
  if (page->code != 0 && (page->code != 14 || page->values[0] != 0)) bits |= 0x2;
  return bits;
}

// Slots 0, 1 and 2 hold the top text, the bottom text and the extension; SetPage writes them in
// the same order.
const CHAR* PageText(const qxPage* page, int n) { return static_cast<const CHAR*>(page->buffers[n]); }

LONG GetPage(LONG index, qxObject* object, qxPageProps* a) {
  auto* page = reinterpret_cast<qxPage*>(object);
  const LONG all = a->all;
  // Null when the page has no sound item. The sound and loop properties are then inapplicable,
  // while the volume reads as 0.
  qxItem* sound = objPageSoundItem(page);
  if (attrWanted(all, a->soundState)) {
    if (sound == nullptr) {
      a->soundState = kStateNotApplicable;
    } else {
      qxObject* resource = AsObject(sound->sound);
      Merge(index, all, &a->soundState, &a->sound, resource);
    }
  }
  // The item's volume is a fraction of 0x10000 and the record wants percent: 0x8000 reads as 50.
  if (attrWanted(all, a->volumeState))
    a->volume = sound != nullptr ? MulDiv(objItemVolume(sound), 100, 0x10000) : 0;
  if (attrWanted(all, a->loopState)) {
    if (sound == nullptr) a->loopState = kStateNotApplicable;
    else Merge(index, all, &a->loopState, &a->loop, objItemLoop(sound));
  }
  // The page has one target field for both kinds of destination. The flag decides which property
  // shows it, and the other one reads as 0.
  const bool toMarker = page->targetIsMarker != 0;
  const auto target = reinterpret_cast<LONG_PTR>(page->target);
  Merge(index, all, &a->nextSlideState, &a->nextSlide, toMarker ? LONG_PTR{0} : target);
  Merge(index, all, &a->nextMarkerState, &a->nextMarker, toMarker ? target : LONG_PTR{0});
  // The stored switch tells whether the page is shown, so its sense is turned round for the hidden
  // property.
  Merge(index, all, &a->hiddenState, &a->hidden, page->one == 0 ? LONG{1} : LONG{0});
  // A layout can be set but not read back: LayOutPrintMaster turns the code into items and does
  // not store it.
  NotApplicable(all, &a->printLayoutState);
  // Contents are worked out for the first member only; any further member makes the property mixed
  // without walking its items.
  if (attrWanted(all, a->contentsState)) {
    if (index == 0) {
      a->contents = static_cast<LONG>(PageContents(page));
      a->contentsState = kLocked;
    } else {
      a->contentsState = kStateMixed;
    }
  }
  MergeText(index, all, &a->topHtmlState, &a->topHtml, PageText(page, 0));
  MergeText(index, all, &a->bottomHtmlState, &a->bottomHtml, PageText(page, 1));
  const CHAR* extension = PageText(page, 2);
  // The default extension applies when none is stored; a stored empty text is returned as it is.
  MergeText(index, all, &a->extensionState, &a->extension, extension != nullptr ? extension : "html");
  return qxOK;
}

// A printed-output item first on the print master, framed by the part (in the
// page's stored coordinates) inset by a twentieth.
LONG AddPrintedItem(qxPage* page, BYTE kind, RECT part) {
  qxItem* item = objNewItem(page);
  if (item == nullptr) return qxOutOfMemory;
  // For a part 320 wide and 240 high the inset is 16 at the left and right and 12 at the top and
  // bottom.
  const LONG dx = (part.right - part.left) / 20;
  const LONG dy = (part.bottom - part.top) / 20;
  const RECT frame{part.left + dx, part.top + dy, part.right - dx, part.bottom - dy};
  item->type = type_code::kItemClass | kind;
  item->placeholderKind = 1;
  // Each new item goes to the front of the page, so items end up in the reverse of the order in
  // which they were added.
  objLinkItem(page, item, kInsertFirst, nullptr);
  // The frame is at the page's scale already; the item's other measures come
  // from the reference scale.
  objPlaceItemInches(item, objPageRectInches(page, frame), page);
  // The notice follows the linking and placing, so whoever receives it finds the item on the page
  // with its frame set.
  engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(item), kNoticeAdded);
  return qxOK;
}

LONG LayOutPrintMaster(qxPage* page, LONG code) {
  for (qxItem* item = page->firstItem; item != nullptr;) {
    // The next item is fetched first because the current one may be freed below.
    qxItem* next = item->next;
    const BYTE kind = item->type & 0xFF;
    if (kind == item_kind::kPrintedSlide || kind == item_kind::kHandoutRules || kind == item_kind::kSpeakerNotes) {
      // The removal is announced while the item is still linked and its memory valid. Items of
      // other kinds stay on the page.
      engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(item), kNoticeRemoved);
      objUnlinkItem(item, TRUE);
      objFreeItem(item);
    }
    item = next;
  }
  // Codes 1 to 18 split into three groups of six. Code 10 gives group 1 and index 3: four cells,
  // each with a slide and speaker notes.
  const LONG group = (code - 1) / 6;
  const LONG index = (code - 1) % 6;
  // Without a page setup the layout falls back to an area of 640 by 480.
  const RECT extent = page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
  const LONG w = extent.right - extent.left;
  const LONG h = extent.bottom - extent.top;
  const bool landscape = w >= h;
  // The cell count is index + 1, split as e by f. Index 3 gives 2 by 2, index 5 gives 2 by 3, and
  // the others a single line of cells. The larger number f runs along the longer side of the page.
  const LONG e = (index == 3 || index == 5) ? 2 : 1;
  const LONG f = (index + 1) / e;
  const LONG columns = landscape ? f : e;
  const LONG rows = landscape ? e : f;
  // Whole-number division may leave a few units unused at the right and bottom edges.
  const LONG cw = w / columns;
  const LONG ch = h / rows;
  // The slide takes a third of its cell beside speaker notes and half beside handout rules. In the
  // last group nothing shares the cell, so the slide gets all of it.
  const LONG k = group == 1 ? 3 : 2;
  // Chooses between stacking the two parts and setting them side by side. Code 10 on a portrait
  // page stacks them: the slide in the upper third, the notes in the lower two thirds.
  const bool splitHeight = landscape ? (index == 1 || index == 2 || index == 4) : (index == 0 || index == 3 || index == 5);
  // Cells are filled from last to first, and within a cell the slide comes last. As each item is
  // put at the front, the finished list starts with the slide of the first cell, followed by its
  // companion.
  for (LONG i = columns * rows - 1; i >= 0; --i) {
    const LONG left = extent.left + (i % columns) * cw;
    const LONG top = extent.top + (i / columns) * ch;
    const RECT cell{left, top, left + cw, top + ch};
    RECT slide = cell;
    if (group < 2) {
      RECT second = cell;
      if (splitHeight) {
        slide.bottom = top + ch / k;
        second.top = top + ch / k;
      } else {
        slide.right = left + cw / k;
        second.left = left + cw / k;
      }
      const BYTE kind = group == 1 ? item_kind::kSpeakerNotes : item_kind::kHandoutRules;
      // A failure ends the layout with the old printed items gone and the cells done so far in
      // place.
      if (LONG status = AddPrintedItem(page, kind, second)) return status;
    }
    if (LONG status = AddPrintedItem(page, item_kind::kPrintedSlide, slide)) return status;
  }
  objNotifyChange(page->presentation, page, kPageChanged);
  engine::notices().vwChangeNotice(nullptr, nullptr, AsObject(page), kNoticeChanged);
  return qxOK;
}

LONG SetPage(qxObject* object, qxPageProps* a) {
  auto* page = reinterpret_cast<qxPage*>(object);
  const DWORD type = TypeOf(object);
  LONG flags = 0;
  qxItem* sound = objPageSoundItem(page);
  // Without a sound item there is nowhere to keep a loop setting, so it waits for the sound branch
  // below.
  if (Given(a->loopState) && sound != nullptr) {
    objItemLoop(sound) = a->loop;
    flags |= 0x80;
  }
  if (Given(a->soundState)) {
    // The new sound takes the loop value given in this call, else that of the sound it replaces,
    // else 1.
    const LONG loop = Given(a->loopState) ? a->loop : sound != nullptr ? objItemLoop(sound) : 1;
    if (!objSetPageSound(page, reinterpret_cast<qxMediaResource*>(a->sound), loop)) return qxOutOfMemory;
    // Setting the sound may replace or remove the item, so the old pointer must not be used after
    // it; the volume below goes to the item found now.
    sound = objPageSoundItem(page);
    flags |= 0xC0;
  }
  // Percent back to the stored fraction: 50 becomes 0x8000. This comes after the sound is set, so
  // one call can set a sound and its volume.
  if (Given(a->volumeState) && sound != nullptr) objItemVolume(sound) = MulDiv(a->volume, 0x10000, 100);
  if (Given(a->nextSlideState)) {
    page->target = reinterpret_cast<void*>(a->nextSlide);
    page->targetIsMarker = 0;
    flags |= 0x10;
  }
  // This comes after the slide target and shares its field, so when both are given the marker
  // wins.
  if (Given(a->nextMarkerState)) {
    page->target = reinterpret_cast<void*>(a->nextMarker);
    page->targetIsMarker = 1;
    flags |= 0x10;
  }
  if (Given(a->hiddenState)) {
    page->one = a->hidden != 0 ? 0 : 1;  // the page's show switch
    flags |= 0x20;
  }
  // A layout for another page type, or a code outside 1 to 18, is passed over without an error.
  if (Given(a->printLayoutState) && type == type_code::kPrintMaster && a->printLayout >= 1 && a->printLayout <= 18) {
    if (LONG status = LayOutPrintMaster(page, a->printLayout)) return status;
  }
  // The HTML texts are written for slides only; for masters they are ignored.
  if (type == type_code::kSlide) {
    const WORD states[] = {a->topHtmlState, a->bottomHtmlState, a->extensionState};
    const CString* texts[] = {&a->topHtml, &a->bottomHtml, &a->extension};
    for (int i = 0; i < 3; ++i) {
      if (Given(states[i]) && !objReplaceText(page->buffers[i], *texts[i])) return qxOutOfMemory;
    }
  }
  // The flags gather what changed for the update notice. Volume, layout and HTML texts set none,
  // but the change notice after this goes out in every case.
  if (flags != 0) engine::notices().vwUpdateNotice(nullptr, object, flags);
  objNotifyChange(page->presentation, page, kPageChanged);
  return qxOK;
}

// Buttons -----------------------------------------------------------------

qxBevel* ButtonEdge(qxItem* item) {
  // The edge record is created on first use, even by a read, so null here means that memory ran
  // out.
  if (item->button == nullptr) item->button = objNewBevel();
  return static_cast<qxBevel*>(item->button);
}

qxBevel* DefaultEdge(qxPresentation* p) {
  // The presentation's defaults are a bevel record kept behind the layout pointer, hence the casts
  // in both directions.
  if (p->layout == nullptr) p->layout = reinterpret_cast<qxLayoutRecord*>(objNewBevel());
  return reinterpret_cast<qxBevel*>(p->layout);
}

LONG GetButton(LONG index, qxObject* object, qxButtonProps* a) {
  // A list may hold items of other kinds; they are skipped with success so that the rest of the
  // list is still handled.
  if (TypeOf(object) != kButtonType) return qxOK;
  auto* item = reinterpret_cast<qxItem*>(object);
  qxBevel* edge = nullptr;
  // With useDefaults the values come from the presentation and the button's own edge is not looked
  // at, so the button must be on a page that has a presentation.
  if (a->useDefaults != 0) {
    if (item->page == nullptr || item->page->presentation == nullptr) return qxNoContainer;
    edge = DefaultEdge(item->page->presentation);
  } else {
    edge = ButtonEdge(item);
  }
  if (edge == nullptr) return qxOutOfMemory;
  Merge(index, a->all, &a->shapeState, &a->shape, static_cast<LONG>(edge->kind));
  // Widths 0, 1 and 2 are inside, outside and depth; SetButton relies on the same order in its
  // arrays.
  Merge(index, a->all, &a->insideState, &a->inside, static_cast<LONG>(edge->widths[0].value));
  Merge(index, a->all, &a->outsideState, &a->outside, static_cast<LONG>(edge->widths[1].value));
  Merge(index, a->all, &a->depthState, &a->depth, static_cast<LONG>(edge->widths[2].value));
  return qxOK;
}

LONG SetButton(qxObject* object, qxButtonProps* a) {
  if (TypeOf(object) != kButtonType) return qxOK;
  auto* item = reinterpret_cast<qxItem*>(object);
  qxBevel* edge = ButtonEdge(item);
  if (edge == nullptr) return qxOutOfMemory;
  if (Given(a->shapeState)) edge->kind = static_cast<BYTE>(a->shape);
  const WORD states[] = {a->insideState, a->outsideState, a->depthState};
  const LONG values[] = {a->inside, a->outside, a->depth};
  for (int i = 0; i < 3; ++i) {
    if (Given(states[i])) edge->widths[i].value = static_cast<SHORT>(values[i]);
  }
  // Defaults are taken from the finished edge as a whole, so they also receive the values that
  // were not given in this call.
  if (a->useDefaults != 0) {
    if (item->page == nullptr || item->page->presentation == nullptr) return qxNoContainer;
    qxBevel* defaults = DefaultEdge(item->page->presentation);
    if (defaults == nullptr) return qxOutOfMemory;
    *defaults = *edge;
  }
  objNotifyChange(item->page != nullptr ? item->page->presentation : nullptr, item->page, kPageChanged);
  return qxOK;
}

// Internet components -----------------------------------------------------

constexpr DWORD kComponentType = type_code::kItemClass | 0x45;

qxEntryTable* ComponentData(qxItem* item) {
  // A component without data gets a table with no entries, so callers can read its fields without
  // testing for a missing table.
  if (item->entryTable == nullptr) item->entryTable = objNewEntryTable(0);
  return item->entryTable;
}

// The component's data texts 2 to 6 as the record names them B, C, A, D, E.
struct ComponentText {
  // Pointers to members let GetComponent and SetComponent run over the same table, so a text
  // cannot be read from one slot and written to another.
  WORD qxComponentFields::*state;
  CString qxComponentProps::*text;
  int slot;
};
// Slot order is not letter order: text A is in slot 2, after B and C.
constexpr ComponentText kComponentTexts[] = {
    {&qxComponentFields::textBState, &qxComponentProps::textB, 0},
    {&qxComponentFields::textCState, &qxComponentProps::textC, 1},
    {&qxComponentFields::textAState, &qxComponentProps::textA, 2},
    {&qxComponentFields::textDState, &qxComponentProps::textD, 3},
    {&qxComponentFields::textEState, &qxComponentProps::textE, 4},
};

const CHAR* OrEmpty(const CHAR* text) { return text != nullptr ? text : ""; }

void DropParameters(CPtrArray& parameters) {
  // The array holds plain pointers and RemoveAll does not delete them. Each is deleted as its real
  // type so that its strings are released too.
  for (INT_PTR i = 0; i < parameters.GetSize(); ++i) delete static_cast<qxComponentParameter*>(parameters[i]);
  parameters.RemoveAll();
}

LONG GetComponent(LONG index, qxObject* object, qxComponentProps* a) {
  if (TypeOf(object) != kComponentType) return qxOK;
  qxEntryTable* data = ComponentData(reinterpret_cast<qxItem*>(object));
  if (data == nullptr) return qxOutOfMemory;
  const LONG all = a->all;
  Merge(index, all, &a->valueState, &a->value, data->kind);
  for (const ComponentText& t : kComponentTexts) MergeText(index, all, &(a->*t.state), &(a->*t.text), data->strings[t.slot]);
  // Parameters are taken from the first member only; they are not compared over a list.
  if (attrWanted(all, a->parametersState) && index == 0) {
    DropParameters(a->parameters);
    for (LONG i = 0; i < data->count; ++i) {
      const qxEntry& entry = data->entries[i];
      // The new record belongs to the caller's array; the next read that fills the array deletes
      // it through DropParameters.
      auto* parameter = new qxComponentParameter{};
      parameter->texts[0] = OrEmpty(entry.name);
      for (int t = 0; t < 3; ++t) parameter->texts[1 + t] = OrEmpty(entry.texts[t]);
      std::copy(std::begin(entry.values), std::end(entry.values), parameter->values);
      parameter->last = static_cast<SHORT>(entry.lastValue);
      a->parameters.Add(parameter);
    }
    attrSetValid(&a->parametersState);
  }
  if (attrWanted(all, a->textListState)) {
    for (LONG i = 0; i < data->alternativeCount; ++i) a->textList.Add(CString(OrEmpty(data->alternatives[i])));
    attrSetValid(&a->textListState);
  }
  return qxOK;
}

LONG SetParameters(qxItem* item, const CPtrArray& parameters) {
  const auto count = static_cast<LONG>(parameters.GetSize());
  qxEntryTable* data = item->entryTable;
  // A table's number of entries is fixed when it is created, so a different count needs a new
  // table, while an equal count reuses the entries in place.
  if (data->count != count) {
    qxEntryTable* rebuilt = objNewEntryTable(count);
    if (rebuilt == nullptr) return qxOutOfMemory;
    // Everything but the entries is exchanged with the new table. Freeing the old one then
    // releases the old entries and the new table's blank fields, and the component keeps its texts
    // and alternatives.
    std::swap(rebuilt->kind, data->kind);
    std::swap(rebuilt->strings, data->strings);
    std::swap(rebuilt->alternativeCount, data->alternativeCount);
    std::swap(rebuilt->alternatives, data->alternatives);
    objFreeEntryTable(data);
    // Table pointers taken before this call are no longer valid once the table has been replaced.
    item->entryTable = data = rebuilt;
  }
  for (LONG i = 0; i < count; ++i) {
    const auto* from = static_cast<const qxComponentParameter*>(parameters[i]);
    qxEntry& to = data->entries[i];
    // Replaces the text held by the entry, so entries that are reused need no clearing beforehand.
    if (!objReplaceText(reinterpret_cast<void*&>(to.name), from->texts[0])) return qxOutOfMemory;
    for (int t = 0; t < 3; ++t) {
      if (!objReplaceText(reinterpret_cast<void*&>(to.texts[t]), from->texts[1 + t])) return qxOutOfMemory;
    }
    std::copy(std::begin(from->values), std::end(from->values), to.values);
    to.lastValue = from->last;
  }
  return qxOK;
}

LONG SetTextList(qxEntryTable* data, const CStringArray& list) {
  for (LONG i = 0; i < data->alternativeCount; ++i) bxDisposPtr(data->alternatives[i]);
  // The pointer and the count are both reset before anything is allocated, so an empty list, or a
  // failure to get the array, leaves the component with no alternatives.
  bxDisposPtr(std::exchange(data->alternatives, nullptr));
  data->alternativeCount = 0;
  const auto count = static_cast<LONG>(list.GetSize());
  if (count == 0) return qxOK;
  data->alternatives = static_cast<CHAR**>(bxNewPtrN(static_cast<LONG>(sizeof(CHAR*)) * count));
  if (data->alternatives == nullptr) return qxOutOfMemory;
  data->alternativeCount = count;
  for (LONG i = 0; i < count; ++i) {
    // An empty text still takes its place in the list.
    const CHAR* text = list[i];
    data->alternatives[i] = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(std::strlen(text) + 1)));
    if (data->alternatives[i] == nullptr) return qxOutOfMemory;
    std::memcpy(data->alternatives[i], text, std::strlen(text) + 1);
  }
  return qxOK;
}

LONG SetComponent(qxObject* object, qxComponentProps* a) {
  if (TypeOf(object) != kComponentType) return qxOK;
  auto* item = reinterpret_cast<qxItem*>(object);
  qxEntryTable* data = ComponentData(item);
  if (data == nullptr) return qxOutOfMemory;
  if (Given(a->valueState)) data->kind = a->value;
  for (const ComponentText& t : kComponentTexts) {
    if (Given(a->*t.state) && !objReplaceText(reinterpret_cast<void*&>(data->strings[t.slot]), a->*t.text))
      return qxOutOfMemory;
  }
  if (Given(a->parametersState)) {
    if (LONG status = SetParameters(item, a->parameters)) return status;
  }
  if (Given(a->textListState)) {
    // The table is read from the item again because SetParameters may have replaced the one that
    // data points to.
    if (LONG status = SetTextList(item->entryTable, a->textList)) return status;
  }
  objNotifyChange(item->page != nullptr ? item->page->presentation : nullptr, item->page, kPageChanged);
  return qxOK;
}

// Markers -----------------------------------------------------------------

void MarkLocked(WORD* state) { *state = kLocked; }

LONG GetMarker(LONG index, qxObject* object, qxMarkerProps* a) {
  const LONG all = a->all;
  // A media marker keeps start and end times instead of a position and a pause. Its wait is the
  // span between them: 2000 to 3500 reads as 1500. The properties it can report are marked locked,
  // the others inapplicable.
  if (TypeOf(object) == type_code::kMediaMarker) {
    auto* record = reinterpret_cast<qxMediaMarker*>(object);
    const LONG start = record->milliseconds[0];
    const LONG end = record->milliseconds[1];
    const CHAR* name = record->name;
    if (attrWanted(all, a->nameState)) {
      // The name is bounded by its field, so one that fills the field without a terminator is
      // still read correctly.
      attrMergeText(index, &a->nameState, &a->name, std::string(name, strnlen(name, sizeof record->name)).c_str());
      MarkLocked(&a->nameState);
    }
    if (attrWanted(all, a->timeState)) {
      Merge(index, all, &a->timeState, &a->time, start);
      MarkLocked(&a->timeState);
    }
    NotApplicable(all, &a->positionState);
    if (attrWanted(all, a->waitState)) {
      a->forever = 0;
      Merge(index, all, &a->waitState, &a->wait, end - start);
      MarkLocked(&a->waitState);
    }
    if (attrWanted(all, a->hasWaitState)) {
      Merge(index, all, &a->hasWaitState, &a->hasWait, 0);
      MarkLocked(&a->hasWaitState);
    }
    NotApplicable(all, &a->valueState);
    return qxOK;
  }
  auto* marker = reinterpret_cast<qxMarker*>(object);
  // Marks a property as locked only when it holds a valid value, so mixed and inapplicable states
  // survive. Bit 0x1 guards the name, 0x2 the time and position, and 0x4 the pause; SetMarker
  // tests the same bits.
  auto lock = [&](WORD* state, BYTE bit) {
    if (attrState(*state) == kStateValid && (marker->locks & bit)) MarkLocked(state);
  };
  if (attrWanted(all, a->nameState)) {
    attrMergeText(index, &a->nameState, &a->name, marker->name);
    lock(&a->nameState, 0x1);
  }
  if (attrWanted(all, a->timeState)) {
    // Time depends on the duration of the page, so a marker without a page has a position but no
    // time.
    if (marker->page == nullptr) {
      a->timeState = kStateNotApplicable;
    } else {
      // The position is a share of kTimelineEnd: halfway along a page of duration 6000 reads as
      // 3000. The product is formed in 64 bits because it could overflow a LONG.
      const LONG time = static_cast<LONG>(static_cast<int64_t>(marker->position) * objPageDuration(marker->page) /
                                          kTimelineEnd);
      Merge(index, all, &a->timeState, &a->time, time);
      lock(&a->timeState, 0x2);
    }
  }
  if (attrWanted(all, a->positionState)) {
    Merge(index, all, &a->positionState, &a->position, static_cast<SHORT>(marker->position));
    lock(&a->positionState, 0x2);
  }
  const bool hasWait = marker->pauseTime != kMarkerNoPause;
  if (attrWanted(all, a->waitState)) {
    if (!hasWait) {
      a->waitState = kStateNotApplicable;
    } else {
      const bool forever = marker->pauseTime == kWaitForever;
      // Forever and wait share one state word. Forever is merged on a copy, so that the merge of
      // the wait starts from the same state; a difference in either then makes the property mixed.
      WORD foreverState = a->waitState;
      Merge(index, all, &foreverState, &a->forever, forever ? 1L : 0L);
      Merge(index, all, &a->waitState, &a->wait, forever ? 0L : static_cast<LONG>(marker->pauseTime));
      if (attrState(foreverState) == kStateMixed) a->waitState = kStateMixed;
      lock(&a->waitState, 0x4);
    }
  }
  if (attrWanted(all, a->hasWaitState)) {
    Merge(index, all, &a->hasWaitState, &a->hasWait, hasWait ? 1L : 0L);
    lock(&a->hasWaitState, 0x4);
  }
  if (attrWanted(all, a->valueState)) {
    if (!hasWait) {
      a->valueState = kStateNotApplicable;
    } else {
      Merge(index, all, &a->valueState, &a->value, marker->pauseKind);
      lock(&a->valueState, 0x4);
    }
  }
  return qxOK;
}

LONG SetMarker(LONG index, qxObject* object, qxMarkerProps* a) {
  if (TypeOf(object) != type_code::kMarker) return qxWrongType;
  auto* marker = reinterpret_cast<qxMarker*>(object);
  // A locked property is skipped without an error, here and for the position and the pause below.
  if (Given(a->nameState) && !(marker->locks & 0x1)) {
    std::strncpy(marker->name, a->name, sizeof marker->name - 1);
    marker->name[sizeof marker->name - 1] = '\0';
  }
  // The new position is worked out in a local first, so that the lock and the test for a real
  // change apply to time and position alike. A marker without a page keeps its position.
  LONG position = marker->position;
  if (marker->page != nullptr) {
    const LONG duration = objPageDuration(marker->page);
    // Time goes before position when both are given, even if the page has no duration and the time
    // cannot be used.
    if (Given(a->timeState)) {
      // A page of no duration has no time to convert: the marker stays where it is.
      if (duration > 0) position = static_cast<LONG>(static_cast<int64_t>(a->time) * kTimelineEnd / duration);
    } else if (Given(a->positionState)) {
      position = a->position;
    }
  }
  if (position != marker->position && !(marker->locks & 0x2)) {
    marker->position = position;
    engine::notices().vwUpdateNotice(nullptr, AsObject(marker->page), 4);
  }
  const bool waitUnlocked = !(marker->locks & 0x4);
  // With all set, the first member takes the pause switch from the record even when its state is
  // not marked valid.
  if ((Given(a->hasWaitState) || (a->all != 0 && index == 0)) && waitUnlocked) {
    const bool want = a->hasWait != 0;
    const bool has = marker->pauseTime != kMarkerNoPause;
    // A pause that is already on keeps its length; the default is written only when it is switched
    // from off to on.
    if (want != has) marker->pauseTime = want ? kDefaultWait : kMarkerNoPause;
  }
  // This must follow the switch. A marker without a pause that gets hasWait 1 and wait 2500 goes
  // to 1000 above and to 2500 here; with the pause off, both values are ignored.
  if (waitUnlocked && marker->pauseTime != kMarkerNoPause) {
    if (Given(a->waitState)) marker->pauseTime = a->forever != 0 ? kWaitForever : static_cast<DWORD>(a->wait);
    if (Given(a->valueState)) marker->pauseKind = a->value;
  }
  if (marker->page != nullptr) objNotifyChange(marker->page->presentation, marker->page, kPageChanged);
  return qxOK;
}

// OLE records ---------------------------------------------------------------

LONG GetOle(LONG index, qxObject* object, qxOleProps* a) {
  auto* record = reinterpret_cast<qxOleRecord*>(object);
  void* held = record->object;
  Merge(index, a->all, &a->objectState, &a->object, held);
  Merge(index, a->all, &a->valueState, &a->value, record->hostValue);
  if (attrWanted(a->all, a->verbState)) {
    // A verb means something only for a record that holds an object.
    if (record->object == nullptr) a->verbState = kStateNotApplicable;
    else Merge(index, a->all, &a->verbState, &a->showVerb, record->verb);
  }
  return qxOK;
}

LONG SetOle(qxObject* object, qxOleProps* a) {
  auto* record = reinterpret_cast<qxOleRecord*>(object);
  // The pointer is stored just as the record gives it, and no notice is sent for changes to these
  // records.
  if (Given(a->objectState)) record->object = a->object;
  if (Given(a->valueState)) record->hostValue = a->value;
  if (Given(a->verbState)) record->verb = a->showVerb;
  return qxOK;
}

// Dispatch ------------------------------------------------------------------

LONG GetMember(LONG index, qxObject* object, void* record) {
  // The kind is looked up again for each member, because the check in Dispatch sees only the type
  // declared by the list. Members without properties are skipped with success.
  switch (objPropertiesKind(TypeOf(object))) {
    case PropsKind::Presentation: return GetPresentation(index, object, static_cast<qxPresentationProps*>(record));
    case PropsKind::Page: return GetPage(index, object, static_cast<qxPageProps*>(record));
    case PropsKind::Button: return GetButton(index, object, static_cast<qxButtonProps*>(record));
    case PropsKind::Component: return GetComponent(index, object, static_cast<qxComponentProps*>(record));
    case PropsKind::Marker:
    case PropsKind::TimelineRecord: return GetMarker(index, object, static_cast<qxMarkerProps*>(record));
    case PropsKind::Ole: return GetOle(index, object, static_cast<qxOleProps*>(record));
    case PropsKind::Gradient:
      return propGetGradient(index, reinterpret_cast<qxDataPair*>(object), static_cast<qxGradientProps*>(record));
    case PropsKind::Outline:
      return propGetOutline(index, reinterpret_cast<qxShapeOutline*>(object), static_cast<qxOutlineProps*>(record));
    case PropsKind::Texture:
      return propGetTexture(index, reinterpret_cast<qxPictureExtra*>(object), static_cast<qxTextureProps*>(record));
    case PropsKind::Text3D:
      return propGet3DText(index, reinterpret_cast<qx3DText*>(object), static_cast<qx3DTextProps*>(record));
    case PropsKind::Mci:
      return propGetMci(index, reinterpret_cast<qxMCIScript*>(object), static_cast<qxMciProps*>(record));
    case PropsKind::Sound:
      return propGetSound(index, reinterpret_cast<qxSound*>(object), static_cast<qxSoundProps*>(record));
    case PropsKind::Actor:
      return propGetActor(index, reinterpret_cast<qxActor*>(object), static_cast<qxActorProps*>(record));
    case PropsKind::Ruler: return propGetRuler(index, object, static_cast<qxRulerProps*>(record));
    default: return qxOK;
  }
}

LONG SetMember(LONG index, qxObject* object, void* record) {
  // Media markers have no case here, in line with Dispatch, which refuses to write them.
  switch (objPropertiesKind(TypeOf(object))) {
    case PropsKind::Presentation: return SetPresentation(object, static_cast<qxPresentationProps*>(record));
    case PropsKind::Page: return SetPage(object, static_cast<qxPageProps*>(record));
    case PropsKind::Button: return SetButton(object, static_cast<qxButtonProps*>(record));
    case PropsKind::Component: return SetComponent(object, static_cast<qxComponentProps*>(record));
    case PropsKind::Marker: return SetMarker(index, object, static_cast<qxMarkerProps*>(record));
    case PropsKind::Ole: return SetOle(object, static_cast<qxOleProps*>(record));
    case PropsKind::Gradient:
      return propSetGradient(reinterpret_cast<qxDataPair*>(object), static_cast<qxGradientProps*>(record));
    case PropsKind::Outline:
      return propSetOutline(reinterpret_cast<qxShapeOutline*>(object), static_cast<qxOutlineProps*>(record));
    case PropsKind::Texture:
      return propSetTexture(index, reinterpret_cast<qxPictureExtra*>(object), static_cast<qxTextureProps*>(record));
    case PropsKind::Text3D:
      return propSet3DText(reinterpret_cast<qx3DText*>(object), static_cast<qx3DTextProps*>(record));
    case PropsKind::Mci: return propSetMci(reinterpret_cast<qxMCIScript*>(object), static_cast<qxMciProps*>(record));
    case PropsKind::Sound: return propSetSound(reinterpret_cast<qxSound*>(object), static_cast<qxSoundProps*>(record));
    case PropsKind::Actor: return propSetActor(reinterpret_cast<qxActor*>(object), static_cast<qxActorProps*>(record));
    case PropsKind::Ruler: return propSetRuler(object, static_cast<qxRulerProps*>(record));
    default: return qxOK;
  }
}

LONG Dispatch(qxObject* object, void* record, bool set) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || record == nullptr) return qxBadArgument;
  DWORD type = TypeOf(object);
  // A list is judged by the low 16 bits of its member type, so a list of the wrong kind is refused
  // before any member is touched.
  if (type == type_code::kObjectList) type = reinterpret_cast<qxObjectList*>(object)->memberType & 0xFFFF;
  const PropsKind kind = objPropertiesKind(type);
  // Media markers can be read but not written.
  if (kind == PropsKind::None || (set && kind == PropsKind::TimelineRecord)) return qxWrongType;
  return attrApply(object, record, set ? SetMember : GetMember, 0, false);
}

}  // namespace

// Matches the full type code, so of all items only buttons and Internet components have a record
// here. Notes pages are not among the page types listed. A kind added here also needs a case in
// GetMember and SetMember, which otherwise report success and do nothing.
PropsKind objPropertiesKind(DWORD type) {
  switch (type) {
    case kButtonType: return PropsKind::Button;
    case kComponentType: return PropsKind::Component;
    case type_code::kPresentation: return PropsKind::Presentation;
    case type_code::kSlide:
    case type_code::kMaster:
    case type_code::kPrintMaster: return PropsKind::Page;
    case type_code::kMarker: return PropsKind::Marker;
    case type_code::kMediaMarker: return PropsKind::TimelineRecord;
    case type_code::kOleRecord: return PropsKind::Ole;
    case type_code::kDataPair: return PropsKind::Gradient;
    case type_code::kShapeOutline: return PropsKind::Outline;
    case type_code::kPictureExtra: return PropsKind::Texture;
    case type_code::kSharedRecord: return PropsKind::Text3D;
    case type_code::kMCIScript: return PropsKind::Mci;
    case type_code::kSound: return PropsKind::Sound;
    case type_code::kActor: return PropsKind::Actor;
    case type_code::kTextInstance: return PropsKind::Ruler;
    default: return PropsKind::None;
  }
}

extern "C" LONG qxGetObjectProperties(qxObject* object, void* record) { return Dispatch(object, record, false); }

extern "C" LONG qxSetObjectProperties(qxObject* object, void* record) { return Dispatch(object, record, true); }
