// The OLE commands a container document answers itself: Edit Links,
// Convert and the object verbs.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/command_ids.h>
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(COleDocument, CDocument)
  ON_COMMAND(ID_OLE_EDIT_LINKS, OnEditLinks)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_LINKS, OnUpdateEditLinksMenu)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(COleLinkingDoc, COleDocument)
  ON_COMMAND(ID_OLE_EDIT_CONVERT, OnEditConvert)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_CONVERT, OnUpdateObjectVerbMenu)
  ON_UPDATE_COMMAND_UI(ID_OLE_VERB_FIRST, OnUpdateObjectVerbMenu)
END_MESSAGE_MAP()

CView* COleDocument::GetRoutingView() const {
  const std::vector<CView*>& views = GetViews();
  for (CView* view : views)
    if (CFrameWnd* frame = view->GetParentFrame(); frame && frame->GetActiveView() == view) return view;
  return views.empty() ? nullptr : views.front();
}

void COleDocument::OnEditLinks() {
  COleLinksDialog dialog(this, GetRoutingView());
  dialog.DoModal();
}

void COleDocument::OnUpdateEditLinksMenu(CCmdUI* ui) {
  const std::vector<COleClientItem*> items = GetClientItems();
  ui->Enable(std::any_of(items.begin(), items.end(), [](COleClientItem* item) { return item->GetType() == OT_LINK; }));
}

void COleLinkingDoc::OnEditConvert() {
  COleClientItem* item = GetPrimarySelectedItem(GetRoutingView());
  if (!item) return;
  COleConvertDialog dialog(item);
  if (dialog.DoModal() != IDOK || !dialog.DoConvert(item)) return;
  SetModifiedFlag();
  UpdateAllViews(nullptr);
}

void COleLinkingDoc::OnUpdateObjectVerbMenu(CCmdUI* ui) {
  const COleClientItem* item = GetPrimarySelectedItem(GetRoutingView());
  ui->Enable(item && ui->m_nID == ID_OLE_EDIT_CONVERT && item->GetType() != OT_UNKNOWN);
}
