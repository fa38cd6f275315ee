// The button and chart tools.
#include "editor/box_tools.h"

#include <platform/user.h>
#include <qnden50/properties.h>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/walk_helpers.h"

namespace {

// Lets the user drag out a rectangle on the slide and turns it into a button or a chart. The press
// anchors a rubber band and puts the host into the tool's own state, moves track the band while
// that state holds, and the release converts the two corners into a page frame. The button is
// created directly with that frame, whereas the chart comes from a command sent to the view, is
// picked up again through the selection and is then resized.
constexpr DWORD kTypeButton = qxItemType(qxKindButton);
constexpr LONG kUndoInsert = 5;
// The view's chart commands.
constexpr UINT kChartProperties = 40600;
constexpr UINT kNewChart = 40601;

}  // namespace

bxCBoxTool::bxCBoxTool(bxCSlideEditView* view, LONG state) : bxCEditTool(view), m_band(view), m_nState(state) {}

void bxCBoxTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  m_ptAnchor = {x, y};
  m_band.Anchor(x, y);
  host->SetState(m_nState, nullptr, kStateKindPlain);
}

void bxCBoxTool::OnMouseMove(bxCToolHost* host, UINT, LONG x, LONG y) {
  // Moves that arrive in another state, such as before a press has set this one, must not draw a
  // band.
  if (host->GetState() == m_nState) m_band.Track(x, y);
}

void bxCBoxTool::Cancel(bxCToolHost*) {
  if (m_band.IsShown()) m_band.Erase();
}

void bxCBoxTool::OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) {
  m_band.OnScroll(dx, dy, before);
  bxCEditTool::OnScroll(host, dx, dy, before);
  // The anchor shifts once, in the call after the scroll, so that it stays on the same spot of the
  // page: (100, 80) scrolled by dx 0, dy -20 becomes (100, 60). The kNoPoint marker is left alone,
  // as a shifted marker would pass for a real point.
  if (!before && m_ptAnchor.x != kNoPoint) m_ptAnchor = {m_ptAnchor.x + dx, m_ptAnchor.y + dy};
}

void bxCBoxTool::TakeArea(LONG x, LONG y, qxMeasure out[4]) {
  m_band.Erase();
  RectToGeometry(m_ptAnchor.x, m_ptAnchor.y, x, y, out, &kDefaultItemSize, &kDefaultItemSize, TRUE, nullptr, nullptr);
}

bxCButtonTool::bxCButtonTool(bxCSlideEditView* view) : bxCBoxTool(view, bxStateNewButton) {}

void bxCButtonTool::OnButtonUp(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (host->GetState() != bxStateNewButton) return;
  qxMeasure frame[4]{};
  TakeArea(x, y, frame);
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  const qxCreateOptions options{frame[0], frame[1], frame[2], frame[3]};
  qxObject* button = nullptr;
  if (page == nullptr || m_pView->CreateNewObject(page, kTypeButton, 0, nullptr, &button, &options, 0, 0, -1) != qxOK ||
      button == nullptr)
    return;
  RecordUndo(button, kUndoInsert);
  qxSelect(m_pView->GetPort(), page, button, 0);
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
  host->SetState(bxStateEditObject, button, bxEditNewItem);
}

BOOL bxCButtonTool::BeginEdit(qxObject** object, LONG) {
  bxCQndApp* app = qndGetApp();
  if (object != nullptr && *object != nullptr && app != nullptr && app->m_neighbours.editingTools)
    app->m_neighbours.editingTools->RunObjectInteraction(m_pView, *object, m_pView->GetCurrentPage());
  return FALSE;
}

bxCChartTool::bxCChartTool(bxCSlideEditView* view) : bxCBoxTool(view, bxStateChartArea) {}

void bxCChartTool::OnButtonUp(bxCToolHost* host, UINT, LONG x, LONG y) {
  if (host->GetState() != bxStateChartArea) return;
  qxMeasure frame[4]{};
  TakeArea(x, y, frame);
  host->SetState(bxStateChartCreate, nullptr, kStateKindRelease);
  qxObject* page = m_pView->GetCurrentPage();
  qxSelect(m_pView->GetPort(), page, nullptr, 3);
  // SendMessage returns only when the command has been handled, so the walk below already sees the
  // selection the command left. A posted message would let the walk run too early.
  m_pView->SendMessage(WM_COMMAND, kNewChart, 0);
  bxCIterator walk;
  qxObject* chart = nullptr;
  FindFirstMember(m_pView->GetItemSelection(), &walk, &chart);
  if (chart != nullptr) {
    RecordUndo(chart, kUndoInsert);
    qxGeometryAttrs geometry{};
    geometry.announce = m_pView->GetPort();
    for (int i = 0; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      // Frame and bounds both take the dragged area, replacing the default position and size that
      // NewChart gives a chart.
      geometry.frame[i] = geometry.bounds[i] = frame[i];
    }
    WriteGeometry(chart, &geometry);
  }
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

BOOL bxCChartTool::BeginEdit(qxObject**, LONG) {
  m_pView->SendMessage(WM_COMMAND, kChartProperties, 0);
  return FALSE;
}
