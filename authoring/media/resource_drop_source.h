// bxCResourceDropSource: how a resource dragged out of the Resources pane
// with either mouse button goes on and ends. A press becomes a drag as the
// framework's drop source decides (leaving the start rectangle, or held
// past the drag delay; Escape, a release or a second button first mean no
// drag); once it runs, the drag remembers the buttons that started it,
// drops when one of them is released and is cancelled by Escape or by the
// other button.
#pragma once

#include <platform/afx/ole_data.h>

class bxCResourceDropSource : public COleDropSource {
 public:
  bxCResourceDropSource() = default;

  SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;

  // Set from the first question of a drag until it ends.
  LONG m_bStarted = 0;
  // 1 when that button was down as the drag began.
  LONG m_bLeftButton = 0;
  LONG m_bRightButton = 0;
};
