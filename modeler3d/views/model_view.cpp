// The model view: construction, settings, drawing and the tool protocol.
#include "views/model_view.h"

#include "render/devices/render_device.h"

int DisplayMode = 1;

IMPLEMENT_DYNCREATE(ZTModelView, ZTDDBView)

BEGIN_MESSAGE_MAP(ZTModelView, ZTDDBView)
END_MESSAGE_MAP()

ZTModelView::ZTModelView() { Construct(); }
ZTModelView::ZTModelView(views::SurfaceGdi& gdi) : ZTDDBView(gdi) { Construct(); }
ZTModelView::~ZTModelView() = default;
void ZTModelView::Construct() {}

RenderDevice* ZTModelView::GetRenderDevice() { return nullptr; }
void ZTModelView::BeginBusy() {}
void ZTModelView::EndBusy() {}
void ZTModelView::ResumeBusy() {}
void ZTModelView::SuspendToolFeedback() {}
void ZTModelView::ResumeToolFeedback(int) {}
void ZTModelView::InvalidateScene() {}
void ZTModelView::FreezeDisplay(int) {}
void ZTModelView::ThawDisplay() {}
int ZTModelView::ActivateRenderDevice() { return 0; }
int ZTModelView::CheckDeviceMemory(int) { return 1; }
void ZTModelView::SetZoom(double, int) {}
void ZTModelView::ZoomToFit() {}
void ZTModelView::Relayout(int, SIZE) {}
void ZTModelView::SetWorkingArea(int, int) {}
void ZTModelView::ScreenToWorld(int, int, float out[3]) { out[0] = out[1] = out[2] = 0; }
CWnd* ZTModelView::OpenRenderOutputWindow(int, int, int) { return nullptr; }
void ZTModelView::SetGridVisible(int) {}
void ZTModelView::SetSnapToGrid(int) {}
void ZTModelView::SetGridSpacing(float, float) {}
POINT* ZTModelView::SnapPoint(POINT* out, const POINT* in, int) {
  *out = *in;
  return out;
}
void ZTModelView::DrawGridInRect(CDC*, const CRect&) {}
void ZTModelView::DrawGrid(CDC*) {}
void ZTModelView::DrawGridInWindow() {}
void ZTModelView::PaintGridOverlay(void*, HDC, int, int, int, int) {}
void ZTModelView::DrawHandlesAt(CDC*, const CRect&) {}
void ZTModelView::ShowHandlesAt(const CRect&) {}
void ZTModelView::PaintHandles(CDC*) {}
void ZTModelView::RedrawHandles() {}
void ZTModelView::HideHandles() {}
int ZTModelView::HitTestHandle(POINT) { return 0; }
void ZTModelView::DrawWorkingAreaMarkers(CDC*) {}
void ZTModelView::EraseWorkingAreaMarkers() {}
CRect ZTModelView::GetMarkerRect(int) const { return {0, 0, 0, 0}; }
int ZTModelView::HitTestWorkingAreaMarker(POINT) { return 0; }
BOOL ZTModelView::PreCreateWindow(CREATESTRUCT& cs) { return ZTDDBView::PreCreateWindow(cs); }
void ZTModelView::OnInitialUpdate() {}
void ZTModelView::OnUpdate(CView*, LPARAM, CObject*) {}
void ZTModelView::OnDraw(CDC* dc) { ZTDDBView::OnDraw(dc); }
void ZTModelView::PaintBackground(CDC* dc, const CRect& rect, COLORREF background) {
  ZTDDBView::PaintBackground(dc, rect, background);
}
int ZTModelView::BeginFrame(int) { return 0; }
void ZTModelView::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  ZTDDBView::PutRowSpan(rect, row, format);
}
int ZTModelView::AskUser(PointerArray2*) { return 0; }
double ZTModelView::GetZoom() { return 1.0; }
int ZTModelView::OnCreate(LPCREATESTRUCT cs) { return ZTDDBView::OnCreate(cs); }
void ZTModelView::OnDestroy() {}
void ZTModelView::OnSize(UINT, int, int) {}
BOOL ZTModelView::OnEraseBkgnd(CDC*) { return TRUE; }
BOOL ZTModelView::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void ZTModelView::OnLButtonDown(UINT, CPoint) {}
void ZTModelView::OnLButtonUp(UINT, CPoint) {}
void ZTModelView::OnLButtonDblClk(UINT, CPoint) {}
void ZTModelView::OnMouseMove(UINT, CPoint) {}
void ZTModelView::OnRButtonDown(UINT, CPoint) {}
void ZTModelView::OnRButtonUp(UINT, CPoint) {}
void ZTModelView::OnChar(UINT, UINT, UINT) {}
void ZTModelView::OnKeyDown(UINT, UINT, UINT) {}
void ZTModelView::OnKeyUp(UINT, UINT, UINT) {}
void ZTModelView::OnContextMenu(CWnd*, CPoint) {}
LRESULT ZTModelView::OnRenderOutputClosed(WPARAM, LPARAM) { return 0; }

void SetRenderDeviceOverride(RenderDevice*) {}
