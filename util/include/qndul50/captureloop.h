// A modal loop over one window while it holds the mouse capture:
//
//   bxCCaptureLoop loop;
//   if (loop.Begin(wnd)) {
//     while (loop.Next()) loop.Dispatch(HandleMyself(loop.m_msg));
//     loop.End();
//   }
#pragma once

#include <platform/afx/geometry.h>
#include <platform/afx/wnd.h>
#include <qndul50/export.h>

class QNDUL_API bxCCaptureLoop {
 public:
  bxCCaptureLoop() = default;
  ~bxCCaptureLoop() { End(); }
  bxCCaptureLoop(const bxCCaptureLoop&) = delete;
  bxCCaptureLoop& operator=(const bxCCaptureLoop&) = delete;

  // FALSE when any window holds the capture. Otherwise paints what is
  // pending, takes a DC of the whole window, captures the mouse and reads
  // the cursor position.
  BOOL Begin(CWnd* wnd);
  // Waits for the next message: FALSE when the window lost the capture or
  // the program is quitting (the quit is posted again).
  BOOL Next();
  // Unless the caller handled the message, Escape, the left button's
  // release and the right button's press end the loop; the rest is
  // dispatched.
  void Dispatch(BOOL handled);
  // Releases the capture and the DC.
  void End();

  HDC m_dc = 0;
  CWnd* m_wnd = nullptr;
  MSG m_msg{};
  CPoint m_point;  // client coordinates
  BOOL m_moved = FALSE;
};
