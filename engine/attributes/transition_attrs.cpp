// Transition effects of items and pages (#102, #103): the stored head (plain
// code, parameter and flags, or the extended form with the text-build
// options packed into two words) mapped onto the record's values.
#include "attributes/transition_attrs.h"

#include <qnden50/properties.h>
#include <qndul50/memory.h>

#include <cstddef>
#include <cstring>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/upcalls.h"
#include "objects/animation_styles.h"
#include "objects/walk.h"
#include "render/fill_style.h"
#include "render/item_tree.h"
#include "show/effects.h"
#include "spload/transitions.h"
#include "views/notice_sink.h"

namespace {

// Converts stored transition effects to attribute values and back, for items and pages alike. An
// Effect is the common form: FromHead builds it from storage, Report spreads it over numbered
// states for the get, and Apply lays the valid states over it for the set, after which StoreItem
// or SetPage writes it back. States are numbered from 1, so their slots are at state - 1. The
// sound takes its own path through ReportSound and SetSound, and a set on a master item first runs
// over the items that follow it.
constexpr LONG kExtended = 1;
constexpr LONG kPlainOrigin = 9;
constexpr LONG kNoDirection = 8;
constexpr LONG kStyleBase = 512;
constexpr DWORD kPresentationChanged = 10;
constexpr LONG kUpdateTransition = 2;
constexpr DWORD kChartItem = type_code::kItemClass | item_kind::kChart;

AnimationStyles g_ownStyles;
// Borrowed and not freed here; null means that g_ownStyles is used.
AnimationStyles* g_installed = nullptr;

// The text-build options A to G as stored.
struct Options {
  LONG separation = 0;
  LONG origin = kPlainOrigin;
  LONG ending = 0;
  LONG pause = 0;
  LONG dim = 0;
  LONG highlight = 0;
  LONG colour = 0;
  // Decides between the two stored forms. An ending or colour alone does not ask for the extended
  // form, and the plain form has no room for options.
  bool Extended() const { return separation != 0 || pause != 0 || dim != 0 || highlight != 0 || origin != kPlainOrigin; }
};

// An effect unpacked from its stored head.
struct Effect {
  Options options;
  LONG code = 0;
  LONG parameter = 0;
  LONG flags = 0;
  bool extended = false;
};

Options Unpack(DWORD w0, DWORD w1) {
  qxBuildParams p{};
  p.packed[0] = w0;
  p.packed[1] = w1;
  // Mode 0 expands the two packed words into the fields read below; Pack uses mode 1 for the way
  // back.
  objConvertFillStyle(&p, 0);
  Options o;
  o.separation = p.unit;
  o.origin = p.direction;
  o.ending = p.effect;
  o.pause = p.interaction;
  o.dim = p.afterColor;
  o.highlight = p.withColor;
  // Red takes the lowest byte: red 255, green 128 and blue 0 give 33023.
  o.colour = p.color.red | p.color.green << 8 | p.color.blue << 16;
  return o;
}

void Pack(const Options& o, DWORD* w0, DWORD* w1) {
  qxBuildParams p{};
  p.unit = static_cast<WORD>(o.separation);
  p.direction = static_cast<WORD>(o.origin);
  p.effect = static_cast<WORD>(o.ending);
  p.interaction = static_cast<WORD>(o.pause);
  p.afterColor = static_cast<WORD>(o.dim);
  p.withColor = static_cast<WORD>(o.highlight);
  // Splits the colour in the byte order that Unpack joins it, so a round trip keeps the lower 24
  // bits.
  p.color = {static_cast<BYTE>(o.colour), static_cast<BYTE>(o.colour >> 8), static_cast<BYTE>(o.colour >> 16), 0};
  objConvertFillStyle(&p, 1);
  *w0 = p.packed[0];
  *w1 = p.packed[1];
}

Effect FromHead(LONG w0, LONG w1, LONG w2, const LONG* ext) {
  Effect e;
  // In the extended form the two words after the head hold the options, and the real code,
  // parameter and flags are in ext. Without ext, a head of 1 is read as a plain code 1.
  if (w0 == kExtended && ext != nullptr) {
    e.extended = true;
    e.options = Unpack(static_cast<DWORD>(w1), static_cast<DWORD>(w2));
    e.code = ext[0];
    e.parameter = ext[1];
    e.flags = ext[2];
  } else {
    e.code = w0;
    e.parameter = w1;
    e.flags = w2;
  }
  return e;
}

// A reference, so that StoreItem can clear the slot's own pattern pointer.
qxFillRecord& Slot(qxItem* item, LONG exit) { return exit != 0 ? item->exit : item->entry; }

Effect ItemEffect(qxItem* item, LONG exit) {
  const auto* block = static_cast<const qxTransitionParams*>(Slot(item, exit).pattern);
  // An item without a block has the default effect: code 0 and plain options.
  if (block == nullptr) return {};
  return FromHead(block->effect, block->parameters[0], block->parameters[1], block->extended);
}

// Pages have no extended words, so their options keep the defaults.
Effect PageEffect(const qxPage* page) { return FromHead(page->code, page->values[0], page->values[1], nullptr); }

// Code 11's eight values, decoded by playback's effect normaliser.
shwRotateEffect Decode(const Effect& e) {
  shwRotateEffect r{};
  r.packed[0] = static_cast<DWORD>(e.parameter);
  r.packed[1] = static_cast<DWORD>(e.flags);
  shwNormalizeEffect(&r, 0);
  return r;
}

// n counts from 1: 1 is the motion code, 2 the pivot, 3 to 5 the rotations and 6 to 8 the orders,
// in X, Y, Z order.
LONG* Code11Value(shwRotateEffect& r, int n) {
  LONG* values[] = {&r.motionCode, &r.pivot, &r.rotationX, &r.rotationY, &r.rotationZ, &r.orderX, &r.orderY, &r.orderZ};
  return values[n - 1];
}

LONG Bits(LONG value, int low, int count) {
  // A width of 32 is singled out because shifting a 32-bit 1 by 32 is undefined; 0 - 1u gives the
  // full mask instead. The DWORD cast keeps a negative value from smearing its sign bit.
  // Bits(0x00030105, 16, 8) gives 3.
  return static_cast<LONG>((static_cast<DWORD>(value) >> low) & ((count == 32 ? 0 : (1u << count)) - 1u));
}

// Every value the get reports, in state order.
struct Reported {
  // Values that the effect's code does not use stay 0, apart from the direction, which Report
  // starts at 8.
  LONG v[qxTsSound] = {};
};

// An extended effect with code 0 is reported as code 1, so that it can be told from no effect.
// Apply turns that 1 back into 0.
Reported Report(const Effect& e, LONG timed, LONG delay, LONG groupMode) {
  Reported r;
  auto set = [&](int state, LONG value) { r.v[state - 1] = value; };
  set(qxTsTimed, timed);
  set(qxTsDelay, delay);
  set(qxTsGroupMode, groupMode);
  set(qxTsCode, e.extended && e.code == 0 ? kExtended : e.code);
  const LONG p = e.parameter, f = e.flags;
  set(qxTsDirection, kNoDirection);
  switch (e.code) {
    case 6: {
      // Bit 8 decides what the upper half means. With p = 0x00030105 the direction is 3, value 0
      // is 5 and both other values read 1. With p = 0x04030005 there is no direction, and values 2
      // and 3 are 3 and 4.
      const bool direction = (p & 0x100) != 0;
      set(qxTsCode6Value0, Bits(p, 0, 8));
      set(qxTsCode6Value2, direction ? 1 : Bits(p, 16, 8));
      set(qxTsCode6Value3, direction ? 1 : Bits(p, 24, 8));
      set(qxTsCode6Value2Second, r.v[qxTsCode6Value2 - 1]);
      set(qxTsCode6Flag, Bits(p, 9, 1));
      if (direction) set(qxTsDirection, Bits(p, 16, 16));
      break;
    }
    // The flags hold two switches in bits 0 and 1, the mode in bits 2 and 3 and an amount in the
    // upper half. 0x00140005 means switch 1 on, mode 1 and an amount of 20. The amount is reported
    // only when a mode bit is set.
    case 4:
      set(qxTsDirection, Bits(p, 0, 8));
      set(qxTsCode4Switch1, f & 1);
      set(qxTsCode4Switch2, Bits(f, 1, 1));
      set(qxTsCode4Mode, (f & 4) != 0 ? 1 : (f & 8) != 0 ? 2 : 0);
      if ((f & 0xC) != 0) set(qxTsCode4Amount, Bits(f, 16, 16));
      break;
    case 10:
      set(qxTsDirection, Bits(p, 0, 8));
      set(qxTsCode10Flags, Bits(f, 0, 8));
      break;
    case 12:
      set(qxTsDirection, Bits(p, 0, 8));
      break;
    case 5:
      set(qxTsCode5Value, Bits(p, 0, 8));
      break;
    case 2:
      set(qxTsCode2Value1, Bits(p, 0, 16));
      set(qxTsCode2Value2, Bits(p, 16, 16));
      set(qxTsCode2Flags, Bits(f, 0, 16));
      break;
    case 3:
      set(qxTsCode3Value, p);
      break;
    case 11: {
      shwRotateEffect d = Decode(e);
      set(qxTsDirection, Bits(d.motionCode, 0, 8));
      set(qxTsCode11Value1High, Bits(d.motionCode, 8, 8));
      set(qxTsCode11Value2, d.pivot);
      // The switches are not stored; each is derived from whether its rotation is nonzero. The
      // three states of a group are consecutive, which is what lets i step through them.
      for (int i = 0; i < 3; ++i) {
        set(qxTsCode11Switches + i, *Code11Value(d, 3 + i) != 0 ? 1 : 0);
        set(qxTsCode11Values3 + i, *Code11Value(d, 3 + i));
        set(qxTsCode11Values6 + i, *Code11Value(d, 6 + i));
      }
      break;
    }
    default:
      break;
  }
  set(qxTsOrigin, e.options.origin);
  set(qxTsSeparation, e.options.separation >= 1 && e.options.separation <= 4 ? e.options.separation - 1 : 4);
  set(qxTsEnding, e.options.ending);
  set(qxTsPause, e.options.pause);
  set(qxTsDim, e.options.dim);
  set(qxTsHighlight, e.options.highlight);
  set(qxTsColour, e.options.colour);
  return r;
}

// The record's value of a state (1 to 38); the record is packed, so values
// are copied rather than addressed.
size_t ValueOffset(int state) {
  using F = qxTransitionFields;
  // The order is that of the state numbers and not of the fields in the record, so a new state
  // needs its offset at the matching place. Arrays of three LONGs appear as base, base + 4 and
  // base + 8.
  static const size_t offsets[qxTsSound - 1] = {
      offsetof(F, timed), offsetof(F, delay), offsetof(F, groupMode), offsetof(F, code), offsetof(F, code6Value0),
      offsetof(F, code6Value2), offsetof(F, code6Value3), offsetof(F, direction), offsetof(F, code5Value),
      offsetof(F, code2Value1), offsetof(F, code2Value2), offsetof(F, code2Flags), offsetof(F, code10Flags),
      offsetof(F, code4Switch1), offsetof(F, code4Switch2), offsetof(F, code4Mode), offsetof(F, code4Amount),
      offsetof(F, code3Value), offsetof(F, code6Flag), offsetof(F, code6Value2Second), offsetof(F, code11Value2),
      offsetof(F, code11Switches), offsetof(F, code11Switches) + 4, offsetof(F, code11Switches) + 8,
      offsetof(F, code11Values6), offsetof(F, code11Values6) + 4, offsetof(F, code11Values6) + 8,
      offsetof(F, code11Value1High), offsetof(F, code11Values3), offsetof(F, code11Values3) + 4,
      offsetof(F, code11Values3) + 8, offsetof(F, origin), offsetof(F, separation), offsetof(F, ending),
      offsetof(F, pause), offsetof(F, dim), offsetof(F, highlight), offsetof(F, colour)};
  return offsets[state - 1];
}

LONG ReadValue(const qxTransitionFields* a, int state) {
  LONG value = 0;
  // Copies a whole LONG, so a field listed in the offset table has to be four bytes wide.
  std::memcpy(&value, reinterpret_cast<const BYTE*>(a) + ValueOffset(state), sizeof value);
  return value;
}

void WriteValue(qxTransitionFields* a, int state, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(a) + ValueOffset(state), &value, sizeof value);
}

bool Given(const qxTransitionFields* a, int state) { return attrState(a->states[state - 1]) == kStateValid; }

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

bool IsSoundItem(const qxItem* item) { return item != nullptr && (item->type & 0xFF) == item_kind::kSound; }

// The effect's sound: a page's transition sound item, or the sound item
// linked to an item when it plays a sound resource.
qxItem* EffectSound(qxObject* object) {
  // The object must be an item or a page, as anything else is walked as a page below; the callers
  // have tested this.
  if (IsItemType(TypeOf(object))) {
    qxItem* linked = reinterpret_cast<qxItem*>(object)->linkedItem;
    // A linked item that is no sound, or a sound without a resource, counts as having none.
    return IsSoundItem(linked) && linked->sound != nullptr ? linked : nullptr;
  }
  for (qxItem* item = reinterpret_cast<qxPage*>(object)->firstItem; item != nullptr; item = item->next) {
    if (IsSoundItem(item) && shwIsTransitionSound(item)) return item;
  }
  return nullptr;
}

// Two sounds are the same when they play one resource with one loop switch and volume.
bool SameSound(const qxItem* a, const qxItem* b) {
  // Two missing sounds are equal, and a missing one differs from any present one.
  if (a == nullptr || b == nullptr) return a == b;
  return a->sound == b->sound && a->file.soundSwitches[2] == b->file.soundSwitches[2] && a->file.volume == b->file.volume;
}

// The caller gets a copy of the first object's sound; a later object with
// another sound makes it mixed and the copy goes.
void ReportSound(LONG index, qxObject* object, qxTransitionAttrs* a) {
  WORD* state = &a->states[qxTsSound - 1];
  if (!attrWanted(a->all, *state)) return;
  const qxItem* current = EffectSound(object);
  if (index == 0) {
    // The copy belongs to the caller, so the attribute record does not point into the
    // presentation.
    qxItem* copy = current != nullptr ? objCopyItemTo(current, 0, 0) : nullptr;
    // The caller's copy belongs to no page and no item.
    if (copy != nullptr) {
      copy->page = nullptr;
      copy->linkedItem = nullptr;
    }
    a->sound = AsObject(copy);
    attrSetValid(state);
    return;
  }
  auto* reported = reinterpret_cast<qxItem*>(a->sound);
  // A first object without sound leaves a null pointer with a valid state: a second silent object
  // matches it, and one with a sound makes it mixed. Once mixed there is no copy left to compare.
  if (attrState(*state) != kStateValid || SameSound(reported, current)) return;
  if (reported != nullptr) objFreeItem(reported);
  a->sound = nullptr;
  *state = kStateMixed;
}

// Step 3: the current sound goes and a copy of the given one, reset to play
// once at full volume with the transition, takes its place.
LONG SetSound(qxObject* object, qxTransitionAttrs* a) {
  if (!Given(a, qxTsSound)) return qxOK;
  const bool isItem = IsItemType(TypeOf(object));
  qxItem* owner = isItem ? reinterpret_cast<qxItem*>(object) : nullptr;
  qxPage* page = isItem ? owner->page : reinterpret_cast<qxPage*>(object);
  auto* given = reinterpret_cast<qxItem*>(a->sound);
  qxItem* current = EffectSound(object);
  // Nothing is replaced when the sound is the same one, equal, or missing on both sides, so no
  // notices are sent for an unchanged sound.
  if (current == given || (given != nullptr && SameSound(current, given))) return qxOK;
  if (current != nullptr) {
    // The notice goes out while the item is still linked and alive. The owner's link is cleared
    // before the item is freed, so it does not dangle.
    engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(current), kNoticeRemoved);
    if (owner != nullptr) owner->linkedItem = nullptr;
    objUnlinkItem(current, TRUE);
    objFreeItem(current);
  }
  // A valid state with a null sound ends here, after the removal, which is how a sound is taken
  // away.
  if (!IsSoundItem(given) || given->sound == nullptr || page == nullptr) return qxOK;
  // The reset is made on the caller's own item, and the copy inherits it. Later objects in the
  // same call therefore compare their sound with these values.
  given->file.soundSwitches[0] = 0;
  given->file.soundSwitches[1] = 1;
  given->file.soundSwitches[2] = 0;
  given->file.volume = kItemFullVolume;
  qxItem* copy = objCopyItemTo(given, 0, 0);
  if (copy == nullptr) return qxOutOfMemory;
  objLinkItem(page, copy, kInsertLast, nullptr);
  copy->page = page;
  // An item and its sound are linked both ways; EffectSound finds the sound again through the
  // owner's link. A page's sound has no such link and is found by walking the page's items.
  if (owner != nullptr) {
    owner->linkedItem = copy;
    copy->linkedItem = owner;
  }
  engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(copy), kNoticeAdded);
  return qxOK;
}

LONG GetTransition(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxTransitionAttrs*>(record);
  const DWORD type = TypeOf(object);
  Reported r;
  if (IsItemType(type)) {
    r = Report(ItemEffect(reinterpret_cast<qxItem*>(object), a->exit), 0, 0, 3);
  } else if (IsPageType(type)) {
    const auto* page = reinterpret_cast<const qxPage*>(object);
    // The delay doubles as the timed switch: any nonzero value is reported as timed. The group
    // mode is 0 on a page with a successor and 3 on the last one.
    const LONG delay = page->values[3];
    r = Report(PageEffect(page), delay != 0 ? 1 : 0, delay, page->next != nullptr ? 0 : 3);
  } else {
    return qxWrongType;
  }
  // The loop stops before the sound state, which carries a pointer instead of a LONG and is merged
  // by ReportSound.
  for (int state = 1; state < qxTsSound; ++state) {
    WORD* s = &a->states[state - 1];
    if (!attrWanted(a->all, *s)) continue;
    // The local starts with the value an earlier object left in the record, so the merge has
    // something to compare with.
    LONG value = ReadValue(a, state);
    attrMergeInt(index, s, &value, r.v[state - 1]);
    WriteValue(a, state, value);
  }
  ReportSound(index, object, a);
  return qxOK;
}

// Writes the record's code-specific values into the effect (steps 9 to 11).
void WriteCodeValues(const qxTransitionFields* a, bool firstObject, Effect& e) {
  auto given = [&](int state) { return Given(a, state); };
  LONG& p = e.parameter;
  LONG& f = e.flags;
  // Replaces count bits from low upwards and leaves the others alone: put(p, 16, 8, 5) turns
  // 0x04030005 into 0x04050005. Higher bits of a value that is too wide are cut off, so 0x1FF in
  // eight bits is written as 0xFF.
  auto put = [](LONG& word, int low, int count, LONG value) {
    const DWORD mask = (count == 32 ? 0xFFFFFFFFu : ((1u << count) - 1u)) << low;
    word = static_cast<LONG>((static_cast<DWORD>(word) & ~mask) | ((static_cast<DWORD>(value) << low) & mask));
  };
  switch (e.code) {
    case 6: {
      // Noted before p changes, because the upper half held a direction and not values if this bit
      // was set.
      const bool hadDirection = (p & 0x100) != 0;
      if (given(qxTsCode6Value0)) put(p, 0, 8, a->code6Value0);
      if (given(qxTsCode6Flag)) put(p, 9, 1, a->code6Flag != 0 ? 1 : 0);
      // A given direction other than 8 wins over values 2 and 3. Otherwise the effect goes to
      // separate values, and bytes that belonged to an old direction become 1 unless given. With p
      // = 0x00030105 and only a value 3 of 4, the result is 0x04010005.
      if (!given(qxTsDirection) || a->direction == kNoDirection) {
        // Both states name the same byte, and the second one wins when both are given.
        if (given(qxTsCode6Value2Second)) put(p, 16, 8, a->code6Value2Second);
        else if (given(qxTsCode6Value2)) put(p, 16, 8, a->code6Value2);
        else if (hadDirection) put(p, 16, 8, 1);
        if (given(qxTsCode6Value3)) put(p, 24, 8, a->code6Value3);
        else if (hadDirection) put(p, 24, 8, 1);
        p &= ~0x100;
      } else {
        p |= 0x100;
        put(p, 16, 8, a->direction);
      }
      break;
    }
    case 4: {
      if (given(qxTsDirection)) put(p, 0, 8, a->direction);
      // The present mode is the fallback. The record's mode replaces it when given, and for the
      // first object also when all is set.
      LONG mode = (f & 4) != 0 ? 1 : (f & 8) != 0 ? 2 : 0;
      if (given(qxTsCode4Mode) || (firstObject && a->all != 0)) mode = a->code4Mode;
      // A switch that is turned on excludes a mode and overwrites the whole flags word, the amount
      // included.
      if (given(qxTsCode4Switch1) && a->code4Switch1 != 0) {
        mode = 0;
        f = 1;
      }
      if (given(qxTsCode4Switch2) && a->code4Switch2 != 0) {
        mode = 0;
        // Assigning 2 would drop switch 1, so both switches together are written as 3.
        f = (given(qxTsCode4Switch1) && a->code4Switch1 != 0) ? 3 : 2;
      }
      // The mode bits are rebuilt from mode, so at most one of them is set. Mode 2 with an amount
      // of 20 on empty flags gives 0x00140008.
      f &= ~0xC;
      if (mode == 1) f |= 4;
      if (mode == 2) f |= 8;
      if (mode != 0 && given(qxTsCode4Amount)) put(f, 16, 16, a->code4Amount);
      break;
    }
    case 10:
      if (given(qxTsDirection)) put(p, 0, 8, a->direction);
      if (given(qxTsCode10Flags)) put(f, 0, 8, a->code10Flags);
      break;
    case 12:
      if (given(qxTsDirection)) put(p, 0, 8, a->direction);
      break;
    case 5:
      if (given(qxTsCode5Value)) put(p, 0, 8, a->code5Value);
      break;
    case 2:
      if (given(qxTsCode2Value1)) put(p, 0, 16, a->code2Value1);
      if (given(qxTsCode2Value2)) put(p, 16, 16, a->code2Value2);
      if (given(qxTsCode2Flags)) put(f, 0, 16, a->code2Flags);
      break;
    case 3:
      if (given(qxTsCode3Value)) p = a->code3Value;
      break;
    case 11: {
      // The fields of code 11 are packed, so they are decoded, changed and encoded again instead
      // of being patched in place.
      shwRotateEffect d = Decode(e);
      if (given(qxTsDirection)) put(d.motionCode, 0, 8, a->direction);
      if (given(qxTsCode11Value1High)) put(d.motionCode, 8, 8, a->code11Value1High);
      if (given(qxTsCode11Value2)) d.pivot = a->code11Value2;
      for (int i = 0; i < 3; ++i) {
        const bool off = given(qxTsCode11Switches + i) && a->code11Switches[i] == 0;
        if (given(qxTsCode11Values3 + i) && !off) *Code11Value(d, 3 + i) = a->code11Values3[i];
        if (given(qxTsCode11Values6 + i)) *Code11Value(d, 6 + i) = a->code11Values6[i];
      }
      // Mode 1 packs the fields into the two words that become the parameter and the flags.
      shwNormalizeEffect(&d, 1);
      p = static_cast<LONG>(d.packed[0]);
      f = static_cast<LONG>(d.packed[1]);
      break;
    }
    default:
      break;
  }
}

// Steps 7 to 11: the record's options, code and values over the current effect.
Effect Apply(const qxTransitionFields* a, bool firstObject, Effect e) {
  Options& o = e.options;
  if (Given(a, qxTsOrigin)) o.origin = a->origin;
  // Reverses Report, which shows stored 1 to 4 as 0 to 3 and anything else as 4: a given 2 is
  // stored as 3, and a given 4 as 0.
  if (Given(a, qxTsSeparation)) o.separation = a->separation >= 0 && a->separation <= 3 ? a->separation + 1 : 0;
  if (Given(a, qxTsEnding)) o.ending = a->ending;
  if (Given(a, qxTsPause)) o.pause = a->pause;
  if (Given(a, qxTsDim)) o.dim = a->dim;
  if (Given(a, qxTsHighlight)) o.highlight = a->highlight;
  if (Given(a, qxTsColour)) o.colour = a->colour;
  if (Given(a, qxTsCode)) {
    // Code 1 stands for an effect with build options only. With a pause of 2 given, it becomes
    // code 0 with extended options, and the get reports it as 1 again.
    const LONG code = a->code == kExtended ? 0 : a->code;
    // Code 0 clears all options, including those taken from the record just above, so this step
    // has to follow them.
    if (a->code == 0) o = Options{};
    // The parameter and flags are laid out differently for each code, so old bits would be misread
    // under a new one. With the same code they stay, and only given values change.
    if (code != e.code) e.parameter = e.flags = 0;
    e.code = code;
  }
  WriteCodeValues(a, firstObject, e);
  // Worked out last, because the code can still reset the options.
  e.extended = o.Extended();
  return e;
}

void StoreItem(qxItem* item, LONG exit, const Effect& e, qxTransitionParams* block) {
  if (e.extended) {
    DWORD w0 = 0, w1 = 0;
    Pack(e.options, &w0, &w1);
    // The head says which form follows. In the plain form the extended words keep their old
    // content, which FromHead ignores unless the head is 1.
    block->effect = kExtended;
    block->parameters[0] = static_cast<LONG>(w0);
    block->parameters[1] = static_cast<LONG>(w1);
    block->extended[0] = e.code;
    block->extended[1] = e.parameter;
    block->extended[2] = e.flags;
  } else {
    block->effect = e.code;
    block->parameters[0] = e.parameter;
    block->parameters[1] = e.flags;
  }
  // A chart with code 13 keeps no block: the slot is emptied after writing, and ItemEffect then
  // finds the default effect.
  if (item->type == kChartItem && e.code == 13) {
    qxFillRecord& slot = Slot(item, exit);
    bxDisposPtr(slot.pattern);
    slot.pattern = nullptr;
  }
}

// Declared ahead because SetFollowers and SetItem call each other.
LONG SetItem(LONG index, qxItem* item, qxTransitionAttrs* a);

// Items of the slides that follow the master item get the same set.
LONG SetFollowers(const qxItem* masterItem, qxTransitionAttrs* a) {
  qxPage* master = masterItem->page;
  // This test also ends the recursion: a follower on a page that is not a master has no followers
  // of its own to visit.
  if (master == nullptr || master->type != type_code::kMaster || master->presentation == nullptr) return qxOK;
  for (qxPage* slide = master->presentation->firstSlide; slide != nullptr; slide = slide->next) {
    for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (item->masterItem != masterItem) continue;
      // Followers are passed index 1, so the rule that treats all specially for the first object
      // does not apply to them. The first failure stops the walk.
      if (LONG status = SetItem(1, item, a)) return status;
    }
  }
  return qxOK;
}

LONG SetItem(LONG index, qxItem* item, qxTransitionAttrs* a) {
  if (LONG status = SetFollowers(item, a)) return status;
  qxPage* page = item->page;
  // The block is fetched before this item is changed, so running out of memory here leaves the
  // item's effect, sound and type alone.
  qxTransitionParams* block = spTransitionParams(&Slot(item, a->exit));
  if (block == nullptr) return qxOutOfMemory;
  objNotifyChange(page != nullptr ? page->presentation : nullptr, page, kPresentationChanged);
  // Codes from 512 up name an animation style: 515 applies style 3. The style replaces the whole
  // set, so the sound, group mode and options in the record are not used.
  if (Given(a, qxTsCode) && a->code >= kStyleBase) {
    if (!animationStyles().optApplyAnimationStyle(item, a->code - kStyleBase)) return qxWrongType;
  } else {
    if (LONG status = SetSound(reinterpret_cast<qxObject*>(item), a)) return status;
    if (Given(a, qxTsGroupMode)) {
      const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
      // The group mode is kept in the item's type: 0 makes it the plain group kind and any other
      // value the second one. Other kinds of item are untouched.
      if (kind == item_kind::kGroup2 && a->groupMode == 0) item->type = type_code::kItemClass | item_kind::kGroup;
      if (kind == item_kind::kGroup && a->groupMode != 0) item->type = type_code::kItemClass | item_kind::kGroup2;
    }
    // ItemEffect returns its values by copy, so the present effect is fully read before StoreItem
    // writes to the block.
    StoreItem(item, a->exit, Apply(a, index == 0, ItemEffect(item, a->exit)), block);
  }
  engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(item), kUpdateTransition);
  return qxOK;
}

LONG SetPage(LONG index, qxPage* page, qxTransitionAttrs* a) {
  objNotifyChange(page->presentation, page, kPresentationChanged);
  if (LONG status = SetSound(reinterpret_cast<qxObject*>(page), a)) return status;
  // Turning timing on keeps a delay that is already there and otherwise starts with 1000. Turning
  // it off sets the delay to 0.
  if (Given(a, qxTsTimed)) page->values[3] = a->timed == 0 ? 0 : page->values[3] != 0 ? page->values[3] : 1000;
  // Runs after the timed step, so timed 1 with a delay of 2500 ends at 2500 on a page that had
  // none. A delay alone does not make an untimed page timed.
  if (Given(a, qxTsDelay) && page->values[3] != 0) page->values[3] = a->delay;
  Effect e = Apply(a, index == 0, PageEffect(page));
  // A page stores only the code, parameter and flags, so the options in e end here and a given
  // code of 1 is stored as 0.
  page->code = e.code;
  page->values[0] = e.parameter;
  page->values[1] = e.flags;
  engine::notices().vwUpdateNotice(nullptr, reinterpret_cast<qxObject*>(page), kUpdateTransition);
  return qxOK;
}

LONG SetTransition(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxTransitionAttrs*>(record);
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) return SetItem(index, reinterpret_cast<qxItem*>(object), a);
  if (IsPageType(type)) return SetPage(index, reinterpret_cast<qxPage*>(object), a);
  return qxWrongType;
}

// Both entry points share these checks and differ only in the callback. A type that is neither
// item nor page is refused there with qxWrongType.
LONG ApplyTransition(qxObject* object, qxTransitionAttrs* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, callback, 0, false);
}

}  // namespace

// One item styled alone: no pauses, charts animated, its span left in place.
BOOL AnimationStyles::optApplyAnimationStyle(qxItem* item, LONG style) {
  qxPage* page = item->page;
  return ::optApplyAnimationStyle(page != nullptr ? page->presentation : nullptr, page, item, style, FALSE, TRUE, FALSE,
                                  FALSE);
}
AnimationStyles& animationStyles() { return g_installed != nullptr ? *g_installed : g_ownStyles; }
// The object stays the installer's and must live as long as it is installed. Null brings back the
// built-in styles.
void InstallAnimationStyles(AnimationStyles* styles) { g_installed = styles; }

// When the sound state comes back valid, a non-null sound in attrs is a copy that the caller now
// owns.
extern "C" LONG qxGetTransition(qxObject* object, qxTransitionAttrs* attrs) {
  return ApplyTransition(object, attrs, GetTransition);
}

extern "C" LONG qxSetTransition(qxObject* object, qxTransitionAttrs* attrs) {
  return ApplyTransition(object, attrs, SetTransition);
}
