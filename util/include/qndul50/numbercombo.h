// bxCNumberEdit: an edit that takes only the characters of a number and
// reports Enter to its parent. bxCNumberCombo: a combo box whose edit field
// is such an edit, optionally drawn flat until the mouse, the focus or its
// open list raise it.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <qndul50/export.h>

// WM_COMMAND notification: Enter was pressed in the number field.
#define BX_NUMBER_ENTER 0xFF
// bxCNumberCombo options: the flat look.
#define BX_NUMBERCOMBO_FLAT 1
// Hover timer of the flat look, and its period in milliseconds.
#define BX_NUMBERCOMBO_TIMER 2000
#define BX_NUMBERCOMBO_HOVER_MS 100

class QNDUL_API bxCNumberEdit : public CEdit {
  DECLARE_DYNAMIC(bxCNumberEdit)
 public:
  bxCNumberEdit() = default;
  // When FALSE every character passes.
  BOOL m_bFilter = TRUE;

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};

class QNDUL_API bxCNumberCombo : public CComboBox {
  DECLARE_DYNAMIC(bxCNumberCombo)
 public:
  bxCNumberCombo() = default;
  ~bxCNumberCombo() override;
  using CComboBox::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT options);

  // -1 not yet known, 0 flat, 1 raised.
  int GetHotState() const { return m_nHotState; }
  bxCNumberEdit& GetNumberEdit() { return m_edit; }

 protected:
  // Works out the wanted state and repaints the frame when it changes.
  void UpdateHotState();
  BOOL IsFlat() const { return m_nOptions == BX_NUMBERCOMBO_FLAT; }
  BOOL CursorOver() const;

  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnEditEnter();
  afx_msg BOOL OnDropDown();
  afx_msg BOOL OnCloseUp();
  afx_msg BOOL OnFocusChange();
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  BOOL m_bEditAttached = FALSE;
  bxCNumberEdit m_edit;
  UINT m_nOptions = 0;
  BOOL m_bDropped = FALSE;
  BOOL m_bMouseOver = FALSE;
  int m_nHotState = -1;
  BOOL m_bTimer = FALSE;
};
