// The cursors the selection tool shows through the view: the program's own
// (500-549) or the system's, and the keypad's plus and minus keys that pick
// between them.
#include <platform/afx/module_state.h>
#include <platform/user.h>

#include "editor/slide_edit_view.h"

namespace {

constexpr UINT kFirstOwnCursor = 500;
constexpr UINT kLastOwnCursor = 549;

}  // namespace

void bxCSlideEditView::SetCursorById(UINT id, BOOL set) {
  if (id >= kFirstOwnCursor && id <= kLastOwnCursor) {
    // Loaded once: a tool sets its cursor at every move of the mouse.
    HCURSOR& own = m_ownCursors[id - kFirstOwnCursor];
    if (own == 0) own = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    m_hCursor = own;
  } else {
    m_hCursor = ::LoadCursorA(0, MAKEINTRESOURCE(id));
  }
  if (set && m_hCursor != 0) ::SetCursor(m_hCursor);
}

int bxCSlideEditView::GetKeypadMode() {
  if (::GetAsyncKeyState(VK_ADD) < 0) m_nKeypadMode = 1;
  else if (::GetAsyncKeyState(VK_SUBTRACT) < 0) m_nKeypadMode = 2;
  else m_nKeypadMode = 0;
  return m_nKeypadMode;
}
