// The item record and the sound item record.
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "errors/error_report.h"
#include "errors/message_box.h"
#include "model/model.h"
#include "ole/ole.h"
#include "qnden50/links.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "chart/cht_items.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "spload/resource_readers.h"
#include "spload/transitions.h"
#include "text/txengine.h"

namespace {

// Reads item and sound item records into items that the caller has already made. Each field is
// stored directly or passed to the reader of its part, while facts that matter only in combination
// are gathered and settled once the end mark is reached. That last stage reads group contents,
// supplies a missing frame, builds older motion paths and rescales. The shared depth counter tells
// nested items from outer ones, which decides the rescaling. On failure the user is asked, the
// item is freed and the slot becomes null, even when the error is then cleared.
constexpr LONG kPageTime = 32000;
constexpr DWORD kPathFlag = 0x200;

// What the item record gathers for its end rules.
struct ItemRead {
  // True once either form of the frame was read; otherwise the bounds serve as the frame.
  bool frameGiven = false;
  // Set by the 32-bit frame, which has to be rescaled at the end; the 16-bit one does not set it.
  bool precise = false;
  bool lpGiven = false;
  bool textKindGiven = false;  // "BYTX"
  bool bulletConversion = false;
  LONG groupPosition = -1;  // the length of the "SLMG" record
  // Owned by this read: spReadItemRecord disposes of it whether or not the read succeeds.
  qxScaleRecord* scale = nullptr;
  // Which ends of an older motion path were given, and whether one of them came in 32-bit form.
  bool start = false, end = false, wide = false;
  POINT startPoint{}, endPoint{};
};

// Holds a time within the page's span, 0 to 32000, before it is narrowed to a word. A stored 40000
// becomes 32000.
LONG ClampTime(LONG v) { return std::clamp<LONG>(v, 0, kPageTime); }

// Takes the numbers that TimeIndex returns. The default case stands for 3, so -1 must be ruled out
// before the call.
void SetTime(qxItem* item, int which, LONG v) {
  switch (which) {
    case 0: item->entry.start = static_cast<WORD>(v); break;
    case 1: item->entry.end = static_cast<WORD>(v); break;
    case 2: item->exit.start = static_cast<WORD>(v); break;
    default: item->exit.end = static_cast<WORD>(v); break;
  }
}

// Looks only at the last two characters, so "SHTI" and "BYTI" both give 1. The caller checks the
// family, which also says whether the time is a plain number or a percentage.
int TimeIndex(DWORD field) {
  switch (field >> 16) {
    case 'M' | 'I' << 8: return 0;
    case 'T' | 'I' << 8: return 1;
    case 'T' | 'O' << 8: return 2;
    case 'M' | 'O' << 8: return 3;
    default: return -1;
  }
}

LONG ReadOutline(LONG file, DWORD field, void** slot) {
  qxShapeOutline* outline = nullptr;
  // Tags in lower case carry 32-bit coordinates, those in upper case 16-bit ones.
  const LONG r = spFamilyOf(field) == spFamily("pg") ? spReadOutline32(file, &outline) : spReadOutline16(file, &outline);
  if (r != 0) {
    gfxFreeOutline(outline);
    return r;
  }
  // The old outline goes only after the new one was read in full, so a failed read leaves the slot
  // as it was.
  gfxFreeOutline(static_cast<qxShapeOutline*>(*slot));
  *slot = outline;
  return 0;
}

}  // namespace

// Takes ownership of both outlines. Entry and exit each free their own, so the two arguments must
// be separate outlines and not the same one twice.
void spSetItemPath(qxItem* item, qxShapeOutline* path, qxShapeOutline* copy) {
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->entry.outlines[0]));
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->exit.outlines[0]));
  item->entry.outlines[0] = path;
  item->exit.outlines[0] = copy;
  item->entry.flags |= kPathFlag;
  item->exit.flags |= kPathFlag;
}

namespace {

// The item's text record with its instance in the presentation's text context, made on first need.
LONG EnsureText(qxItem* item) {
  // A text record may exist without an instance; it is then kept and only given one.
  if (item->text != nullptr && item->text->instance != nullptr) return 0;
  qxPresentation* p = spLoadPresentation();
  qxObject* instance = p != nullptr ? static_cast<qxObject*>(static_cast<void*>(txNewInstance(p->textContext))) : nullptr;
  if (instance == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  if (item->text == nullptr) {
    item->text = objNewTextRecord(instance);
    if (item->text == nullptr) {
      // The instance has no owner yet when the record cannot be made, so it is destroyed here.
      txDestroy(instance);
      return SPL_FAIL(engine_message::kNoMemory);
    }
  } else {
    item->text->instance = instance;
  }
  return 0;
}

// Stores one field or passes it to the reader of its part. The result is 0 or an error that ends
// the item. What cannot be settled from a single field is noted in the read record for FinishItem.
LONG ReadField(LONG file, DWORD field, qxItem* item, ItemRead& read) {
  qxPresentation* p = spLoadPresentation();
  LONG v = 0;
  WORD w = 0;
  BYTE b = 0;
  if (field == spTag("SHTY")) {
    const LONG r = spReadWord(file, &w);
    // Only the low byte, the kind, comes from the file. List formats further down look at it, so
    // it has to be read before them.
    item->type = (item->type & 0xFFFFFF00u) | (w & 0xFF);
    return r;
  }
  if (field == spTag("LOII")) return spReadDword(file, &item->file.saveId);
  if (field == spTag("LOMI")) return spReadDword(file, &item->file.itemRefIds[0]);
  if (field == spTag("LODI")) return spReadDword(file, &item->file.itemRefIds[1]);
  if (field == spTag("SHQI") || field == spTag("SHAI")) {
    const LONG r = spReadWord(file, &w);
    (field == spTag("SHQI") ? item->file.movieId : item->file.actorId) = w;
    return r;
  }
  if (field == spTag("SHPI")) {
    const LONG r = spReadWord(file, &w);
    // Zero means no picture id here and does not wipe one that was set already.
    if (w != 0) item->style->pictureId = w;
    return r;
  }
  if (field == spTag("LOCI")) return spReadDword(file, &item->file.values[0]);
  if (field == spTag("LOFP")) return spReadDword(file, &item->file.values[1]);
  if (field == spTag("BLLP")) {
    read.lpGiven = true;
    return spReadByte(file, &item->file.lpSwitch);
  }
  if (field == spTag("BLLS")) {
    const LONG r = spReadByte(file, &v);
    if (v != 0) item->file.lpSwitch = 2;
    return r;
  }
  if (field == spTag("BYDR")) return spReadChar(file, &item->file.bytes[0]);
  if (field == spTag("BYCP")) return spReadChar(file, &item->file.bytes[1]);
  if (field == spTag("SHST")) return spReadWord(file, &item->placeholderKind);
  if (field == spTag("SHis")) return spReadWordInt(file, &item->file.pointCount);
  if (field == spTag("BYSO")) return spReadChar(file, &item->style->fileByte);
  if (field == spTag("REDR")) {
    read.frameGiven = true;
    return spReadRect(file, &item->frame.unscaled);
  }
  if (field == spTag("reDR")) {
    read.frameGiven = true;
    read.precise = true;
    return spReadRect32(file, &item->frame.reference);
  }
  // The bounds do not count as a frame, but FinishItem copies them if no frame was read.
  if (field == spTag("REVR")) return spReadRect(file, &item->bounds.unscaled);
  if (field == spTag("reVR")) return spReadRect32(file, &item->bounds.reference);
  if (field == spTag("PGIB") || field == spTag("pgIB")) return ReadOutline(file, field, &item->outlines[0]);
  if (field == spTag("PGIP") || field == spTag("pgIP")) return ReadOutline(file, field, &item->outlines[1]);
  if (field == spTag("PGCP") || field == spTag("pgCP")) return ReadOutline(file, field, &item->outline3);
  if (field == spTag("pgPP")) {
    qxShapeOutline* path = nullptr;
    if (LONG r = spReadOutline32(file, &path)) {
      gfxFreeOutline(path);
      return r;
    }
    if (path == nullptr) return 0;
    // Entry and exit each own their path, so a second outline is made before either is handed
    // over. If that fails the item is still unchanged.
    qxShapeOutline* copy = gfxCopyOutline(path);
    if (copy == nullptr) {
      gfxFreeOutline(path);
      return SPL_FAIL(engine_message::kNoMemory);
    }
    spSetItemPath(item, path, copy);
    return 0;
  }
  if (field == spTag("LOMP")) {
    const LONG r = spReadDword(file, &v);
    // The value is where the path is divided: entry runs from 0 to it and exit from it to
    // 0x640000, which is 100 with 16 bits after the point. A value of 0x320000 gives each of them
    // half. Blocks that exist are reused.
    if (item->entry.extra == nullptr) item->entry.extra = bxNewPtrN(sizeof(qxFillExtra));
    if (item->exit.extra == nullptr) item->exit.extra = bxNewPtrN(sizeof(qxFillExtra));
    if (item->entry.extra == nullptr || item->exit.extra == nullptr) return SPL_FAIL(engine_message::kNoMemory);
    *static_cast<qxFillExtra*>(item->entry.extra) = {0, v};
    *static_cast<qxFillExtra*>(item->exit.extra) = {v, 0x640000};
    return r;
  }
  if (field == spTag("BLBP")) {
    const LONG r = spReadByte(file, &v);
    if (v != 0) {
      // Flips two bits at once, so a record with only the path flag 0x200 ends with only 0x400.
      // The path has to be set before this, since setting it later would put 0x200 back.
      item->entry.flags ^= 0x600;
      item->exit.flags ^= 0x600;
    }
    return r;
  }
  if (const int t = TimeIndex(field); t >= 0 && (spFamilyOf(field) == spFamily("SH") || spFamilyOf(field) == spFamily("BY"))) {
    if (spFamilyOf(field) == spFamily("SH")) {
      const LONG r = spReadWord(file, &w);
      SetTime(item, t, ClampTime(w));
      return r;
    }
    const LONG r = spReadChar(file, &b);
    // A percentage of the page's span: 50 gives 16000. The byte can go up to 255, which would be
    // 81600 and overflow the word, so it is clamped.
    SetTime(item, t, ClampTime(b * kPageTime / 100));
    return r;
  }
  if (field == spTag("TRTI")) return spReadTransition(file, &item->entry);
  if (field == spTag("TRTO")) return spReadTransition(file, &item->exit);
  if (field == spTag("ATIT")) return spReadItemStyle(file, &item->style);
  if (field == spTag("EVIT")) return spReadInteraction(file, &item->interaction, item);
  if (field == spTag("BUTN")) {
    auto* bevel = static_cast<qxBevel*>(item->button);
    const LONG r = spReadBevel(file, &bevel);
    // Stored even if the read failed, because the bevel may have been allocated by then and the
    // item must hold it to free it.
    item->button = bevel;
    return r;
  }
  if (field == spTag("TETE")) return spReadItemText(file, item);
  if (field == spTag("MINF")) return spReadMediaSettings(file, item);
  if (field == spTag("MPIM")) return spReadScaleRecord(file, &read.scale);
  if (field == spTag("PHIP")) return spReadStylePicture(item->style);
  if (field == spTag("STIN")) {
    LPSTR text = nullptr;
    const LONG r = spReadNewString(file, &text);
    if (r == 0) bxDisposPtr(std::exchange(item->buffer, text));
    return r;
  }
  if (field == spTag("STly")) {
    CHAR name[32] = {};
    const LONG r = spReadStringMax(file, name, sizeof(name));
    if (r == 0) item->file.layer = qxAddSetName(reinterpret_cast<qxObject*>(item), name);
    return r;
  }
  if (field == spTag("BYly")) {
    const LONG r = spReadChar(file, &b);
    item->file.layer = b;
    return r;
  }
  if (field == spTag("ICIT")) {
    // This table replaces whatever is there, and "JVIT" is passed over when a table exists, so
    // "ICIT" wins in either order.
    objFreeEntryTable(std::exchange(item->entryTable, nullptr));
    return spReadComponentTable(file, &item->entryTable);
  }
  if (field == spTag("GEPC")) return spReadChartStyleSet(file, &item->chart);
  if (field == spTag("GRPC") || field == spTag("GRAF") || field == spTag("TBLE")) {
    return chtReadOlderChart(file, field, item);
  }
  if (field == spTag("3TEX")) return spRead3DText(file, &item->text3D);
  if (field == spTag("JVIT")) {
    if (item->entryTable != nullptr) return spTagPayloadSize(file, field);
    return spReadEarlierParameters(file, &item->entryTable);
  }
  if (field == spTag("OLE2") || field == spTag("OBJT")) {
    LONG length = 0;
    if (LONG r = spReadDword(file, &length)) return r;
    LONG start = 0;
    if (LONG r = spGetPos(file, &start)) return r;
    // The newer records read their own length, which their writer puts
    // around them.
    const bool newer = field == spTag("OLE2");
    if (newer) {
      // The start was taken after the four bytes of the length, so going back four puts the reader
      // on the length again.
      if (LONG r = spSetPos(file, 0, start - 4)) return r;
    }
    const LONG r = oleReadItem(file, item, newer);
    if (r != 0) return r;
    // The position is set from the stored length, however much the object reader consumed. With
    // the length at 1000 and a value of 200, the start is 1004 and reading goes on at 1204.
    return spSetPos(file, 0, start + length);
  }
  if (field == spTag("PTEN") || field == spTag("PTEX") || field == spTag("ptEN") || field == spTag("ptEX")) {
    POINT pt{};
    const bool wide = spFamilyOf(field) == spFamily("pt");
    const LONG r = wide ? spReadPoint32(file, &pt) : spReadPoint16(file, &pt);
    if (r != 0) return r;
    // A very large x marks a point that was never set. It is dropped, and the frame's centre takes
    // its place if the other end exists.
    if (wide ? pt.x >= 0x7FFF7FFF : pt.x >= 30000) return 0;
    const bool start = (field >> 16) == ('E' | 'N' << 8);
    (start ? read.startPoint : read.endPoint) = pt;
    (start ? read.start : read.end) = true;
    read.wide = read.wide || wide;
    return 0;
  }
  if (field == spTag("SLMG")) {
    // Only the place is noted and the contents are passed over; they are read after the item's own
    // fields are complete.
    if (LONG r = spGetPos(file, &read.groupPosition)) return r;
    return spTagPayloadSize(file, field);
  }
  if (field == spTag("LHTF") || field == spTag("WSRL")) {
    if (LONG r = EnsureText(item)) return r;
    if (field == spTag("WSRL")) return spReadEarlierText(item->text->instance);
    // Buttons are left out of the bullet conversion that FinishItem does for other kinds.
    if ((item->type & 0xFF) != item_kind::kButton) read.bulletConversion = true;
    return spReadListFormats(item->text->instance);
  }
  if (field == spTag("BYTX")) {
    // The value is not used. A text item without this field loses bit 0 of its flags and mode at
    // the end.
    read.textKindGiven = true;
    return spTagPayloadSize(file, field);
  }
  (void)p;
  return spTagPayloadSize(file, field);
}

// Builds the three-point motion path of an earlier version.
LONG BuildOldPath(qxItem* item, const ItemRead& read) {
  qxShapeOutline* path = gfxNewOutline3(3);
  if (path == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  const bool wide = read.wide;
  // The frame has to be final by now, including the fallback to the bounds, because the middle
  // point is its centre.
  const RECT& f = wide ? item->frame.reference : item->frame.unscaled;
  const POINT centre{(f.left + f.right) / 2, (f.top + f.bottom) / 2};
  // An end that was not given falls on the centre, so its leg has length 0 and there is no
  // movement on that side.
  POINT pts[3] = {read.start ? read.startPoint : centre, centre, read.end ? read.endPoint : centre};
  path->count = 3;
  for (int i = 0; i < 3; ++i) {
    if (wide) {
      path->unscaled[i] = pts[i];
    } else {
      path->points[i] = pts[i];
    }
  }
  // Wide coordinates count in 256ths, so they are divided to measure both forms in the same unit.
  const double unit = wide ? 256.0 : 1.0;
  const double d1 = std::hypot((pts[1].x - pts[0].x) / unit, (pts[1].y - pts[0].y) / unit);
  const double d2 = std::hypot((pts[2].x - pts[1].x) / unit, (pts[2].y - pts[1].y) / unit);
  qxShapeOutline* copy = gfxCopyOutline(path);
  if (copy == nullptr) {
    gfxFreeOutline(path);
    return SPL_FAIL(engine_message::kNoMemory);
  }
  spSetItemPath(item, path, copy);
  // The path is divided by the length of its legs. With legs of 30 and 10 the entry gets 75
  // percent, which is 0x4B0000. The lower bound of 1 avoids a division by zero when all three
  // points coincide.
  const auto split = static_cast<LONG>(d1 * 0x640000 / std::max(1.0, d1 + d2));
  for (qxFillRecord* r : {&item->entry, &item->exit}) {
    if (r->extra == nullptr) r->extra = bxNewPtrN(sizeof(qxFillExtra));
    if (r->extra == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  *static_cast<qxFillExtra*>(item->entry.extra) = {0, split};
  *static_cast<qxFillExtra*>(item->exit.extra) = {split, 0x640000};
  gfxShapeBounds(path, FALSE);
  return 0;
}

// Goes back to the noted "SLMG" position, reads the contents as a page, then returns to where the
// file stood so that the caller can carry on after the item. The return is made even if the read
// failed, and the read's error is the one reported.
LONG ReadGroupContents(LONG file, qxItem* item, LONG position) {
  LONG back = 0;
  if (LONG r = spGetPos(file, &back)) return r;
  if (LONG r = spSetPos(file, 0, position)) return r;
  qxPage* contents = item->groupContents;
  LONG r = spReadPageRecord(file, spTag("SLMG"), &contents);
  if (r == 0) {
    item->groupContents = contents;
    if (contents != nullptr) {
      for (qxItem* member = contents->firstItem; member != nullptr; member = member->next) {
        // Members are tied to the group and to the group's own page, not to the inner page they
        // were read into.
        member->parent = item;
        member->page = item->page;
      }
    }
  }
  const LONG seek = spSetPos(file, 0, back);
  return r != 0 ? r : seek;
}

// Applies the rules that need the whole record. The order counts: the contents are read while the
// depth still includes this item, and the frame is settled before the path and the rescaling use
// it.
LONG FinishItem(LONG file, qxItem* item, ItemRead& read) {
  spLoadState& load = spLoad();
  qxPresentation* p = spLoadPresentation();
  // Bit 0 of the second flag word ("SHS2") was how items were hidden before layers.
  if ((item->style->secondFlagWord & 1) != 0) {
    item->style->secondFlagWord = static_cast<SHORT>(item->style->secondFlagWord & ~1);
    item->file.layer = qxAddSetName(reinterpret_cast<qxObject*>(item), engString(2908).c_str());
  }
  const BYTE kind = item->type & 0xFF;
  auto* bezier = static_cast<qxShapeOutline*>(item->outlines[1]);
  if ((kind == 11 || kind == 13) && item->file.pointCount == -1 && bezier != nullptr) {
    // A point count of -1 means that the file gave none, so it is taken from the outline. Kind 11
    // uses the full count and kind 13 half of it: 8 outline points give 4.
    item->file.pointCount = kind == 11 ? bezier->count : bezier->count / 2;
  }
  if (read.groupPosition >= 0) {
    if (LONG r = ReadGroupContents(file, item, read.groupPosition)) return r;
  }
  // From here the depth is that of the level around the item, so the tests below see 0 for an item
  // that is not inside another.
  --load.depth;
  if (!read.frameGiven) item->frame = item->bounds;
  if (kind == item_kind::kActor && !read.lpGiven) item->file.lpSwitch = 1;
  if (read.bulletConversion) {
    if (LONG r = spConvertBullets(item)) return r;
  }
  if (read.start || read.end) {
    if (LONG r = BuildOldPath(item, read)) return r;
  }
  // An outermost item that brings its own scale record. If the presentation keeps stored
  // resolutions and they differ from the record's, the record takes part in the rescaling and the
  // text sizes are converted too; otherwise the plain rescaling will do.
  if (read.precise && read.scale != nullptr && load.depth == 0) {
    load.kind = load_kind::kItem;
    const qxScaleRecord& s = *read.scale;
    if (p == nullptr || !p->file.keepStoredResolution ||
        (s.resolutionX == p->scale.resolutionX && s.resolutionY == p->scale.resolutionY)) {
      objRescaleItemTo(item, gfxUnmatchedScale(), nullptr, TRUE, FALSE);
    } else {
      objRescaleItemTo(item, gfxUnmatchedScale(), read.scale, TRUE, FALSE);
      if (gfxScaleState().force) objRescaleItemTo(item, nullptr, nullptr, FALSE, FALSE);
      spConvertItemTextSizes(item, s.resolutionY, p->scale.resolutionY);
    }
  } else if (read.precise && load.depth <= 1) {
    objRescaleItemTo(item, gfxUnmatchedScale(), nullptr, TRUE, FALSE);
  } else if (!read.precise && spCurrentFile().olderFileRead && p != nullptr) {
    // Older files with 16-bit frames have text sizes for a vertical resolution of 72, which are
    // converted to the presentation's own.
    spConvertItemTextSizes(item, 72, p->scale.resolutionY);
  }
  if (kind == item_kind::kText && !read.textKindGiven) {
    item->style->flags &= ~1;
    item->style->mode &= ~1;
  }
  return 0;
}

// The user is asked about the item before it goes.
LONG EndWithError(qxItem** slot, LONG r) {
  // The item is freed only after this call, since it is still the registered error object while
  // the user is asked.
  const bool skipped = spLoadObjectError(r) == 1;
  objFreeItem(*slot);
  *slot = nullptr;
  // A skipped item counts as success, with the error cleared and the slot null, so a caller has to
  // check the slot as well as the result.
  if (!skipped) return r;
  engSetError(0, 0);
  return 0;
}

}  // namespace

LONG spReadItemRecord(LONG file, qxItem** slot) {
  // The item has to exist already; this reader fills it and does not create one.
  if (slot == nullptr || *slot == nullptr) return SPL_FAIL(engine_message::kDataMissing);
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  spLoadState& load = spLoad();
  // Items can contain groups of further items, so the depth is limited before anything is
  // registered or counted.
  if (load.depth >= kSpMaxDepth) return SPL_FAIL(engine_message::kBadData);
  qxItem* item = *slot;
  // Marks the count as not given, which FinishItem relies on to take it from the outline.
  item->file.pointCount = -1;
  spPushErrorObject(error_object::kItem, item);
  ItemRead read;
  ++load.depth;
  LONG r = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    r = spNextField(file, &field, &end);
    if (r != 0 || end) break;
    if ((r = ReadField(file, field, item, read)) != 0) break;
  }
  if (r == 0) {
    r = FinishItem(file, item, read);
  } else {
    --load.depth;
  }
  bxDisposPtr(read.scale);
  if (r != 0) return EndWithError(slot, r);
  spPopErrorObject();
  return 0;
}

LONG spReadSoundItem(LONG file, qxItem** slot) {
  if (slot == nullptr || *slot == nullptr) return SPL_FAIL(engine_message::kDataMissing);
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  qxItem* item = *slot;
  spPushErrorObject(error_object::kItem, item);
  // The switches and their value start from zero, because later fields and the end rules test
  // them.
  item->file.soundSwitches[0] = item->file.soundSwitches[1] = item->file.soundSwitches[2] = 0;
  item->file.soundValue = 0;
  item->type = (item->type & 0xFFFFFF00u) | item_kind::kSound;
  item->style->mode = 1;
  const bool older = spCurrentFile().olderFileRead;
  LONG r = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    r = spNextField(file, &field, &end);
    if (r != 0 || end) break;
    WORD w = 0;
    BYTE b = 0;
    LONG v = 0;
    if (field == spTag("SHID")) {
      r = spReadWord(file, &w);
      // The high bit marks the id as that of a sound item; interactions build the same form from
      // their "SHDI" field.
      item->file.saveId = w | 0x1000000;
    } else if (field == spTag("SHSI")) {
      r = spReadWord(file, &w);
      item->file.soundId = w;
    } else if (field == spTag("SHIM")) {
      r = spReadWord(file, &w);
      // The number itself is dropped; the field only changes the kind, and the end of the read
      // acts on that.
      item->type = (item->type & 0xFFFFFF00u) | item_kind::kMCI;
    } else if (const int t = TimeIndex(field); t >= 0 && spFamilyOf(field) == spFamily("SH")) {
      r = spReadWord(file, &w);
      SetTime(item, t, w);
    } else if (t >= 0 && spFamilyOf(field) == spFamily("BY")) {
      r = spReadChar(file, &b);
      SetTime(item, t, b * kPageTime / 100);
    } else if (field == spTag("LOVL")) {
      r = spReadDword(file, &v);
      // Older files store a percentage: 80 becomes 52428, with 65536 as full volume. Newer ones
      // store the final value.
      item->file.volume = older ? static_cast<LONG>(static_cast<int64_t>(v) * 65536 / 100) : v;
    } else if (field == spTag("BLRP") || field == spTag("BLTR") || field == spTag("BLBS")) {
      r = spReadChar(file, &b);
      item->file.soundSwitches[field == spTag("BLBS") ? 0 : field == spTag("BLTR") ? 1 : 2] = b;
    } else if (field == spTag("LONS")) {
      r = spReadDword(file, &v);
      // Counts only if "BLBS" was read before it and is not zero. The value is kept negated, so 3
      // is stored as -3.
      if (item->file.soundSwitches[0] != 0) item->file.soundValue = -v;
    } else if (field == spTag("STWS")) {
      LPSTR text = nullptr;
      r = spReadNewString(file, &text);
      if (r == 0) bxDisposPtr(std::exchange(item->buffer, text));
    } else if (field == spTag("SHST")) {
      r = spReadWord(file, &item->placeholderKind);
    } else if (field == spTag("SHEV")) {
      r = spReadWord(file, &w);
      // The sense is reversed: 0 in the file gives mode 1, and anything else gives 0.
      item->style->mode = w == 0 ? 1 : 0;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) break;
  }
  if (r != 0) return EndWithError(slot, r);
  if ((item->type & 0xFF) == item_kind::kMCI) {
    // Done after the loop because "SHIM" may come before or after the id. The id moves to the
    // script field and the sound id becomes 0, so it is not taken for a sound as well.
    item->file.mciScriptId = std::exchange(item->file.soundId, 0);
  } else if (item->file.soundSwitches[0] != 0 || item->file.soundSwitches[1] != 0) {
    // For ordinary sounds either of the first two switches forces mode 0, whatever "SHEV" said.
    item->style->mode = 0;
  }
  spPopErrorObject();
  return 0;
}
