// bxCQndPopupView: the floating roll-up window of one of the program's
// panes. It makes its view from a run-time class, keeps it filling the
// client area, remembers place, size, visibility and the rolled-up state
// under the key the view names, and hides while the view cannot be used.
#pragma once

#include "panes/floating_view.h"

#include <qndul50/rollup.h>

#include <memory>

class bxCNotifier;

// Flag of the stored placement record: the pane was rolled up. Windows
// never set it, so the normal rectangle keeps its real left edge.
#define BX_PLACEMENT_ROLLED 0x0100
// Notification code: a pane was shown or hidden.
#define BX_NOTIFY_PANE_SHOWN 19

class bxCQndPopupView : public bxCRollupWnd {
  DECLARE_DYNAMIC(bxCQndPopupView)
 public:
  // Throws the framework's memory exception when no view can be made.
  explicit bxCQndPopupView(const CRuntimeClass* viewClass);
  ~bxCQndPopupView() override;

  using bxCRollupWnd::Create;
  BOOL Create(LPCSTR title, const RECT& rect, CWnd* parent, CCreateContext* context, DWORD extraStyle);
  void SetToolBarOwner(CWnd* owner);
  void RestorePlacement();
  void SavePlacement();
  void Show(BOOL show);
  BOOL IsShown() const { return m_bShown; }
  BOOL IsAvailable() const { return m_bAvailable; }
  void UpdateAvailability(int viewMode, int layer);

  // Where pane notices go; none by default.
  void SetNotifier(bxCNotifier* notifier) { m_pNotifier = notifier; }
  // The view, none once its window has gone (the view went with it).
  CWnd* GetView() const;
  LPCSTR GetPositionKey() const { return m_pszKey; }
  BOOL RestoresSize() const { return m_bRestoreSize; }

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnClose();
  afx_msg LRESULT OnMinSize(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  // Until its window exists the view object is ours; then it goes with it.
  std::unique_ptr<CWnd> m_pOwnedView;
  CWnd* m_pViewWnd = nullptr;
  HWND m_hViewWnd = 0;  // the view's window once made
  bxCFloatingView* m_pView = nullptr;
  BOOL m_bShown = FALSE;
  BOOL m_bAvailable = TRUE;
  LPCSTR m_pszKey = nullptr;
  BOOL m_bRestoreSize = TRUE;
  bxCNotifier* m_pNotifier = nullptr;
};

