// The records of a presentation as a whole: the header, the presentation
// record with its scale, coordinate scale records, colour schemes, page
// setups, markers, pictographs and the document information.
#include <qndul50/memory.h>

#include <cstring>
#include <utility>

#include "errors/error_report.h"
#include "links/link_table.h"
#include "model/alloc.h"
#include "model/color_records.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "text/txengine.h"

namespace {

// Each name must be a literal of exactly four characters: the cast to a five-character array,
// counting the terminator, is what lets spTag accept it.
bool IsAnyOf(DWORD tag, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (tag == spTag(*reinterpret_cast<const char(*)[5]>(n))) return true;
  }
  return false;
}

// The scale fields take effect at the presentation record's end.
void FinishPresentationScale(qxPresentation* p, bool precise, LONG resX, LONG resY) {
  // Both copies are taken before the rescaling below, so they hold the scale as the record gave
  // it.
  p->file.readScale = p->scale;
  p->file.drawnScale = p->scale;
  const qxScaleRecord fileScale{0, 0, p->scale.scaleX, p->scale.scaleY, resX, resY};
  // Without a reDR field there is no precise rectangle, so the rescale works from the stored
  // frames. With one, it starts from the unmatched scale, and the last branch runs only if the
  // file asks to keep its resolution and that differs from the presentation's.
  if (!precise) {
    objRescalePresentation(p, nullptr, nullptr, FALSE, FALSE);
  } else if (!p->file.keepStoredResolution || (resX == p->scale.resolutionX && resY == p->scale.resolutionY)) {
    objRescalePresentation(p, gfxUnmatchedScale(), nullptr, TRUE, FALSE);
  } else {
    // The middle call rescales with the file's own resolution as the target; p->scale is put back
    // afterwards so the presentation keeps its own resolution. Text is then converted by the
    // vertical resolution alone: with a file at 120 and a presentation at 96, sizes go from 120 to
    // 96.
    const qxScaleRecord saved = p->scale;
    objRescalePresentation(p, gfxUnmatchedScale(), &fileScale, TRUE, FALSE);
    p->scale = saved;
    if (gfxScaleState().force) objRescalePresentation(p, nullptr, nullptr, FALSE, FALSE);
    spConvertTextSizes(p, resY, p->scale.resolutionY);
  }
  spLoadState& load = spLoad();
  load.fileScale = fileScale;
  load.haveFileScale = TRUE;
}

}  // namespace

// KTCD gets its own message, and a tag other than KTND is refused as bad. olderFileRead is cleared
// here, before spReadPresentationRecord looks at it.
LONG spReadHeaderRecord(LONG file, DWORD tag) {
  if (tag == spTag("KTCD")) return SPL_FAIL(engine_message::kCannotReplace);
  if (tag != spTag("KTND")) return SPL_FAIL(engine_message::kBadTag);
  spFileState& state = spCurrentFile();
  state.olderFileRead = FALSE;
  LONG length = 0;
  if (LONG failed = spReadDword(file, &length)) return failed;
  // Only a four-byte payload is taken as a version. A longer or shorter one is stepped over and
  // formatVersion stays as it was; an empty one is accepted, a negative length is refused.
  if (length == 4) {
    LONG version = 0;
    if (LONG failed = spReadDword(file, &version)) return failed;
    state.formatVersion = static_cast<DWORD>(version);
    return 0;
  }
  if (length < 0) return SPL_FAIL(engine_message::kBadData);
  return length == 0 ? 0 : spSetPos(file, 1, length);
}

// Reads fields in file order straight into p, and settles the scale once the end tag is reached. A
// failure returns at once and leaves p partly filled, with the scale step not run.
LONG spReadPresentationRecord(LONG file, DWORD tag, qxPresentation* p) {
  if (p == nullptr) return SPL_FAIL(engine_message::kDataMissing);
  spLoadState& load = spLoad();
  // Flags are only added, so the kind of document stays known after this record; the BLFT branch
  // below depends on kMasterSet.
  load.flags |= load_flag::kDocument;
  if (tag == spTag("DCMS")) load.flags |= load_flag::kMasterSet;
  if (tag == spTag("DCLB")) load.flags |= load_flag::kLibrary;
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  // An empty record ends here without the scale step, so load.fileScale and haveFileScale stay
  // untouched.
  if (empty) return 0;
  const bool older = spCurrentFile().olderFileRead;
  bool precise = false;
  // Resolution used when SHRX or SHRY is absent or not positive.
  LONG resX = 96;
  LONG resY = 96;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    LONG v = 0;
    WORD w = 0;
    if (field == spTag("STNM")) {
      CHAR name[32] = {};
      r = spReadStringMax(file, name, sizeof(name));
      if (r == 0) std::snprintf(p->name, sizeof(p->name), "%s", name);
    } else if (field == spTag("ATDC")) {
      r = spReadItemStyle(file, &p->defaultStyle);
    } else if (field == spTag("BUTN")) {
      // The layout slot doubles as the bevel pointer. The reader may put a new record in the slot,
      // so the pointer is written back whatever the result.
      auto* bevel = reinterpret_cast<qxBevel*>(p->layout);
      r = spReadBevel(file, &bevel);
      p->layout = reinterpret_cast<qxLayoutRecord*>(bevel);
    } else if (field == spTag("TXDC")) {
      r = spReadTextContext(file, &p->textContext);
    } else if (field == spTag("TXDD")) {
      // Uses whatever text context p holds at this moment, so TXDC has to come before TXDD in the
      // file.
      r = spReadTextInstance(file, &p->defaultText, p->textContext);
    } else if (field == spTag("TXNC")) {
      r = spReadTextContext(file, &p->secondTextContext);
      if (r == 0 && p->secondTextContext != nullptr) txResetContext(p->secondTextContext);
    } else if (field == spTag("CSCS")) {
      r = spReadColorScheme(file, &p->scheme);
    } else if (field == spTag("PSPS")) {
      r = spReadPageSetups(file, &p->file.pageSetups);
    } else if (field == spTag("DXLX")) {
      r = expLinkTableRead(p);
    } else if (field == spTag("SLSL")) {
      engState().fileContext = p;
      qxPage* page = objNewSlide();
      if (page == nullptr) return SPL_FAIL(engine_message::kNoMemory);
      // The new page is the sound page only while its record is read. The outer value is restored
      // before the result is tested, so a failed read cannot leave load.soundPage pointing at the
      // page freed below.
      qxPage* const outer = std::exchange(load.soundPage, page);
      r = spReadPageRecord(file, field, &page);
      load.soundPage = outer;
      // Linking hands the page to the presentation, in file order. The reader can succeed and
      // still leave page null, in which case there is nothing to link; after a failure the page is
      // not linked yet and is freed here.
      if (r == 0 && page != nullptr) objLinkPage(p, page, kInsertLast, nullptr);
      if (r != 0) objFreeSlide(page);
    } else if (field == spTag("CUST")) {
      qxPictograph* pair = nullptr;
      r = spReadPictograph(file, &pair);
      // A zero result with no pair is normal: spReadPictograph answers that for an empty record
      // and for one it skipped after an error.
      if (r == 0 && pair != nullptr) objAddSlidePair(p, pair);
    } else if (field == spTag("REDR")) {
      r = spReadRect(file, &p->pageSetup.unscaled);
    } else if (field == spTag("reDR")) {
      r = spReadRect32(file, &p->pageSetup.reference);
      // The 32-bit rectangle is what makes FinishPresentationScale take its precise path.
      precise = true;
    } else if (field == spTag("DOMG")) {
      double m = 1.0;
      r = spReadDouble(file, &m);
      // Older files still have the field consumed, but their value is replaced by 1.0.
      if (older) m = 1.0;
      if (r == 0) {
        const double scaled = m * 65536.0;
        // Converts to 16.16 fixed point: 0.5 gives 32768. Values that do not fit a LONG, and NaN
        // (caught by scaled != scaled), become 0x10000, which is 1.0, because casting them would
        // be undefined.
        const LONG s = scaled >= 2147483647.0 || scaled <= -2147483648.0 || scaled != scaled ? 0x10000 : static_cast<LONG>(scaled);
        p->scale.scaleX = p->scale.scaleY = s;
        p->scale.originX = p->scale.originY = 0;
      }
    } else if (field == spTag("SHRX") || field == spTag("SHRY")) {
      r = spReadWordInt(file, &v);
      if (r == 0 && v > 0) (field == spTag("SHRX") ? resX : resY) = v;
    } else if (field == spTag("BLDP")) {
      r = spReadByte(file, &v);
      p->file.keepStoredResolution = v != 0;
    } else if (field == spTag("SHSP")) {
      r = spReadWord(file, &w);
      // Only the low three bits count, and they are added to those already set: 13 contributes 5.
      // A zero never clears a switch.
      p->file.switches |= w & 7;
    } else if (field == spTag("BLFT") && (load.flags & load_flag::kMasterSet) != 0) {
      // In a master set this tag is passed over. Otherwise the test fails and BLFT reaches the BL
      // family branch below, which stores its byte.
      r = spTagPayloadSize(file, field);
    } else if (field == spTag("BLCN")) {
      r = spReadByte(file, &v);
      // This assigns the whole field while BLAE below only adds bit 2, so BLCN has to come first
      // for both to hold.
      p->advanceSwitches = v != 0 ? 1 : 0;
    } else if (IsAnyOf(field, {"BLSG", "BLsh", "BLwg"})) {
      // The grid's three switches: shown, snapped to, made from the page.
      r = spReadByte(file, &v);
      p->webZeros[field == spTag("BLSG") ? 0 : field == spTag("BLsh") ? 1 : 2] = v & 0xFF;
    } else if (field == spTag("LOgx") || field == spTag("LOgy")) {
      // The grid's spacings in 16.16 inches; none kept keeps the default.
      r = spReadDword(file, &v);
      if (r == 0 && v > 0) p->webSizes[field == spTag("LOgx") ? 0 : 1] = v;
    } else if (field == spTag("BLAE")) {
      r = spReadByte(file, &v);
      if (v != 0) p->advanceSwitches |= 2;
    } else if (IsAnyOf(field, {"CLC1", "CLC2", "CLC3", "CLC4"})) {
      // A tag's last character sits in its top byte, so CLC1 to CLC4 map to indices 0 to 3. The
      // pen widths below are indexed the same way.
      r = spReadColor(file, &p->colors[(field >> 24) - '1']);
    } else if (IsAnyOf(field, {"BYS1", "BYS2", "BYS3", "BYS4"})) {
      // A pen's width; none given (0) keeps the presentation's default.
      r = spReadByte(file, &v);
      if (r == 0 && (v & 0xFF) != 0) p->optionBytes[(field >> 24) - '1'] = static_cast<BYTE>(v & 0xFF);
    } else if (field == spTag("CLhc")) {
      // The colour hyperlinked text is drawn in.
      r = spReadColor(file, &p->webColor);
    } else if (IsAnyOf(field, {"BLhb", "BLhu", "BLhc"})) {
      // Hyperlinked text: drawn as a link, underlined, in the link colour.
      r = spReadByte(file, &v);
      (field == spTag("BLhb") ? p->webOne : p->webOnes[field == spTag("BLhu") ? 0 : 1]) = v & 0xFF;
    } else if (spFamilyOf(field) == spFamily("BY") || spFamilyOf(field) == spFamily("BL")) {
      // Catches the BY and BL tags not claimed above, so a branch for a specific tag of these
      // families must stand before this one.
      r = spReadByte(file, &v);
      objSetFileTagValue(p, field, v & 0xFF);
    } else if (field == spTag("SHPR")) {
      r = spReadWordInt(file, &v);
      objSetFileTagValue(p, field, v);
    } else if (field == spTag("SHFT")) {
      r = spReadWord(file, &w);
      objSetFileTagValue(p, field, w);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  FinishPresentationScale(p, precise, resX, resY);
  return 0;
}

// Fills the caller's record or allocates one. Fields missing from the file leave their members
// alone, and after a failure the record stays in the slot for the caller to free.
LONG spReadScaleRecord(LONG file, qxScaleRecord** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  if (*slot == nullptr) {
    *slot = static_cast<qxScaleRecord*>(bxNewPtrN(sizeof(qxScaleRecord)));
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxScaleRecord& s = **slot;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) return 0;
    LONG r = 0;
    if (field == spTag("LOOX")) r = spReadDword(file, &s.originX);
    else if (field == spTag("LOOY")) r = spReadDword(file, &s.originY);
    else if (field == spTag("LOMX")) r = spReadDword(file, &s.scaleX);
    else if (field == spTag("LOMY")) r = spReadDword(file, &s.scaleY);
    else if (field == spTag("SHDX")) r = spReadWordInt(file, &s.resolutionX);
    else if (field == spTag("SHDY")) r = spReadWordInt(file, &s.resolutionY);
    else r = spTagPayloadSize(file, field);
    if (r != 0) return r;
  }
}

LONG spReadColorScheme(LONG file, qxColorScheme** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  // Remembers who supplied the scheme: on failure, one made here is freed and the slot cleared,
  // while the caller's own is left in place, possibly partly changed.
  const bool made = *slot == nullptr;
  if (made) {
    *slot = objNewAuxRecord();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxColorScheme* scheme = *slot;
  auto fail = [&](LONG r) {
    if (made) {
      objFreeRecord(scheme);
      *slot = nullptr;
    }
    return r;
  };
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return fail(failed);
    if (end) return 0;
    LONG r = 0;
    if (field == spTag("STNM")) {
      r = spReadStringMax(file, scheme->name, sizeof(scheme->name));
    } else if (field == spTag("HACL")) {
      // The colours go straight into the scheme's array, with its capacity passed as the limit.
      // The count follows only after a successful read.
      spColorList list{0, scheme->colors, static_cast<LONG>(std::size(scheme->colors))};
      r = spReadColorList(file, field, &list);
      if (r == 0) scheme->count = list.count;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return fail(r);
  }
}

// Indices outside the table and fields before the count are refused: the
// table is filled by position.
LONG spReadPageSetups(LONG file, std::vector<qxPageSetupEntry>* target) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  DWORD field = 0;
  bool end = false;
  if (LONG failed = spNextField(file, &field, &end)) return failed;
  // The count must be the first field, as it sizes the table. A record that ends at once fails
  // here too.
  if (field != spTag("SHLC")) return SPL_FAIL(engine_message::kBadTag);
  LONG n = 0;
  if (LONG failed = spReadWordInt(file, &n)) return failed;
  std::vector<qxPageSetupEntry> table;
  // With a count of zero or less the table stays empty, the remaining fields are passed over, and
  // the caller's table is kept.
  if (n >= 1) table.resize(static_cast<size_t>(n));
  // Fields that come before any SHLI go to entry 0.
  size_t index = 0;
  for (;;) {
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    if (table.empty()) {
      if (LONG failed = spTagPayloadSize(file, field)) return failed;
      continue;
    }
    qxPageSetupEntry& e = table[index];
    LONG r = 0;
    LONG v = 0;
    CHAR text[254] = {};
    if (field == spTag("SHLI")) {
      r = spReadWordInt(file, &v);
      // With a count of 3, indices 0 to 2 pass. This check keeps table[index] in range for the
      // fields that follow; repeating an index returns to the same entry.
      if (r == 0 && (v < 0 || v >= n)) return SPL_FAIL(engine_message::kBadData);
      index = static_cast<size_t>(v);
    } else if (field == spTag("STHD") || field == spTag("STFT")) {
      r = spReadStringMax(file, text, sizeof(text));
      (field == spTag("STHD") ? e.header : e.footer) = text;
    } else if (field == spTag("BLHD")) {
      r = spReadByte(file, &e.showHeader);
    } else if (field == spTag("BLFT")) {
      r = spReadByte(file, &e.showFooter);
    } else if (field == spTag("SHPD")) {
      r = spReadWordInt(file, &e.value);
    } else if (field == spTag("ptPD")) {
      r = spReadPoint32(file, &e.paper);
    } else if (field == spTag("reMR")) {
      r = spReadRect32(file, &e.margins);
    } else if (field == spTag("BLPL")) {
      r = spReadByte(file, &e.flag);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  // The caller's table is replaced only after the whole record has been read, so a failure part
  // way leaves it unchanged.
  if (!table.empty()) *target = std::move(table);
  return 0;
}

LONG spReadMarker(LONG file, qxMarker** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  const bool made = *slot == nullptr;
  if (made) {
    *slot = objNewMarker();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxMarker* marker = *slot;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    // A failure to read the tag is not returned directly: it falls through to the shared cleanup
    // at the loop's end, which frees a marker made here.
    LONG r = spNextField(file, &field, &end);
    if (r == 0 && end) return 0;
    LONG v = 0;
    if (r == 0) {
      if (field == spTag("SHID") || field == spTag("SHMI")) {
        r = spReadWordInt(file, &v);
        // Two tags feed one identifier and the first non-zero value wins: SHID 5 followed by SHMI
        // 9 keeps 5. The mask turns a negative word into its unsigned form, -1 into 65535.
        if (r == 0 && v != 0 && marker->saveId == 0) marker->saveId = v & 0xFFFF;
      } else if (field == spTag("STPN")) {
        r = spReadStringMax(file, marker->name, sizeof(marker->name));
      } else if (field == spTag("LOTM")) {
        r = spReadDword(file, &marker->position);
      } else if (field == spTag("SHWH")) {
        r = spReadWordInt(file, &marker->pauseKind);
      } else if (field == spTag("BLBR")) {
        r = spReadByte(file, &v);
        marker->fileSwitch = static_cast<BYTE>(v);
      } else {
        r = spTagPayloadSize(file, field);
      }
    }
    if (r != 0) {
      // A marker the caller passed in is not freed; it keeps the fields read so far.
      if (made) {
        objFreeMarker(marker);
        *slot = nullptr;
      }
      return r;
    }
  }
}

// The document information: its eight texts are the presentation's buffers
// 1 to 8, its value and four flags the document values.
LONG spReadDocumentInfo(LONG file, qxPresentation* p) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  static constexpr const char* kTexts[8] = {"STcp", "SThp", "STfo", "STfu", "STfp", "STfd", "STdx", "STsu"};
  static constexpr const char* kFlags[4] = {"BLrp", "BLus", "BLwi", "BLuj"};
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) return 0;
    // -1 means that no table has claimed the field yet. The loops and the tests after them rely on
    // this, so a reader's result must not be negative.
    LONG r = -1;
    for (int i = 0; i < 8 && r < 0; ++i) {
      if (field != spTag(*reinterpret_cast<const char(*)[5]>(kTexts[i]))) continue;
      LPSTR text = nullptr;
      r = spReadNewString(file, &text);
      // The new text takes the slot and the previous one is disposed of, so a repeated tag does
      // not leak. STcp lands in buffer 1, STsu in buffer 8.
      if (r == 0) bxDisposPtr(std::exchange(p->buffers[1 + i], text));
    }
    for (int i = 0; i < 4 && r < 0; ++i) {
      if (field != spTag(*reinterpret_cast<const char(*)[5]>(kFlags[i]))) continue;
      r = spReadByte(file, &p->documentValues[1 + i]);
    }
    if (r < 0 && field == spTag("LOdb")) r = spReadDword(file, &p->documentValues[0]);
    if (r < 0) {
      r = spTagPayloadSize(file, field);
    } else if (r == 0) {
      // Set only once a known field was read; a record of unknown fields leaves it alone.
      p->hasDocumentInfo = 1;
    }
    if (r != 0) return r;
  }
}

namespace {

// The union of the stored and of the unscaled frames of a page's items.
void UniteFrames(const qxPage* page, RECT& stored, RECT& unscaled, bool& any) {
  // A null page adds nothing. The flag any carries over between calls, so one pair of rectangles
  // can gather several pages.
  for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    if (!any) {
      // The first frame is copied, not united with the zeroed start value. From there,
      // (10,10,50,40) and (30,20,90,60) give (10,10,90,60). Note the pairing: stored collects
      // frame.unscaled, and unscaled collects frame.reference.
      stored = item->frame.unscaled;
      unscaled = item->frame.reference;
      any = true;
      continue;
    }
    UnionRect(&stored, &stored, &item->frame.unscaled);
    UnionRect(&unscaled, &unscaled, &item->frame.reference);
  }
}

void FinishPictograph(qxPictograph* pair) {
  // Only the first item of the second page decides how the whole pair is scaled; with no such page
  // or item, the precise path is taken.
  const qxPage* second = pair->pages[1];
  const qxItem* first = second != nullptr ? second->firstItem : nullptr;
  // A pictograph file is written in the player's format, whose items carry
  // only their screen rectangles: nothing has scaled such an item yet, its
  // cached rectangle is still unset. Items read with their precise
  // rectangles (a whole presentation's) were scaled from them.
  const bool precise = first == nullptr || first->frame.cached.left != kUnsetShadow;
  if (precise) {
    objRescaleSlidePair(pair, gfxUnmatchedScale(), gfxScreenScale(), TRUE);
  } else {
    objRescaleSlidePair(pair, gfxScreenScale(), gfxScreenScale(), FALSE);
  }
  RECT stored{}, unscaled{};
  bool any = false;
  // Runs after the rescale, so the unions see the frames as it left them.
  UniteFrames(pair->pages[0], stored, unscaled, any);
  UniteFrames(pair->pages[1], stored, unscaled, any);
  for (qxPage* page : pair->pages) {
    if (page == nullptr || !objMakePrivatePageSetup(page, 1)) continue;
    // Both pages receive the same rectangles, the union over the pair, or zeros if neither has
    // items. The cached rectangle is marked unset, since its old value no longer matches.
    page->pageSetup->unscaled = stored;
    page->pageSetup->cached = {kUnsetShadow, 0, 0, 0};
    page->pageSetup->reference = unscaled;
  }
}

}  // namespace

LONG spReadPictograph(LONG file, qxPictograph** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  if (*slot == nullptr) {
    *slot = objNewSlidePair();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxPictograph* pair = *slot;
  // Names the pair as the object being read, so an error inside can be judged against it. From
  // here on the loop leaves by break, never by return, so that each exit reaches the handling
  // below.
  spPushErrorObject(error_object::kPictograph, pair);
  LONG r = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    r = spNextField(file, &field, &end);
    if (r != 0 || end) break;
    LONG v = 0;
    if (field == spTag("STNM")) {
      r = spReadStringMax(file, pair->name, 33);
    } else if (field == spTag("SHID")) {
      WORD id = 0;
      r = spReadWord(file, &id);
      pair->saveId = id;
    } else if (field == spTag("SHHH")) {
      r = spReadWordInt(file, &v);
      pair->scale = static_cast<SHORT>(v);
    } else if (field == spTag("SHHZ")) {
      r = spReadWordInt(file, &pair->filterWord);
    } else if (field == spTag("BLHZ")) {
      r = spReadByte(file, &v);
      pair->zero = static_cast<SHORT>(v);
    } else if (field == spTag("SLZR") || field == spTag("SLHN")) {
      // A reference to the pair's own slot: a page the reader creates belongs to the pair at once
      // and goes with it if a later field fails.
      qxPage*& page = pair->pages[field == spTag("SLZR") ? 0 : 1];
      r = spReadPageRecord(file, field, &page);
      // The pages of a pictograph are detached from any presentation, and this is done before the
      // result is tested.
      if (page != nullptr) page->presentation = nullptr;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) break;
  }
  if (r == 0) {
    FinishPictograph(pair);
    spPopErrorObject();
    return 0;
  }
  // An answer of 1 means the pictograph is to be left out and loading goes on: the recorded error
  // is cleared and the caller sees success with an empty slot.
  const bool skipped = spLoadObjectError(r) == 1;
  // Unlike the scheme and marker readers, this frees the pair even if the caller supplied it, so
  // no other pointer to it may be used after a failure.
  objFreeSlidePair(pair);
  *slot = nullptr;
  if (!skipped) return r;
  engSetError(0, 0);
  return 0;
}
