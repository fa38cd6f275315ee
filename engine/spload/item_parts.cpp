// The records inside an item: its style, interaction, transitions with their
// rotation effects and timing, button bevel and media settings.
#include <qndul50/memory.h>

#include <cstring>
#include <utility>

#include "model/color_records.h"
#include "model/model.h"
#include "qnden50/links.h"
#include "render/media_copies.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "spload/resource_readers.h"
#include "spload/transitions.h"

namespace {

// Fills the parts of an item from tagged compounds in an open file. A reader opens its compound,
// returns at once when it is empty, then takes fields until the end mark; unrecognised tags go to
// spTagPayloadSize, and a nonzero result ends the read. A part hung on a slot is allocated when
// the slot is null and otherwise filled in place. Rules that need several fields, and conversions
// of older forms, run after the loop. The page being read, the presentation and the load flags
// come from shared load state, so that must be set up first.
constexpr qxColor kBlack{0, 0, 0, 0};
constexpr qxColor kWhite{255, 255, 255, 0};

// Returns the tag's place in the list, which is also its index in the style's colors, or -1 for a
// tag that is no colour. "CLLF" gives 2, for example. The order matters: the style reader takes
// even places as black by default and odd ones as white, and swaps neighbours in pairs.
int ColorIndex(DWORD field) {
  constexpr const char* kTags[6] = {"CLFF", "CLFB", "CLLF", "CLLB", "CLSF", "CLSB"};
  for (int i = 0; i < 6; ++i) {
    // spTag takes an array of five characters, so the plain pointer is cast back to the array type
    // of its literal.
    if (field == spTag(*reinterpret_cast<const char(*)[5]>(kTags[i]))) return i;
  }
  return -1;
}

// The style's value groups by the last two characters of their "SH"/"LO" tags.
qxStyleGroup* GroupOf(qxItemStyle* style, DWORD field) {
  constexpr const char* kNames[8] = {"WT", "LX", "LY", "SX", "SY", "AL", "AS", "AI"};
  // The tag's first character sits in its lowest byte, so the upper word holds the last two
  // characters. The first two are not looked at here, and the caller has to check the family
  // itself.
  const WORD name = static_cast<WORD>(field >> 16);
  for (int i = 0; i < 8; ++i) {
    if (name == (static_cast<BYTE>(kNames[i][0]) | static_cast<BYTE>(kNames[i][1]) << 8)) {
      // The first five names lie in groups and the last three in lateGroups: "SHSY" and "LOSY"
      // both give groups[4], while "SHAL" gives lateGroups[0].
      return i < 5 ? &style->groups[i] : &style->lateGroups[i - 5];
    }
  }
  return nullptr;
}

}  // namespace

LONG spReadStylePicture(qxItemStyle* style) {
  const spResourceLoad load{spLoadPresentation(), spLoad().flags};
  qxPicture* picture = nullptr;
  if (LONG r = spReadPicture(&load, &picture)) return r;
  // No picture came back, though nothing failed; the style keeps the one it has.
  if (picture == nullptr) return 0;
  // A picture read into a style is its own, freed with it.
  picture->head.presentation = nullptr;
  // A null presentation marks a picture that belongs to the style. Only such a picture is freed
  // here; one with a presentation is merely let go.
  if (style->picture != nullptr && style->picture->presentation == nullptr) objFreeResource(style->picture);
  style->picture = &picture->head;
  return 0;
}

// Reads a style into the slot. Colours, patterns, fill data and flags that the record leaves out
// are reset after the loop, even in a style that existed before, while value groups, picture and
// arrow kind keep what they had.
LONG spReadItemStyle(LONG file, qxItemStyle** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  if (*slot == nullptr) {
    *slot = objNewItemStyle();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxItemStyle* style = *slot;
  qxPresentation* p = spLoadPresentation();
  bool colorGiven[6] = {};
  bool patternGiven[3] = {};
  bool fillData = false;
  bool wide = false;
  // Minus one means that the field was not read, which keeps a stored zero apart from a missing
  // field when the flags are chosen below.
  LONG flagWord = -1;
  LONG flagByte = -1;
  LONG displayWord = -1;
  LONG vb = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    LONG v = 0;
    WORD w = 0;
    BYTE b = 0;
    const WORD family = spFamilyOf(field);
    if (const int c = ColorIndex(field); c >= 0) {
      r = spReadColor(file, &style->colors[c]);
      colorGiven[c] = true;
    } else if (field == spTag("GHGR")) {
      const spResourceLoad load{p, spLoad().flags};
      qxDataPair* pair = nullptr;
      r = spReadFillData(&load, &pair, nullptr);
      if (r == 0 && pair != nullptr) {
        // The style takes the new pair before the link is added, so a failed link still leaves the
        // pair reachable through the style and the old one already freed.
        objFreeDataPair(std::exchange(style->dataPair, pair));
        if (p != nullptr && !objAddDataLink(p, pair)) r = SPL_FAIL(engine_message::kNoMemory);
        fillData = true;
      }
    } else if (field == spTag("SHGI")) {
      r = spReadWord(file, &w);
      // A zero id does not count as fill data. Unless another field supplies some, the step after
      // the loop then clears both the pair and the id.
      if (w != 0) {
        style->dataLinkId = w;
        fillData = true;
      }
    } else if (field == spTag("SHPI")) {
      r = spReadWord(file, &w);
      if (w != 0) style->pictureId = w;
    } else if (field == spTag("PHIP")) {
      // GroupOf compares only the end of the tag, so the family test is needed to keep out other
      // tags with the same last two characters. "SH" fills the short value and "LO" the long
      // length of the same group.
      r = spReadStylePicture(style);
    } else if (qxStyleGroup* g = GroupOf(style, field); g != nullptr && (family == spFamily("SH") || family == spFamily("LO"))) {
      if (family == spFamily("SH")) {
        r = spReadWordInt(file, &v);
        g->value = static_cast<SHORT>(v);
      } else {
        r = spReadDword(file, &g->length);
        // One long length is enough to have the whole style rescaled from the unmatched scale,
        // when chart styles are being read.
        wide = true;
      }
    } else if (field == spTag("SHIK")) {
      r = spReadWord(file, &w);
      displayWord = w;
    } else if (field == spTag("SHS2")) {
      r = spReadWordInt(file, &v);
      style->secondFlagWord = static_cast<SHORT>(v);
    } else if (field == spTag("BYAR")) {
      r = spReadChar(file, &style->arrowKind);
    } else if (field == spTag("BYFP") || field == spTag("BYLP") || field == spTag("BYSP")) {
      const int i = field == spTag("BYFP") ? 0 : field == spTag("BYLP") ? 1 : 2;
      r = spReadChar(file, &b);
      (i == 0 ? style->fillPattern : i == 1 ? style->linePattern : style->shadowPattern) = b;
      patternGiven[i] = true;
    } else if (field == spTag("SHSW")) {
      r = spReadWord(file, &w);
      flagWord = w;
    } else if (field == spTag("BYSH") || field == spTag("BYSW")) {
      r = spReadChar(file, &b);
      // Both tags land in the same variable, so the later one in the record counts.
      flagByte = b;
    } else if (field == spTag("BYVB")) {
      r = spReadChar(file, &b);
      vb = b;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  // A record without fill data means a style without it, so what a reused style held from before
  // must go.
  if (!fillData) {
    objFreeDataPair(std::exchange(style->dataPair, nullptr));
    style->dataLinkId = 0;
  }
  // The word wins over the byte wherever the two stood in the record, and with neither the flags
  // are 1.
  WORD flags = static_cast<WORD>(flagWord >= 0 ? flagWord : flagByte >= 0 ? flagByte : 1);
  if (!patternGiven[0]) style->fillPattern = 0;
  if (!patternGiven[1]) style->linePattern = 0;
  if (!patternGiven[2]) style->shadowPattern = 0;
  for (int i = 0; i < 6; ++i) {
    // Even places become black and odd ones white, so each foreground and background pair has
    // contrast without any colour in the record.
    if (!colorGiven[i]) style->colors[i] = i % 2 == 0 ? kBlack : kWhite;
  }
  // For older files the two colours of a pair trade places when its pattern is above 1. This
  // follows the defaults, so they are swapped too: fill pattern 2 with no colours read ends with
  // white in place 0 and black in place 1.
  if (spCurrentFile().olderFileRead) {
    if (style->fillPattern > 1) std::swap(style->colors[0], style->colors[1]);
    if (style->linePattern > 1) std::swap(style->colors[2], style->colors[3]);
    if (style->shadowPattern > 1) std::swap(style->colors[4], style->colors[5]);
  }
  // Only chart styles are rescaled at this point. Without long lengths there is nothing to bring
  // from the unmatched scale, and the style is touched only if scaling is forced.
  if (spLoad().chartStyles) {
    if (wide) {
      objRescaleItemStyle(style, gfxUnmatchedScale(), gfxScreenScale(), TRUE);
    } else if (gfxScaleState().force) {
      objRescaleItemStyle(style, gfxScreenScale(), gfxScreenScale(), FALSE);
    }
  }
  // These three bits are spread to other places in the flag word: a value of 5 adds 0x40 and 0x20.
  // They are added before the display word is chosen, so they reach mode as well when no "SHIK"
  // was read.
  if (vb & 1) flags |= 0x40;
  if (vb & 2) flags |= 0x80;
  if (vb & 4) flags |= 0x20;
  // The flag word holds the drawing flags (fill, frame, shadow...); the
  // display word comes as "SHIK" where it differs, else it is the flag word.
  style->flags = flags;
  style->mode = static_cast<WORD>(displayWord >= 0 ? displayWord : flags);
  return 0;
}

namespace {

// Looks a page up by name, walking back from the page being read (that page
// included), then forward from it.
qxPage* FindPageByName(const CHAR* name) {
  // The page being read is tried first, so it wins over other pages of the same name; among the
  // pages behind it the nearest wins.
  qxPage* from = spLoad().soundPage;
  if (from != nullptr && std::strcmp(from->name, name) == 0) return from;
  // The page being read joins its list at its end: the pages read before it stand behind it.
  qxPresentation* p = spLoadPresentation();
  // A page with neither neighbour is taken as not yet in the list. The search then starts at the
  // last slide of the presentation, and there is nothing ahead of it to search.
  const bool listed = from != nullptr && (from->prev != nullptr || from->next != nullptr);
  qxPage* back = listed ? from->prev : (p != nullptr ? p->lastSlide : nullptr);
  for (qxPage* page = back; page != nullptr; page = page->prev) {
    if (std::strcmp(page->name, name) == 0) return page;
  }
  for (qxPage* page = listed ? from->next : nullptr; page != nullptr; page = page->next) {
    if (std::strcmp(page->name, name) == 0) return page;
  }
  return nullptr;
}

// A sound item on the page being read that plays the sound of that save id.
LONG NewSoundItem(qxInteraction* e, WORD soundId) {
  qxPage* page = spLoad().soundPage;
  // With no page being read there is nowhere to put a sound item, so the interaction goes without
  // one and the load continues.
  if (page == nullptr) return 0;
  qxItem* item = objNewItem(page);
  if (item == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  // The kind is the low byte of the type; the upper 24 bits stay as objNewItem left them.
  item->type = (item->type & 0xFFFFFF00u) | item_kind::kSound;
  item->style->mode = 1;
  item->file.soundId = soundId;
  objInsertItem(page, item);
  e->soundItem = item;
  return 0;
}

// The three launch texts share one block of 260 characters each.
constexpr LONG kLaunchPart = 260;

// Reads one of the launch texts, with index 0, 1 or 2, to offset 0, 260 or 520 of the shared
// block. The first text to arrive allocates the block, so the texts may come in any order and some
// may be absent.
LONG ReadLaunchText(LONG file, qxInteraction* e, int index) {
  if (e->text == nullptr) {
    e->text = static_cast<CHAR*>(bxNewPtrN(3 * kLaunchPart));
    if (e->text == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  return spReadStringMax(file, e->text + index * kLaunchPart, kLaunchPart);
}

// The action word: its code in bits 0-5 and flags above, kept as the
// interaction's low byte and its control command.
void SetActionWord(qxInteraction* e, WORD word) {
  // A word of 0x4208 leaves 0x08 in the low byte, which is code 8 with no flags, and 0x42 as the
  // control command.
  e->secondFlags = static_cast<BYTE>(word);
  e->controlCommand = static_cast<BYTE>(word >> 8);
}
void SetActionCode(qxInteraction* e, LONG code) {
  // Replaces the six code bits and keeps the two flags above them: 0x41 with code 8 becomes 0x48.
  e->secondFlags = static_cast<BYTE>((e->secondFlags & ~0x3F) | (code & 0x3F));
}
// The action parameter: where the show goes, in the low six bits of the flow byte.
void SetParameter(qxInteraction* e, LONG parameter) {
  // The upper two bits of the byte are kept, so 0xC3 with parameter 12 becomes 0xCC.
  e->targetFlags = static_cast<BYTE>((e->targetFlags & ~0x3F) | (parameter & 0x3F));
}

// Indexed by the parameter that "BYMC" carries, with the present parameter as the value. Old
// parameter 5 becomes 12, the same one that "BLQT" sets. An index above 12 has no entry, which the
// caller checks.
constexpr BYTE kOldParameters[13] = {0, 2, 1, 4, 5, 12, 3, 6, 7, 8, 9, 10, 11};

}  // namespace

// Reads an interaction into the slot. Targets arrive either as save ids, kept in the file part, or
// as names that are looked up at once. The target item may be null; it only decides whether older
// files get an extra flag at the end.
LONG spReadInteraction(LONG file, qxInteraction** slot, qxItem* target) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  if (*slot == nullptr) {
    *slot = objNewInteraction();
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxInteraction* e = *slot;
  qxInteractionFile& f = e->file;
  e->pauseByte = 0;
  bool hsRead = false;
  LONG oldAction = -1;
  LONG oldParameter = 0;
  // These two tell which of "BYKP" and "BYAC" came last, since that decides how the old action
  // code is understood after the loop. At most one of them is true.
  bool keyLast = false;
  bool actionLast = false;
  qxPage* markerPage = nullptr;
  bool markerPageNamed = false;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    LONG v = 0;
    WORD w = 0;
    BYTE b = 0;
    CHAR name[33] = {};
    if (field == spTag("SHAC")) {
      r = spReadWord(file, &w);
      SetActionWord(e, w);
    } else if (field == spTag("SHMC")) {
      r = spReadWord(file, &w);
      SetParameter(e, w);
    } else if (field == spTag("LOSC") || field == spTag("LOF2")) {
      r = spReadDword(file, &f.values[field == spTag("LOSC") ? 0 : 1]);
    } else if (field == spTag("LOSB")) {
      r = spReadDword(file, &v);
      // Only -1 is recorded, as 1; another value leaves the field as it was.
      if (v == -1) f.values[2] = 1;
    } else if (field == spTag("LOID") || field == spTag("LOII")) {
      r = spReadDword(file, &f.targetItemId);
    } else if (field == spTag("SHCI") || field == spTag("SHDI")) {
      r = spReadWord(file, &w);
      // The added high bit keeps ids of the two kinds apart. A sound id of 5 becomes 0x1000005,
      // just as spReadSoundItem builds the save id of its item, so the two can be matched. Zero
      // means no target and is left out.
      if (w != 0) (field == spTag("SHCI") ? f.targetItemId : f.soundItemId) = w | (field == spTag("SHCI") ? 0x2000000 : 0x1000000);
    } else if (field == spTag("SHNI")) {
      r = spReadWord(file, &w);
      // A new sound item is made only if no sound item id has been read up to here, so an "SHDI"
      // placed earlier takes precedence.
      if (r == 0 && f.soundItemId == 0 && w != 0) r = NewSoundItem(e, w);
    } else if (field == spTag("SHPI")) {
      r = spReadWord(file, &w);
      if (w != 0) f.pictureId = w;
    } else if (field == spTag("SHSI") || field == spTag("SHMI") || field == spTag("SHS2")) {
      r = spReadWord(file, &w);
      (field == spTag("SHSI") ? f.pageId : field == spTag("SHMI") ? f.markerId : f.page2Id) = w;
    } else if (field == spTag("STSI") || field == spTag("STS2")) {
      r = spReadStringMax(file, name, 32);
      // A name that matches no page leaves a null target and is not an error.
      if (r == 0) e->pageTargets[field == spTag("STSI") ? 0 : 1] = FindPageByName(name);
    } else if (field == spTag("STMS")) {
      r = spReadStringMax(file, name, 32);
      markerPage = FindPageByName(name);
      markerPageNamed = true;
    } else if (field == spTag("STMI")) {
      r = spReadStringMax(file, name, 33);
      // The marker is searched on the page that "STMS" named, so that field has to come first. A
      // page or marker that is not found is tolerated and leaves the marker target unchanged.
      if (r == 0 && !markerPageNamed) return SPL_FAIL(engine_message::kDataMissing);
      for (qxMarker* m = markerPage != nullptr ? markerPage->firstMarker : nullptr; m != nullptr; m = m->next) {
        if (std::strcmp(m->name, name) == 0) {
          e->markerTarget = m;
          break;
        }
      }
    } else if (field == spTag("STAF") || field == spTag("STAN")) {
      r = ReadLaunchText(file, e, 0);
    } else if (field == spTag("STAP")) {
      r = ReadLaunchText(file, e, 1);
    } else if (field == spTag("STAD")) {
      r = ReadLaunchText(file, e, 2);
    } else if (field == spTag("STTG") || field == spTag("STps") || field == spTag("STTT")) {
      CHAR*& text = e->texts[field == spTag("STTG") ? 0 : field == spTag("STps") ? 1 : 2];
      LPSTR read = nullptr;
      r = spReadNewString(file, &read);
      // The new string is put in place and the one it replaces is disposed of, so a repeated field
      // does not leak.
      if (r == 0) bxDisposPtr(std::exchange(text, read));
    } else if (field == spTag("SHTG")) {
      r = spReadWord(file, &w);
      e->one = static_cast<SHORT>(w);
    } else if (field == spTag("SHKY") || field == spTag("SHKS")) {
      r = spReadWord(file, field == spTag("SHKY") ? &e->keyCode : &e->keyModifiers);
    } else if (field == spTag("BYTK")) {
      r = spReadChar(file, &f.tk);
    } else if (field == spTag("BYSQ")) {
      r = spReadChar(file, &f.sq);
    } else if (field == spTag("BYWT")) {
      r = spReadChar(file, &e->pauseByte);
      // A pause needs a trigger: if none is set yet, it becomes 1. A later "SHTG" still replaces
      // the whole word.
      if (e->one == 0) e->one = 1;
    } else if (field == spTag("BYHS")) {
      r = spReadChar(file, &f.hs);
      hsRead = true;
    } else if (field == spTag("BLCR")) {
      r = spReadByte(file, &v);
      // Bits 0x20 and 0x40 are cleared first, so zero turns both off and any other value leaves
      // just 0x20. The trigger in the low bits is not touched.
      e->one = static_cast<SHORT>(e->one & ~0x60);
      if (v != 0) e->one = static_cast<SHORT>(e->one | 0x20);
    } else if (field == spTag("BLFS")) {
      r = spReadByte(file, &v);
      if (v != 0) f.tk |= 0x40;
    } else if (field == spTag("BLQT")) {
      r = spReadByte(file, &v);
      if (v != 0) SetParameter(e, 12);
    } else if (field == spTag("BYAC")) {
      r = spReadChar(file, &b);
      oldAction = b;
      actionLast = true;
      keyLast = false;
    } else if (field == spTag("BYKP")) {
      r = spReadChar(file, &b);
      // The value of "BYKP" is not used, only the fact that it came after the last "BYAC".
      keyLast = true;
      actionLast = false;
    } else if (field == spTag("BYMC")) {
      r = spReadChar(file, &b);
      oldParameter = b;
      if (b != 0) SetActionCode(e, 2);
    } else if (field == spTag("STly")) {
      r = spReadStringMax(file, name, 32);
      if (r == 0 && spLoad().soundPage != nullptr) f.layer = qxAddSetName(reinterpret_cast<qxObject*>(spLoad().soundPage), name);
    } else if (field == spTag("BYly")) {
      r = spReadChar(file, &b);
      f.layer = b;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  // Earlier versions kept the trigger in their action code and the flow in their parameter.
  if (keyLast) {
    // The old code is split: 2, 3, 4 and 6 add trigger bits 1, 2, 3 and 4, and 5 becomes action
    // code 8. If no "BYAC" was read the value is -1 and nothing changes.
    switch (oldAction) {
      case 2: e->one = static_cast<SHORT>(e->one | 1); break;
      case 3: e->one = static_cast<SHORT>(e->one | 2); break;
      case 4: e->one = static_cast<SHORT>(e->one | 3); break;
      case 5: SetActionCode(e, 8); break;
      case 6: e->one = static_cast<SHORT>(e->one | 4); break;
      default: break;
    }
    // This runs even without "BYMC": the old parameter is then 0, which clears the six bits, so it
    // replaces what "SHMC" or "BLQT" set.
    if (oldParameter >= 0 && oldParameter < 13) SetParameter(e, kOldParameters[oldParameter]);
  } else if (actionLast && (oldAction & 8) != 0) {
    // Without a later "BYKP", bit 3 of the old code stands for a pause: code 9, which is 8 + 1,
    // sets it.
    e->pauseByte = 1;
  }
  // Taken after the old codes are converted, so a code 8 that came from old action 5 also goes
  // through the web address step below.
  const LONG code = e->secondFlags & 0x3F;
  // Code 1 is folded into code 0. What its flag 0x40 said is moved to hs, unless the record gave
  // hs itself.
  if (code == 1) {
    if (!hsRead && (e->secondFlags & 0x40) != 0) f.hs = 1;
    SetActionCode(e, 0);
  }
  // A launch whose first text is "http" is really a link, with its address in the second text. The
  // address goes to the media data and the code becomes 9; the text block is released last,
  // because the address is read from it.
  if (code == 8 && e->text != nullptr && std::strcmp(e->text, "http") == 0) {
    if (!engSetString(reinterpret_cast<CHAR**>(&e->media.data), e->text + kLaunchPart)) {
      return SPL_FAIL(engine_message::kNoMemory);
    }
    SetActionCode(e, 9);
    bxDisposPtr(std::exchange(e->text, nullptr));
  }
  // Kept after the code 1 step, so the flag added here cannot be mistaken there for one from the
  // file.
  if (spCurrentFile().olderFileRead && target != nullptr) e->secondFlags |= 0x40;
  return 0;
}

namespace {

// Gathers a rotation description and has the converter turn it into two parameters. The
// description is normalised before the loop so that fields missing from the record have a defined
// value.
LONG ReadRotation(LONG file, qxTransitionParams* block) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  spEffectDescription d;
  spConverters().shwNormalizeEffect(&d, 8, nullptr);
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    BYTE b = 0;
    LONG v = 0;
    if (field == spTag("BYEF")) {
      r = spReadChar(file, &b);
      // The effect is made of two bytes that may come in either order: "BYEF" 3 and "BYFX" 2 give
      // 0x203.
      d.effect = (d.effect & ~0xFF) | b;
    } else if (field == spTag("BYFX")) {
      r = spReadChar(file, &b);
      d.effect = (d.effect & ~0xFF00) | b << 8;
    } else if (field == spTag("BYCR")) {
      r = spReadChar(file, &b);
      d.cr = b;
    } else if (field == spTag("BYAX")) {
      r = spReadChar(file, &b);
      d.axisMask = b;
    } else if (field == spTag("SHXA") || field == spTag("SHYA") || field == spTag("SHZA")) {
      const int axis = field == spTag("SHXA") ? 0 : field == spTag("SHYA") ? 1 : 2;
      r = spReadWordInt(file, &v);
      // An angle counts only if its axis is in the mask, so "BYAX" has to come before the angles.
      // With mask 5 the X and Z angles are kept and Y becomes 0.
      d.angles[axis] = (d.axisMask & (1 << axis)) != 0 ? v : 0;
    } else if (field == spTag("BYWX")) {
      r = spReadChar(file, &b);
      d.flags = b & 7;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  // An effect that is already set takes precedence; the rotation has then been read only to get
  // past it.
  if (block->effect == 0) {
    LONG values[2] = {};
    spConverters().shwNormalizeEffect(&d, 5, values);
    block->effect = 11;
    block->parameters[0] = values[0];
    block->parameters[1] = values[1];
  }
  return 0;
}

// The converter needs all four values together, so they are collected first, with 0 for those not
// in the record. An empty record leaves the timing alone.
LONG ReadTiming(LONG file, qxFillRecord* record) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  LONG flag = 0;
  BYTE speed = 0, direction = 0, effect = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    if (field == spTag("BLWC")) r = spReadByte(file, &flag);
    else if (field == spTag("BYSP")) r = spReadChar(file, &speed);
    else if (field == spTag("BYDR")) r = spReadChar(file, &direction);
    else if (field == spTag("BYFX")) r = spReadChar(file, &effect);
    else r = spTagPayloadSize(file, field);
    if (r != 0) return r;
  }
  spConverters().shwConvertTransitionTiming(record, direction, speed, effect, flag);
  return 0;
}

}  // namespace

// Reads a transition into the fill record's parameter block. Newer records give the effect
// directly; older ones give a name, number, direction, kind and speed, which are collected and
// converted at the end.
LONG spReadTransition(LONG file, qxFillRecord* record) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  qxTransitionParams* block = spTransitionParams(record);
  if (block == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  bool effectGiven = false;
  bool convert = false;
  CHAR name[255] = {};
  LONG number = 0, direction = 0, kind = 0, speed = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) break;
    LONG r = 0;
    WORD w = 0;
    BYTE b = 0;
    // Worked out again for each field, because the rotation may be switched on by an earlier one.
    // While it is on, effect and parameter fields are passed over; while it is off, "ROTT" is.
    const bool rotating = block->rotation != 0;
    if ((field == spTag("SHDT") || field == spTag("NCDT")) && !rotating) {
      r = spReadWord(file, &w);
      block->effect = w;
      effectGiven = true;
      // A direct effect cancels a conversion asked for earlier, but not one asked for later:
      // "SHRI" then "SHDT" keeps the effect, "SHDT" then "SHRI" converts.
      convert = false;
    } else if ((field == spTag("LOP1") || field == spTag("LOP2")) && !rotating) {
      r = spReadDword(file, &block->parameters[field == spTag("LOP1") ? 0 : 1]);
    } else if (field == spTag("LOA1") || field == spTag("LOA2")) {
      r = spReadDword(file, &block->values[field == spTag("LOA1") ? 0 : 1]);
    } else if (field == spTag("SHDA")) {
      r = spReadWordInt(file, &block->da);
    } else if (field == spTag("SHRT") || field == spTag("NCRT")) {
      r = spReadWord(file, &w);
      block->rotation = w;
    } else if (field == spTag("ROTT") && rotating) {
      r = ReadRotation(file, block);
    } else if (field == spTag("TTTT")) {
      r = ReadTiming(file, record);
    } else if (field == spTag("STNM")) {
      r = spReadStringMax(file, name, sizeof(name));
    } else if (field == spTag("SHRI")) {
      r = spReadWordInt(file, &number);
      convert = true;
    } else if (field == spTag("BYDR")) {
      r = spReadChar(file, &b);
      direction = b;
    } else if (field == spTag("SHWH")) {
      r = spReadWordInt(file, &kind);
      if (kind == 2) block->rotation = 1;
    } else if (field == spTag("SHDS")) {
      r = spReadWordInt(file, &speed);
    } else if (field == spTag("BLNT")) {
      r = spTagPayloadSize(file, field);
      // The value is not looked at; the presence of the field is what asks for the conversion.
      convert = true;
    } else if (field == spTag("NEWT")) {
      convert = true;
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
  if (!effectGiven || convert) spConverters().shwConvertItemTransition(name, number, record, direction, kind, speed);
  return 0;
}

LONG spReadBevel(LONG file, qxBevel** slot) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  if (*slot == nullptr) {
    *slot = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
    if (*slot == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxBevel* bevel = *slot;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) return 0;
    LONG r = 0;
    LONG v = 0;
    // The last character of the tag as a digit. "SHD1" and "LOD1" both give 1 and fill the value
    // and the length of widths[1]. Other tags give numbers too, so the range and the first three
    // characters are checked below.
    const int width = (field >> 24) - '0';
    if (field == spTag("BYTP") || field == spTag("BYTY")) {
      r = spReadChar(file, &bevel->kind);
    } else if (field == spTag("BYSH") || field == spTag("BYSW")) {
      r = spReadChar(file, &bevel->flags);
    } else if (width >= 0 && width <= 2 && (field & 0xFFFFFF) == (spTag("SHD0") & 0xFFFFFF)) {
      r = spReadWordInt(file, &v);
      bevel->widths[width].value = static_cast<SHORT>(v);
    } else if (width >= 0 && width <= 2 && (field & 0xFFFFFF) == (spTag("LOD0") & 0xFFFFFF)) {
      r = spReadDword(file, &bevel->widths[width].length);
    } else if (field == spTag("BLSS")) {
      r = spReadChar(file, &bevel->solid);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
}

LONG spReadMediaSettings(LONG file, qxItem* item) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  // Both low flag bits are cleared once the record is known to hold something, so only a nonzero
  // "BLFK" brings bit 0 back. An empty record leaves them alone.
  item->style->flags &= static_cast<WORD>(~3);
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return failed;
    if (end) return 0;
    LONG r = 0;
    LONG v = 0;
    WORD w = 0;
    if (field == spTag("LOKC")) {
      r = spReadDword(file, &v);
      clrSetRGB(&item->style->colors[0], static_cast<COLORREF>(v));
    } else if (field == spTag("BLFK")) {
      r = spReadByte(file, &v);
      if (v != 0) item->style->flags |= 1;
    } else if (field == spTag("SHFL")) {
      r = spReadWord(file, &w);
      item->file.lpSwitch = w & 1;
    } else if (field == spTag("SHVL")) {
      r = spReadWord(file, &w);
      // Turns a percentage into a fraction with 16 bits after the point: 100 gives 65536 and 50
      // gives 32768. The product is formed in 64 bits because a large word times 65536 does not
      // fit in 32.
      item->file.volume = static_cast<LONG>(static_cast<int64_t>(w) * 65536 / 100);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
}
