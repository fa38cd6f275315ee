/*
 * Remembers one item as a style source and copies chosen parts of its look and behaviour to
 * another selection. PickUp records a selection and works out what its single item offers, the
 * choosing calls pick from that, StoreSource puts the source into the presentation, and a later
 * PickUp supplies the target for Apply. The source is thus shared through the presentation, while
 * the choice and the selection belong to the record. The copy helpers ask the source for the
 * wanted entries, reset each state that did not come back valid, clear the all flag and write the
 * rest to the selection.
 */
#include "pickup/picked_styles.h"

#include "objdlg/style_attrs.h"
#include "objects/object_creation.h"
#include "objects/text_formats.h"
#include "objects/walk_helpers.h"

#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qnden50/views.h>

#include <vector>

namespace {

// Every state a read answered as valid is to be applied; the others
// (not applicable, mixed, and flags the engine keeps beside the state) are not.
void KeepValid(const std::vector<WORD*>& states) {
  // The compare looks at the low byte alone but the write replaces the whole word, so a valid
  // state with high bits set goes out as plain qxStateValid.
  for (WORD* state : states) *state = (*state & 0xFF) == qxStateValid ? WORD{qxStateValid} : WORD{qxStateUnset};
}

// Marks the entries a read should answer. Passing the same list to KeepValid afterwards keeps what
// is asked and what is written in step.
void Ask(const std::vector<WORD*>& states) {
  for (WORD* state : states) *state = qxStateValid;
}

// The entries of each part of the drawing style and of its general properties.
std::vector<WORD*> FillEntries(qxStyleAttrs& s) {
  // The pointers lead into the caller's structure, so the list must not outlive it; the callers
  // build it anew for each use.
  return {&s.fillKindState, &s.fillDataState, &s.fillColor1State, &s.fillColor2State, &s.fillSwitchState,
          &s.fillValueState};
}
std::vector<WORD*> BorderEntries(qxStyleAttrs& s) {
  return {&s.lineKindState,        &s.lineModeState,         &s.lineColor1State,       &s.lineColor2State,
          &s.lineMeasureStates[0], &s.lineMeasureStates[1],  &s.lineMeasureStates[2], &s.styleSwitch1State,
          &s.styleSwitch2State,    &s.styleMeasureStates[0], &s.styleMeasureStates[1], &s.styleMeasureStates[2]};
}
std::vector<WORD*> ShadowEntries(qxStyleAttrs& s) {
  // display10State travels with the shadow bit, apart from the other display entries, which belong
  // to the general properties.
  return {&s.shadowKindState,    &s.shadowModeState,    &s.shadowColor1State, &s.shadowColor2State,
          &s.shadowOffsetXState, &s.shadowOffsetYState, &s.display10State};
}
// Don't print, don't play, scrollable and show border.
std::vector<WORD*> GeneralEntries(qxStyleAttrs& s) {
  return {&s.display6State, &s.display7State, &s.hasMediaState, &s.display8State};
}

// The character entries of a text format, and its paragraph layout: the
// alignment with the spacing and the indents.
constexpr int kCharacterEntries[] = {qxTfFont,    qxTfRunBit0, qxTfRunBit1, qxTfRunBit2, qxTfRunBit7, qxTfRunBit3,
                                     qxTfRunBit6, qxTfSize,    qxTfColor,   qxTfValue6};
// Both tables index qxTextFormat::states. They name no entry in common, which is what lets font
// and alignment be copied apart.
constexpr int kParagraphEntries[] = {qxTfValue7,      qxTfValue15,     qxTfSpacing,   qxTfAlignment,
                                     qxTfFirstIndent, qxTfRightIndent, qxTfLeftIndent};

// The interaction's entries: what fires it and what it does; how the item
// answers the pointer; its sound.
std::vector<WORD*> InteractionEntries(qxActionProps& a) {
  return {&a.noneState,    &a.triggerState,      &a.keyState,        &a.finishState,       &a.pauseState,
          &a.actionState,  &a.controlledState,   &a.hideState,       &a.commandState,      &a.movieCommandState,
          &a.text1State,   &a.text2State,        &a.text3State,      &a.flowState,         &a.valueAState,
          &a.valueBState,  &a.markerState,       &a.webAddressState, &a.text4State,        &a.text5State,
          &a.optionState,  &a.text6State,        &a.pauseVariantState, &a.rangeLinkState,  &a.valueCState};
}
std::vector<WORD*> VisualEntries(qxActionProps& a) {
  return {&a.fingerState, &a.triggerLookState, &a.rolloverLookState, &a.alternateState};
}
std::vector<WORD*> SoundEntries(qxActionProps& a) { return {&a.soundState, &a.volumeState}; }

// The style entries of the parts; read from the source and written to the selection.
bool CopyStyle(qxObject* source, qxObject* selection, qxObject* viewPort, DWORD drawing, DWORD general) {
  bxCStyleAttrs style;
  // The masks select whole groups: drawing 5 with general 0 asks for fill and shadow and leaves
  // border and general properties unasked.
  if (drawing & 1) Ask(FillEntries(style));
  if (drawing & 2) Ask(BorderEntries(style));
  if (drawing & 4) Ask(ShadowEntries(style));
  if (general & 1) Ask(GeneralEntries(style));
  // A failed read returns before the selection has been touched.
  if (qxGetObjectStyle(source, &style) != qxOK) return false;
  if (drawing & 1) KeepValid(FillEntries(style));
  if (drawing & 2) KeepValid(BorderEntries(style));
  if (drawing & 4) KeepValid(ShadowEntries(style));
  if (general & 1) KeepValid(GeneralEntries(style));
  style.all = 0;
  style.announce = viewPort;
  return qxSetObjectStyle(selection, &style) == qxOK;
}

bool CopyText(qxObject* source, qxObject* selection, qxObject* viewPort, DWORD parts) {
  qxTextFormat format{};
  // Runs an action over the state entries of the chosen parts. Using it both before and after the
  // read guarantees that the two passes cover the same entries.
  auto each = [&](auto&& action) {
    if (parts & 1)
      for (int entry : kCharacterEntries) action(format.states[entry]);
    if (parts & 2)
      for (int entry : kParagraphEntries) action(format.states[entry]);
  };
  each([](WORD& state) { state = qxStateValid; });
  if (qxGetTextFormat(source, &format) != qxOK) return false;
  each([](WORD& state) { KeepValid({&state}); });
  format.all = 0;
  // The format carries no port, because the change is announced separately below, and only after
  // the write has succeeded.
  format.notifyPort = nullptr;
  // Only what differs is written: the text engine refuses a run attribute
  // that would not change.
  if (ApplyTextFormat(selection, format) != qxOK) return false;
  qxNotifyObjectChanged(viewPort, selection);
  return true;
}

bool CopyTransitions(qxObject* source, qxObject* selection, qxObject* viewPort, DWORD parts) {
  // One pass for each side: 0 is the entry transition (bit 1), 1 the exit transition (bit 2). With
  // parts 5 the exit pass is skipped and the timeline below still runs.
  for (LONG exit : {0, 1}) {
    if (!(parts & (exit ? 2 : 1))) continue;
    // A fresh structure for each pass keeps entry values out of the exit write. If the exit pass
    // fails, an entry transition already written stays.
    qxTransitionAttrs transition{};
    transition.all = 1;
    transition.exit = exit;
    if (qxGetTransition(source, &transition) != qxOK) return false;
    // The read asked for everything; the write has to go by the filtered states instead. The exit
    // field stays as set, so the write goes to the side that was read.
    transition.all = 0;
    for (WORD& state : transition.states) KeepValid({&state});
    if (qxSetTransition(selection, &transition) != qxOK) return false;
  }
  if (parts & 4) {
    qxTimingAttrs timing{};
    Ask({&timing.entryStartState, &timing.entryEndState, &timing.exitStartState, &timing.exitEndState});
    if (qxGetObjectTiming(source, &timing) != qxOK) return false;
    KeepValid({&timing.entryStartState, &timing.entryEndState, &timing.exitStartState, &timing.exitEndState});
    timing.all = 0;
    timing.announce = viewPort;
    if (qxSetObjectTiming(selection, &timing) != qxOK) return false;
  }
  return true;
}

bool CopyInteraction(qxObject* source, qxObject* selection, DWORD parts) {
  qxActionProps action{};
  if (parts & 1) Ask(InteractionEntries(action));
  if (parts & 2) Ask(VisualEntries(action));
  if (parts & 4) Ask(SoundEntries(action));
  if (qxGetInteraction(source, &action) != qxOK) return false;
  if (parts & 1) KeepValid(InteractionEntries(action));
  if (parts & 2) KeepValid(VisualEntries(action));
  if (parts & 4) KeepValid(SoundEntries(action));
  action.all = 0;
  return qxSetInteraction(selection, &action) == qxOK;
}

// The interaction parts an item offers: interaction and visual effect while
// its action entry reads 0, its sound when it has one.
DWORD InteractionParts(qxObject* source) {
  // Action 0 without a sound gives 3, with a sound 7; another action with a sound gives 4. A
  // failed read offers nothing.
  qxActionProps action{};
  Ask({&action.actionState, &action.soundState});
  if (qxGetInteraction(source, &action) != qxOK) return 0;
  DWORD parts = 0;
  if ((action.actionState & 0xFF) == qxStateValid && action.action == 0) parts |= 3;
  if ((action.soundState & 0xFF) == qxStateValid && (action.soundCode != 0 || action.sound != nullptr)) parts |= 4;
  return parts;
}

}  // namespace

bxCPickedStyles::bxCPickedStyles(std::function<qxObject*()> presentation) : m_presentation(std::move(presentation)) {}

void bxCPickedStyles::PickUp(qxObject* selection) {
  // Only the pointer is kept and Apply uses it later, so the selection must live until another
  // PickUp replaces it. The chosen parts and the stored source are left alone, which is what lets
  // the next selection become the target.
  m_pSelection = selection;
  m_pSource = nullptr;
  m_bSelectionEmpty = TRUE;
  if (selection != nullptr) {
    if (TypeCodeOf(selection) == qxTypeObjectList) {
      const LONG count = CountMembers(selection);
      m_bSelectionEmpty = count <= 0;
      // Several members leave no source, yet the selection counts as not empty and can still
      // receive styles.
      if (count == 1) {
        bxCIterator walk;
        if (FindFirstMember(selection, &walk, &m_pSource) != qxOK) m_pSource = nullptr;
      }
    } else {
      // An object that is not a list is taken as the single item itself.
      m_bSelectionEmpty = FALSE;
      m_pSource = selection;
    }
  }
  FindAvailable();
}

void bxCPickedStyles::FindAvailable() {
  // Cleared first, so that the early return below leaves nothing on offer from the previous
  // source.
  m_available = {};
  qxObject* source = m_pSource;
  if (source == nullptr || ClassOfType(TypeCodeOf(source)) != qxClassItem) return;
  m_available[bxPickDrawing] = QueryCapabilities(source, 2, 7);
  // Unlike the drawing parts, which are answered bit by bit, the text and transition parts are
  // offered all together or not at all.
  m_available[bxPickText] = SupportsAll(source, 1, 2) ? 3 : 0;
  m_available[bxPickTransition] = SupportsAll(source, 4, 1) ? 7 : 0;
  m_available[bxPickInteraction] = SupportsAll(source, 4, 4) ? InteractionParts(source) : 0;
  m_available[bxPickGeneral] = 1;
}

void bxCPickedStyles::ChoosePart(int kind, DWORD mask) {
  if (kind < 0 || kind >= bxPickKindCount) return;
  // Replaces the kind's earlier choice: with 7 available a mask of 10 leaves 2, and a mask of 0
  // clears the kind.
  m_chosen[kind] = mask & m_available[kind];
}

void bxCPickedStyles::ChooseAll() { m_chosen = m_available; }

BOOL bxCPickedStyles::IsAvailable(int kind, DWORD mask) const {
  if (kind < 0 || kind >= bxPickKindCount) return FALSE;
  // Must be tested before the line below, which would otherwise demand all 32 bits. There, a mask
  // of 0 is answered with TRUE.
  if (mask == bxPickAnyPart) return m_available[kind] != 0;
  return (m_available[kind] & mask) == mask;
}

BOOL bxCPickedStyles::AnyAvailable() const {
  for (DWORD parts : m_available)
    if (parts != 0) return TRUE;
  return FALSE;
}

DWORD bxCPickedStyles::GetAvailable(int kind) const {
  return kind >= 0 && kind < bxPickKindCount ? m_available[kind] : 0;
}

DWORD bxCPickedStyles::GetChosen(int kind) const { return kind >= 0 && kind < bxPickKindCount ? m_chosen[kind] : 0; }

LONG bxCPickedStyles::StoreSource() {
  qxObject* presentation = m_presentation ? m_presentation() : nullptr;
  if (m_pSource == nullptr || presentation == nullptr) return 0;
  bool chosen = false;
  // Choices outlast a PickUp, so this looks at the current choice, whenever it was made.
  for (DWORD parts : m_chosen) chosen = chosen || parts != 0;
  if (!chosen) return 0;
  qxPresentationProps props{};
  props.currentItemState = qxStateValid;
  props.currentItem = m_pSource;
  return qxSetObjectProperties(presentation, &props) == qxOK ? 1 : 0;
}

qxObject* bxCPickedStyles::GetStoredSource() const {
  qxObject* presentation = m_presentation ? m_presentation() : nullptr;
  if (presentation == nullptr) return nullptr;
  qxPresentationProps props{};
  props.currentItemState = qxStateValid;
  // The read can succeed without an item to answer, so the state is checked before the pointer is
  // used.
  if (qxGetObjectProperties(presentation, &props) != qxOK || (props.currentItemState & 0xFF) != qxStateValid)
    return nullptr;
  return props.currentItem;
}

BOOL bxCPickedStyles::CanApply() const { return !m_bSelectionEmpty && GetStoredSource() != nullptr; }

LONG bxCPickedStyles::Apply(qxObject* viewPort) {
  if (!CanApply()) return 0;
  qxObject* source = GetStoredSource();
  qxObject* selection = m_pSelection;
  // The source is asked from the presentation anew and is not m_pSource, which by now usually
  // belongs to the target selection.
  bool applied = true;
  if (m_chosen[bxPickDrawing] != 0) applied = CopyStyle(source, selection, viewPort, m_chosen[bxPickDrawing], 0);
  if (applied && m_chosen[bxPickText] != 0) applied = CopyText(source, selection, viewPort, m_chosen[bxPickText]);
  if (applied && m_chosen[bxPickTransition] != 0)
    applied = CopyTransitions(source, selection, viewPort, m_chosen[bxPickTransition]);
  if (applied && m_chosen[bxPickInteraction] != 0)
    applied = CopyInteraction(source, selection, m_chosen[bxPickInteraction]);
  // The general properties go last and through CopyStyle a second time, with the drawing mask at
  // 0; no step follows that would need the result.
  if (applied && m_chosen[bxPickGeneral] != 0) CopyStyle(source, selection, viewPort, 0, m_chosen[bxPickGeneral]);
  return 1;
}
