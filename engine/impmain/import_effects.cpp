// Build effects and interactions a plug-in gives its items (slots 15 and
// 21), and the interaction of a text range (slot 61).
#include <qndul50/crt_rand.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "chart/chart.h"
#include "impmain/impmain.h"
#include "model/model.h"
#include "render/fill_style.h"
#include "render/outline.h"
#include "render/text_builds.h"
#include "show/effects.h"
#include "spfile/save_index.h"
#include "spload/readers.h"
#include "spload/transitions.h"

namespace {

// Result codes handed back to the plug-in: kMissing when the item or both records are absent,
// kNoMemory when an allocation fails.
constexpr LONG kMissing = 2200;
constexpr LONG kNoMemory = 2100;
// The code sits in the low six bits of its byte. SetFlow and SetAction replace only those, so 0xC3
// with code 8 becomes 0xC8.
constexpr BYTE kCodeBits = 0x3F;
constexpr WORD kTriggerBits = 0x1F;
constexpr WORD kOnBuildStep = 4;
// The program's part and its arguments' part of a launch's command block.
constexpr size_t kCommandPart = 260;
// Three parts make 780 bytes. CommandBlock fills the first two and leaves the third as allocated.
constexpr size_t kCommandBlock = 3 * kCommandPart;
// A transition parameter block whose next two words are packed build parameters.
constexpr LONG kTextBuild = 1;
constexpr LONG kWholePath = 0x640000;  // 100 percent, 16.16
constexpr LONG kNoPath = 9;
constexpr BYTE kChartKind = 34;

// Effect flags of an item's build.
constexpr WORD kBuilt = 0x01;
constexpr WORD kLeavesAfter = 0x02;
constexpr WORD kMediaAdvance = 0x04;
constexpr WORD kMediaAdvance2 = 0x08;
constexpr WORD kByElement = 0x10;
constexpr WORD kDelayed = 0x40;

// SetFlow and SetAction write to different bytes, so an interaction can carry one code of each
// sort at once.
void SetFlow(qxInteraction* it, LONG kind) { it->targetFlags = static_cast<BYTE>((it->targetFlags & ~kCodeBits) | kind); }
void SetAction(qxInteraction* it, LONG kind) { it->secondFlags = static_cast<BYTE>((it->secondFlags & ~kCodeBits) | kind); }

// Keeps a number in a page pointer field. The result is no address and must not be followed while
// it still holds the number.
qxPage* Number(LONG value) { return reinterpret_cast<qxPage*>(static_cast<LONG_PTR>(value)); }

// The copy belongs to the caller; null means there was no memory.
CHAR* CopyText(const std::string& text) {
  auto* copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(text.size() + 1)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// A program and its arguments, each in its own part of the block: the
// text up to the first blank names the program, the rest is handed to it.
CHAR* CommandBlock(const std::string& text) {
  auto* block = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(kCommandBlock)));
  if (block == nullptr) return nullptr;
  // "view a b" gives the program "view" and the arguments "a b". Without a blank, substr takes the
  // whole text as the program and the arguments stay empty.
  const size_t blank = text.find(' ');
  const std::string program = text.substr(0, blank);
  const std::string arguments = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  // Each part takes at most 259 characters. No terminator is written, so this relies on bxNewPtrN
  // handing out zeroed memory.
  std::memcpy(block, program.c_str(), std::min(program.size(), kCommandPart - 1));
  std::memcpy(block + kCommandPart, arguments.c_str(), std::min(arguments.size(), kCommandPart - 1));
  return block;
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A two-point path from where the transition kind starts the item to its centre.
qxShapeOutline* MotionPath(const qxItem* item, LONG kind) {
  const RECT& bounds = item->bounds.unscaled;
  RECT start = bounds;
  // An item without a page setup uses its own bounds as the page.
  const RECT page = item->page != nullptr && item->page->pageSetup != nullptr ? item->page->pageSetup->unscaled : bounds;
  qnd::dib::CrtRand rand;
  // Moves the start rectangle to where the effect of this kind begins; its centre becomes the
  // path's first point.
  shwEffectRects(kind, 0, 100, &start, &page, rand);
  qxShapeOutline* path = gfxNewOutline3(2);
  if (path == nullptr) return nullptr;
  path->points[0] = CentreOf(start);
  path->points[1] = CentreOf(bounds);
  path->count = 2;
  gfxShapeBounds(path, FALSE);
  return path;
}

// The stretch of the path a transition covers.
bool SetPathStretch(qxFillRecord& transition, LONG start, LONG end) {
  // The new block is obtained before the old one is released, so a failure leaves the transition
  // with its former stretch.
  auto* stretch = static_cast<qxFillExtra*>(bxNewPtrN(40));
  if (stretch == nullptr) return false;
  bxDisposPtr(transition.extra);
  *stretch = qxFillExtra{start, end};
  transition.extra = stretch;
  return true;
}

// The transition's cached parts: the path's cached form and the cached block.
void FreeCachedParts(qxFillRecord& transition) {
  gfxFreeOutline(static_cast<qxShapeOutline*>(transition.outlines[1]));
  transition.outlines[1] = nullptr;
}

// The effect's parameters in the transition's parameter block.
bool FillParameters(qxItem* item, qxFillRecord& transition, const qxImportEffect& e) {
  // The old block is dropped and its pointer cleared first, so that spTransitionParams supplies a
  // fresh block without leftovers of an earlier effect.
  bxDisposPtr(transition.pattern);
  transition.pattern = nullptr;
  qxTransitionParams* block = spTransitionParams(&transition);
  if (block == nullptr) return false;
  // A text effect packs its build settings into the two parameter words and moves the effect code
  // to another field. Any other effect, or one on an item without text, stores the code and its
  // two values directly.
  if (e.kind != 0 && item->text != nullptr) {
    qxBuildParams build{};
    build.effect = static_cast<WORD>(e.params[0]);
    build.unit = static_cast<WORD>(e.params[1]);
    build.direction = static_cast<WORD>(e.params[2]);
    build.interaction = static_cast<WORD>(e.param4);
    build.afterColor = static_cast<WORD>(e.params2[0]);
    const DWORD color = static_cast<DWORD>(e.params2[1]);
    // The colour's lowest byte is the first component, so 0x0000FF becomes 255, 0, 0.
    build.color = qxColor{static_cast<BYTE>(color), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color >> 16), 0};
    // Has to run before packed is read below, because the conversion turns the separate fields
    // into the packed words.
    objConvertFillStyle(&build, 1);
    block->effect = kTextBuild;
    block->parameters[0] = static_cast<LONG>(build.packed[0]);
    block->parameters[1] = static_cast<LONG>(build.packed[1]);
    block->da = e.code;
    block->rotation = e.values[0];
    block->extended[0] = e.values[1];
  } else {
    block->effect = e.code;
    block->parameters[0] = e.values[0];
    block->parameters[1] = e.values[1];
  }
  return true;
}

// The time of one element: the record's, else by the unit built by.
WORD StepTime(qxItem* item, const qxFillRecord& transition, const qxImportEffect& e) {
  // The unit is read as a signed 16-bit number, so higher bits in the parameter are ignored.
  const LONG unit = static_cast<SHORT>(e.params[1]);
  int64_t step = e.stepTime;
  // A text effect without a time gets 200 for unit 2, 100 for unit 3 and 600 for other units; an
  // effect of kind 0 falls to the 1000 below.
  if (step == 0 && e.kind != 0) {
    step = unit == 2 ? 200 : unit == 3 ? 100 : 600;
  } else if (step != 0 && unit == 3) {
    // For unit 3 the given time is scaled from text pieces to elements: 50 with 12 pieces and 3
    // elements becomes 50 * 12 / 3 = 200. A count of zero leaves out its step, which also avoids a
    // division by zero.
    const LONG words = item->text != nullptr ? objTextPieceCount(item->text->instance, 2) : 0;
    if (words != 0) step *= words;
    LONG elements = 0;
    if (objItemElementCount(item, &transition, &elements) && elements > 1) step /= elements;
  }
  if (step == 0) step = 1000;
  // The field is 16 bits wide. Clamping stops a long time from wrapping to a short one, and a
  // division that ended at 0 still gives 1.
  return static_cast<WORD>(std::clamp<int64_t>(step, 1, 0xFFFF));
}

void SetChartAttr(qxItem* item, LONG code, int64_t value) {
  auto* chart = reinterpret_cast<qxChart*>(item->chart);
  if (chart == nullptr || chart->instance == nullptr) return;
  BYTE buffer[8];
  std::memcpy(buffer, &value, sizeof buffer);
  chtSetAttr(static_cast<chtChart*>(chart->instance), code, 0, buffer, sizeof buffer);
}

// Modes 2 to 5 set attributes 92 and 95 to the pairs 0 and 4, 1 and 4, 0 and 0, 1 and 0. Mode 0
// leaves the chart's attributes alone, and any other mode sets 0 and 6.
void ChartBuild(qxItem* item, qxFillRecord& transition, LONG mode) {
  if (mode == 0) {
    FreeCachedParts(transition);
  } else if (mode >= 2 && mode <= 5) {
    static constexpr LONG kSeries[4] = {0, 1, 0, 1};
    static constexpr LONG kSteps[4] = {4, 4, 0, 0};
    SetChartAttr(item, 92, kSeries[mode - 2]);
    SetChartAttr(item, 95, kSteps[mode - 2]);
  } else {
    SetChartAttr(item, 92, 0);
    SetChartAttr(item, 95, 6);
  }
  item->effectFlags |= kByElement;
}

// Gives one item its interaction, its effect or both. A null target means the item the import is
// working on. Failures return at once and undo nothing, so the item may keep what was set before
// them.
LONG SetItemEffect(qxObject* target, const qxImportEffect* e, LONG exit, const qxImportInteraction* r) {
  qxItem* item = target != nullptr ? reinterpret_cast<qxItem*>(target) : impState().currentItem;
  if (item == nullptr || item->page == nullptr || (e == nullptr && r == nullptr)) return kMissing;
  // The flags are built up again from this record alone, so those of an earlier call do not
  // survive.
  item->effectFlags = 0;
  if ((r != nullptr && r->action != 0) || (e != nullptr && e->interactionOnStep != 0)) {
    // The new interaction exists before the old one is freed, and it belongs to the item before it
    // is filled, so a failed fill leaks nothing.
    qxInteraction* it = objNewInteraction();
    if (it == nullptr) return kNoMemory;
    objFreeInteraction(item->interaction);
    item->interaction = it;
    if (r != nullptr)
      if (LONG failed = impFillInteraction(it, item, *r)) return failed;
    // Comes after the fill so that the build step trigger has the last word over the low five
    // bits.
    if (e != nullptr && e->interactionOnStep != 0) it->one = static_cast<SHORT>((it->one & ~kTriggerBits) | kOnBuildStep);
  }
  if (e == nullptr) return 0;
  qxFillRecord& transition = exit != 0 ? item->exit : item->entry;
  FreeCachedParts(transition);
  if (e->kind != 0 || e->code != 0) {
    if (!FillParameters(item, transition, *e)) return kNoMemory;
    item->effectFlags |= kByElement;
  }
  // Follows FillParameters because, for unit 3, the element count is taken from the transition
  // just filled.
  item->stepTime = StepTime(item, transition, *e);
  if (e->motionPath != 0 && e->pathKind != kNoPath) {
    qxShapeOutline* path = MotionPath(item, e->pathKind);
    if (path == nullptr) return kNoMemory;
    // Both outlines must exist before the item is touched; if the copy fails, the first is freed
    // here, as nothing else holds it yet.
    qxShapeOutline* copy = gfxCopyOutline(path);
    if (copy == nullptr) {
      gfxFreeOutline(path);
      return kNoMemory;
    }
    spSetItemPath(item, path, copy);
    // The entry runs along the path from 0 to 100 percent, while the exit starts and ends at 100
    // and so stays at the path's end.
    if (!SetPathStretch(item->entry, 0, kWholePath) || !SetPathStretch(item->exit, kWholePath, kWholePath))
      return kNoMemory;
    item->effectFlags |= kByElement;
  }
  // The low byte of the type is the item's kind; the higher bits hold its class.
  if ((item->type & 0xFF) == kChartKind) ChartBuild(item, transition, e->chartBuildMode);
  if (e->delay != 0) {
    item->effectFlags |= kDelayed;
    item->buildDelay = static_cast<WORD>(e->delay);
  }
  if (e->switch2 != 0) item->effectFlags |= kLeavesAfter;
  if (e->switch4 != 0) item->effectFlags |= kMediaAdvance;
  if (e->switch8 != 0) item->effectFlags |= kMediaAdvance2;
  // Without a single flag there is no build, so no order number is used up and no sound item is
  // made.
  if (item->effectFlags == 0) return 0;
  // Only the entry takes a place in the build order; an exit effect leaves the number as it is.
  if (exit == 0) {
    item->buildOrder = impTakeBuildOrder(item->page, e->buildOrder);
    item->effectFlags |= kBuilt;
  }
  // A negative sound number becomes save id 0 and means no sound. Number 0 is valid and becomes 1.
  if (impSaveId(e->soundId) != 0) {
    qxItem* sound = impNewSoundItem(item->page, e->soundId);
    if (sound == nullptr) return kNoMemory;
    // The links go both ways, so either item leads to the other.
    sound->linkedItem = item;
    item->linkedItem = sound;
  }
  return 0;
}

// Gives the effect to the first item on the current page whose entry has no parameter block yet.
// Filling the parameters supplies that block, so repeated calls move along the page in item order.
void SetNextItemEffect(const qxImportEffect* e) {
  qxPage* page = impState().currentPage;
  if (impState().target == nullptr || page == nullptr || e == nullptr) return;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    if (item->entry.pattern != nullptr) continue;
    SetItemEffect(reinterpret_cast<qxObject*>(item), e, 0, nullptr);
    return;
  }
}

}  // namespace

qxItem* impNewSoundItem(qxPage* page, LONG id) {
  qxPresentation* p = impState().target;
  if (page == nullptr || p == nullptr) return nullptr;
  // Plug-in numbers are shifted by impSaveId before the lookup.
  qxMediaResource* sound = spSaveIndex(p).sound(impSaveId(id));
  qxItem* item = objNewItem(page);
  if (item == nullptr) return nullptr;
  item->type = type_code::kItemClass | item_kind::kSound;
  item->sound = sound;
  if (item->style != nullptr) item->style->mode = 0;
  objLinkItem(page, item, kInsertLast, nullptr);
  return item;
}

// Works on an interaction its owner already holds. On kNoMemory it stays partly filled, and
// freeing it remains the owner's task.
LONG impFillInteraction(qxInteraction* it, qxItem* item, const qxImportInteraction& r) {
  // The low byte is the action and the bits above it are independent switches: 0x307 is action 7
  // with the 0x100 and 0x200 switches on.
  const LONG action = r.action & 0xFF;
  // The length is limited to 65536 characters, so a text without a terminator is not read without
  // end.
  const std::string text = r.text != nullptr ? std::string(r.text, strnlen(r.text, 0x10000)) : std::string();
  switch (action) {
    case 1: case 2: case 3: case 4: SetFlow(it, action); break;
    // The codes here are not the plug-in's: 5 and 8 both become 8, 6 becomes 5 and 7 becomes 6.
    case 5: case 8: SetFlow(it, 8); break;
    case 6: SetFlow(it, 5); break;
    case 7:
      SetFlow(it, 6);
      it->pageTargets[0] = Number(r.target);
      break;
    case 9: {
      CHAR* address = CopyText(text);
      if (address == nullptr) return kNoMemory;
      // The former text is released only once the new one exists, so running out of memory leaves
      // the old value in place.
      bxDisposPtr(it->media.data);
      it->media.data = address;
      SetAction(it, 9);
      break;
    }
    case 10: case 11: {
      CHAR* block = CommandBlock(text);
      if (block == nullptr) return kNoMemory;
      bxDisposPtr(it->text);
      it->text = block;
      SetAction(it, 8);
      break;
    }
    case 12:
      SetAction(it, 3);
      // The item is its own target for this action.
      it->itemTargets[0] = item;
      break;
    case 13:
      SetFlow(it, 25);
      it->pageTargets[0] = Number(r.target);
      it->pageTargets[1] = Number(r.second);
      break;
    default: break;
  }
  if ((r.action & 0x100) != 0 && impSaveId(r.soundId) != 0) {
    // The sound item joins the page being imported, as this function has no other page at hand.
    it->soundItem = impNewSoundItem(impState().currentPage, r.soundId);
    if (it->soundItem == nullptr) return kNoMemory;
  }
  // Runs after the switch, so its code replaces an action set by cases 9 to 12; a flow code stays,
  // being in the other byte.
  if ((r.action & 0x200) != 0) {
    SetAction(it, 6);
    it->itemTargets[0] = item;
  }
  // Bit 1 is set either way and the 0x400 switch decides bit 0: a zero byte becomes 3 without the
  // switch and 2 with it.
  it->oneByte = (r.action & 0x400) == 0 ? static_cast<BYTE>(it->oneByte | 3) : static_cast<BYTE>((it->oneByte & ~1) | 2);
  // Sets bits 2 and 3 and clears bit 4, leaving the two low bits from the line above.
  if ((r.action & 0x800) != 0) it->oneByte = static_cast<BYTE>((it->oneByte & ~0x10) | 0x0C);
  return 0;
}

void impFillEffectServices(qxImportServices* table) {
  table->impSetNextItemEffect = SetNextItemEffect;
  table->impSetItemEffect = SetItemEffect;
}
