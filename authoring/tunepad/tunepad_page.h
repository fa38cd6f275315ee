// The base of every Tunepad page (bxCTunepadPage: the link to its host
// view, a guarded refresh, three notice hooks, focus hand-back) and of the
// pages that edit one part of the drawing style (bxCTunepadStylePage: the
// read / compare / apply cycle through the page's selector).
#pragma once

#include "tunepad/tunepad_host.h"

#include <qnden50/properties.h>
#include <qndul50/pagedialog.h>

class bxCTunepadStyleSelector;

// Window message after which a page brings itself up to date (the colour
// scheme or the current page changed).
#define BX_WM_TUNEPAD_REFRESH 0x6523
// The Semi-Transparent check box of a selector.
#define BX_IDC_SEMITRANSPARENT 2596

class bxCTunepadPage : public bxCTabPage {
  DECLARE_DYNAMIC(bxCTunepadPage)
 public:
  bxCTunepadPage(bxCTunepadHost* view, UINT templateId, bxCPagedDialog* parent);

  bxCTunepadHost* m_pView;
  int m_bRefreshing = FALSE;

  // Runs OnRefresh unless a refresh of this page is running already.
  virtual void Refresh();
  // A page (slide) of the selection changed.
  virtual void OnPageNotice(DWORD mask);
  // An item of the selection changed.
  virtual void OnItemNotice(DWORD mask);
  // A media resource changed.
  virtual void OnResourceNotice(DWORD mask);
  // Brings the controls up to date.
  virtual void OnRefresh();

  bxCTunepadHost* GetView() const { return m_pView; }
  qxObject* GetPresentation();
  void ReturnFocusToSlide();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Which part of the drawing style a style page edits.
enum bxTunepadStyleKind : WORD {
  bxStyleKindFill = 0,
  bxStyleKindLine = 1,
  bxStyleKindShadow = 2,
  bxStyleKindBackground = 6,  // the fill of a slide background or chart element
};

class bxCTunepadStylePage : public bxCTunepadPage {
 public:
  bxCTunepadStylePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                      bxCTunepadStyleSelector* parent);

  WORD m_nKind;
  int m_nIndex;
  LONG m_nFillKind = 0;
  LONG m_nLineKind = 0;
  LONG m_nShadowKind = 0;
  int m_bAppliesKind = TRUE;

  // Clears the record's states and asks for the page kind's kind entry.
  virtual void InitAttrRequest(qxStyleAttrs* attrs);
  // Brings the selector's Semi-Transparent box up to date; pages extend it.
  virtual void UpdateFromAttrs();
  void OnRefresh() override;

  // Reads the style of the selection into `request` and prepares in
  // `change` the switch to the page's kind; an engine status.
  LONG QueryParentAttrs(qxStyleAttrs* request, qxStyleAttrs* change);
  // The page kind's kind entry is given with the page's kind value.
  BOOL MatchesAttrs(const qxStyleAttrs* attrs) const;
  // Writes the change through the selector, then UpdateFromAttrs.
  LONG ApplyParentAttrs(qxStyleAttrs* change);
  // One fill object per selected item (gradient and texture pages).
  qxObject* CollectSubObjects();
  LONG ApplySubObjects(qxObject* list);
  // The selector's check box 2596 was clicked.
  virtual void OnSemiTransparent();

  bxCTunepadStyleSelector* GetSelector() const;
  BOOL IsFillKind() const { return m_nKind == bxStyleKindFill || m_nKind == bxStyleKindBackground; }

 private:
  bxCTunepadStyleSelector* m_pSelector;
};
