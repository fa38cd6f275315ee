// The Tunepad's fifth tab: the Transition page (template 618) for ordinary
// items, with the entry effect and the Slow-Fast slider that sets how long
// it lasts on the item's timeline, and the Text Transition page (825) for
// text items, with how the text is taken apart and shown. Both write at
// once with one undo step, and open the Object Transition dialog on
// "Advanced...".
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include "tunepad/tunepad_page.h"

class bxCTunepadTransitionPage : public bxCTunepadPage {
 public:
  bxCTunepadTransitionPage(bxCTunepadHost* view, bxCPagedDialog* parent);

  void OnRefresh() override;
  qxTransitionAttrs& Record() { return m_transition; }
  qxTimingAttrs& Timing() { return m_timing; }
  // The slider moved to a position (0 Slow .. 9 Fast): the timing is written.
  void OnSpeed(int position);
  // An effect of the list chosen: transition and timing are written.
  void OnEffectChosen();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // 1 the transition, 4 the timing.
  void Apply(int what);
  void TimelineFromSlider();
  void FillEffects();

  qxTransitionAttrs m_transition{};
  qxTimingAttrs m_timing{};
  BOOL m_bListBuilt = FALSE;
};

class bxCTunepadTextTransitionPage : public bxCTunepadPage {
 public:
  bxCTunepadTextTransitionPage(bxCTunepadHost* view, bxCPagedDialog* parent);

  void OnRefresh() override;
  qxTransitionAttrs& Record() { return m_transition; }
  // A list, the check box or the colour changed: the record is written.
  void OnChange(UINT control);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadControls();
  void SaveControls();

  qxTransitionAttrs m_transition{};
};

// What the Text Transition page writes of its record: the entry effect,
// effect 0 given as the text effect.
qxTransitionAttrs TextTransitionToWrite(const qxTransitionAttrs& record);

// "Advanced...": the Object Transition dialog over the selection; a failed
// write tells the user.
void RunAdvancedTransition(bxCTunepadPage* page);
