// The slide editor's commands about its tools: the Shape button's corner
// count of stars and regular polygons, the node commands of paths, and the
// component tool chosen from the Component bar with the insert of its
// component where the tool dragged out an area.
#include <platform/afx/cmd_ui.h>
#include <qnden50/views.h>

#include <algorithm>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/select_tool.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/walk_helpers.h"
#include "objdlg/ngon_dlg.h"

namespace {

constexpr DWORD kTypeRegularPolygon = qxItemType(qxKindRegularPolygon);
constexpr DWORD kTypeStar = qxItemType(qxKindStar);
constexpr int kPrefPolygonSides = 19;
constexpr int kPrefStarPoints = 20;

}  // namespace

void bxCSlideEditView::OnShapeOptions() {
  FollowShapeButton();
  const DWORD kind = m_dwShapeKind;
  bxCQndApp* app = qndGetApp();
  if ((kind != kTypeRegularPolygon && kind != kTypeStar) || app == nullptr) return;
  const int preference = kind == kTypeStar ? kPrefStarPoints : kPrefPolygonSides;
  LONG count = static_cast<LONG>(app->GetPreference(preference));
  qxObject* selection = HasNoMembers(m_pItemSelection) ? nullptr : m_pItemSelection;
  bxCNgonDlg dialog(m_nPageKind, selection, kind, &count, this);
  if (dialog.DoModal() != IDOK) return;
  RestoreTool();
  app->SetPreference(preference, static_cast<DWORD_PTR>(count));
}

// The node commands press at the context point as the selection tool would;
// a press on a vertex handle of the selected path leaves the host in state 7
// with the tracking record naming the vertex.
void bxCSlideEditView::OnNodeCommand(UINT id) {
  bxCToolHost* host = m_pToolHost.get();
  host->OnButtonDown(MK_LBUTTON, m_contextPoint.x, m_contextPoint.y);
  if (host->GetState() == bxStateVertexPressed) {
    bxCSelectTool* select = host->GetSelectTool();
    qxTrackRecord& record = select->GetTrackRecord();
    const LONG op = id == BX_ID_DUPLICATE_NODE ? qxTrackInsertPoint : qxTrackDeletePoint;
    if (select->PointOperation(op, static_cast<LONG>(record.handle), select->IsPathMode()) == qxOK) {
      bxCIterator walk;
      qxObject* item = nullptr;
      if (FindFirstMember(m_pItemSelection, &walk, &item) == qxOK && item != nullptr)
        qxNotifyObjectChanged(nullptr, item);
      select->Refresh(kNoPoint, kNoPoint);
      if (bxCQndDoc* doc = GetQndDoc()) doc->SetModifiedFlag();
    }
  }
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

void bxCSlideEditView::OnUpdateNodeCommand(CCmdUI* ui) {
  bxCToolHost* host = m_pToolHost.get();
  host->OnButtonDown(MK_LBUTTON, m_contextPoint.x, m_contextPoint.y);
  const BOOL onVertex = host->GetState() == bxStateVertexPressed;
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  ui->Enable(onVertex);
}

void bxCSlideEditView::OnComponentTool(UINT id) { SelectComponentTool(static_cast<int>(id) - BX_ID_COMPONENT_FIRST); }

void bxCSlideEditView::SetComponentRect(const qxMeasure area[4]) { std::copy(area, area + 4, m_componentRect); }

BOOL bxCSlideEditView::InsertComponentAtRect() {
  if (m_nComponentIndex < 0) return FALSE;
  return InsertInternetComponent(nullptr, FALSE, m_nComponentIndex, m_componentRect);
}
