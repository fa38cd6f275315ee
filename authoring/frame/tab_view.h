// bxCTabView: a view that hosts several child views, shows one at a time,
// owns the scroll bars its children use, and keeps a tab strip in the
// bottom-left corner beside the horizontal bar.
#pragma once

#include "frame/tab_beam.h"

#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>

#include <memory>
#include <vector>

#define BX_TABVIEW_HSCROLL_ID 59904
#define BX_TABVIEW_STRIP_ID 59905
#define BX_TABVIEW_VSCROLL_ID 59920

// ShowScrollBars' `which`.
#define BX_TABVIEW_HORZ 0
#define BX_TABVIEW_VERT 1
#define BX_TABVIEW_BOTH 3

class bxCTabView : public CView {
  DECLARE_DYNAMIC(bxCTabView)
 public:
  bxCTabView() = default;
  ~bxCTabView() override;

  virtual void ShowScrollBars(int which, BOOL show, BOOL relayout);
  virtual CWnd* GetScrollBar(BOOL vertical) const;
  // WS_HSCROLL and WS_VSCROLL in `style` ask for the bars.
  virtual BOOL CreateBars(DWORD style);
  virtual void RecalcLayout();

  BOOL SetViewIds(DWORD style, UINT firstId);
  // The new child view, or null; id 0 takes the next one.
  CView* AddView(const CRuntimeClass* viewClass, CCreateContext* context, UINT id = 0);
  BOOL ActivateView(CView* view);
  CRect GetInsideRect() const;

  bxCTabBeam* GetTabBeam() const { return m_pStrip.get(); }
  CView* GetCurrentView() const { return m_pCurrent; }
  const std::vector<CView*>& GetViews() const { return m_views; }
  int GetStripWidth() const { return m_nStripWidth; }
  void SetStripWidth(int width) { m_nStripWidth = width; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* dc) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnTabSelect(WPARAM index, LPARAM);
  DECLARE_MESSAGE_MAP()

  // Children die with the window; the array only names them.
  std::vector<CView*> m_views;
  UINT m_nFirstId = 0;
  UINT m_nNextId = 0;
  std::unique_ptr<bxCTabBeam> m_pStrip;
  CView* m_pCurrent = nullptr;
  int m_nStripWidth = 0;
  BOOL m_bHorzShown = FALSE;
  BOOL m_bVertShown = FALSE;
  int m_nBarThickness = 0;
  BOOL m_bLayoutReady = FALSE;

 private:
  std::unique_ptr<CScrollBar> m_pHorz;
  std::unique_ptr<CScrollBar> m_pVert;
};
