// bxCDragBox: a small box in which the user drags out a filled square to
// choose a size; usable from dialog templates as class "bxCDragBox".
#pragma once

#include <platform/afx/wnd.h>
#include <qndul50/ctlclass.h>

class QNDUL_API bxCDragBox : public bxTRegisteredControl<bxCDragBox, CWnd> {
  DECLARE_DYNAMIC(bxCDragBox)
 public:
  static const bxControlClassInfo kClassInfo;

  bxCDragBox() = default;
  ~bxCDragBox() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetSize(int size);
  int GetSize() const { return m_nSize; }
  // 0: no limit.
  void SetMaxSize(int size);
  void SetColor(COLORREF color);
  // Sent to the parent (0, 0) when a drag changes the size; 0: none.
  void SetNotifyMessage(UINT message) { m_nNotify = message; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Follow(POINT point);
  void Paint(HDC dc);
  void RepaintNow();

  int m_nLeft = 2;
  int m_nTop = 2;
  int m_nSize = 1;
  int m_nMaxSize = 0;
  HBRUSH m_hBrush = 0;
  BOOL m_bTracking = FALSE;
  BOOL m_bWhite = FALSE;
  UINT m_nNotify = 0;
};
