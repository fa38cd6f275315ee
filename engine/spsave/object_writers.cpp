// The writers of the object families: the presentation record, pages,
// items with their styles, interactions, transitions, button bevels, media
// settings and texts, scale records, colour schemes, page setups, markers
// and the document information. Each writes the payload of its record (the
// length is written around it) and ends with "END ".
#include <platform/files.h>
#include <platform/gdi/palettes.h>
#include <platform/paths.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "errors/error_report.h"
#include "links/link_table.h"
#include "links/set_names.h"
#include "model/lookups.h"
#include "model/model.h"
#include "render/outline.h"
#include "render/palettes.h"
#include "render/shapes.h"
#include "services/services.h"
#include "spfileio/spfileio.h"
#include "spload/transitions.h"
#include "spsave/object_writers.h"
#include "spsave/packages.h"
#include "spsave/record_writers.h"
#include "spsave/save_state.h"
#include "spsave/text_pictures.h"
#include "text/txengine.h"

using namespace spsave;

namespace {

constexpr LONG kPageTime = 32000;
constexpr LONG kLaunchPart = 260;

// Leaves the enclosing function, or the enclosing lambda, with the first non-zero result, so 0
// means success throughout. The expression is evaluated once. State changed by hand before a TRY
// is not put back when it returns early.
#define TRY(expression)                        \
  do {                                         \
    if (LONG failed_ = (expression)) return failed_; \
  } while (0)

const spSaveOptions& Options() { return spSave().options; }

// The kind is the low byte of the type; the upper bits are dropped, so 0x0105 gives kind 5.
BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

// ---- colour schemes, scale records, page setups, markers, document information

LONG WriteColorScheme(const qxColorScheme* scheme) {
  TRY(String(spTag("STNM"), scheme->name));
  // A scheme without a count keeps its 24 colours.
  spRecordPayload colors{scheme, [](LONG stream, const void* data) -> LONG {
                           const auto* s = static_cast<const qxColorScheme*>(data);
                           // The clamp bounds the loop for counts that are out of range: -1 writes
                           // no colours and 30 writes 24.
                           const LONG n = s->count == 0 ? 24 : std::clamp<LONG>(s->count, 0, 24);
                           for (LONG i = 0; i < n; ++i) TRY(spWriteColor(stream, &s->colors[i]));
                           return 0;
                         }};
  TRY(spWriteTaggedRecord(spTag("HACL"), &colors));
  return End();
}

LONG WriteScaleRecord(const qxScaleRecord* s) {
  TRY(Dword(spTag("LOOX"), s->originX));
  TRY(Dword(spTag("LOOY"), s->originY));
  TRY(Dword(spTag("LOMX"), s->scaleX));
  TRY(Dword(spTag("LOMY"), s->scaleY));
  TRY(Word(spTag("SHDX"), s->resolutionX));
  TRY(Word(spTag("SHDY"), s->resolutionY));
  return End();
}

LONG WritePageSetups(const std::vector<qxPageSetupEntry>* table) {
  // The count comes first and each entry then opens with its own zero-based index. Word keeps 16
  // bits of both.
  TRY(Word(spTag("SHLC"), static_cast<LONG>(table->size())));
  for (size_t i = 0; i < table->size(); ++i) {
    const qxPageSetupEntry& e = (*table)[i];
    TRY(Word(spTag("SHLI"), static_cast<LONG>(i)));
    TRY(Byte(spTag("BLHD"), e.showHeader));
    TRY(String(spTag("STHD"), e.header.c_str()));
    TRY(Byte(spTag("BLFT"), e.showFooter));
    TRY(String(spTag("STFT"), e.footer.c_str()));
    TRY(Rect(spTag("reMR"), e.margins));
    TRY(Word(spTag("SHPD"), e.value));
    TRY(Point(spTag("ptPD"), e.paper));
    TRY(Byte(spTag("BLPL"), e.flag));
  }
  return End();
}

LONG WriteMarker(const qxMarker* m) {
  TRY(String(spTag("STPN"), m->name));
  TRY(Word(spTag("SHMI"), m->saveId));
  TRY(Dword(spTag("LOTM"), m->position));
  TRY(Word(spTag("SHWH"), m->pauseKind));
  TRY(Byte(spTag("BLBR"), m->fileSwitch));
  return End();
}

LONG WriteDocumentInfo(const qxPresentation* p) {
  static constexpr const char* kTexts[8] = {"STcp", "SThp", "STfo", "STfu", "STfp", "STfd", "STdx", "STsu"};
  static constexpr const char* kOrder[7] = {"SThp", "STcp", "STfo", "STfu", "STfp", "STfd", "SThd"};
  for (const char* name : kOrder) {
    // The cast turns the pointer into an array of five characters for spTag, so a name in these
    // tables must have exactly four letters and its terminator.
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(name));
    // The file order differs from the buffer order, so the slot is looked up by name. "SThp" is
    // written first but stands second in kTexts, which makes it buffers[2]; "STcp" follows from
    // buffers[1].
    for (int i = 0; i < 8; ++i) {
      if (std::strcmp(kTexts[i], name) != 0) continue;
      TRY(String(tag, static_cast<const char*>(p->buffers[1 + i])));
    }
  }
  return End();
}

// An object in set n (1 to 63): in a whole-document save its number among
// the page's named sets ("BYly"), which is how the page's "STly" names are
// read back; otherwise the set's name ("STly"). Unnamed sets are not kept.
LONG spWriteSetMembership(const qxPage* page, LONG set) {
  // Set 0 means the object belongs to no set. The upper bound keeps the name lookup below inside
  // the table.
  if (set <= 0 || set >= kSetNameCount) return 0;
  const char* names = page != nullptr ? qxPageSetNames(page) : nullptr;
  const char* name = names != nullptr ? names + set * kSetNameBytes : "";
  if (*name == '\0') return 0;
  if (!spSave().wholeDocument) return String(spTag("STly"), name);
  // The number counts only named sets, matching the order in which WriteSetTable writes the names.
  // With set 5 and sets 2 and 4 unnamed, empty is 2 and the number is 3. Changing which sets
  // WriteSetTable skips would shift these numbers.
  LONG empty = 0;
  for (LONG i = 1; i <= set; ++i) empty += names[i * kSetNameBytes] == '\0' ? 1 : 0;
  return Byte(spTag("BYly"), set - empty);
}

// The page's named sets, each once in table order.
LONG WriteSetTable(const qxPage* page) {
  const char* names = qxPageSetNames(page);
  if (names == nullptr) return 0;
  // Slot 0 is passed over, as set numbers start at 1. Unnamed slots write nothing, which is why
  // spWriteSetMembership subtracts them.
  for (LONG i = 1; i < kSetNameCount; ++i) {
    const char* name = names + i * kSetNameBytes;
    if (*name != '\0') TRY(String(spTag("STly"), name));
  }
  return 0;
}

// ---- item parts

LONG WriteItemStyle(const qxItemStyle* style, const qxItem* item) {
  qxPresentation* p = spSave().presentation;
  // A data link wins over a picture: with both present only the link's index is written. Index 0
  // is taken as a failure to enter the link in the table, so usable indices start at 1.
  if (style->dataPair != nullptr && p != nullptr) {
    const LONG index = objDataLinkIndex(style->dataPair, p);
    if (index == 0) return SPS_FAIL(engine_message::kNoMemory);
    TRY(Word(spTag("SHGI"), index));
  } else if (style->picture != nullptr) {
    TRY(spWritePictureRef(style->picture, item));
  }
  static constexpr const char* kColors[6] = {"CLFF", "CLFB", "CLLF", "CLLB", "CLSF", "CLSB"};
  const BYTE patterns[3] = {style->fillPattern, style->linePattern, style->shadowPattern};
  static constexpr const char* kPatterns[3] = {"BYFP", "BYLP", "BYSP"};
  // Each turn writes a pattern and its two colours together. For i = 1 that is "BYLP", then "CLLF"
  // from colors[2] and "CLLB" from colors[3].
  for (int i = 0; i < 3; ++i) {
    TRY(Byte(spTag(*reinterpret_cast<const char(*)[5]>(kPatterns[i])), patterns[i]));
    TRY(Color(spTag(*reinterpret_cast<const char(*)[5]>(kColors[2 * i])), style->colors[2 * i]));
    TRY(Color(spTag(*reinterpret_cast<const char(*)[5]>(kColors[2 * i + 1])), style->colors[2 * i + 1]));
  }
  // Widths, offsets and arrowheads: the wide form keeps the reference value.
  static constexpr const char* kGroups[8] = {"SHWT", "SHLX", "SHLY", "SHSX", "SHSY", "SHAL", "SHAS", "SHAI"};
  for (int i = 0; i < 8; ++i) {
    // The last three groups belong to items alone, so the presentation's default style, which
    // comes without an item, stops after "SHSY". For an item, i = 6 is "SHAS" from lateGroups[1].
    if (i >= 5 && item == nullptr) break;
    const qxStyleGroup& g = i < 5 ? style->groups[i] : style->lateGroups[i - 5];
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(kGroups[i]));
    if (const DWORD wide = spWideTag(tag)) {
      TRY(Dword(wide, g.length));
    } else {
      TRY(Word(tag, g.value));
    }
  }
  if (item != nullptr) TRY(Byte(spTag("BYAR"), style->arrowKind));
  // The flag word is the drawing flags; the display word follows as "SHIK"
  // where it differs from them.
  const WORD flags = style->flags;
  // Both reduced forms put the flags in one byte. The player format keeps the low three bits, so
  // 0x0C becomes 4. The previous version turns any value with bit 3 set into 9, so 0x0C becomes 9
  // there and 0x05 stays 5.
  if (Options().playerFormat()) {
    TRY(Byte(spTag("BYSW"), flags & 7));
  } else if (Options().previousVersion()) {
    TRY(Byte(spTag("BYSW"), (flags & 8) != 0 ? 9 : flags & 7));
  } else {
    // The byte form is written only when it holds the whole value: 0x0005 gives "BYSW" and "SHSW",
    // 0x0105 gives "SHSW" alone.
    if ((flags & 0xFF00) == 0) TRY(Byte(spTag("BYSW"), flags));
    TRY(Word(spTag("SHSW"), flags));
    if (style->mode != flags) TRY(Word(spTag("SHIK"), style->mode));
    if (style->secondFlagWord != 0) TRY(Word(spTag("SHS2"), style->secondFlagWord));
  }
  return End();
}

LONG WriteBevel(const qxBevel* bevel) {
  TRY(Byte(spTag("BYTP"), bevel->kind));
  TRY(Byte(spTag("BYSW"), bevel->flags));
  static constexpr const char* kWidths[3] = {"SHD0", "SHD1", "SHD2"};
  for (int i = 0; i < 3; ++i) {
    // As with the style groups, a width goes out as a 32-bit length under its wide tag if there is
    // one, and otherwise as a 16-bit value under the narrow tag.
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(kWidths[i]));
    if (const DWORD wide = spWideTag(tag)) {
      TRY(Dword(wide, bevel->widths[i].length));
    } else {
      TRY(Word(tag, bevel->widths[i].value));
    }
  }
  TRY(Byte(spTag("BLSS"), bevel->solid));
  return End();
}

LONG WriteTransition(const qxFillRecord* record) {
  const auto* block = static_cast<const qxTransitionParams*>(record->pattern);
  // A record without a parameter block still gets its "END ", so the result is an empty but
  // complete transition.
  if (block != nullptr) {
    TRY(Word(spTag("NCDT"), block->effect));
    TRY(Dword(spTag("LOP1"), block->parameters[0]));
    TRY(Dword(spTag("LOP2"), block->parameters[1]));
    // The three records stand or fall together: one non-zero value is enough to write both values
    // and the word before them.
    if (block->values[0] != 0 || block->values[1] != 0) {
      TRY(Word(spTag("NCDA"), block->da));
      TRY(Dword(spTag("LOA1"), block->values[0]));
      TRY(Dword(spTag("LOA2"), block->values[1]));
    }
    if (block->rotation != 0) TRY(Word(spTag("SHRT"), block->rotation));
  }
  return End();
}

// The item's style must not be null here, since its flags are read without a test.
LONG WriteMediaSettings(const qxItem* item) {
  TRY(Word(spTag("SHFL"), item->file.lpSwitch & 1));
  // 65536 is full volume and is written as 100, so 32768 becomes 50. The product is formed in 64
  // bits because a large volume times 100 would not fit a LONG. Only bit 0 of lpSwitch is kept, so
  // a value of 2 is written as 0.
  TRY(Word(spTag("SHVL"), static_cast<LONG>(static_cast<int64_t>(item->file.volume) * 100 / 65536)));
  if ((item->style->flags & 1) != 0) {
    const qxColor& c = item->style->colors[0];
    // Red goes in the lowest byte: red 0x10, green 0x20 and blue 0x30 give 0x302010. The colour
    // and its switch are written only when bit 0 of the style flags is set.
    TRY(Dword(spTag("LOKC"), static_cast<LONG>(c.red | c.green << 8 | c.blue << 16)));
    TRY(Byte(spTag("BLFK"), 1));
  }
  return End();
}

LONG WriteInteraction(const qxInteraction* e);
bool KeepMediaItem(const qxItem* item);

// A block of bytes as a "PR" record.
LONG WriteBlock(DWORD tag, const void* data, LONG size) {
  const spBlock block{size, data};
  // The writer captures nothing and gets the block through its data pointer. Block and payload are
  // locals, so they must be used up before this function returns. A size of 0 or less gives a
  // record with no content.
  const spRecordPayload payload{&block, [](LONG stream, const void* b) -> LONG {
                                  const auto* bytes = static_cast<const spBlock*>(b);
                                  return bytes->size > 0 ? spWriteBytes(stream, bytes->size, bytes->data) : 0;
                                }};
  return spWriteTaggedRecord(tag, &payload);
}

// A 3D text item's record: its name, main file and two embedded files.
LONG Write3DText(const qx3DText* record) {
  TRY(String(spTag("STNM"), record->name));
  TRY(String(spTag("STRS"), record->mainFile));
  static constexpr const char* kNames[2] = {"STF1", "STF2"};
  static constexpr const char* kData[2] = {"PRF1", "PRF2"};
  for (int i = 0; i < 2; ++i) {
    const qx3DTextFile& f = record->files[i];
    // A slot is skipped only when it has neither name nor data; with a name alone, the data record
    // follows with size 0. The digit in the tag tells the slot, so skipping the first does not
    // turn the second into it.
    if (f.name[0] == '\0' && f.data == nullptr) continue;
    TRY(String(spTag(*reinterpret_cast<const char(*)[5]>(kNames[i])), f.name));
    TRY(WriteBlock(spTag(*reinterpret_cast<const char(*)[5]>(kData[i])), f.data, f.data != nullptr ? f.size : 0));
  }
  return End();
}

// An internet component's parameter table: its head, alternatives and entries.
LONG WriteComponentTable(const qxEntryTable* table) {
  // Both counts are written ahead of the lists they describe. The entries carry no index, so their
  // order in the file is their order in the table.
  TRY(Word(spTag("SHNP"), table->count));
  TRY(Word(spTag("SHNA"), table->alternativeCount));
  for (LONG i = 0; i < table->alternativeCount; ++i) TRY(String(spTag("STAL"), table->alternatives[i]));
  TRY(Word(spTag("SHTY"), table->kind));
  static constexpr const char* kHead[4] = {"STSP", "STDP", "STAT", "STCI"};
  for (int i = 0; i < 4; ++i) TRY(String(spTag(*reinterpret_cast<const char(*)[5]>(kHead[i])), table->strings[i]));
  for (LONG i = 0; i < table->count; ++i) {
    const qxEntry& e = table->entries[i];
    TRY(String(spTag("STPN"), e.name));
    TRY(String(spTag("STPD"), e.texts[0]));
    TRY(String(spTag("STPP"), e.texts[1]));
    TRY(String(spTag("STPV"), e.texts[2]));
    TRY(Word(spTag("SHPT"), e.values[0]));
    TRY(Word(spTag("SHPP"), e.values[1]));
    TRY(Dword(spTag("LOPF"), e.values[2]));
    TRY(Dword(spTag("LODI"), e.values[3]));
    TRY(Word(spTag("SHVT"), e.lastValue));
  }
  return End();
}

// The same table in the short form earlier readers take: its entry count and
// kind. A reader that met "ICIT" first keeps that table and skips this one.
LONG WriteEarlierComponentTable(const qxEntryTable* table) {
  TRY(Word(spTag("SHNP"), table->count));
  TRY(Word(spTag("SHTY"), table->kind));
  return End();
}

LONG WriteText(const qxItem* item) {
  const qxTextRecord* text = item->text;
  qxPresentation* p = spSave().presentation;
  // A whole-document save writes the text context once, in WritePresentation. A partial save has
  // no presentation record, so each text brings the context along.
  if (!spSave().wholeDocument && p != nullptr && p->textContext != nullptr)
    TRY(spWriteTaggedRecord(spTag("TXDC"), p->textContext));
  TRY(spWriteTaggedRecord(spTag("TXIT"), text->instance));
  if (const auto* ranges = static_cast<const arrArray*>(text->ranges)) {
    for (LONG i = 0; i < ranges->count; ++i) {
      qxInteraction* e = nullptr;
      // Empty slots are skipped but keep their number. With slots 0 and 2 filled, the records are
      // followed by "SHEI" 0 and 2, so each interaction can still be matched to its own text
      // range.
      if (!arrElem(const_cast<arrArray*>(ranges), i, &e) || e == nullptr) continue;
      TRY(spWriteTaggedRecord(spTag("EVHT"), e));
      TRY(Word(spTag("SHEI"), i));
    }
  }
  return End();
}

// A page counts as saved here when the save marked it or saves the whole document.
bool SavedHere(const void* object) { return spSave().wholeDocument || Marked(object); }

LONG PageNumber(const qxPage* page) { return page != nullptr ? page->file.saveId : 0; }

// A target inside this save is written by its save number, one outside it by name, since a number
// means something only within the file that holds the object. The save numbers must therefore be
// assigned before any interaction is written.
LONG WriteInteraction(const qxInteraction* e) {
  const qxInteractionFile& f = e->file;
  const qxPage* target = e->pageTargets[0];
  // A marker target takes precedence over a page target. The marker's number is used only if its
  // page is in this save and the number is not 0; in other cases page name and marker name are
  // written together.
  if (e->markerTarget != nullptr) {
    const auto* marker = static_cast<const qxMarker*>(e->markerTarget);
    if (marker->page != nullptr && SavedHere(marker->page) && marker->saveId != 0) {
      TRY(Word(spTag("SHMI"), marker->saveId));
    } else {
      TRY(String(spTag("STMS"), marker->page != nullptr ? marker->page->name : ""));
      TRY(String(spTag("STMI"), marker->name));
    }
  } else if (target != nullptr) {
    if (SavedHere(target)) {
      TRY(Word(spTag("SHSI"), PageNumber(target)));
    } else {
      TRY(String(spTag("STSI"), target->name));
    }
  }
  if (const qxPage* second = e->pageTargets[1]) {
    if (SavedHere(second)) {
      TRY(Word(spTag("SHS2"), PageNumber(second)));
    } else {
      TRY(String(spTag("STS2"), second->name));
    }
  }
  const qxItem* targetItem = e->itemTargets[0];
  // A save number of 0 means the target item was given none in this save; no item reference is
  // written then, and the action code is adjusted further down.
  const bool targetHere = targetItem != nullptr && targetItem->file.saveId != 0;
  if (targetHere) {
    // An MCI item is referred to by 16 bits because WriteSoundItem writes its own number as "SHID"
    // with the same mask. Other items use the full number that WriteItem writes as "LOII". The two
    // sides have to stay in step.
    if (KindOf(targetItem) == item_kind::kMCI) {
      TRY(Word(spTag("SHCI"), targetItem->file.saveId & 0xFFFF));
    } else {
      TRY(Dword(spTag("LOID"), targetItem->file.saveId));
    }
  }
  // A sound item written here is named; its sound makes a new one otherwise.
  if (const qxItem* item = e->soundItem; item != nullptr && item->sound != nullptr) {
    // KeepMediaItem is the same test spWriteItemRecord uses, so no number is written for a sound
    // item that is left out of the file. The sound itself is referred to in either case.
    if (KeepMediaItem(item) && item->file.saveId != 0) TRY(Word(spTag("SHDI"), item->file.saveId & 0xFFFF));
    TRY(Word(spTag("SHNI"), reinterpret_cast<const qxSound*>(item->sound)->saveId));
    Mark(item->sound);
  }
  TRY(Byte(spTag("BYHS"), f.hs));
  TRY(Byte(spTag("BYSQ"), f.sq));
  if (f.values[2] != 0) TRY(Dword(spTag("LOSB"), -1));
  // The byte is split over two records: the low six bits here, bit 6 as "BLFS" below. A value of
  // 0x45 gives 5 here and 1 there.
  TRY(Byte(spTag("BYTK"), f.tk & 0x3F));
  TRY(Word(spTag("SHMC"), e->targetFlags & 0x3F));
  // The flags fill the low byte and the control command the bits above. Flags 0x49 with command 2
  // give 0x0249, whose code is 0x49 & 0x3F = 9.
  WORD action = static_cast<WORD>(e->secondFlags | e->controlCommand << 8);
  const LONG code = action & 0x3F;
  // Decided from the code before the next line can change it, so a web link still writes its
  // address when its code goes out as 8.
  const bool webLink = code == 9 && e->media.data != nullptr;
  // Code 9 without a numbered target item is stored as code 8, leaving the other bits alone:
  // 0x0249 becomes 0x0248.
  if (code == 9 && !targetHere) action = static_cast<WORD>((action & ~0x3F) | 8);
  TRY(Word(spTag("SHAC"), action));
  TRY(Word(spTag("SHTG"), e->one));
  TRY(Word(spTag("SHKY"), e->keyCode));
  TRY(Dword(spTag("LOSC"), f.values[0]));
  TRY(Word(spTag("SHKS"), e->keyModifiers));
  // The previous version gets pause value 2 in place of 4; other values pass unchanged.
  TRY(Byte(spTag("BYWT"), e->pauseByte == 4 && Options().previousVersion() ? 2 : e->pauseByte));
  TRY(Dword(spTag("LOF2"), f.values[1]));
  TRY(Byte(spTag("BLFS"), (f.tk & 0x40) != 0));
  if (webLink) {
    TRY(String(spTag("STAF"), "http"));
    TRY(String(spTag("STAP"), static_cast<const char*>(e->media.data)));
    TRY(String(spTag("STAD"), ""));
  } else if (e->text != nullptr) {
    // The text is one buffer of three parts, each 260 bytes and ending in its own null. They start
    // at offsets 0, 260 and 520.
    TRY(String(spTag("STAF"), e->text));
    TRY(String(spTag("STAP"), e->text + kLaunchPart));
    TRY(String(spTag("STAD"), e->text + 2 * kLaunchPart));
  }
  if (e->texts[1] != nullptr) TRY(String(spTag("STps"), e->texts[1]));
  if (e->texts[2] != nullptr) TRY(String(spTag("STTT"), e->texts[2]));
  if (e->texts[0] != nullptr) TRY(String(spTag("STTG"), e->texts[0]));
  TRY(spWriteSetMembership(spSave().page, f.layer));
  return End();
}

// ---- items

// The kind an item is written as.
LONG WrittenKind(const qxItem* item, bool* failed) {
  BYTE kind = KindOf(item);
  const bool older = Options().olderChoices();
  // A page background that is a rectangle with a picture is written as a picture, in every format.
  if (kind == item_kind::kRectangle && item->page != nullptr && item->page->background == item && item->style != nullptr &&
      item->style->picture != nullptr)
    return item_kind::kPicture;
  if (older && ((kind >= 35 && kind <= 47) || kind == 60)) return 5;
  if (kind == item_kind::kOle) {
    // An OLE item without its record cannot be written at all. The kind returned with the failure
    // flag has no meaning; WriteItem checks the flag first and gives up with kDataMissing.
    if (item->oleRecord == nullptr) {
      *failed = true;
      return kind;
    }
    if (older) return item_kind::kPicture;
  }
  if (kind == 69 && older) return item_kind::kRectangle;
  if (Options().playerExport()) {
    const bool shape = (kind >= 1 && kind <= 6) || (kind >= 11 && kind <= 13) || (kind >= 21 && kind <= 31) ||
                       kind == 33 || (kind >= 35 && kind <= 47) || kind == 60;
    // The first outline decides before the second: a shape of kind 12 with outlines[0] becomes 60,
    // with outlines[1] alone it becomes 5, and with neither it stays 12.
    if (shape && item->outlines[0] != nullptr) return 60;
    if (shape && item->outlines[1] != nullptr) return 5;
  }
  return kind;
}

LONG WriteTime(DWORD tag, LONG value) { return Word(tag, value); }

constexpr DWORD kPathFlag = 0x200;
constexpr DWORD kReversedPath = 0x400;

// The path an item's effect moves it along: the outline, whether it runs
// backwards, and where the entry's stretch of it ends.
LONG WriteMotionPath(const qxItem* item) {
  const auto* path = static_cast<const qxShapeOutline*>(item->entry.outlines[0]);
  // Only the two path bits matter. The path counts as reversed when kReversedPath stands alone:
  // 0x400 writes 1, while 0x200 and 0x600 write 0. With neither bit set nothing is written, even
  // if an outline exists.
  const DWORD flags = item->entry.flags & (kPathFlag | kReversedPath);
  if (path == nullptr || flags == 0) return 0;
  TRY(Outline(spTag("PGPP"), path));
  TRY(Byte(spTag("BLBP"), flags == kReversedPath ? 1 : 0));
  if (const auto* stretch = static_cast<const qxFillExtra*>(item->entry.extra)) TRY(Dword(spTag("LOMP"), stretch->pathEnd));
  return 0;
}

// Lets a unique_ptr release outlines through gfxFreeOutline, also when TRY returns early.
struct OutlineDeleter {
  void operator()(qxShapeOutline* outline) const { gfxFreeOutline(outline); }
};
using OwnedOutline = std::unique_ptr<qxShapeOutline, OutlineDeleter>;

// The packaged player draws a polygon from its points alone: the outline of an
// item written as a polygon, or of one with an outline record, goes to it
// flattened and fitted to the frame as the painter draws it. Nothing for an
// item that keeps its own outlines or whose outline holds no points.
LONG PlayerPolygon(const qxItem* item, LONG writtenKind, OwnedOutline* polygon) {
  const auto* shape = static_cast<const qxShapeOutline*>(item->outlines[0]);
  const auto* curve = static_cast<const qxShapeOutline*>(item->outlines[1]);
  if (writtenKind != 5 && shape == nullptr) return 0;
  LONG kind = KindOf(item);
  const qxShapeOutline* given = shape;
  // These three kinds are drawn from stored points. A second outline wins and makes the kind 60;
  // without it the first outline is used as kind 5.
  if (kind == 5 || kind == 33 || kind == 60) {
    kind = curve != nullptr ? 60 : 5;
    if (curve != nullptr) given = curve;
  }
  // Other kinds take no stored points, so gfxShapeOutline builds the shape from the kind and the
  // frame alone.
  if (kind != 5 && kind != 6 && kind != 60) given = nullptr;
  // An outline without points is not an error: the polygon stays empty and the caller then writes
  // no "PGIP".
  if (given != nullptr && (given->count == 0 || given->points == nullptr)) return 0;
  polygon->reset(gfxShapeOutline(item->frame.unscaled, kind, given, item->boundsFlags & 3));
  return *polygon != nullptr ? 0 : SPS_FAIL(engine_message::kNoMemory);
}

// "PGIB", the chart and "PGIP"; in the player format the item's polygon
// takes the place of both outlines.
LONG WriteItemOutlines(const qxItem* item, LONG writtenKind) {
  const bool player = Options().playerFormat();
  OwnedOutline polygon;
  if (player) {
    TRY(PlayerPolygon(item, writtenKind, &polygon));
  } else if (item->outlines[0] != nullptr) {
    TRY(Outline(spTag("PGIB"), item->outlines[0]));
  }
  if (item->chart != nullptr) TRY(spWriteTaggedRecord(spTag("GEPC"), item->chart));
  // This is the opposite of the first test in PlayerPolygon, and the two must agree. When it
  // holds, the item's second outline is not used even if the polygon came out empty; otherwise an
  // item could show an outline that was meant to be replaced.
  const bool replaced = player && (writtenKind == 5 || item->outlines[0] != nullptr);
  const void* picture = replaced ? polygon.get() : item->outlines[1];
  if (picture != nullptr) TRY(Outline(spTag("PGIP"), picture));
  return 0;
}

LONG WriteItem(const qxItem* item) {
  bool missingObject = false;
  const LONG kind = WrittenKind(item, &missingObject);
  // Checked before the first field, so an item that cannot be written leaves no partial payload
  // behind.
  if (missingObject) return SPS_FAIL(engine_message::kDataMissing);
  const bool older = Options().olderChoices();
  if (item->text3D != nullptr) TRY(spWriteTaggedRecord(spTag("3TEX"), item->text3D));
  TRY(Dword(spTag("LOII"), item->file.saveId));
  if (item->movie != nullptr) {
    TRY(Word(spTag("SHQI"), reinterpret_cast<const qxMovie*>(item->movie)->saveId));
    // The record holds only the movie's number; the mark notes that this save refers to the movie
    // itself.
    Mark(item->movie);
    TRY(spWriteTaggedRecord(spTag("MINF"), item));
  }
  if (item->file.values[0] != 0) TRY(Dword(spTag("LOCI"), item->file.values[0]));
  if (item->actor != nullptr) {
    TRY(Word(spTag("SHAI"), reinterpret_cast<const qxActor*>(item->actor)->saveId));
    Mark(item->actor);
  }
  if (item->actor != nullptr || item->file.lpSwitch != 0) {
    TRY(Dword(spTag("LOFP"), item->file.values[1]));
    // The value 2 is split over two records: "BLLP" is 0 and "BLLS" is 1. A value of 1 writes
    // "BLLP" 1 and no "BLLS". With value 0 the pair "LOFP" and "BLLP" appears only for an item
    // with an actor.
    TRY(Byte(spTag("BLLP"), item->file.lpSwitch == 2 ? 0 : item->file.lpSwitch));
  }
  if (item->file.lpSwitch == 2) TRY(Byte(spTag("BLLS"), 1));
  const BYTE so = item->style->fileByte;
  TRY(Byte(spTag("BYSO"), so == 5 && older ? 0 : so));
  TRY(spWriteTaggedRecord(spTag("ATIT"), item));
  if (KindOf(item) == item_kind::kButton && item->button != nullptr) TRY(spWriteTaggedRecord(spTag("BUTN"), item->button));
  if (item->interaction != nullptr) TRY(spWriteTaggedRecord(spTag("EVIT"), item->interaction));
  // A chart's group contents are left out; the chart goes out as "GEPC" in WriteItemOutlines.
  if (item->groupContents != nullptr && item->chart == nullptr) TRY(spWriteTaggedRecord(spTag("SLMG"), item->groupContents));
  TRY(WriteItemOutlines(item, kind));
  if (item->entry.pattern != nullptr) TRY(spWriteTaggedRecord(spTag("TRTI"), &item->entry));
  if (item->exit.pattern != nullptr) TRY(spWriteTaggedRecord(spTag("TRTO"), &item->exit));
  TRY(WriteTime(spTag("SHMI"), item->entry.start));
  // An exit time equal to kPageTime is left out, while the entry times are always written. An item
  // whose exit times are both 32000 therefore has "SHMI" and "SHTI" only.
  if (item->exit.end != kPageTime) TRY(WriteTime(spTag("SHMO"), item->exit.end));
  TRY(WriteTime(spTag("SHTI"), item->entry.end));
  if (item->exit.start != kPageTime) TRY(WriteTime(spTag("SHTO"), item->exit.start));
  // Copies, because the adjustment below is for the file alone and must not move the item in the
  // open presentation.
  qxScaledRect frame = item->frame;
  qxScaledRect bounds = item->bounds;
  if (Options().previousVersion()) {
    for (RECT* r : {&frame.unscaled, &bounds.unscaled}) {
      // An empty rectangle becomes one unit wide or high: left and right both 100 give right 101.
      // Only the unscaled form is adjusted; the reference form stays as it is.
      if (r->right == r->left) ++r->right;
      if (r->bottom == r->top) ++r->bottom;
    }
  }
  TRY(ScaledRect(spTag("REDR"), frame));
  TRY(ScaledRect(spTag("REVR"), bounds));
  TRY(WriteMotionPath(item));
  TRY(Word(spTag("SHTY"), kind));
  if (item->placeholderKind != 0) TRY(Word(spTag("SHST"), item->placeholderKind == 4 && older ? 3 : item->placeholderKind));
  TRY(Byte(spTag("BYDR"), item->file.bytes[0]));
  if (KindOf(item) == item_kind::kOle && !older) TRY(spWriteTaggedRecord(spTag("OLE2"), item));
  const bool hasText = item->text != nullptr && item->text->instance != nullptr;
  // A slide's own title or body item keeps what was typed into it; a
  // master's placeholder keeps its prompt to itself.
  const bool slideText = item->page != nullptr && TypeOf(item->page) == type_code::kSlide;
  // The last alternative also lets the older formats, except in a player export, keep the prompt
  // of a master's placeholder.
  if (hasText && (item->placeholderKind == 0 || slideText || (older && !Options().playerExport()))) {
    TRY(spWriteTaggedRecord(spTag("TETE"), item));
    TRY(spWriteTextTables(const_cast<qxItem*>(item)));
  }
  if (KindOf(item) == item_kind::kText) TRY(Byte(spTag("BYTX"), 0));
  if (item->masterItem != nullptr && item->masterItem->file.saveId != 0)
    TRY(Dword(spTag("LOMI"), item->masterItem->file.saveId));
  if (item->linkedItem != nullptr && item->linkedItem->file.saveId != 0)
    TRY(Dword(spTag("LODI"), item->linkedItem->file.saveId));
  // Items saved on their own say at which scale they were written.
  if (spSave().kind == save_content::kItems && item->page != nullptr && item->page->presentation != nullptr)
    TRY(spWriteTaggedRecord(spTag("MPIM"), &item->page->presentation->scale));
  if (item->outline3 != nullptr) {
    TRY(Outline(spTag("PGCP"), item->outline3));
    TRY(Byte(spTag("BYCP"), item->file.bytes[1]));
  }
  if (item->buffer != nullptr) TRY(String(spTag("STIN"), static_cast<const char*>(item->buffer)));
  if (item->file.pointCount != -1) TRY(Word(spTag("SHis"), item->file.pointCount));
  // The test is on the written kind, so it also holds for a background rectangle or an OLE item
  // saved as a picture. A picture without a presentation is passed over, because spWritePictureRef
  // would write its whole data here and not a number.
  if (kind == item_kind::kPicture && item->style->picture != nullptr && item->style->picture->presentation != nullptr) {
    TRY(spWritePictureRef(item->style->picture, item));
  }
  if (item->entryTable != nullptr) {
    TRY(spWriteTaggedRecord(spTag("ICIT"), item->entryTable));
    TRY(spWriteTaggedRecord(spTag("JVIT"), item->entryTable));
  }
  // An item without a page of its own falls back on the page being written, whose set names then
  // decide.
  TRY(spWriteSetMembership(item->page != nullptr ? item->page : spSave().page, item->file.layer));
  TRY(End());
  // Counted only after the record is complete, so an item that fails does not advance the
  // progress.
  spSaveProgressStep(1);
  return 0;
}

LONG WriteSoundItem(const qxItem* item) {
  const bool mci = KindOf(item) == item_kind::kMCI;
  // Interactions refer to this item by the same 16 bits, in "SHCI" for an MCI target and "SHDI"
  // for a sound.
  TRY(Word(spTag("SHID"), item->file.saveId & 0xFFFF));
  TRY(WriteTime(spTag("SHMI"), item->entry.start));
  TRY(WriteTime(spTag("SHMO"), item->exit.end));
  TRY(WriteTime(spTag("SHTI"), item->entry.end));
  TRY(WriteTime(spTag("SHTO"), item->exit.start));
  TRY(Byte(spTag("BLRP"), item->file.soundSwitches[2]));
  if (item->placeholderKind != 0) TRY(Word(spTag("SHST"), item->placeholderKind));
  // Exactly one of three records is written, and the first switch outranks the second. Only when
  // both are 0 does the style's mode count: mode 1 gives "SHEV" 0, any other mode gives 1.
  if (item->file.soundSwitches[0] != 0) {
    TRY(Byte(spTag("BLBS"), item->file.soundSwitches[0]));
  } else if (item->file.soundSwitches[1] != 0) {
    TRY(Byte(spTag("BLTR"), item->file.soundSwitches[1]));
  } else {
    TRY(Word(spTag("SHEV"), item->style->mode == 1 ? 0 : 1));
  }
  const LONG volume = item->file.volume;
  // The player format takes a percentage, so 65536 becomes 100 and 16384 becomes 25; the other
  // formats store the value as it is.
  TRY(Dword(spTag("LOVL"), Options().playerFormat() ? static_cast<LONG>(static_cast<int64_t>(volume) * 100 / 65536) : volume));
  if (mci) {
    // "SHIM" tells that the "SHSI" after it numbers an MCI script, not a sound. A missing script
    // or sound is written as 0, and Mark ignores the null pointer.
    TRY(Word(spTag("SHIM"), 1));
    const auto* script = reinterpret_cast<const qxMCIScript*>(item->mciScript);
    TRY(Word(spTag("SHSI"), script != nullptr ? script->saveId : 0));
    Mark(item->mciScript);
  } else {
    const auto* sound = reinterpret_cast<const qxSound*>(item->sound);
    TRY(Word(spTag("SHSI"), sound != nullptr ? sound->saveId : 0));
    Mark(item->sound);
  }
  if (item->buffer != nullptr) TRY(String(spTag("STWS"), static_cast<const char*>(item->buffer)));
  TRY(End());
  spSaveProgressStep(1);
  return 0;
}

// Sound and MCI items the show cannot miss are kept; a sound item that only
// an interaction made (and makes again on loading) is left out. A sound that
// plays in the background or with the transition is the slide's own.
bool KeepMediaItem(const qxItem* item) {
  // The order matters: a placeholder is kept even without a sound or script, an MCI item depends
  // on its script alone, and a sound item without a sound is dropped before its switches are
  // looked at.
  if (item->placeholderKind != 0) return true;
  if (KindOf(item) == item_kind::kMCI) return item->mciScript != nullptr;
  if (item->sound == nullptr) return false;
  return (item->style != nullptr && item->style->flags != 0) || item->file.soundSwitches[0] != 0 ||
         item->file.soundSwitches[1] != 0 || item->file.values[0] != 0 || item->file.values[1] != 0 ||
         objRecordInUse(item);
}

// ---- pages

bool SlideLike(const qxPage* page) {
  const DWORD type = TypeOf(page);
  return type == type_code::kSlide || type == type_code::kMaster;
}

// The palette of a slide for the previous version's players, made for the
// record and deleted after it: a 16-bit count, then red, green, blue and
// flags per entry.
LONG WritePalette(const qxPage* slide) {
  const HPALETTE palette = gfxSlideOptimalPalette(const_cast<qxPage*>(slide));
  if (palette == 0) return 0;
  std::vector<PALETTEENTRY> entries(256);
  // The vector shrinks to the number of entries actually read, so the count written ahead of them
  // is right for small palettes; a failed read gives a count of 0. The entries are copies, which
  // is why the palette can be deleted before the record is written.
  entries.resize(GetPaletteEntries(palette, 0, 256, entries.data()));
  DeleteObject(palette);
  const spRecordPayload payload{&entries, [](LONG stream, const void* data) -> LONG {
                                  const auto& list = *static_cast<const std::vector<PALETTEENTRY>*>(data);
                                  TRY(spWriteWord(stream, static_cast<WORD>(list.size())));
                                  for (const PALETTEENTRY& e : list) {
                                    const BYTE bytes[4] = {e.peRed, e.peGreen, e.peBlue, e.peFlags};
                                    TRY(spWriteBytes(stream, 4, bytes));
                                  }
                                  return 0;
                                }};
  return spWriteTaggedRecord(spTag("CTCT"), &payload);
}

// One of the two pages of a pictograph of the presentation.
bool PictographPage(const qxPage* page) {
  const qxPresentation* p = page->presentation;
  for (const qxPictograph* g = p != nullptr ? p->firstPictograph : nullptr; g != nullptr; g = g->next) {
    if (g->pages[0] == page || g->pages[1] == page) return true;
  }
  return false;
}

// The page whose records are written, for the set memberships inside it.
class CurrentPage {
 public:
  explicit CurrentPage(const qxPage* page) : previous_(std::exchange(spSave().page, page)) {}
  ~CurrentPage() { spSave().page = previous_; }
  CurrentPage(const CurrentPage&) = delete;
  CurrentPage& operator=(const CurrentPage&) = delete;

 private:
  const qxPage* previous_;
};

// With `reference` set, a slide or master is cut short after its name: number, target, set names,
// master and name, then "BLWB" 1 and the end. spWriteSeparateFile uses this form in the
// presentation file for a master kept in a file of its own.
LONG WritePage(const qxPage* page, bool reference) {
  const DWORD type = TypeOf(page);
  const bool slideLike = SlideLike(page);
  const CurrentPage current(page);
  TRY(Word(spTag("SHID"), page->file.saveId));
  if (slideLike) {
    if (page->target != nullptr && page->targetIsMarker != 0) {
      // The target pointer has three meanings, and the flag tells a marker from a page. The value
      // -1 is a sign, not an address, so it must be ruled out before the last branch reads the
      // target as a page.
      TRY(Word(spTag("SHSM"), static_cast<const qxMarker*>(page->target)->saveId));
    } else if (page->target == reinterpret_cast<void*>(-1)) {
      TRY(Byte(spTag("BLSS"), 1));
    } else if (page->target != nullptr) {
      TRY(Word(spTag("SHSS"), static_cast<const qxPage*>(page->target)->file.saveId));
    }
    TRY(Byte(spTag("BYWT"), page->advanceMode));
  }
  TRY(WriteSetTable(page));
  const qxPage* master = page->master;
  if (master != nullptr) {
    TRY(Word(spTag("SHMI"), master->file.saveId));
    // The page holds only its master's number; the mark lets SavedHere and others see that this
    // save refers to the master.
    Mark(master);
  }
  // Print masters keep their names too: masters of the same name merge by them.
  if (slideLike || type == type_code::kPrintMaster) {
    TRY(String(spTag("STNM"), page->name));
    if (reference && slideLike) {
      TRY(Byte(spTag("BLWB"), 1));
      return End();
    }
  }
  if (page->background != nullptr) TRY(spWriteTaggedRecord(spTag("ITBG"), page->background));
  LONG duration = page->duration;
  // A duration of -1 means inherited. The file gets the effective time, and "BYMT" 1 notes that it
  // was inherited: a page at -1 with a master at 8000 writes 8000, and without a usable master
  // 15000.
  if (duration == -1) duration = master != nullptr && master->duration != -1 ? master->duration : 15000;
  TRY(Dword(spTag("LOTM"), duration));
  if (page->duration == -1) TRY(Byte(spTag("BYMT"), 1));
  if (slideLike || type == type_code::kNotes) {
    TRY(Byte(spTag("BLSR"), page->one != 0 ? 1 : 0));
    if (page->scheme != nullptr) TRY(spWriteTaggedRecord(spTag("CSCS"), page->scheme));
  }
  if (slideLike) {
    // Effect 14 is not stored as an effect number: "NCDT" becomes 0 and "BLMT" 1 stands for it.
    // "BLMT" is set for slides only, so on a master this effect leaves 0 in both.
    const bool effect14 = page->code == 14;
    TRY(Word(spTag("NCDT"), effect14 ? 0 : page->code));
    TRY(Dword(spTag("LOP1"), page->values[1]));
    TRY(Dword(spTag("LOP2"), page->values[2]));
    TRY(Byte(spTag("BLMT"), effect14 && type == type_code::kSlide));
    TRY(Word(spTag("NCTI"), page->values[0]));
    if (!Options().playerExport()) {
      static constexpr const char* kTexts[3] = {"STHB", "STHA", "STHE"};
      // The records are written in a different order from the buffers: "STHB" comes from
      // buffers[1], "STHA" from buffers[0] and "STHE" from buffers[2].
      static constexpr int kSlots[3] = {1, 0, 2};
      for (int i = 0; i < 3; ++i) {
        if (page->buffers[kSlots[i]] != nullptr)
          TRY(String(spTag(*reinterpret_cast<const char(*)[5]>(kTexts[i])), static_cast<const char*>(page->buffers[kSlots[i]])));
      }
    }
    if (Options().previousVersion() && type == type_code::kSlide) TRY(WritePalette(page));
  }
  if (page->pageSetupKind != 0 && page->pageSetup != nullptr) TRY(ScaledRect(spTag("RESR"), *page->pageSetup));
  for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    // A player export has no placeholders. They are skipped before spWriteItemRecord, so
    // KeepMediaItem's rule for placeholder sounds does not come into play.
    if (Options().playerExport() && item->placeholderKind != 0) continue;
    TRY(spWriteItemRecord(const_cast<qxItem*>(item)));
  }
  // The notes page comes back through WritePage as a family "SL" record, nested inside this one.
  if (!Options().playerExport() && page->notes != nullptr) TRY(spWriteTaggedRecord(spTag("SLNT"), page->notes));
  for (const qxMarker* m = page->firstMarker; m != nullptr; m = m->next) TRY(spWriteTaggedRecord(spTag("PAWS"), m));
  // Pages saved on their own say at which scale and page size they were written.
  const LONG kind = spSave().kind;
  const qxPresentation* owner = page->presentation;
  // Only saves of pages on their own need this; elsewhere the presentation record holds the scale.
  // The two pages of a pictograph are left out although they also pass through here.
  if ((kind == save_content::kSlides || kind == save_content::kMasters || kind == save_content::kPrintMasters) &&
      owner != nullptr && !PictographPage(page)) {
    TRY(spWriteTaggedRecord(spTag("MPSM"), &owner->scale));
    if (!Options().playerFormat()) TRY(Rect(spTag("reSD"), owner->pageSetup.reference));
  }
  if (page->file.holdSwitch != 0) TRY(Byte(spTag("BLHP"), page->file.holdSwitch));
  return End();
}

// ---- the presentation

LONG WritePresentation(const qxPresentation* p) {
  const spSaveState& save = spSave();
  TRY(String(spTag("STNM"), p->name));
  qxScaledRect setup = p->pageSetup;
  TRY(ScaledRect(spTag("REDR"), setup));
  // The scale is a fraction of 65536, so 65536 is written as 1.0 and 32768 as 0.5. It comes from
  // the save state, not from the presentation's current scale.
  TRY(Double(spTag("DOMG"), save.keptScale.scaleX / 65536.0));
  const LONG unit = objFileTagValue(p, spTag("SHUn"));
  // "SHUN" is derived from the unit number, "SHUn" is the number itself: unit 1 gives 28 and 1.
  // Units outside the listed ones all give 1 in "SHUN", so only "SHUn" tells them apart.
  TRY(Word(spTag("SHUN"), unit == 0 ? 72 : unit == 1 ? 28 : unit == 4 ? 12 : 1));
  TRY(Word(spTag("SHUn"), unit));
  TRY(Word(spTag("SHFT"), objFileTagValue(p, spTag("SHFT"))));
  // The loops over names read each value under the same tag it is written with. Adding a name here
  // takes a value that objFileTagValue can supply for that tag.
  for (const char* name : {"BYSC", "BLNA", "BLWC"}) {
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(name));
    TRY(Byte(tag, objFileTagValue(p, tag)));
  }
  TRY(Byte(spTag("BLCN"), p->advanceSwitches & 1));
  for (const char* name : {"BLsp", "BLcp", "BLNS", "BLNV", "BLFT", "BLUF", "BLNN", "BLLP", "BYOO"}) {
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(name));
    TRY(Byte(tag, objFileTagValue(p, tag)));
  }
  if (p->scheme != nullptr) TRY(spWriteTaggedRecord(spTag("CSCS"), p->scheme));
  static constexpr const char* kColors[4] = {"CLC1", "CLC2", "CLC3", "CLC4"};
  for (int i = 0; i < 4; ++i) TRY(Color(spTag(*reinterpret_cast<const char(*)[5]>(kColors[i])), p->colors[i]));
  static constexpr const char* kWidths[4] = {"BYS1", "BYS2", "BYS3", "BYS4"};
  for (int i = 0; i < 4; ++i) TRY(Byte(spTag(*reinterpret_cast<const char(*)[5]>(kWidths[i])), p->optionBytes[i]));
  for (const char* name : {"BYE1", "BYE2", "BYE3", "BYE4"}) {
    const DWORD tag = spTag(*reinterpret_cast<const char(*)[5]>(name));
    TRY(Byte(tag, objFileTagValue(p, tag)));
  }
  TRY(Byte(spTag("BLDP"), p->file.keepStoredResolution));
  TRY(Word(spTag("SHRX"), p->scale.resolutionX));
  TRY(Word(spTag("SHRY"), p->scale.resolutionY));
  if (p->textContext != nullptr) TRY(spWriteTaggedRecord(spTag("TXDC"), p->textContext));
  if (p->secondTextContext != nullptr) TRY(spWriteTaggedRecord(spTag("TXNC"), p->secondTextContext));
  // Hyperlinked text: drawn as a link, underlined, in the link colour.
  TRY(Byte(spTag("BLhb"), p->webOne));
  TRY(Byte(spTag("BLhu"), p->webOnes[0]));
  TRY(Byte(spTag("BLhc"), p->webOnes[1]));
  TRY(Color(spTag("CLhc"), p->webColor));
  // Defaults for new objects, page setups and the grid serve editing, so a player export goes
  // without them.
  if (!Options().playerExport()) {
    if (p->defaultStyle != nullptr) TRY(spWriteTaggedRecord(spTag("ATDC"), p->defaultStyle));
    if (p->defaultText != nullptr) TRY(spWriteTaggedRecord(spTag("TXDD"), p->defaultText));
    if (!p->file.pageSetups.empty()) TRY(spWriteTaggedRecord(spTag("PSPS"), &p->file.pageSetups));
    TRY(Byte(spTag("BLDE"), objFileTagValue(p, spTag("BLDE"))));
    // The grid: shown, snapped to, made from the page; its two spacings.
    TRY(Byte(spTag("BLSG"), p->webZeros[0]));
    TRY(Byte(spTag("BLsh"), p->webZeros[1]));
    TRY(Byte(spTag("BLwg"), p->webZeros[2]));
    TRY(Dword(spTag("LOgx"), p->webSizes[0]));
    TRY(Dword(spTag("LOgy"), p->webSizes[1]));
    TRY(Word(spTag("SHSP"), p->file.switches & 7));
    // The value is kept under "SHPR" but written under "NCPR"; the two tags differ on purpose in
    // this one line.
    TRY(Word(spTag("NCPR"), objFileTagValue(p, spTag("SHPR"))));
  }
  if (!save.mastersOnly) {
    // Slides go through the same call as masters, which writes them in place because only masters
    // can have a file of their own. The first failure ends the chain.
    for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next)
      TRY(spWriteSeparateFile(spTag("SLSL"), error_object::kSlide, slide));
  }
  if (p->linkTable != nullptr) TRY(expLinkTableWrite(p->linkTable.get()));
  return End();
}

}  // namespace

// Chooses the writer by the first two letters of the tag, and the casts trust the caller to pass
// the type that family expects. A new tag that shares its first two letters with a family here
// gets that family's writer.
LONG spWriteFamilyPayload(LONG stream, DWORD tag, const void* payload) {
  switch (spFamilyOf(tag)) {
    case spFamily("DC"): return WritePresentation(static_cast<const qxPresentation*>(payload));
    // The form comes from the save state, since a payload pointer has no room for it;
    // spWriteSeparateFile sets and clears it around the call.
    case spFamily("SL"): return WritePage(static_cast<const qxPage*>(payload), spSave().referenceForm);
    case spFamily("IT"): return WriteItem(static_cast<const qxItem*>(payload));
    case spFamily("SN"): return WriteSoundItem(static_cast<const qxItem*>(payload));
    case spFamily("AT"):
      // An item's style is written with its item; the presentation's default style alone.
      if (tag == spTag("ATIT")) {
        const auto* item = static_cast<const qxItem*>(payload);
        return WriteItemStyle(item->style, item);
      }
      return WriteItemStyle(static_cast<const qxItemStyle*>(payload), nullptr);
    case spFamily("EV"): return WriteInteraction(static_cast<const qxInteraction*>(payload));
    case spFamily("TE"): return WriteText(static_cast<const qxItem*>(payload));
    case spFamily("TR"): return WriteTransition(static_cast<const qxFillRecord*>(payload));
    case spFamily("MI"): return WriteMediaSettings(static_cast<const qxItem*>(payload));
    case spFamily("3T"): return Write3DText(static_cast<const qx3DText*>(payload));
    case spFamily("IC"): return WriteComponentTable(static_cast<const qxEntryTable*>(payload));
    case spFamily("JV"): return WriteEarlierComponentTable(static_cast<const qxEntryTable*>(payload));
    case spFamily("BU"): return WriteBevel(static_cast<const qxBevel*>(payload));
    case spFamily("MP"): return WriteScaleRecord(static_cast<const qxScaleRecord*>(payload));
    case spFamily("CS"): return WriteColorScheme(static_cast<const qxColorScheme*>(payload));
    case spFamily("PS"): return WritePageSetups(static_cast<const std::vector<qxPageSetupEntry>*>(payload));
    case spFamily("PA"): return WriteMarker(static_cast<const qxMarker*>(payload));
    case spFamily("DI"): return WriteDocumentInfo(static_cast<const qxPresentation*>(payload));
    case spFamily("TX"):
      // txSerialize reports success as true, the reverse of the other writers, so its result is
      // turned round here.
      return txSerialize(stream, const_cast<void*>(payload), 0) ? 0 : SPS_FAIL(engine_message::kWriteFailed);
    case spFamily("GH"):
    case spFamily("GI"): return WriteDataLink(stream, static_cast<const qxDataLink*>(payload));
    case spFamily("PH"): return WritePictureResource(stream, tag, static_cast<const qxPicture*>(payload), nullptr);
    case spFamily("SS"):
    case spFamily("MC"):
    case spFamily("QH"):
    case spFamily("AH"):
    case spFamily("CU"): return WriteResourceRecord(tag, payload);
    case spFamily("DB"): return WriteDibPayload(stream, static_cast<const spDibPayload*>(payload));
    case spFamily("PM"):
    case spFamily("MF"): return WritePreview(stream, tag, static_cast<const qxPicture*>(payload));
    default: {
      // Tags without a family of their own, such as "HACL", "CTCT" and "PRF1", bring their writer
      // along. The payload must then be a spRecordPayload; a pointer to anything else would be
      // misread.
      const auto* record = static_cast<const spRecordPayload*>(payload);
      if (record->writer == nullptr) return SPS_FAIL(engine_message::kBadTag);
      return record->writer(stream, record->data);
    }
  }
}

extern "C" LONG spWriteItemRecord(qxItem* item) {
  if (item == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  const BYTE kind = KindOf(item);
  if (kind == item_kind::kSound || kind == item_kind::kMCI) {
    // A media item that is not kept returns 0, so the page goes on with its next item as if this
    // one had been written.
    if (!KeepMediaItem(item)) return 0;
    return spWriteTaggedRecord(spTag("SNSS"), item);
  }
  if (spSave().kind == save_content::kItems) return spWriteTaggedRecord(spTag("ITEM"), item);
  return spWriteObjectRecord(spTag("ITIT"), error_object::kItem, item);
}

// The path buffer must hold MAX_PATH characters. The file goes beside the output; the temporary
// folder serves only when the output stream has no known file name.
extern "C" LONG spSeparateFileName(LPSTR path) {
  // In a web package the file is the next segment, which the open hook makes.
  if (spSave().options.has(save_option::kWebPackage)) {
    const spWebPackage& web = spCurrentWebPackage();
    std::snprintf(path, MAX_PATH, web.pattern, static_cast<int>(web.nextSegment));
    return 0;
  }
  bxFileDesc desc{};
  std::string folder;
  if (bxFileDescFromHandle(spSave().stream, &desc) && desc.fileName[0] != '\0') {
    folder = desc.fileName;
    const size_t slash = folder.find_last_of("/\\");
    // The last separator is dropped with the name, so "out/show.spx" gives "out". A name without a
    // folder gives ".", the current directory.
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
  } else {
    CHAR temp[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, temp) == 0) return SPS_FAIL(engine_message::kUnspecified);
    folder = temp;
  }
  // With 0 as its number argument this call picks an unused name and creates the file, so the name
  // is taken before the caller opens it.
  if (GetTempFileNameA(folder.c_str(), "qsd", 0, path) == 0) return SPS_FAIL(engine_message::kDirectoryReadOnly);
  return 0;
}

namespace {

// The base name of a source path with every character other than letters,
// digits, '-' and '_' replaced, at most 64 characters; empty without one.
std::string SanitisedBaseName(LPCSTR source) {
  std::string name = source != nullptr ? source : "";
  // The folder goes before the extension, so a dot in a folder name cannot cut the name short.
  // "C:\art\my photo.v2.png" becomes "my photo.v2" and finally "my_photo_v2", while ".png" leaves
  // nothing.
  if (const size_t slash = name.find_last_of("/\\:"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  if (name.size() > 64) name.resize(64);
  for (char& c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!keep) c = '_';
  }
  return name;
}

// A name after the source in the output's folder that no file has yet.
LONG SeparateNameAfter(LPCSTR source, LPCSTR extension, LPSTR path) {
  const std::string base = SanitisedBaseName(source);
  // Without a usable base name the file gets a temporary one. A web package always takes this way,
  // because its files must follow the segment pattern.
  if (base.empty() || spSave().options.has(save_option::kWebPackage)) return spSeparateFileName(path);
  bxFileDesc desc{};
  if (!bxFileDescFromHandle(spSave().stream, &desc) || desc.fileName[0] == '\0') return spSeparateFileName(path);
  std::string folder = desc.fileName;
  const size_t slash = folder.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  // Tries "photo.png", then "photo-1.png" up to "photo-999.png", and takes the first that does not
  // exist. A path of MAX_PATH characters leaves no room for the terminator; longer suffixes would
  // not help, so the search ends and a temporary name is used.
  for (int n = 0; n < 1000; ++n) {
    const std::string suffix = n == 0 ? std::string() : "-" + std::to_string(n);
    const std::string candidate = folder + base + suffix + "." + extension;
    if (candidate.size() >= MAX_PATH) break;
    if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) {
      std::snprintf(path, MAX_PATH, "%s", candidate.c_str());
      return 0;
    }
  }
  return spSeparateFileName(path);
}

}  // namespace

LONG spWriteSeparateMedia(LPCSTR source, LPCSTR extension, LONG (*write)(LONG stream, const void* data), const void* data,
                          LPSTR path) {
  TRY(SeparateNameAfter(source, extension, path));
  LONG separate = -1;
  TRY(spOpenForWrite(path, &separate));
  // The data is written before spCloseFile runs, as it is an argument of that call. The file is
  // thus closed even when writing failed, and the write's result is handed on.
  return spCloseFile(separate, write(separate, data));
}

extern "C" LONG spWriteSeparateFile(DWORD tag, LONG errorKind, qxPage* page) {
  if (page == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  spSaveState& save = spSave();
  // Separate files hold masters; slides stay in the presentation file.
  if (!save.options.has(save_option::kSeparateMasters) || TypeOf(page) != type_code::kMaster)
    return spWriteObjectRecord(tag, errorKind, page);
  // Makes WritePage write the short form. It must be cleared again before the result is tested, or
  // after a failure later pages would be cut short, and the full record below would be as well.
  save.referenceForm = true;
  LONG result = spWriteObjectRecord(tag, errorKind, page);
  save.referenceForm = false;
  if (result != 0) return result;
  CHAR path[MAX_PATH] = {};
  // The name is sought while save.stream is still the presentation file, because its folder is
  // taken from that stream.
  TRY(spSeparateFileName(path));
  LONG separate = -1;
  TRY(spOpenForWrite(path, &separate));
  // The separate file takes the record in full; the presentation file gets the output back.
  spFileState& file = spCurrentFile();
  // Both the current file and the save's stream are redirected, and records nested in the master
  // follow them. Until both are put back there must be no early return, so results are collected
  // in `result` and no TRY is used.
  const LONG output = std::exchange(file.file, separate);
  const LONG outputStream = std::exchange(save.stream, separate);
  result = spWriteTaggedRecord(tag, page);
  if (result == 0) result = End();
  file.file = output;
  save.stream = outputStream;
  return spCloseFile(separate, result);
}

extern "C" LONG spWritePictureRef(qxMediaResource* picture, const qxItem* holder) {
  if (picture == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  auto* p = reinterpret_cast<qxPicture*>(picture);
  // A picture that belongs to a presentation is stored once as a resource; the record here gives
  // only its index, and the mark notes that it is referred to. A picture without one has its whole
  // data written in place below.
  if (picture->presentation != nullptr) {
    Mark(picture);
    return Word(spTag("SHPI"), p->dataIndex);
  }
  LONG start = 0;
  const LONG stream = spCurrentFile().file;
  // Tag and length are written by hand so that the holder reaches WritePictureResource; the route
  // through spWriteFamilyPayload passes none. `start` remembers the place of the length, which
  // spEndLength needs once the data has been written.
  TRY(spWriteTag(stream, spTag("PHIP")));
  TRY(spBeginLength(stream, &start));
  TRY(WritePictureResource(stream, spTag("PHIP"), p, holder));
  return spEndLength(stream, start);
}
