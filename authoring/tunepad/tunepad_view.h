// bxCTunepadView: the Tunepad, the program's floating properties window.
// Its tabs show the fill, border and shadow of the selection's drawing
// style, general settings, the entry (or text) transition and the
// interaction; it follows the selection, the edited text and the
// presentation, enables the tabs that fit, shows the style sub-page that
// matches and applies every change at once. It owns its tab dialog and
// every page.
#pragma once

#include "shell/qnd_view.h"
#include "tunepad/tunepad_host.h"
#include "tunepad/tunepad_slots.h"

#include <qndul50/pagedialog.h>

#include <array>
#include <memory>

class bxCTunepadPage;
class bxCTunepadStyleSelector;
class bxCTunepadFillSelector;
class bxCTunepadBorderSelector;
class bxCTunepadShadowSelector;

class bxCTunepadView : public bxCQndView, public bxCTunepadHost {
  DECLARE_DYNCREATE(bxCTunepadView)
 public:
  static constexpr UINT kTabTemplate = 616;
  static constexpr UINT kGeneralTemplate = 617;
  static constexpr UINT kTransitionTemplate = 618;
  static constexpr UINT kInteractionTemplate = 619;
  static constexpr UINT kTextTransitionTemplate = 825;

  bxCTunepadView();
  ~bxCTunepadView() override;

  // What the floating frame asks: its position only, under "TunepadPos";
  // the Tunepad shows in the slide views.
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;

  void OnInitialUpdate() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  LRESULT OnSelectionChanged(qxUpdateNotice* notice) override;

  // Enables the tabs for the selection, picks the transition page, shows
  // the matching style sub-page and refreshes the visible page.
  void UpdatePages();
  // The tab dialog's active page, or the active sub-page of a selector.
  bxCTabPage* GetActiveTunepadPage();
  // Activates tab `kind` (0 fill, 1 border, 2 shadow) and its sub-page
  // `index`; -1 reads the selection's style to find the sub-page.
  void SelectStyleSubPage(int kind, int index);
  // The style sub-page for `page` (null: the active tab).
  void SelectStyleSubPageFor(bxCTabPage* page);
  BOOL IsTextEditing() const { return m_pTextEditObject != nullptr; }
  WORD GetSelectionKind() const { return m_nSelectionKind; }
  int GetTransitionSlot() const { return m_slots[bxTunepad::kSlotTransition]; }

  bxCTabDialog* GetTabDialog() const { return m_pTabDialog.get(); }
  bxCTunepadFillSelector* GetFillSelector() const { return m_pFill.get(); }
  bxCTunepadBorderSelector* GetBorderSelector() const { return m_pBorder.get(); }
  bxCTunepadShadowSelector* GetShadowSelector() const { return m_pShadow.get(); }
  bxCTunepadStyleSelector* GetStyleSelector(int kind) const;
  bxCTunepadPage* GetTransitionPage() const { return m_pTransition.get(); }
  bxCTunepadPage* GetTextTransitionPage() const { return m_pTextTransition.get(); }
  bxCTunepadPage* GetInteractionPage() const { return m_pInteraction.get(); }

  // What the pages ask of their host.
  qxObject* GetPresentation() override;
  qxObject* GetSelectionList() override;
  qxObject* GetCurrentPage() override { return bxCQndView::GetCurrentPage(); }
  qxObject* GetViewPort() override { return GetPort(); }
  qxObject* GetTextEditObject() override { return m_pTextEditObject; }
  qxStyleAttrs* GetDefaultStyle() override;
  void NotifyStyleChanged(qxObject* selection) override;
  void ReturnFocusToSlide() override;

 protected:
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  // A click in the Tunepad goes to its control at once; the slide view
  // stays the active view and keeps the keyboard.
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  // What UpdatePages and the toolbars decide from.
  bxTunepad::TunepadSelectionFacts SelectionFacts();
  // The Tunepad page behind a tab page, or null.
  static bxCTunepadPage* AsTunepadPage(bxCTabPage* page);
  void RefreshActivePage();
  BOOL IsShown() const;

  // The tab dialog goes last: the pages it names go first.
  std::unique_ptr<bxCTabDialog> m_pTabDialog;
  std::unique_ptr<bxCTunepadFillSelector> m_pFill;
  std::unique_ptr<bxCTunepadBorderSelector> m_pBorder;
  std::unique_ptr<bxCTunepadShadowSelector> m_pShadow;
  std::unique_ptr<bxCTunepadPage> m_pGeneral;
  std::unique_ptr<bxCTunepadPage> m_pTransition;
  std::unique_ptr<bxCTunepadPage> m_pTextTransition;
  std::unique_ptr<bxCTunepadPage> m_pInteraction;
  qxObject* m_pTextEditObject = nullptr;
  WORD m_nSelectionKind = 0;
  // The tab slot of each page kind (-1 without the page): the pages are
  // placed once, and the transition slot changes only its page.
  std::array<int, bxTunepad::kSlotCount> m_slots{-1, -1, -1, -1, -1, -1};
};

// The Tunepad takes the stand-in's place in its floating pane.
void bxUseTunepadView();
