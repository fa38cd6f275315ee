// Creating, copying and disposing objects.
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "library/module_table.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/page_setups.h"
#include "model/upcalls.h"
#include "objects/containers.h"
#include "objects/item_frames.h"
#include "objects/object_list.h"
#include "objects/walk.h"
#include "ole/ole.h"
#include "chart/cht_items.h"
#include "text/txobject.h"
#include "model/item_text.h"
#include "render/media_copies.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/shapes.h"
#include "render/item_tree.h"
#include "render/rescale.h"
#include "views/notice_sink.h"
#include "text/txseam.h"

namespace {

// Model records are handed around by their common object type, and this cast does no checking of
// its own. The record's type code must already be set, because callers read it back through
// TypeOf.
qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Builds a loose item of the given type with page left null. The low byte of type selects the
// kind: groups get an empty slide record to hold their members, and charts get chart data built
// from source, which the other kinds ignore. If either extra allocation fails, the half-built item
// is freed and null comes back.
qxItem* NewItemOfType(DWORD type, qxObject* source) {
  qxItem* item = objNewItem(nullptr);
  if (item == nullptr) return nullptr;
  item->type = type;
  item->page = nullptr;
  const BYTE kind = type & 0xFF;
  if (kind == item_kind::kGroup || kind == item_kind::kGroup2) {
    item->groupContents = static_cast<qxPage*>(objAlloc(type_code::kSlide));
    if (item->groupContents == nullptr) {
      objFreeItem(item);
      return nullptr;
    }
  }
  if (kind == item_kind::kChart) {
    item->chart = chtNewChartData(source);
    if (item->chart == nullptr) {
      objFreeItem(item);
      return nullptr;
    }
  }
  const qxScaleRecord screen = engScreenScale();
  objRescaleItemTo(item, &screen, &screen, FALSE, FALSE);
  return item;
}

// A new presentation is handed out with one named slide already linked. The undo manager must
// exist and the slide must have its name before linking. The three steps sit in one condition, so
// the first failure skips the rest, frees both records and returns null.
qxPresentation* NewPresentationWithSlide() {
  qxPresentation* p = objNewPresentation();
  if (p == nullptr) return nullptr;
  qxPage* slide = objNewSlide();
  if (slide == nullptr || !objUndo().createManager(p) || !objNamePage(p, slide, type_code::kSlide)) {
    objFreeSlide(slide);
    objFreePresentation(p);
    return nullptr;
  }
  // The slide belongs to no presentation until objLinkPage puts it into the page list, so the
  // pointer is cleared just before that call.
  slide->presentation = nullptr;
  objLinkPage(p, slide, kInsertFirst, nullptr);
  objNotifyChange(p, nullptr, 0x40);
  return p;
}

// Grows onion to cover frame. Edges are put in order first, so a frame given as {50, 40, 20, 10}
// counts as {20, 10, 50, 40}. The first frame replaces onion outright; merging it with the
// caller's zeroed rectangle would stretch the result to the origin.
void UnionFrame(RECT& onion, const RECT& frame, bool first) {
  const RECT ordered = {std::min(frame.left, frame.right), std::min(frame.top, frame.bottom),
                        std::max(frame.left, frame.right), std::max(frame.top, frame.bottom)};
  if (first) {
    onion = ordered;
    return;
  }
  onion = {std::min(onion.left, ordered.left), std::min(onion.top, ordered.top), std::max(onion.right, ordered.right),
           std::max(onion.bottom, ordered.bottom)};
}

// Builds a pictograph from the items of an object list: the first page takes a copy of each item,
// the second is a copy of that finished page. The source must be an object list, otherwise
// qxNotFound. The result reaches out only on success.
LONG NewPictograph(qxObject* source, qxObject** out) {
  if (source == nullptr || TypeOf(source) != type_code::kObjectList) return qxNotFound;
  auto* list = reinterpret_cast<qxObjectList*>(source);
  qxPictograph* pictograph = objNewSlidePair();
  auto* page = static_cast<qxPage*>(objAlloc(type_code::kSlide));
  // Either allocation may have failed while the other succeeded, so both are released here. Once
  // the page is stored in pages[0] it belongs to the pair, and later failures free the pair alone.
  if (pictograph == nullptr || page == nullptr) {
    objFreeRecord(page);
    objFreeSlidePair(pictograph);
    return qxOutOfMemory;
  }
  pictograph->pages[0] = page;
  RECT onion{};
  bool first = true;
  LONG status = qxOK;
  const qxScaleRecord screen = engScreenScale();
  for (qxObject* member = objListFirst(list); member != nullptr; member = objListNext(list, member)) {
    // Members that are not items are passed over without an error. A list holding none at all is
    // caught after the loop, where an empty page turns into qxNotFound.
    if (!IsItemType(TypeOf(member))) continue;
    auto* item = reinterpret_cast<qxItem*>(member);
    qxItem* copy = objCopyItemTo(item, 0, 0);
    objRescaleItemTo(item, &screen, &screen, FALSE, FALSE);
    if (copy == nullptr) {
      status = qxOutOfMemory;
      break;
    }
    copy->page = page;
    copy->parent = nullptr;
    // Each copy goes in at the front, so the page holds the items in the reverse of list order:
    // members A, B, C end up as C, B, A.
    objLinkItem(page, copy, kInsertFirst, nullptr);
    UnionFrame(onion, item->frame.unscaled, first);
    first = false;
  }
  if (status == qxOK && page->firstItem == nullptr) status = qxNotFound;
  if (status == qxOK) {
    // The page gets a page setup of its own here instead of a shared one. pageSetupKind is set
    // only once this allocation has succeeded.
    page->pageSetup = static_cast<qxPageSetup*>(bxNewPtrN(sizeof(qxPageSetup)));
    if (page->pageSetup == nullptr) status = qxOutOfMemory;
  }
  if (status == qxOK) {
    page->pageSetupKind = 1;
    // The reference rectangle is the union of the source items' frames gathered in the loop above.
    // The unscaled rectangle is measured separately, after the copies have been rescaled from the
    // reference scale to the screen scale, so the second pass has to finish first.
    page->pageSetup->reference = onion;
    RECT drawn{};
    bool firstCopy = true;
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      objRescaleItemTo(item, &engState().referenceScale, &screen, FALSE, FALSE);
      UnionFrame(drawn, item->frame.unscaled, firstCopy);
      firstCopy = false;
    }
    // The page is drawn, and edited, over its items' screen rectangles.
    page->pageSetup->unscaled = drawn;
    // The second page is copied last, when the first already has its items, page setup and both
    // rectangles; a copy made any earlier would lack them.
    pictograph->pages[1] = objCopySlide(page);
    if (pictograph->pages[1] == nullptr) status = qxOutOfMemory;
  }
  if (status == qxOK) std::strcpy(pictograph->name, "Untitled");
  if (status != qxOK) {
    objFreeSlidePair(pictograph);
    return status;
  }
  *out = AsObject(pictograph);
  return qxOK;
}

// Default placeholder frames as left, top, right and bottom percentages of the page extent.
// PlaceholderSlot returns the index into this table, so the two have to change together.
constexpr RECT kPlaceholderSlots[8] = {{10, 10, 90, 20}, {10, 30, 90, 80}, {25, 25, 75, 75}, {30, 30, 90, 90},
                                       {30, 40, 60, 70}, {45, 35, 80, 85}, {10, 10, 90, 50}, {10, 55, 90, 90}};

// Maps an item kind to its row in kPlaceholderSlots. Only text looks at the placeholder number: 2
// takes the shallow strip at the top, other numbers the large area below it. A kind without a row
// gives -1, which qxAddNewObject turns into qxWrongType.
LONG PlaceholderSlot(BYTE kind, LONG placeholder) {
  switch (kind) {
    case item_kind::kText: return placeholder == 2 ? 0 : 1;
    case item_kind::kChart: return 2;
    case item_kind::kPicture: return 3;
    case item_kind::kMovie: return 4;
    case item_kind::kActor: return 5;
    case item_kind::kPrintedSlide: return 6;
    case item_kind::kSound:
    case item_kind::kHandoutRules:
    case item_kind::kMCI:
    case item_kind::kSpeakerNotes: return 7;
    default: return -1;
  }
}

// Takes value percent of size, rounded to nearest with halves away from zero. 25 percent of 10 is
// 250, plus 50 is 300, giving 3; for -10 the result is -3. The product is formed in 64 bits so
// that a large size cannot overflow it.
LONG Percent(LONG value, LONG size) {
  const int64_t product = static_cast<int64_t>(value) * size;
  return static_cast<LONG>(product >= 0 ? (product + 50) / 100 : (product - 50) / 100);
}

// Text and button items get their text in a page or a text context.
LONG SetUpTextItem(qxObject* container, qxItem* item) {
  const DWORD containerType = TypeOf(container);
  qxObject* instance = nullptr;
  qxPresentation* p = nullptr;
  if (IsPageType(containerType)) {
    auto* page = reinterpret_cast<qxPage*>(container);
    p = page->presentation;
    // A page outside a presentation has no text context or default text to draw on, so a text item
    // cannot be made for it.
    if (p == nullptr) return qxNoContainer;
    // Notes text comes from the presentation's second text context, which is created the first
    // time a notes page needs it. Text on other page types starts as a clone of the presentation's
    // default text.
    if (containerType == type_code::kNotes) {
      if (p->secondTextContext == nullptr) p->secondTextContext = txObject(txNewContext());
      instance = p->secondTextContext != nullptr ? txObject(txNewInstance(p->secondTextContext)) : nullptr;
    } else {
      instance = txObject(txClone(p->defaultText));
    }
  } else if (containerType == type_code::kTextContext) {
    instance = txObject(txNewInstance(container));
  } else {
    return qxWrongType;
  }
  // The text record takes the instance over only if it can be created. On failure the instance is
  // still owned here and must be destroyed; the item itself stays with the caller, who disposes of
  // it.
  if (instance == nullptr || (item->text = objNewTextRecord(instance)) == nullptr) {
    txDestroy(instance);
    return qxOutOfMemory;
  }
  item->style->mode &= ~1;
  // A button is a text item with a bevel added. The character format is applied to the selection,
  // so the whole text is selected first. When the container is a text context, p is still null at
  // this point.
  if ((item->type & 0xFF) == item_kind::kButton) {
    item->button = objNewButtonBevel(p);
    if (item->button == nullptr) return qxOutOfMemory;
    txSelectAll(instance);
    txSeam().ApplyCharFormat(instance, 0, 3);
    reinterpret_cast<qxTextObject*>(instance)->displayFlags |= 0x0A;
  }
  return qxOK;
}

constexpr WORD kFillAndFrame = 0x0003;

// Makes notes the notes page of a slide and gives it a text item. A slide holds one notes page, so
// an earlier one is freed first. The new page takes over the slide's presentation, name and
// duration.
LONG SetUpNotesPage(qxObject* container, qxPage* notes) {
  if (TypeOf(container) != type_code::kSlide) return qxWrongType;
  auto* slide = reinterpret_cast<qxPage*>(container);
  if (slide->notes != nullptr) objFreeSlide(std::exchange(slide->notes, nullptr));
  slide->notes = notes;
  notes->presentation = slide->presentation;
  // A duration of -1 means none is set here, so the search moves from the slide to its master and
  // then to 15000. A slide at -1 with a master at 8000 gives notes of 8000.
  notes->duration = slide->duration != -1 ? slide->duration
                    : (slide->master != nullptr && slide->master->duration != -1) ? slide->master->duration
                                                                                   : 15000;
  std::memcpy(notes->name, slide->name, sizeof notes->name);
  qxObject* text = nullptr;
  // This re-enters qxAddNewObject with the notes page as container. The presentation must be set
  // by now, because SetUpTextItem looks up the text context through it and otherwise returns
  // qxNoContainer.
  const LONG status = qxAddNewObject(AsObject(notes), nullptr, type_code::kItemClass | item_kind::kText, &text);
  if (status != qxOK) {
    // The slide must let go of the notes page before the error goes back, since the caller then
    // disposes of that page.
    slide->notes = nullptr;
    return status;
  }
  return qxOK;
}

// Clears the slides' pointers to a notes page about to be freed. Notes hang off a slide's own
// field, so the slides of the presentation are searched for it. Other object types need nothing
// here.
void Detach(qxObject* object) {
  if (TypeOf(object) == type_code::kNotes) {
    auto* notes = reinterpret_cast<qxPage*>(object);
    if (notes->presentation != nullptr) {
      for (qxPage* s = notes->presentation->firstSlide; s != nullptr; s = s->next) {
        if (s->notes == notes) s->notes = nullptr;
      }
    }
  }
}

}  // namespace

// Creates a loose object of any creatable type and inserts it nowhere. Only the low 16 bits of
// type count. The source is used for charts and pictographs alone. out is null on failure, and on
// success the caller owns the object.
extern "C" LONG qxCreateObject(DWORD type, qxObject** out, qxObject* source) {
  if (LONG status = engEntryStatus()) return status;
  if (out == nullptr) return qxBadArgument;
  *out = nullptr;
  type &= 0xFFFF;
  void* record = nullptr;
  if (IsItemType(type)) {
    record = NewItemOfType(type, source);
  } else if (IsPageType(type)) {
    record = objAlloc(type);
    if (record != nullptr) {
      auto* page = static_cast<qxPage*>(record);
      // New pages share the engine's default page setup. Code that wants to change a page's setup
      // must first give the page its own, as qxAddNewObject does for a print master; otherwise the
      // change would reach each page that shares it.
      page->pageSetup = &engState().defaultPageSetup;
      page->one = 1;
      page->duration = 15000;
      page->code = 14;
    }
  } else if (IsViewPortType(type)) {
    qxObject* port = nullptr;
    objViews().createPort(type, &port);
    record = port;
  } else {
    switch (type) {
      case type_code::kPresentation: record = NewPresentationWithSlide(); break;
      case type_code::kMovie:
      case type_code::kActor:
      case type_code::kPicture:
      case type_code::kSound:
      case type_code::kMCIScript: record = objNewResource(type); break;
      case type_code::kMarker: record = objNewMarker(); break;
      case type_code::kColorScheme: record = objNewAuxRecord(); break;
      case type_code::kSharedRecord: record = objNew3DText(); break;
      case type_code::kDataPair: record = objNewDataPair(); break;
      case type_code::kItemStyle: record = objNewItemStyle(); break;
      case type_code::kMediaMarker: record = objAlloc(type); break;
      case type_code::kShapeOutline: record = gfxNewOutline3(4); break;
      case type_code::kObjectList: record = objListNew(); break;
      // NewPictograph reports its own status and fills out itself, so it bypasses the common null
      // check, which could only say qxOutOfMemory.
      case type_code::kPictograph: return NewPictograph(source, out);
      default: return qxWrongType;
    }
  }
  if (record == nullptr) return qxOutOfMemory;
  if (TypeOf(record) == type_code::kMarker) static_cast<qxMarker*>(record)->page = nullptr;
  *out = AsObject(record);
  return qxOK;
}

// Frees an object according to its type. One that still sits in a container is refused with
// qxStillAttached, so callers remove it first; object lists are exempt from that test.
extern "C" LONG qxDisposeObject(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  if (type != type_code::kObjectList && objGetContainer(object) != nullptr) return qxStillAttached;
  if (IsItemType(type)) {
    objFreeItem(reinterpret_cast<qxItem*>(object));
  } else if (type == type_code::kPresentation) {
    auto* p = reinterpret_cast<qxPresentation*>(object);
    // The notice and the view closing both take the presentation as an argument, so they have to
    // run before it is disposed of.
    engine::notices().vwChangeNotice(nullptr, object, object, 2);
    objViews().presentationClosing(object);
    objDisposePresentation(p);
  } else if (IsPageType(type)) {
    Detach(object);
    objFreeSlide(reinterpret_cast<qxPage*>(object));
  } else if (IsViewPortType(type)) {
    objViews().disposePort(object);
  } else if (IsResourceType(type)) {
    objFreeResource(reinterpret_cast<qxMediaResource*>(object));
  } else {
    switch (type) {
      case type_code::kMarker: objFreeMarker(reinterpret_cast<qxMarker*>(object)); break;
      case type_code::kSharedRecord: objFree3DText(reinterpret_cast<qx3DText*>(object)); break;
      case type_code::kColorScheme: objFreeRecord(object); break;
      case type_code::kPictureExtra: objFreePictureExtra(reinterpret_cast<qxPictureExtra*>(object)); break;
      case type_code::kChart: chtFreeChartData(object); break;
      case type_code::kPictograph: objFreeSlidePair(reinterpret_cast<qxPictograph*>(object)); break;
      case type_code::kShapeOutline: gfxFreeOutline(reinterpret_cast<qxShapeOutline*>(object)); break;
      case type_code::kDataPair: objFreeDataPair(reinterpret_cast<qxDataPair*>(object)); break;
      case type_code::kItemStyle: objFreeItemStyle(reinterpret_cast<qxItemStyle*>(object)); break;
      case type_code::kMediaMarker: {
        auto* marker = reinterpret_cast<qxMediaMarker*>(object);
        // Media markers may lie in an array that was allocated as one block. Stepping back index
        // records reaches the start of the block: a marker with index 2 lies two records in.
        // Disposing of one marker therefore frees the whole array.
        objFreeRecord(reinterpret_cast<BYTE*>(marker) - marker->index * sizeof(qxMediaMarker));
        break;
      }
      case type_code::kObjectList: objListDestroy(reinterpret_cast<qxObjectList*>(object)); break;
      case type_code::kTextInstance: txDeleteSelection(object, FALSE); break;
      default: return qxWrongType;
    }
  }
  return qxOK;
}

// Gives a loose copy of an object, owned by the caller. Item and page copies have their links to
// container and neighbours cleared, so that they can be inserted elsewhere or disposed of.
extern "C" LONG qxCopyObject(qxObject* object, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (out != nullptr) *out = nullptr;
  if (object == nullptr || out == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  void* copy = nullptr;
  if (IsItemType(type)) {
    auto* item = objCopyItemTo(reinterpret_cast<qxItem*>(object), 0, 0);
    if (item != nullptr) item->page = nullptr, item->parent = nullptr, item->next = item->prev = nullptr;
    copy = item;
  } else if (IsPageType(type)) {
    qxPage* page = objCopySlide(reinterpret_cast<qxPage*>(object));
    if (page != nullptr) page->presentation = nullptr, page->next = page->prev = nullptr;
    copy = page;
  } else {
    switch (type) {
      case type_code::kActor:
      case type_code::kPicture:
      case type_code::kMCIScript: break;  // media resources give no copy
      case type_code::kSharedRecord: copy = objCopy3DText(reinterpret_cast<const qx3DText*>(object)); break;
      case type_code::kColorScheme: {
        copy = objAlloc(type);
        // The whole block is copied, with its length taken from the source's allocation, so the
        // new record must be at least as large as the old one.
        if (copy != nullptr) std::memcpy(copy, object, bxSizePtr(object));
        break;
      }
      case type_code::kMarker: {
        auto* marker = static_cast<qxMarker*>(objAlloc(type));
        if (marker != nullptr) {
          std::memcpy(marker->name, reinterpret_cast<qxMarker*>(object)->name, sizeof marker->name);
          marker->position = reinterpret_cast<qxMarker*>(object)->position;
          marker->one = 1;
        }
        copy = marker;
        break;
      }
      case type_code::kMediaMarker: {
        auto* marker = static_cast<qxMediaMarker*>(objAlloc(type));
        if (marker != nullptr) {
          *marker = *reinterpret_cast<qxMediaMarker*>(object);
          marker->owner = nullptr;
          // The copy stands alone, so its index must be 0: qxDisposeObject steps back by the index
          // to find the block to free, and a copied index would lead it in front of this record.
          marker->index = 0;
        }
        copy = marker;
        break;
      }
      case type_code::kObjectList: copy = objListCopy(reinterpret_cast<qxObjectList*>(object), true); break;
      case type_code::kDataPair: copy = objCopyDataPair(reinterpret_cast<qxDataPair*>(object)); break;
      case type_code::kPictureExtra: copy = objCopyPictureExtra(reinterpret_cast<qxPictureExtra*>(object)); break;
      default: return qxWrongType;
    }
  }
  if (copy == nullptr) return qxOutOfMemory;
  *out = AsObject(copy);
  return qxOK;
}

namespace {

// A print master's page is the handouts' paper within its margins, turned
// when the paper lies in landscape; false without the presentation's page
// setups.
bool SizePrintMaster(qxPage* page, qxPresentation* presentation) {
  const BYTE* table = objPageSetupTable(presentation);
  if (table == nullptr) return false;
  // The margins come off after any turn. Paper 850 wide and 1100 high with margins of 50 gives an
  // extent of 750 by 1000 in portrait, and 1000 by 750 in landscape.
  const PageSetupEntry handouts = objGetPageSetupEntry(table, kHandoutsSetup);
  LONG width = handouts.width;
  LONG height = handouts.height;
  if (handouts.portrait == 0) std::swap(width, height);
  const RECT extent{0, 0, width - handouts.left - handouts.right, height - handouts.top - handouts.bottom};
  gfxSetScaledRectUnits(page->pageSetup, extent, &presentation->scale);
  return true;
}

}  // namespace

// Creates an object, fills in what its type needs and inserts it into the container. Without a
// placement, kind 2 applies. Kind 5 skips both the type's set-up and the insertion. On an error
// the new object is handed to qxDisposeObject and out stays null.
extern "C" LONG qxAddNewObject(qxObject* container, const qxPlacement* placement, DWORD type, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (out == nullptr) return qxBadArgument;
  *out = nullptr;
  qxObject* object = nullptr;
  // No source is passed on, so asking for a pictograph here ends in qxNotFound.
  if (LONG status = qxCreateObject(type, &object, nullptr)) return status;
  type = TypeOf(object);
  const LONG kind = placement != nullptr ? placement->kind : 2;
  auto fail = [&](LONG status) {
    qxDisposeObject(object);
    return status;
  };
  if (kind != 5) {
    const BYTE itemKind = type & 0xFF;
    if (IsItemType(type) && (itemKind == item_kind::kText || itemKind == item_kind::kButton)) {
      if (container == nullptr) return fail(qxWrongType);
      if (LONG status = SetUpTextItem(container, reinterpret_cast<qxItem*>(object))) return fail(status);
    } else if (IsItemType(type) && itemKind == item_kind::kOle) {
      if (objNewOleRecord(reinterpret_cast<qxItem*>(object)) == nullptr) return fail(qxOutOfMemory);
    } else if (IsItemType(type) && (objIsShapeKind(itemKind) || itemKind == item_kind::kSound)) {
      // A new shape shows: filled and framed, as its display word says. So
      // does a new sound item, which the show plays: only an interaction's
      // hidden holder of its sound keeps no flags.
      qxItemStyle* style = reinterpret_cast<qxItem*>(object)->style;
      style->flags = static_cast<WORD>(style->flags | kFillAndFrame);
    } else if (type == type_code::kNotes) {
      if (container == nullptr) return fail(qxWrongType);
      if (LONG status = SetUpNotesPage(container, reinterpret_cast<qxPage*>(object))) return fail(status);
    }
  }
  if (type == type_code::kPrintMaster) {
    auto* page = reinterpret_cast<qxPage*>(object);
    auto* presentation = container != nullptr && TypeOf(container) == type_code::kPresentation
                             ? reinterpret_cast<qxPresentation*>(container)
                             : nullptr;
    if (presentation != nullptr) page->pageSetup = &presentation->pageSetup;
    // The page points at the presentation's own setup at this moment. The private copy must be
    // made before SizePrintMaster writes the new extent, or the write would change the
    // presentation itself.
    if (!objMakePrivatePageSetup(page, 1)) return fail(qxOutOfMemory);
    // Outside a presentation there is no handout paper: the page keeps the default.
    if (presentation != nullptr && !SizePrintMaster(page, presentation)) return fail(qxOutOfMemory);
  }
  if (placement != nullptr && placement->placeholderKind != 0) {
    if (!IsItemType(type)) return fail(qxWrongType);
    auto* item = reinterpret_cast<qxItem*>(object);
    const LONG slot = PlaceholderSlot(type & 0xFF, placement->placeholderKind);
    if (slot < 0) return fail(qxWrongType);
    item->placeholderKind = static_cast<WORD>(placement->placeholderKind);
    qxPage* page = container != nullptr ? objGetPage(container) : nullptr;
    const RECT extent = objPageExtentInches(page);
    const LONG width = extent.right - extent.left;
    const LONG height = extent.bottom - extent.top;
    const RECT& pct = kPlaceholderSlots[slot];
    // Percentages become a frame offset by the page's origin. On an extent from 0, 0 to 1000, 750,
    // the first slot {10, 10, 90, 20} gives {100, 75, 900, 150}.
    const RECT frame = {extent.left + Percent(pct.left, width), extent.top + Percent(pct.top, height),
                        extent.left + Percent(pct.right, width), extent.top + Percent(pct.bottom, height)};
    objPlaceItemInches(item, frame, page);
  }
  // Text items made in a text context belong to no item list, and a notes page was already
  // attached to its slide by SetUpNotesPage, so neither goes through qxInsertObject.
  const bool inserts = container != nullptr && TypeOf(container) != type_code::kTextContext &&
                       type != type_code::kNotes && kind != 5;
  if (inserts) {
    if (LONG status = qxInsertObject(container, object, placement)) return fail(status);
  } else if (kind == 5 && IsPageType(type) && container != nullptr && TypeOf(container) == type_code::kPresentation) {
    // With kind 5 the page learns its presentation but is not linked into the page list.
    reinterpret_cast<qxPage*>(object)->presentation = reinterpret_cast<qxPresentation*>(container);
  }
  *out = object;
  return qxOK;
}

// Removes an object from its container and disposes of it. A null container is looked up from the
// object; if there is none, the object is simply disposed of. A list stands for its members, which
// are deleted one by one, and their individual results are not returned.
extern "C" LONG qxDeleteObject(qxObject* container, qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (TypeOf(object) == type_code::kObjectList) {
    qxObjectList* snapshot = objListCopy(reinterpret_cast<qxObjectList*>(object), true);
    if (snapshot == nullptr) return qxOutOfMemory;
    // Deleting a member drops it from the snapshot too; walk a copy of the pointers.
    const std::vector<qxObject*> members = snapshot->pointers;
    objListDestroy(snapshot);
    for (qxObject* member : members) qxDeleteObject(container, member);
    return qxOK;
  }
  if (container == nullptr) container = objGetContainer(object);
  if (container == nullptr) return qxDisposeObject(object);
  // Removal has to come first, because qxDisposeObject refuses an object that is still attached.
  // qxNoContainer is tolerated: the object is then already loose.
  const LONG status = qxRemoveObject(container, object);
  if (status != qxOK && status != qxNoContainer) return status;
  return qxDisposeObject(object);
}

// Copies an object and inserts the copy into the given container, or into the object's own when
// that is null. With neither, the loose copy is returned. A copy that cannot be inserted is
// disposed of.
extern "C" LONG qxDuplicateObject(qxObject* container, qxObject* object, qxObject** out, const qxPlacement* name) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || out == nullptr) return qxBadArgument;
  *out = nullptr;
  qxObject* own = objGetContainer(object);
  if (container == nullptr) container = own;
  qxObject* copy = nullptr;
  if (LONG status = qxCopyObject(object, &copy)) return status;
  if (container == nullptr) {
    *out = copy;
    return qxOK;
  }
  // Within the same container the copy is placed with kind 4 and the object as anchor. In another
  // container the object cannot serve as anchor, so kind 2 is used without one. An empty name
  // counts as no name.
  qxPlacement placement{own == container ? 4 : 2, own == container ? object : nullptr, 0, 0, nullptr};
  if (name != nullptr && name->name != nullptr && name->name[0] != '\0') placement.name = name->name;
  if (LONG status = qxInsertObject(container, copy, &placement)) {
    qxDisposeObject(copy);
    return status;
  }
  *out = copy;
  return qxOK;
}
