// What the Tunepad's Interaction page edits of the selection's interaction,
// apart from its windows: the sound with its volume and the flow (the slide
// that plays next), read from the selection and written at once with one
// undo step.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <vector>

class bxTunepadInteractionEdit {
 public:
  // One entry of the flow list: its text and item data (a flow kind, or a
  // slide for data above 49).
  struct FlowEntry {
    CString text;
    LONG_PTR data;
  };
  static qxObject* SystemBeep() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-2)); }
  static qxObject* Mixed() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-1)); }

  // The presentation whose undo history takes the changes.
  explicit bxTunepadInteractionEdit(qxObject* presentation);

  // Reads the page's fields of the selection (an item, a list, or none)
  // and loads the state.
  void SetObject(qxObject* selection);
  BOOL HasSelection() const { return m_bPresent; }

  // "[None]", the nine flow kinds, then every slide as "%d.  %s".
  static std::vector<FlowEntry> FlowEntries(qxObject* presentation);
  // The data of the flow entry to show; FALSE for no selection (the flow
  // differs over the selection, or is not given).
  BOOL ShownFlow(LONG_PTR* data) const;
  // A flow entry chosen: a slide gives flow kind 6 with it.
  void FlowChosen(LONG_PTR data);
  // The sound panel's choice: a resource, SystemBeep(), or none.
  void SoundChosen(qxObject* sound);
  void VolumeChosen(LONG volume);
  BOOL SoundEnabled() const { return m_record.soundState != 3; }

  // Undo kind 9, then the write; a failed write leaves undo kind 1 (clear).
  // TRUE when written.
  BOOL Apply();

  qxActionProps& Record() { return m_record; }
  // The panel's fields: the chosen sound (a resource, -2 the beep, 0 none,
  // -1 mixed) and the volume.
  qxObject* m_pSound = nullptr;
  LONG m_nVolume = 32767;
  // The action list: its state and value (0 none, 1-3 timeline actions of
  // another item, 4 a program, -1 anything else).
  WORD m_nActionState = 0;
  int m_nAction = 0;

 private:
  void Load();

  qxObject* m_pPresentation;
  qxObject* m_pSelection = nullptr;
  BOOL m_bPresent = FALSE;
  qxActionProps m_record{};
};
