/*
 * Refuses to close the frame while its view is loading a picture; otherwise closes normally.
 */
#include "views/tests/picture_frame_fixture.h"

#include <platform/afx/msg_map.h>

namespace viewstest {

BEGIN_MESSAGE_MAP(PictureHostFrame, CFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

void PictureHostFrame::OnClose() {
  if (view && view->Loading()) return;
  CFrameWnd::OnClose();
}

}  // namespace viewstest
