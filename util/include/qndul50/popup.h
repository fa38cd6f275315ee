// bxCPopupDialog: a dialog used like a drop-down menu. It opens at an
// anchor point, holds the mouse capture, and ends as soon as the user picks
// one of its child controls (the result is the control's id), clicks
// outside it, presses Enter or Escape, or switches to another window (0).
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/uidialog.h>

// m_nPopupFlags.
#define BX_POPUP_RIGHTBUTTON 0x0002  // driven by the right mouse button
#define BX_POPUP_HCENTER 0x0004      // centred horizontally on the anchor
#define BX_POPUP_RIGHT 0x0008        // right edge at the anchor
#define BX_POPUP_VCENTER 0x0010      // centred vertically on the anchor
#define BX_POPUP_ABOVE 0x0020        // bottom edge at the anchor: opens upwards
#define BX_POPUP_ITEMMODE 0x8000     // the item operations are called

// The popup's private messages: start tracking, and end with wParam the
// item id (0 none) and lParam the point.
#define BX_POPM_STARTTRACK 0x6424
#define BX_POPM_END 0x6425

class QNDUL_API bxCPopupDialog : public bxCDialog {
 public:
  bxCPopupDialog(LPCSTR templateName, CWnd* parent);
  bxCPopupDialog(UINT templateId, CWnd* parent);

  // The cursor current at construction, set again while the popup tracks.
  HCURSOR m_hCursor;
  POINT m_ptAnchor{};
  UINT m_nPopupFlags = 0;
  CButton m_button;

  // Opens at (x, y) in screen coordinates; the chosen id, 0 for none.
  virtual INT_PTR DoModalAt(int x, int y, UINT flags);
  // Releases the capture, tells the item mode, ends the dialog with `id`.
  virtual void EndPopup(UINT id, const POINT* point);
  // Draws an owner-drawn child: a push-button frame holding a red
  // placeholder that derived popups replace.
  virtual void DrawItem(CDC* dc, UINT id, const RECT& rect, BOOL focused);
  virtual void OnItemHover(UINT id, int x, int y);
  virtual void OnItemChosen(UINT id, const POINT* point);
  virtual void OnItemClick(UINT id, POINT point);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Escape: ends with IDCANCEL, the capture released first so that the
  // deactivation that follows does not end the popup again with 0.
  void OnCancel() override;

  // The id of the registered message "popITEMSEL", registered when the
  // library loads. The popup sends it to a child under the mouse (0, 0): a
  // child answering 0 gets the focus. A child sending it to the popup with
  // its id in wParam ends the popup with that id.
  static const UINT s_nItemSelMessage;

 protected:
  afx_msg void OnCancelMode();
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg LRESULT OnStartTrack(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEndRequest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnItemSel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool IsDrivingButton(bool right) const { return ((m_nPopupFlags & BX_POPUP_RIGHTBUTTON) != 0) == right; }
  // The child under a client point: null outside the popup, the popup
  // itself over its background.
  HWND ChildAt(POINT point) const;
  void ButtonDown(bool right, POINT point);
  void ButtonUp(bool right, POINT point);
};
