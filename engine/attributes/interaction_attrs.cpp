// An item's interaction: what fires it, how the item answers the pointer,
// what it does and where the show goes (#92, #93).
#include <qnden50/properties.h>

#include <qndul50/memory.h>

#include <cstring>

#include "attributes/attr_apply.h"
#include "attributes/attr_texts.h"
#include "library/module_table.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/range_interactions.h"
#include "model/upcalls.h"
#include "services/services.h"
#include "views/notice_sink.h"

namespace {

constexpr DWORD kPageChanged = 10;
constexpr LONG kUpdateInteraction = 8;
// The trigger shares its word with the pointing finger bit, so either one is changed under its own
// mask.
constexpr WORD kTriggerBits = 0x1F;
constexpr WORD kPointingFinger = 0x80;
// The low six bits hold a code in two different bytes, the flow and the action. Bit 0x40 above it
// is a separate switch in each, so a set of the code must leave that bit alone and the other way
// round.
constexpr BYTE kCodeBits = 0x3F;
constexpr BYTE kFinishSlide = 0x40;        // in the flow byte
constexpr BYTE kHideUntilTriggered = 0x40;  // in the action word's low byte
// Stored as a pause mode of its own, but reported as mode 2 with the variant switch on.
constexpr BYTE kPauseVariant = 4;
constexpr LONG kRunProgram = 8;
constexpr LONG kMovieCommand = 3;
constexpr LONG kAlternateLook = 4;
constexpr size_t kTextPart = 260;
// Stored trigger looks and back: the look word keeps 0 for "depressed".
constexpr BYTE kLookToStored[4] = {3, 0, 1, 2};
// The inverse of the table above: look 0 is stored as 3 and read back as 0, look 1 is stored as 0
// and read back as 1. The two must be changed together.
constexpr LONG kStoredToLook[4] = {1, 2, 3, 0};

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }
bool Given(WORD state) { return attrState(state) == kStateValid; }
void NotApplicable(LONG all, WORD* state) {
  if (attrWanted(all, *state)) *state = kStateNotApplicable;
}
// Slots of packed records are reached as bytes.
template <typename T>
void Merge(LONG index, LONG all, WORD* state, void* slot, T value) {
  // The number of bytes compared and copied is the size of the value's type, so the type passed in
  // has to be as wide as the slot. That is why the callers spell out LONG for their constants.
  if (attrWanted(all, *state)) attrMergeBytes(index, state, slot, &value, sizeof value);
}
void MergeText(LONG index, LONG all, WORD* state, CString* slot, const CHAR* text) {
  // A missing text is merged as an empty one, so an item without the text and an item with an
  // empty text do not come out as mixed.
  if (attrWanted(all, *state)) attrMergeText(index, state, slot, text != nullptr ? text : "");
}

const CHAR* ProgramText(const qxInteraction* interaction, int part) {
  // The three program texts lie in one block at offsets 0, 260 and 520, and the block may be
  // absent.
  return interaction->text != nullptr ? interaction->text + part * kTextPart : nullptr;
}

bool IsSoundItem(const qxObject* object) {
  return object != nullptr && TypeOf(object) == (type_code::kItemClass | item_kind::kSound);
}

void ReportNone(LONG index, qxActionProps* a, const qxItem* item) {
  const LONG all = a->all;
  Merge(index, all, &a->noneState, &a->none, LONG{1});
  WORD* states = &a->triggerState;
  // Walks the state words as an array, which needs the record to keep them next to each other from
  // the trigger state to the last value's state. A state added in between is marked as well.
  for (WORD* state = states; state <= &a->valueCState; ++state) {
    if (state != &a->rangeLinkState) NotApplicable(all, state);
  }
  // The range link still has a meaning for an item without an interaction: it tells whether the
  // item's text is being edited in place.
  Merge(index, all, &a->rangeLinkState, &a->rangeLink, objTextEditedInPlace(item) ? LONG{1} : LONG{0});
}

LONG GetAction(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxActionProps*>(record);
  auto* item = reinterpret_cast<qxItem*>(object);
  // Reading must not give the item an interaction, so the lookup differs from the one SetAction
  // uses to store. A missing slot and an empty slot both count as no interaction.
  qxInteraction** slot = objInteractionSlot(item, FALSE, TRUE, FALSE);
  const qxInteraction* it = slot != nullptr ? *slot : nullptr;
  if (it == nullptr) {
    ReportNone(index, a, item);
    return qxOK;
  }
  const LONG all = a->all;
  Merge(index, all, &a->noneState, &a->none, LONG{0});
  Merge(index, all, &a->triggerState, &a->trigger, static_cast<LONG>(it->one & kTriggerBits));
  if (attrWanted(all, a->keyState)) {
    // Key, modifiers and scan code share one state and are merged as a single block of three
    // LONGs. The record must keep them adjacent and in this order.
    const LONG key[3] = {it->keyCode, it->keyModifiers, it->scanCode};
    attrMergeBytes(index, &a->keyState, &a->keyCode, key, sizeof key);
  }
  Merge(index, all, &a->finishState, &a->finishSlide, (it->targetFlags & kFinishSlide) ? LONG{1} : LONG{0});
  // Stored byte 4 is reported as mode 2 with the variant set, and stored byte 2 as mode 2 without
  // it. Other bytes pass through unchanged.
  Merge(index, all, &a->pauseState, &a->pauseMode, static_cast<LONG>(it->pauseByte == kPauseVariant ? 2 : it->pauseByte));
  Merge(index, all, &a->pauseVariantState, &a->pauseVariant, it->pauseByte == kPauseVariant ? LONG{1} : LONG{0});
  if (attrWanted(all, a->soundState)) {
    // One state covers both the code and the sound. The code is merged on a copy, because merging
    // it on the real state would change that state before the sound has been compared. If either
    // of the two differs between items, the result is mixed.
    WORD codeState = a->soundState;
    Merge(index, all, &codeState, &a->soundCode, it->soundCode);
    qxObject* sound = it->soundItem != nullptr ? AsObject(it->soundItem->sound) : nullptr;
    Merge(index, all, &a->soundState, &a->sound, sound);
    if (attrState(codeState) == kStateMixed) a->soundState = kStateMixed;
  }
  if (attrWanted(all, a->volumeState)) {
    // A volume exists only for a sound held by a sound item, not for a sound code. It is stored
    // doubled, so a stored 100 is reported as 50, and ApplyAction multiplies by two again.
    if (it->soundCode != 0 || it->soundItem == nullptr) a->volumeState = kStateNotApplicable;
    else Merge(index, all, &a->volumeState, &a->volume, objItemVolume(it->soundItem) / 2);
  }
  const LONG action = it->secondFlags & kCodeBits;
  Merge(index, all, &a->actionState, &a->action, action);
  qxObject* controlled = AsObject(it->itemTargets[0]);
  Merge(index, all, &a->controlledState, &a->controlled, controlled);
  Merge(index, all, &a->hideState, &a->hideUntilTriggered,
        (it->secondFlags & kHideUntilTriggered) ? LONG{1} : LONG{0});
  const LONG command = it->controlCommand & 0x0F;
  if (attrWanted(all, a->commandState)) {
    // Actions 7 and 8 take no control command, so the stored one is not reported for them.
    if (action == 7 || action == kRunProgram) a->commandState = kStateNotApplicable;
    else Merge(index, all, &a->commandState, &a->command, command);
  }
  if (attrWanted(all, a->movieCommandState)) {
    // The movie command has a meaning only under control command 3.
    if (command != kMovieCommand) a->movieCommandState = kStateNotApplicable;
    else Merge(index, all, &a->movieCommandState, &a->movieCommand, static_cast<LONG>(it->movieCommand));
  }
  MergeText(index, all, &a->text1State, &a->text1, ProgramText(it, 0));
  MergeText(index, all, &a->text2State, &a->text2, ProgramText(it, 1));
  MergeText(index, all, &a->text3State, &a->text3, ProgramText(it, 2));
  Merge(index, all, &a->flowState, &a->flow, static_cast<LONG>(it->targetFlags & kCodeBits));
  Merge(index, all, &a->valueAState, &a->valueA, reinterpret_cast<LONG_PTR>(it->pageTargets[0]));
  Merge(index, all, &a->valueBState, &a->valueB, reinterpret_cast<LONG_PTR>(it->pageTargets[1]));
  qxObject* marker = AsObject(it->markerTarget);
  Merge(index, all, &a->markerState, &a->marker, marker);
  MergeText(index, all, &a->webAddressState, &a->webAddress, static_cast<const CHAR*>(it->media.data));
  MergeText(index, all, &a->text4State, &a->text4, it->texts[0]);
  MergeText(index, all, &a->text5State, &a->text5, it->texts[1]);
  Merge(index, all, &a->optionState, &a->option, static_cast<LONG>(it->optionByte));
  Merge(index, all, &a->fingerState, &a->pointingFinger, (it->one & kPointingFinger) ? LONG{1} : LONG{0});
  MergeText(index, all, &a->text6State, &a->text6, it->texts[2]);
  Merge(index, all, &a->triggerLookState, &a->triggerLook, kStoredToLook[it->lookWord & 0x3]);
  // The look word holds the trigger look in bits 0 and 1 and the rollover look in bits 2 to 4. A
  // word of 0x12 gives stored look 2, reported as 3, and rollover look 4, the one that uses the
  // alternate image.
  const LONG rollover = (it->lookWord >> 2) & 0x7;
  Merge(index, all, &a->rolloverLookState, &a->rolloverLook, rollover);
  if (attrWanted(all, a->alternateState)) {
    if (rollover != kAlternateLook) a->alternateState = kStateNotApplicable;
    else Merge(index, all, &a->alternateState, &a->alternateImage, it->alternateImage);
  }
  Merge(index, all, &a->rangeLinkState, &a->rangeLink, it->rangeLink);
  Merge(index, all, &a->valueCState, &a->valueC, it->valueC);
  return qxOK;
}

// What a set refuses before it changes anything: program texts that do not
// fit their parts and trigger looks the look table has no entry for.
LONG CheckAction(const qxActionProps* a) {
  const std::pair<WORD, const CString*> texts[] = {{a->text1State, &a->text1}, {a->text2State, &a->text2},
                                                   {a->text3State, &a->text3}};
  for (const auto& [state, text] : texts) {
    // SetProgramTexts copies the texts into their parts without measuring them again, so it relies
    // on this limit.
    if (Given(state) && text->GetLength() > kActionTextMax) return qxNotFound;
  }
  // The look is later used as an index into a table of four entries, so anything outside 0 to 3
  // has to stop here.
  if (Given(a->triggerLookState) && (a->triggerLook < 0 || a->triggerLook > 3)) return qxNotFound;
  return qxOK;
}

LONG SetSound(qxItem* item, qxInteraction* it, const qxActionProps* a) {
  it->soundCode = a->soundCode;
  auto* sound = reinterpret_cast<qxMediaResource*>(a->sound);
  // A sound code and a sound item exclude each other. A code other than 0, or no sound at all,
  // drops the link to the sound item.
  if (a->soundCode != 0 || sound == nullptr) {
    it->soundItem = nullptr;
    return qxOK;
  }
  qxItem* holder = it->soundItem;
  // The present holder is used again only if it is a sound item with a style that has no flags
  // set. Otherwise a new holder is made, and the old item is not altered.
  const bool plain = holder != nullptr && (holder->type & 0xFF) == item_kind::kSound && holder->style != nullptr &&
                     holder->style->flags == 0;
  if (!plain) {
    // The new holder lives on the item's page, so an item that is on no page cannot be given a
    // sound this way.
    if (item->page == nullptr) return qxNoContainer;
    holder = objNewItem(item->page);
    if (holder == nullptr) return qxOutOfMemory;
    holder->type = type_code::kItemClass | item_kind::kSound;
    objLinkItem(item->page, holder, kInsertLast, nullptr);
    engine::notices().vwChangeNotice(nullptr, AsObject(item->page), AsObject(holder), kNoticeAdded);
    it->soundItem = holder;
  }
  holder->sound = sound;
  return qxOK;
}

LONG SetProgramTexts(qxInteraction* it, const qxActionProps* a) {
  if (!Given(a->text1State) && !Given(a->text2State) && !Given(a->text3State)) return qxOK;
  // The texts belong to the run program action alone. ApplyAction has stored the new action by
  // now, so a set that changes the action as well is judged by the new one.
  if ((it->secondFlags & kCodeBits) != kRunProgram) {
    bxDisposPtr(std::exchange(it->text, nullptr));
    return qxOK;
  }
  if (it->text == nullptr) {
    it->text = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(3 * kTextPart)));
    if (it->text == nullptr) return qxOutOfMemory;
  }
  const std::pair<WORD, const CString*> texts[] = {{a->text1State, &a->text1}, {a->text2State, &a->text2},
                                                   {a->text3State, &a->text3}};
  for (size_t part = 0; part < 3; ++part) {
    if (!Given(texts[part].first)) continue;
    CHAR* target = it->text + part * kTextPart;
    // Clearing the whole part first removes the rest of a longer earlier text and leaves zeros
    // after the copied characters.
    std::memset(target, 0, kTextPart);
    std::memcpy(target, static_cast<const CHAR*>(*texts[part].second), static_cast<size_t>(texts[part].second->GetLength()));
  }
  return qxOK;
}

// Copies the given values into the interaction. The order counts: the pause variant builds on the
// pause mode, the volume on the sound, the program texts on the action, and the alternate image on
// the rollover look.
LONG ApplyAction(qxItem* item, qxInteraction* it, const qxActionProps* a) {
  if (Given(a->triggerState)) it->one = static_cast<SHORT>((it->one & ~kTriggerBits) | (a->trigger & kTriggerBits));
  if (Given(a->keyState)) {
    it->keyCode = static_cast<WORD>(a->keyCode);
    it->keyModifiers = static_cast<WORD>(a->keyModifiers);
    it->scanCode = a->scanCode;
  }
  if (Given(a->finishState))
    it->targetFlags = static_cast<BYTE>((it->targetFlags & ~kFinishSlide) | (a->finishSlide != 0 ? kFinishSlide : 0));
  if (Given(a->pauseState)) it->pauseByte = static_cast<BYTE>(a->pauseMode);
  if (Given(a->pauseVariantState)) {
    // The variant only switches between stored bytes 2 and 4. Mode 2 set together with the variant
    // ends as 4, clearing the variant brings 4 back to 2, and other modes ignore the switch.
    if (a->pauseVariant != 0 && it->pauseByte == 2) it->pauseByte = kPauseVariant;
    else if (a->pauseVariant == 0 && it->pauseByte == kPauseVariant) it->pauseByte = 2;
  }
  if (Given(a->soundState)) {
    if (LONG status = SetSound(item, it, a)) return status;
  }
  // Runs after the sound was set, so the volume goes to the holder the interaction has now.
  // Without a holder it is ignored.
  if (Given(a->volumeState) && it->soundItem != nullptr) objItemVolume(it->soundItem) = a->volume * 2;
  if (Given(a->actionState)) it->secondFlags = static_cast<BYTE>((it->secondFlags & ~kCodeBits) | (a->action & kCodeBits));
  if (Given(a->controlledState)) {
    // A sound item cannot be the controlled object.
    if (IsSoundItem(a->controlled)) return qxNotFound;
    it->itemTargets[0] = reinterpret_cast<qxItem*>(a->controlled);
  }
  if (Given(a->hideState))
    it->secondFlags = static_cast<BYTE>((it->secondFlags & ~kHideUntilTriggered) |
                                        (a->hideUntilTriggered != 0 ? kHideUntilTriggered : 0));
  if (Given(a->commandState)) it->controlCommand = static_cast<BYTE>(a->command);
  if (Given(a->movieCommandState)) it->movieCommand = static_cast<WORD>(a->movieCommand);
  if (LONG status = SetProgramTexts(it, a)) return status;
  if (Given(a->webAddressState) && !objReplaceText(it->media.data, a->webAddress)) return qxOutOfMemory;
  if (Given(a->text4State) && !objReplaceText(reinterpret_cast<void*&>(it->texts[0]), a->text4)) return qxOutOfMemory;
  if (Given(a->flowState)) it->targetFlags = static_cast<BYTE>((it->targetFlags & ~kCodeBits) | (a->flow & kCodeBits));
  if (Given(a->markerState)) it->markerTarget = a->marker;
  if (Given(a->valueAState)) it->pageTargets[0] = reinterpret_cast<qxPage*>(a->valueA);
  if (Given(a->valueBState)) it->pageTargets[1] = reinterpret_cast<qxPage*>(a->valueB);
  if (Given(a->fingerState))
    it->one = static_cast<SHORT>((it->one & ~kPointingFinger) | (a->pointingFinger != 0 ? kPointingFinger : 0));
  if (Given(a->text5State) && !objReplaceText(reinterpret_cast<void*&>(it->texts[1]), a->text5)) return qxOutOfMemory;
  if (Given(a->optionState)) it->optionByte = static_cast<BYTE>(a->option);
  if (Given(a->text6State) && !objReplaceText(reinterpret_cast<void*&>(it->texts[2]), a->text6)) return qxOutOfMemory;
  if (Given(a->triggerLookState)) it->lookWord = static_cast<BYTE>((it->lookWord & ~0x3) | kLookToStored[a->triggerLook]);
  if (Given(a->rolloverLookState)) {
    // The trigger look in the low two bits is kept. A rollover look other than 4 does not use an
    // alternate image, so the link to it is dropped.
    it->lookWord = static_cast<BYTE>((it->lookWord & 0x3) | ((a->rolloverLook & 0x7) << 2));
    if (a->rolloverLook != kAlternateLook) it->alternateImage = nullptr;
  }
  // Tests the stored rollover look, so an image given without a look is accepted only if the item
  // already has look 4.
  if (Given(a->alternateState) && ((it->lookWord >> 2) & 0x7) == kAlternateLook) it->alternateImage = a->alternateImage;
  if (Given(a->valueCState)) it->valueC = a->valueC;
  // Action 0 controls nothing. This comes last so that it also clears a controlled object given in
  // the same set.
  if ((it->secondFlags & kCodeBits) == 0) it->itemTargets[0] = nullptr;
  return qxOK;
}

LONG SetAction(LONG, qxObject* object, void* record) {
  auto* a = static_cast<qxActionProps*>(record);
  auto* item = reinterpret_cast<qxItem*>(object);
  if (LONG status = CheckAction(a)) return status;
  if (Given(a->noneState) && a->none != 0) {
    // The slot is emptied in the same step that hands the interaction over to be freed, so the
    // item never points at freed memory.
    if (qxInteraction** slot = objInteractionSlot(item, FALSE, TRUE, TRUE)) objFreeInteraction(std::exchange(*slot, nullptr));
    return qxOK;
  }
  // Looked up before the storing lookup below, to know whether this call creates the interaction
  // and so may remove it again.
  qxInteraction** existing = objInteractionSlot(item, FALSE, TRUE, FALSE);
  const bool created = existing == nullptr || *existing == nullptr;
  qxInteraction** slot = objInteractionSlot(item, TRUE, TRUE, FALSE);
  if (slot == nullptr) return qxOutOfMemory;
  if (*slot == nullptr) {
    *slot = objNewInteraction();
    if (*slot == nullptr) return qxOutOfMemory;
    (*slot)->ownerItem = item;
  }
  const LONG status = ApplyAction(item, *slot, a);
  // An interaction made by this call is removed when memory runs out, so that the item is not left
  // with a half filled one. One that existed before stays.
  if (status == qxOutOfMemory && created) objFreeInteraction(std::exchange(*slot, nullptr));
  if (status != qxOK) return status;
  engine::notices().vwUpdateNotice(nullptr, object, kUpdateInteraction);
  objNotifyChange(item->page != nullptr ? item->page->presentation : nullptr, item->page, kPageChanged);
  return qxOK;
}

// Both entry points come through here: the engine's status is checked first, then the callback
// runs over the object or list, restricted to the item class.
LONG Apply(qxObject* object, qxActionProps* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  return attrApply(object, attrs, callback, type_code::kItemClass, true);
}

}  // namespace

extern "C" LONG qxGetInteraction(qxObject* object, qxActionProps* attrs) { return Apply(object, attrs, GetAction); }

extern "C" LONG qxSetInteraction(qxObject* object, qxActionProps* attrs) { return Apply(object, attrs, SetAction); }
