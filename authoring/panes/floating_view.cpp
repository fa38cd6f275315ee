#include "panes/floating_view.h"

BOOL bxCFloatingView::CreateInFrame(CWnd* parent, CCreateContext* context) {
  auto* wnd = dynamic_cast<CWnd*>(this);
  if (!wnd || !parent) return FALSE;
  RECT client{};
  parent->GetClientRect(&client);
  return wnd->Create(nullptr, nullptr, WS_CHILD, client, parent, 0, context);
}
