// bxCInPlaceEdit: the sorter's edit box for a name or a duration. It keeps
// the mouse: a press outside it, Enter or an Alt key closes it accepted, and
// Escape closes it cancelled; closing hands the focus back to the sorter,
// whose kill-focus handler then reads the result.
#pragma once

#include "editor/sorter_thumbnails.h"

class bxCInPlaceEdit : public bxCSorterEdit {
 public:
  // 0 accepted, -1 cancelled.
  LONG GetResult() const { return static_cast<LONG>(m_dwState); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Close(LONG result);
};
