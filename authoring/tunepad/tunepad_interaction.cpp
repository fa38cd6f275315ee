/*
 * Holds the selection's interaction as one record that is read, changed in memory and written back
 * whole. SetObject must come first: it reads the record, and Load turns fields that do not apply
 * into plain defaults. The chosen sound, volume and flow then go into the record, and nothing
 * reaches the selection until Apply.
 */
#include "tunepad/tunepad_interaction.h"

#include "objects/walk_helpers.h"
#include "tunepad/tunepad_engine.h"

#include <platform/afx/string.h>

#include <array>

namespace {

constexpr LONG kUndoInteraction = 9;
constexpr LONG kUndoClear = 1;
// Item data up to this value is a flow kind; anything above it is taken as a slide pointer.
constexpr LONG_PTR kLastFlowKind = 49;
constexpr LONG kSpecificSlide = 6;

// "[None]", "Next Slide", ... in list order with their flow kinds.
struct Flow {
  UINT text;
  LONG kind;
};
constexpr std::array<Flow, 10> kFlows = {{{49069, 0},
                                         {49060, 1},
                                         {49061, 2},
                                         {49062, 3},
                                         {49063, 4},
                                         {49064, 27},
                                         {49065, 8},
                                         {49066, 7},
                                         {49067, 5},
                                         {49050, 26}}};

}  // namespace

bxTunepadInteractionEdit::bxTunepadInteractionEdit(qxObject* presentation) : m_pPresentation(presentation) {}

void bxTunepadInteractionEdit::SetObject(qxObject* selection) {
  m_pSelection = selection;
  // A list without members counts as no selection, just as null does.
  m_bPresent = selection != nullptr && !(TypeCodeOf(selection) == qxTypeObjectList && HasNoMembers(selection));
  m_record = qxActionProps{};
  const WORD asked = m_bPresent ? qxStateValid : qxStateNotApplicable;
  for (WORD* state : {&m_record.soundState, &m_record.volumeState, &m_record.actionState, &m_record.controlledState,
                      &m_record.hideState, &m_record.commandState, &m_record.text1State, &m_record.flowState,
                      &m_record.valueAState})
    *state = asked;
  if (m_bPresent && qxGetInteraction(selection, &m_record) != qxOK) {
    // These are the five states Load replaces, so a failed read ends in the same defaults as no
    // selection.
    for (WORD* state : {&m_record.soundState, &m_record.volumeState, &m_record.actionState, &m_record.flowState,
                        &m_record.valueAState})
      *state = qxStateNotApplicable;
  }
  Load();
}

// Turns not applicable into valid defaults: no sound, volume 32767, no action, no flow. Mixed
// states are kept. Each state is settled before the panel's field is taken from it.
void bxTunepadInteractionEdit::Load() {
  qxActionProps& r = m_record;
  if (r.soundState == qxStateNotApplicable) {
    r.soundState = qxStateValid;
    r.soundCode = 0;
    r.sound = nullptr;
  }
  if (r.volumeState == qxStateNotApplicable) {
    r.volumeState = qxStateValid;
    r.volume = 32767;
  }
  if (r.soundState == qxStateMixed)
    m_pSound = Mixed();
  else
    m_pSound = r.soundCode != 0 ? SystemBeep() : r.sound;
  m_nVolume = r.volume;
  if (r.actionState == qxStateNotApplicable) {
    r.actionState = qxStateValid;
    r.action = 0;
  }
  m_nActionState = r.actionState;
  // Action 6 with command 0 to 2 becomes 1 to 3, so command 1 gives 2, while command 5 gives -1.
  // Action 8 gives 4.
  if (r.action == 0)
    m_nAction = 0;
  else if (r.action == 6)
    m_nAction = r.command >= 0 && r.command <= 2 ? r.command + 1 : -1;
  else if (r.action == 8)
    m_nAction = 4;
  else
    m_nAction = -1;
  if (r.flowState == qxStateNotApplicable || r.valueAState == qxStateNotApplicable) {
    r.flowState = r.valueAState = qxStateValid;
    r.flow = 0;
    r.valueA = 0;
  }
}

std::vector<bxTunepadInteractionEdit::FlowEntry> bxTunepadInteractionEdit::FlowEntries(qxObject* presentation) {
  std::vector<FlowEntry> entries;
  for (const Flow& f : kFlows) {
    CString text;
    text.LoadString(f.text);
    entries.push_back({text, f.kind});
  }
  bxCIterator walk;
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  int number = 1;
  // Slides are numbered from 1 in walk order; each entry keeps the slide's pointer, not its
  // number.
  for (LONG s = qxGetFirst(presentation, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
    CString text;
    text.Format("%d.  %s", number++, static_cast<LPCSTR>(ObjectNameOf(slide)));
    entries.push_back({text, reinterpret_cast<LONG_PTR>(slide)});
  }
  return entries;
}

BOOL bxTunepadInteractionEdit::ShownFlow(LONG_PTR* data) const {
  if (m_record.flowState != qxStateValid) return FALSE;
  *data = m_record.flow == kSpecificSlide ? static_cast<LONG_PTR>(m_record.valueA) : m_record.flow;
  return TRUE;
}

// The reverse of ShownFlow. Data 27 is stored as flow 27 with valueA 0; a slide pointer becomes
// flow 6 with the pointer in valueA, so no old slide stays behind another flow.
void bxTunepadInteractionEdit::FlowChosen(LONG_PTR data) {
  m_record.flowState = m_record.valueAState = qxStateValid;
  if (data > kLastFlowKind) {
    m_record.flow = kSpecificSlide;
    m_record.valueA = data;
  } else {
    m_record.flow = static_cast<LONG>(data);
    m_record.valueA = 0;
  }
}

void bxTunepadInteractionEdit::SoundChosen(qxObject* sound) {
  m_pSound = sound;
  m_record.soundState = qxStateValid;
  // The beep is a marker and not an object, so it is stored as code 1 with a null sound.
  m_record.soundCode = sound == SystemBeep() ? 1 : 0;
  m_record.sound = sound == SystemBeep() ? nullptr : sound;
}

void bxTunepadInteractionEdit::VolumeChosen(LONG volume) {
  m_nVolume = volume;
  m_record.volumeState = qxStateValid;
  m_record.volume = volume;
}

BOOL bxTunepadInteractionEdit::Apply() {
  const bxTunepadEngineCalls& engine = TunepadEngine();
  // Recorded before the write, to hold the earlier state. Only the undo calls go through the
  // replaceable table; the interaction is written by a direct engine call.
  engine.recordUndo(m_pPresentation, m_pSelection, kUndoInteraction, nullptr);
  if (m_pSelection != nullptr && qxSetInteraction(m_pSelection, &m_record) == qxOK) return TRUE;
  engine.recordUndo(m_pPresentation, nullptr, kUndoClear, nullptr);
  return FALSE;
}
