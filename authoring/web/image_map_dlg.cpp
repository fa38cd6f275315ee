#include "web/image_map_dlg.h"

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cmath>

#include "app/active_view.h"
#include "app/qndapp.h"
#include "objects/measures.h"
#include "web/image_map_ids.h"

namespace {

constexpr int kToolSelect = 0;
constexpr int kToolRect = 1;
constexpr int kToolOval = 2;
constexpr int kToolPolygon = 3;
constexpr int kDragNone = 0;
constexpr int kDragDrawing = 1;
constexpr int kDragMoving = 2;

// The distance between two points rounded to the nearest integer, halves up.
LONG RoundedDistance(POINT a, POINT b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return static_cast<LONG>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

// The rubber band's outline: exclusive-or, white, no fill.
class XorOutline {
 public:
  explicit XorOutline(HDC dc)
      : m_hDC(dc), m_hPen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255))), m_nRop(SetROP2(dc, R2_XORPEN)),
        m_hOldPen(SelectObject(dc, m_hPen)), m_hOldBrush(SelectObject(dc, GetStockObject(NULL_BRUSH))) {}
  ~XorOutline() {
    SelectObject(m_hDC, m_hOldBrush);
    SelectObject(m_hDC, m_hOldPen);
    SetROP2(m_hDC, m_nRop);
    DeleteObject(m_hPen);
  }
  XorOutline(const XorOutline&) = delete;
  XorOutline& operator=(const XorOutline&) = delete;

 private:
  HDC m_hDC;
  HPEN m_hPen;
  int m_nRop;
  HGDIOBJ m_hOldPen;
  HGDIOBJ m_hOldBrush;
};

}  // namespace

BEGIN_MESSAGE_MAP(bxCImageMapWnd, bxCDisplayCtl)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void bxCImageMapWnd::SetPicture(qxObject* picture, LONG value) {
  qxGeometryAttrs geometry{};
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  SIZE size{32, 32};
  m_pPicture = nullptr;
  if (picture != nullptr && qxGetObjectGeometry(picture, &geometry) == qxOK) {
    m_pPicture = picture;
    m_nValue = value;
    size = {MeasureToPixels(geometry.frame[2]), MeasureToPixels(geometry.frame[3])};
  }
  SetImageSize(size);
}

void bxCImageMapWnd::SetTool(int tool) {
  m_nTool = tool;
  m_nDrag = kDragNone;
  m_points.clear();
}

void bxCImageMapWnd::SetZoom(int scale) {
  SetScaleMode(scale, nullptr);
  SyncList();
}

void bxCImageMapWnd::SyncList() {
  if (m_pList == nullptr) return;
  const RECT display = GetDisplayRect();
  const RECT image = GetImageRect();
  m_pList->SetScale(std::max(1, GetScale()));
  m_pList->SetOffsets(display.left - image.left - 2, display.top - image.top - 2);
}

void bxCImageMapWnd::Draw(HDC dc, BOOL enabled, const RECT* clip) {
  SyncList();
  const RECT image = GetImageRect();
  if (m_pPicture != nullptr) {
    FillRect(dc, &image, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    qxContext context{qxTypeContext, 0, dc};
    qxDrawRequest request{};
    request.context = &context;
    request.left = image.left;
    request.top = image.top;
    request.right = image.right;
    request.bottom = image.bottom;
    qxDrawObject(m_pPicture, &request);
  } else {
    bxCDisplayCtl::Draw(dc, enabled, clip);
  }
  if (m_pList != nullptr) m_pList->Draw(dc);
}

void bxCImageMapWnd::Repaint() {
  Invalidate(FALSE);
  UpdateWindow();
}

void bxCImageMapWnd::SelectionChanged() {
  if (auto* dialog = dynamic_cast<bxCImageMapDlg*>(GetParent())) dialog->UpdateInteractionButton();
}

std::vector<POINT> bxCImageMapWnd::BandPoints() const {
  if (m_nDrag == kDragMoving) {
    std::vector<POINT> moved = m_points;
    for (POINT& p : moved) {
      p.x += m_ptCurrent.x - m_ptPress.x;
      p.y += m_ptCurrent.y - m_ptPress.y;
    }
    return moved;
  }
  return m_points;
}

void bxCImageMapWnd::DrawBand() {
  CClientDC window(this);
  const HDC dc = window.GetSafeHdc();
  XorOutline outline(dc);
  WORD shape = m_nMovingShape;
  std::vector<POINT> points = BandPoints();
  if (m_nDrag == kDragDrawing && m_nTool == kToolRect) {
    Rectangle(dc, m_ptPress.x, m_ptPress.y, m_ptCurrent.x, m_ptCurrent.y);
    return;
  }
  if (m_nDrag == kDragDrawing && m_nTool == kToolOval) {
    const LONG r = RoundedDistance(m_ptPress, m_ptCurrent);
    Ellipse(dc, m_ptPress.x - r, m_ptPress.y - r, m_ptPress.x + r, m_ptPress.y + r);
    return;
  }
  if (m_nDrag == kDragDrawing && m_nTool == kToolPolygon) {
    points.push_back(m_ptCurrent);
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    return;
  }
  if (points.size() < 2) return;
  if (shape == kMapShapeRect) {
    Rectangle(dc, points[0].x, points[0].y, points[1].x, points[1].y);
  } else if (shape == kMapShapeOval) {
    Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
  } else if (shape == kMapShapePolygon) {
    points.push_back(points.front());
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
}

void bxCImageMapWnd::FinishPolygon() {
  std::vector<POINT> points;
  points.swap(m_points);
  m_nDrag = kDragNone;
  if (m_pList != nullptr) {
    SyncList();
    m_pList->AddPolygon(points);
  }
  SelectionChanged();
  Repaint();
}

void bxCImageMapWnd::OnLButtonDown(UINT, POINT point) {
  if (m_pList == nullptr) return;
  SyncList();
  if (m_nTool == kToolSelect) {
    const int hit = m_pList->HitTest(point);
    m_nPrevSelected = m_pList->Select(hit);
    SelectionChanged();
    if (const bxCImageMapArea* area = m_pList->GetArea(hit)) {
      m_nMovingShape = area->m_nShape;
      m_points = m_pList->ToWindow(area->m_points);
      m_ptPress = m_ptCurrent = point;
      m_nDrag = kDragMoving;
      SetCapture();
    } else if (m_nPrevSelected != hit) {
      Repaint();
    }
    return;
  }
  if (m_nTool == kToolRect || m_nTool == kToolOval) {
    m_nDrag = kDragDrawing;
    m_ptPress = m_ptCurrent = point;
    SetCapture();
    return;
  }
  if (m_nTool != kToolPolygon) return;
  if (m_nDrag != kDragDrawing) {
    m_nDrag = kDragDrawing;
    m_points = {point};
    m_ptCurrent = point;
    return;
  }
  DrawBand();
  m_points.push_back(point);
  m_ptCurrent = point;
  const size_t count = m_points.size();
  if (count >= 3 && (bxImageMapNearVertex(m_points.front(), point) || bxImageMapNearVertex(m_points[count - 2], point))) {
    m_points.push_back(point);
    FinishPolygon();
  }
}

void bxCImageMapWnd::OnMouseMove(UINT flags, POINT point) {
  if (m_nDrag == kDragNone) {
    bxCDisplayCtl::OnMouseMove(flags, point);
    return;
  }
  DrawBand();
  m_ptCurrent = point;
  DrawBand();
}

void bxCImageMapWnd::OnLButtonUp(UINT, POINT point) {
  if (m_pList == nullptr || m_nDrag == kDragNone || (m_nTool == kToolPolygon && m_nDrag == kDragDrawing)) return;
  const bool moved = bxImageMapMoved(m_ptPress, point) != FALSE;
  DrawBand();
  m_ptCurrent = point;
  SyncList();
  if (m_nDrag == kDragMoving) {
    if (moved) m_pList->ReplaceSelected(m_nMovingShape, BandPoints());
    if (moved || m_nPrevSelected != m_pList->GetSelected()) Repaint();
  } else if (moved && m_nTool == kToolRect) {
    m_pList->AddRect({std::min(m_ptPress.x, point.x), std::min(m_ptPress.y, point.y)},
                     {std::max(m_ptPress.x, point.x), std::max(m_ptPress.y, point.y)});
  } else if (moved && m_nTool == kToolOval) {
    const LONG r = RoundedDistance(m_ptPress, point);
    m_pList->AddOval({m_ptPress.x - r, m_ptPress.y - r}, {m_ptPress.x + r, m_ptPress.y + r});
  }
  if (m_nDrag == kDragDrawing && moved) {
    SelectionChanged();
    Repaint();
  }
  m_nDrag = kDragNone;
  m_points.clear();
  ReleaseCapture();
}

void bxCImageMapWnd::OnLButtonDblClk(UINT, POINT point) {
  if (m_nTool == kToolSelect) {
    if (auto* dialog = dynamic_cast<bxCImageMapDlg*>(GetParent())) dialog->OnInteraction();
    return;
  }
  // The press before this double click may have finished the polygon.
  if (m_nTool != kToolPolygon || m_nDrag != kDragDrawing) return;
  DrawBand();
  m_points.push_back(point);
  FinishPolygon();
}

BEGIN_MESSAGE_MAP(bxCImageMapDlg, bxCDialog)
  ON_COMMAND_RANGE(IDC_MAP_SELECT, IDC_MAP_POLYGON, OnTool)
  ON_COMMAND(IDC_MAP_DELETE, OnDeleteArea)
  ON_COMMAND(IDC_MAP_TO_FRONT, OnBringToFront)
  ON_COMMAND(IDC_MAP_TO_BACK, OnSendToBack)
  ON_COMMAND(IDC_MAP_INTERACTION, OnInteraction)
  ON_COMMAND(IDC_MAP_FIT, OnFit)
  ON_COMMAND(IDC_MAP_ACTUAL, OnActualSize)
  ON_COMMAND(IDC_MAP_ZOOM_IN, OnZoomIn)
  ON_COMMAND(IDC_MAP_ZOOM_OUT, OnZoomOut)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

bxCImageMapDlg::bxCImageMapDlg() : bxCDialog(IDD_IMAGE_MAP, nullptr) {}

void bxCImageMapDlg::SetPicture(qxObject* picture, LONG value) {
  m_pPicture = picture;
  m_nValue = value;
}

void bxCImageMapDlg::AddRectArea(LONG left, LONG top, LONG right, LONG bottom, const qxActionProps& interaction) {
  if (m_areas.AddRect({left, top}, {right, bottom})) m_areas.SetSelectedInteraction(interaction);
}

void bxCImageMapDlg::AddOvalArea(LONG left, LONG top, LONG right, LONG bottom, const qxActionProps& interaction) {
  if (m_areas.AddOval({left, top}, {right, bottom})) m_areas.SetSelectedInteraction(interaction);
}

void bxCImageMapDlg::AddPolygonArea(std::vector<POINT> points, const qxActionProps& interaction) {
  if (m_areas.AddPolygon(points)) m_areas.SetSelectedInteraction(interaction);
}

WORD bxCImageMapDlg::GetAreaShape(int index) const {
  const bxCImageMapArea* area = m_areas.GetArea(index);
  return area != nullptr ? area->m_nShape : static_cast<WORD>(kMapShapeNone);
}

std::vector<POINT> bxCImageMapDlg::GetAreaPoints(int index) const {
  const bxCImageMapArea* area = m_areas.GetArea(index);
  return area != nullptr ? area->m_points : std::vector<POINT>{};
}

const qxActionProps* bxCImageMapDlg::GetAreaInteraction(int index) const {
  const bxCImageMapArea* area = m_areas.GetArea(index);
  return area != nullptr ? &area->m_interaction : nullptr;
}

void bxCImageMapDlg::AddHotSpots(const std::vector<qndImageMapHotSpot>& spots) {
  for (const qndImageMapHotSpot& spot : spots) {
    if (spot.kind == kMapShapePolygon) {
      AddPolygonArea(spot.points, spot.interaction);
    } else if (spot.points.size() >= 2 && (spot.kind == kMapShapeRect || spot.kind == kMapShapeOval)) {
      const POINT a = spot.points[0];
      const POINT b = spot.points[1];
      if (spot.kind == kMapShapeRect) AddRectArea(a.x, a.y, b.x, b.y, spot.interaction);
      else AddOvalArea(a.x, a.y, b.x, b.y, spot.interaction);
    }
  }
}

std::vector<qndImageMapHotSpot> bxCImageMapDlg::GetHotSpots() const {
  std::vector<qndImageMapHotSpot> spots;
  for (int i = 0; i < GetAreaCount(); ++i) {
    qndImageMapHotSpot spot;
    spot.kind = GetAreaShape(i);
    spot.points = GetAreaPoints(i);
    if (const qxActionProps* interaction = GetAreaInteraction(i)) spot.interaction = *interaction;
    if (spot.kind != kMapShapeNone) spots.push_back(std::move(spot));
  }
  return spots;
}

BOOL bxCImageMapDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (const HWND place = ::GetDlgItem(m_hWnd, IDC_MAP_EDITOR_PLACE)) {
    RECT where{};
    ::GetWindowRect(place, &where);
    ScreenToClient(&where);
    ::DestroyWindow(place);
    m_editor.Create(WS_CHILD | WS_VISIBLE, where, this, IDC_MAP_EDITOR_PLACE);
    m_editor.Attach(&m_areas);
    m_editor.SetTool(0);
    m_editor.SetScaleMode(0, nullptr);
    m_editor.SetPicture(m_pPicture, m_nValue);
    m_editor.SyncList();
  }
  if (const HWND place = ::GetDlgItem(m_hWnd, IDC_MAP_TOOLBAR_PLACE)) {
    RECT where{};
    ::GetWindowRect(place, &where);
    ScreenToClient(&where);
    ::DestroyWindow(place);
    const bxToolButtonEntry buttons[] = {
        {TBSTYLE_CHECKGROUP, 0, IDC_MAP_SELECT}, {TBSTYLE_CHECKGROUP, 1, IDC_MAP_RECT},
        {TBSTYLE_CHECKGROUP, 2, IDC_MAP_OVAL},   {TBSTYLE_CHECKGROUP, 3, IDC_MAP_POLYGON},
        {TBSTYLE_SEP, 0, 0},                     {TBSTYLE_BUTTON, 4, IDC_MAP_DELETE},
        {TBSTYLE_SEP, 0, 0},                     {TBSTYLE_BUTTON, 5, IDC_MAP_TO_FRONT},
        {TBSTYLE_BUTTON, 6, IDC_MAP_TO_BACK}};
    m_toolBar.CreateWithButtons(&where, this, IDC_MAP_TOOLBAR, buttons, static_cast<int>(std::size(buttons)),
                                MAKEINTRESOURCE(IDB_MAP_TOOLS), 7, SIZE{16, 15}, SIZE{0, 0},
                                WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                    CCS_NORESIZE | CCS_TOP);
    if (m_toolBar.m_hWnd) {
      m_toolBar.CheckButton(IDC_MAP_SELECT, TRUE);
      // Tips show also while the dialog is inactive.
      if (const auto tips = static_cast<HWND>(m_toolBar.SendMessage(TB_GETTOOLTIPS)))
        ::SetWindowLongA(tips, GWL_STYLE, ::GetWindowLongA(tips, GWL_STYLE) | TTS_ALWAYSTIP);
    }
  }
  UpdateInteractionButton();
  return TRUE;
}

void bxCImageMapDlg::UpdateInteractionButton() {
  if (CWnd* button = GetDlgItem(IDC_MAP_INTERACTION)) button->EnableWindow(m_areas.GetArea(m_areas.GetSelected()) != nullptr);
}

void bxCImageMapDlg::AreaCommandDone() {
  m_editor.Invalidate(FALSE);
  m_editor.UpdateWindow();
  UpdateInteractionButton();
}

void bxCImageMapDlg::OnTool(UINT id) {
  m_editor.SetTool(static_cast<int>(id - IDC_MAP_SELECT));
  if (m_toolBar.m_hWnd) m_toolBar.CheckButton(id, TRUE);
}

void bxCImageMapDlg::OnDeleteArea() {
  m_areas.DeleteSelected();
  AreaCommandDone();
}

void bxCImageMapDlg::OnBringToFront() {
  m_areas.BringToFront();
  AreaCommandDone();
}

void bxCImageMapDlg::OnSendToBack() {
  m_areas.SendToBack();
  AreaCommandDone();
}

void bxCImageMapDlg::OnFit() { m_editor.SetZoom(0); }
void bxCImageMapDlg::OnActualSize() { m_editor.SetZoom(1000); }

void bxCImageMapDlg::OnZoomIn() {
  m_editor.SetZoom(bxImageMapZoomIn(m_editor.GetScale()));
  m_editor.UpdateWindow();
}

void bxCImageMapDlg::OnZoomOut() {
  m_editor.SetZoom(bxImageMapZoomOut(m_editor.GetScale()));
  m_editor.UpdateWindow();
}

INT_PTR bxCImageMapDlg::EditInteraction(qxActionProps& interaction) {
  bxCQndApp* app = qndGetApp();
  qndObjectPropertiesServices* services = app != nullptr ? app->m_neighbours.objectProperties.get() : nullptr;
  return services != nullptr ? services->RunObjectInteractionRecordDialog(this, interaction, GetActiveCurrentPage())
                             : IDCANCEL;
}

void bxCImageMapDlg::OnInteraction() {
  const bxCImageMapArea* area = m_areas.GetArea(m_areas.GetSelected());
  if (area == nullptr) return;
  qxActionProps edited = area->m_interaction;
  if (EditInteraction(edited) == IDOK) m_areas.SetSelectedInteraction(edited);
  UpdateInteractionButton();
}

void bxCImageMapDlg::OnOK() {
  SetFocus();
  bxCDialog::OnOK();
}

BOOL bxCImageMapDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  const UINT command = static_cast<UINT>(header->idFrom);
  if (header->code != TTN_NEEDTEXTA || command < IDC_MAP_SELECT || command > IDC_MAP_TO_BACK)
    return bxCDialog::OnNotify(wParam, lParam, result);
  const UINT tip = command == IDC_MAP_SELECT ? IDS_MAP_TIP_SELECT : IDS_MAP_TIP_RECT + (command - IDC_MAP_RECT);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  info->szText[0] = 0;
  ::LoadStringA(AfxGetResourceHandle(), tip, info->szText, static_cast<int>(sizeof info->szText));
  info->lpszText = info->szText;
  return TRUE;
}

BOOL bxCImageMapDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  static constexpr UINT kCursors[] = {0, IDC_MAP_CURSOR_RECT, IDC_MAP_CURSOR_OVAL, IDC_MAP_CURSOR_POLYGON};
  const int tool = m_editor.GetTool();
  if (window == &m_editor && hitTest == HTCLIENT && tool > 0 && tool < 4) {
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursors[tool]));
    ::SetCursor(cursor != 0 ? cursor : ::LoadCursorA(0, IDC_CROSS));
    return TRUE;
  }
  return bxCDialog::OnSetCursor(window, hitTest, message);
}
