#include "shell/bars/column_toolbar.h"

#include <algorithm>

void ColumnToolBar::SetColumns(int n) {
  // No columns would divide by zero: one column is the nearest layout.
  columns_ = std::max(n, 1);
  for (int i = 0; i < GetCount(); ++i) {
    const UINT style = GetButtonStyle(i);
    const bool wrapped = (i + 1) % columns_ == 0;
    SetButtonStyle(i, wrapped ? (style | TBBS_WRAPPED) : (style & ~TBBS_WRAPPED));
  }
  if (!m_hWnd) return;
  Invalidate(TRUE);
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->RecalcLayout();
}
