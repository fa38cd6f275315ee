// Hub drops on a view: the hub asks whether the view takes a render format,
// then for the data at a point; what arrives is inserted as files or
// memory blocks at that point.
#include "shell/qnd_view.h"

#include <platform/clock.h>
#include <platform/memory.h>

BOOL bxCQndView::IsDropQueryActive() {
  if (m_dwDropQueryTime == 0) return FALSE;
  if (::timeGetTime() - m_dwDropQueryTime > kQndDropQueryLifetime) {
    m_dwDropQueryTime = 0;
    return FALSE;
  }
  return TRUE;
}

BOOL bxCQndView::QueryDropTarget(UINT format, LPARAM value) {
  bxCHubClient* client = GetHubClient();
  if (client == nullptr || !client->AcceptsFormat(format, value)) return FALSE;
  // 0 means no query: a clock that reads 0 counts as its next tick.
  const DWORD now = ::timeGetTime();
  m_dwDropQueryTime = now != 0 ? now : 1;
  return TRUE;
}

void bxCQndView::EndDropQuery() { m_dwDropQueryTime = 0; }

void bxCQndView::RequestDropData(POINT point) {
  if (!IsDropQueryActive()) return;
  if (bxCHubClient* client = GetHubClient()) m_ptDrop = client->RequestAt(point);
}

void bxCQndView::ReceiveDropData(WPARAM wParam, LPARAM lParam) {
  if (bxCHubClient* client = GetHubClient()) {
    bxHubDelivery delivery;
    while (client->TakeData(wParam, lParam, &delivery)) {
      // A memory piece carries its object's name as text.
      if (delivery.kind == kHubModeFile)
        InsertFile(delivery.text, TRUE, &m_ptDrop, 1);
      else if (delivery.first != 0)
        InsertMemoryFile(delivery.first, TRUE, &m_ptDrop, TRUE);
      for (HGLOBAL block : {delivery.first, delivery.second})
        if (block != 0) ::GlobalFree(block);
      delivery = bxHubDelivery{};
    }
  }
  m_dwDropQueryTime = 0;
}

LRESULT bxCQndView::OnHubQueryTarget(WPARAM format, LPARAM) {
  return QueryDropTarget(static_cast<UINT>(format), 0);
}

LRESULT bxCQndView::OnHubRequestData(WPARAM, LPARAM lParam) {
  RequestDropData(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
  return 0;
}

LRESULT bxCQndView::OnHubDragNotifyMessage(WPARAM object, LPARAM flag) {
  OnHubDragNotify(reinterpret_cast<qxObject*>(object), flag == 0x8000);
  return 0;
}

LRESULT bxCQndView::OnHubDataReady(WPARAM wParam, LPARAM lParam) {
  ReceiveDropData(wParam, lParam);
  return 0;
}

LRESULT bxCQndView::OnHubEndQuery(WPARAM, LPARAM) {
  EndDropQuery();
  return 0;
}
