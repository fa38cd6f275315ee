// bxCSorterBar: the main window's "Slide Sorter" toolbar. Beside its
// buttons it holds the transition list (1250), the direction button
// (1251) and the next-slide list (1252), which show the state of the pages
// selected in the sorter; the sorter applies what is chosen in them.
#pragma once

#include <platform/afx/controls.h>
#include <qnden50/properties.h>

#include "controls/preset_button.h"
#include "shell/toolbars.h"

class bxCSorterView;

constexpr UINT kSorterBarId = 105;
constexpr UINT kTransitionListId = 1250;
constexpr UINT kDirectionButtonId = 1251;
constexpr UINT kNextSlideListId = 1252;

class bxCSorterBar : public qndCStandInBar {
  DECLARE_DYNCREATE(bxCSorterBar)
 public:
  bxCSorterBar();
  BOOL Create(CWnd* frame) override;

  void UpdateFromSelection(qxObject* presentation, bxCSorterView* sorter);
  void FillNextSlideList(qxObject* presentation, bxCSorterView* sorter, qxObject* single);
  void FillTransitionList(qxObject* single);
  // FALSE when no transition is chosen.
  BOOL GetChosenTransition(qxTransitionAttrs& attrs);
  // The chosen slide, or null for "[Default]", "[Marker]" and no choice.
  qxObject* GetChosenNextSlide();
  BOOL IsMarkerChosen();

  CComboBox& GetTransitionList() { return m_transitions; }
  CComboBox& GetNextSlideList() { return m_nextSlides; }
  bxCPresetMenuButton& GetDirectionButton() { return m_direction; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL PlaceList(CComboBox& list, int index, int width, UINT id);

  CComboBox m_transitions;
  CComboBox m_nextSlides;
  bxCPresetMenuButton m_direction;
};

// The main window makes the sorter's bar in place of its stand-in.
void bxUseSorterBar();
// The main window's sorter bar, when it has one.
bxCSorterBar* FindSorterBar();
// The sorter the main window shows, when it does.
bxCSorterView* FindActiveSorter();
