// bxCTabBeam: the strip of slanted tabs in the bottom-left corner of a tab
// container, beside its horizontal scroll bar. Clicking an enabled tab that
// is not current tells the parent with BX_TABM_SELECT.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/wnd.h>

#include <memory>
#include <vector>

// Strip to container: wParam is the clicked tab. Container to view: the
// view has just been activated (wParam 0).
#define BX_TABM_SELECT 0x0511
// Container to its current view: may it be left? 0 refuses.
#define BX_TABM_QUERYLEAVE 0x0510
#define BX_TAB_STRIP_CLASS "QndGenericWnd"

// One tab. When m_bOwnsValue is set, m_nValue is an object the tab deletes.
class bxCTab : public CObject {
 public:
  ~bxCTab() override;

  int m_nWidth = 60;
  CString m_strText;
  BOOL m_bCurrent = FALSE;
  LONG_PTR m_nValue = 0;
  BOOL m_bOwnsValue = FALSE;
  BOOL m_bEnabled = TRUE;
};

class bxCTabBeam : public CWnd {
  DECLARE_DYNAMIC(bxCTabBeam)
 public:
  bxCTabBeam();
  ~bxCTabBeam() override;

  using CWnd::Create;
  BOOL Create(DWORD style, CWnd* parent, UINT id);
  // The new tab's index, or -1; position -1 appends.
  int AddTab(LPCSTR text, int position = -1, LONG_PTR value = 0, BOOL ownsValue = FALSE);
  void SetCurrentTab(int index);
  void SetTabEnabled(int index, BOOL enabled);
  // Sizes the strip to hold every tab and answers that width.
  int FitWidth();
  int GetTabStart(int index) const;
  // Tab i covers x in (start, start + slant + width]. Outside all tabs the
  // answer is -1, or with `nearest` the first or last tab.
  int TabFromX(int x, BOOL nearest) const;

  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  bxCTab* GetTab(int index) const;
  int GetCurrentTab() const { return m_nCurrent; }
  int GetSlant() const { return m_nSlant; }
  int GetStripHeight() const { return m_nHeight; }
  // The tab's outline: wide at the top, hanging from the scroll bar's edge.
  void GetTabShape(int index, POINT shape[4]) const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawTab(HDC dc, int index);
  int MeasureBold(LPCSTR text) const;

  CFont m_fontBold;
  CFont m_fontNormal;
  std::vector<std::unique_ptr<bxCTab>> m_tabs;
  int m_nCurrent = -1;
  int m_nSlant = 7;
  int m_nHeight;
};
