#include "shell/document/main_frame.h"

#include <platform/gdi.h>

#include <utility>

#include "dialogs/empty_catalog_dialog.h"
#include "geometry/selection_manager.h"
#include "images/byte_stream.h"
#include "images/scene_context.h"
#include "scene/group_stream.h"
#include "shell/catalog/catalog_ids.h"
#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/context/modeler_context.h"
#include "shell/document/mv_doc.h"
#include "shell/frame/frame_ids.h"
#include "shell/frame/selection_launcher.h"
#include "shell/document/area_output.h"
#include "tools/freeform_polygon_tool.h"
#include "tools/light_aim_tools.h"
#include "tools/light_tools.h"
#include "shell/frame/text_launcher.h"
#include "shell/frame/text_wizard_tool.h"
#include "tools/rotate_tool.h"
#include "tools/shape_tools.h"
#include "tools/selection_tool.h"
#include "tools/stretch_tool.h"
#include "tools/text_tool.h"
#include "views/model_view.h"
#include "views/view_requests.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPersistentFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CPersistentFrame)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_TIMER()
  ON_WM_ACTIVATE()
  ON_WM_PALETTECHANGED()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_COMMAND_EX_RANGE(110, 141, OnToolCommand)
  ON_COMMAND_EX_RANGE(40077, 40078, OnToolCommand)
  ON_COMMAND_EX(40109, OnToolCommand)
  ON_UPDATE_COMMAND_UI_RANGE(110, 141, OnUpdateToolCommand)
  ON_UPDATE_COMMAND_UI_RANGE(40077, 40078, OnUpdateToolCommand)
  ON_UPDATE_COMMAND_UI(40109, OnUpdateToolCommand)
  ON_UPDATE_COMMAND_UI(32828, OnUpdateObjectCommand)
  ON_UPDATE_COMMAND_UI(32853, OnUpdateObjectCommand)
  ON_UPDATE_COMMAND_UI(32862, OnUpdateObjectCommand)
  ON_COMMAND_EX_RANGE(40013, 40015, OnBarToggle)
  ON_COMMAND_EX(40050, OnBarToggle)
  ON_UPDATE_COMMAND_UI_RANGE(40013, 40015, OnUpdateBarToggle)
  ON_UPDATE_COMMAND_UI(40050, OnUpdateBarToggle)
  ON_UPDATE_COMMAND_UI(kStandardToolBarId, OnUpdateBarToggle)
  ON_UPDATE_COMMAND_UI(kStatusBarId, OnUpdateBarToggle)
  ON_UPDATE_COMMAND_UI(ID_STATUS_TOOL_PANE, OnUpdateToolPane)
  ON_COMMAND_RANGE(6038, 6039, OnTextStyle)
  ON_UPDATE_COMMAND_UI_RANGE(6038, 6039, OnUpdateTextStyle)
END_MESSAGE_MAP()

namespace {

// The Text tool's command, whose caret follows the frame's activation.
constexpr UINT kTextToolId = 117;

constexpr DWORD kBarFlags = CBRS_FLYBY | CBRS_TOOLTIPS;
constexpr UINT kToolPaletteButtons[] = {110, 112, 113, 40077, 127, 120, 125, 140, 122, 130, 134, 137, 139};
constexpr UINT kJustificationButtons[] = {40056, 40061, 40057, 40106, 40060, 40107};

}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CPersistentFrame::PreCreateWindow(cs)) return FALSE;
  // The title reads the program's name first.
  cs.style &= ~static_cast<LONG>(FWS_PREFIXTITLE);
  return TRUE;
}

bool CMainFrame::CreateBars() {
  if (mainToolBar_.Create(this) <= 0) return false;
  if (!toolPalette_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | kBarFlags |
                                     CBRS_SIZE_FIXED, kToolPaletteId) ||
      !toolPalette_.LoadBitmap(IDB_TOOL_PALETTE) ||
      !toolPalette_.SetButtons(kToolPaletteButtons, static_cast<int>(std::size(kToolPaletteButtons))))
    return false;
  toolPalette_.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  toolPalette_.SetColumns(1);
  if (textRibbon_.Create(this) <= 0) return false;
  if (!justificationBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | kBarFlags |
                                          CBRS_SIZE_FIXED, kJustificationBarId) ||
      !justificationBar_.LoadBitmap(IDB_JUSTIFICATION) ||
      !justificationBar_.SetButtons(kJustificationButtons, static_cast<int>(std::size(kJustificationButtons))))
    return false;
  static const UINT indicators[] = {ID_SEPARATOR, ID_STATUS_TOOL_PANE};
  if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
      !statusBar_.SetIndicators(indicators, 2))
    return false;
  return catalogBar_.Create(this, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP) != FALSE;
}

void CMainFrame::LayOutBars() {
  mainToolBar_.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  textRibbon_.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  justificationBar_.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  catalogBar_.EnableDocking(CBRS_ALIGN_BOTTOM);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&toolPalette_, AFX_IDW_DOCKBAR_LEFT);
  // The standard toolbar and the text ribbon each start a row at the left
  // edge, the ribbon below the toolbar, so that a bar can sit beside them.
  CPoint corner(0, 0);
  ClientToScreen(&corner);
  const CRect first(corner, corner);
  DockControlBar(&mainToolBar_, AFX_IDW_DOCKBAR_TOP, &first);
  CRect below;
  mainToolBar_.GetWindowRect(&below);
  const CRect second(CPoint(corner.x, below.bottom), CPoint(corner.x, below.bottom));
  DockControlBar(&textRibbon_, AFX_IDW_DOCKBAR_TOP, &second);
  DockControlBarLeftOf(&justificationBar_, &textRibbon_);
}

void CMainFrame::DockControlBarLeftOf(CControlBar* bar, CControlBar* other) {
  RecalcLayout();
  CRect place;
  other->GetWindowRect(&place);
  place.OffsetRect(1, 0);
  const DWORD style = other->GetBarStyle();
  UINT side = AFX_IDW_DOCKBAR_TOP;
  if (style & CBRS_ALIGN_TOP) side = AFX_IDW_DOCKBAR_TOP;
  else if (style & CBRS_ALIGN_BOTTOM) side = AFX_IDW_DOCKBAR_BOTTOM;
  else if (style & CBRS_ALIGN_LEFT) side = AFX_IDW_DOCKBAR_LEFT;
  else if (style & CBRS_ALIGN_RIGHT) side = AFX_IDW_DOCKBAR_RIGHT;
  // Beside the other bar: past its right edge on top or bottom, below its
  // lower edge on the left or right.
  const CRect beside = (side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM)
                           ? CRect(place.right, place.top, place.right, place.top)
                           : CRect(place.left, place.bottom, place.left, place.bottom);
  DockControlBar(bar, side, &beside);
}

bool CMainFrame::CatalogHasEntries() { return catalogBar_.HasEntries(); }

namespace {

// The tools that create shapes, freeform polygons and lights, and those
// that aim lights, cut polygons and put out a dragged area.
void InstallCreationTools() {
  const std::pair<UINT, Tool*> tools[] = {
      {134, &TheSphereTool()},  {120, &TheRectangleTool()},        {122, &TheEllipseTool()},
      {130, &TheCubeTool()},    {125, &TheRegularPolygonTool()},   {140, &TheStarTool()},
      {127, &TheFreeformPolygonTool()}, {137, &TheOmniLightTool()}, {139, &TheSpotLightTool()},
      {141, &TheDistantLightTool()}, {189, &ThePointSpotlightTool()}, {188, &TheCastHighlightTool()},
      {32790, &TheCutTool()}, {114, &TheAreaSaveTool()}, {115, &TheAreaSaveTool()},
      {116, &TheMovieAreaTool()}};
  for (const auto& [id, tool] : tools)
    if (!GetToolForCommand(id)) InstallTool(id, tool);
}

}  // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CPersistentFrame::OnCreate(cs) == -1) return -1;
  if (!CreateBars()) return -1;
  InstallPaletteFrame(this);
  if (!GetToolForCommand(40109)) InstallTool(40109, &TheSelectionLauncher());
  if (!GetToolForCommand(40077)) InstallTool(40077, &TheTextLauncher());
  if (!GetToolForCommand(40078)) InstallTool(40078, &TheTextWizardTool());
  if (!GetToolForCommand(110)) InstallTool(110, &TheSelectionTool());
  if (!GetToolForCommand(112)) InstallTool(112, &TheStretchTool());
  if (!GetToolForCommand(113)) InstallTool(113, &TheRotateTool());
  InstallCreationTools();
  InstallAreaOutputHost(&TheProgramAreaOutput());
  TheCutTool().SetKeptDisplay([] {
    ModelerApp* app = TheModelerApp();
    CMVDoc* document = app ? app->Document() : nullptr;
    return document ? document->GetCutDisplayFlag() : 0;
  });
  if (!GetToolForCommand(kTextToolCommand)) InstallTool(kTextToolCommand, &TheTextTool());
  LayOutBars();
  const bool firstRun = ModelerApp::IsFirstTimeInvoke();
  if (CatalogHasEntries()) {
    if (firstRun) FloatControlBar(&catalogBar_, CPoint(kFirstCatalogPoint), CBRS_ALIGN_BOTTOM);
  } else {
    ShowControlBar(&catalogBar_, FALSE, FALSE);
  }
  LoadBarState(kToolbarSettings);
  if (firstRun) SaveBarState(kToolbarSettings);
  return 0;
}

namespace {
// Looks, while a close waits for a render to stop, whether it has.
constexpr UINT_PTR kCloseAfterRenderTimer = 0x4D43;
}  // namespace

void CMainFrame::OnClose() {
  // A render runs inside its own message loop, on the document: it is told
  // to stop, and the window closes once it has.
  if (Busy()) {
    AbortState = 1;
    SetTimer(kCloseAfterRenderTimer, 50, nullptr);
    return;
  }
  // The Render Output window goes first; when its file could not be kept it
  // stays open, and so does the program.
  if (!CloseRenderOutput()) return;
  tools_.DeactivateCurrent();
  // The save question sees the scene's own changes too.
  if (auto* doc = dynamic_cast<CMVDoc*>(GetActiveDocument())) doc->SetSceneModified(doc->IsSceneModified());
  SaveBarState(kToolbarSettings);
  CPersistentFrame::OnClose();
}

bool CMainFrame::CloseRenderOutput() {
  if (Busy()) return true;
  ZTModelView* view = GetActiveModelView();
  return !view || view->CloseRenderOutputWindow();
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id != kCloseAfterRenderTimer) {
    CPersistentFrame::OnTimer(id);
    return;
  }
  if (Busy()) return;
  KillTimer(kCloseAfterRenderTimer);
  PostMessage(WM_CLOSE);
}

void CMainFrame::OnDestroy() {
  if (InstalledPaletteFrame() == this) InstallPaletteFrame(nullptr);
  // The area palette going with the frame switches no tool.
  InstallAreaOutputHost(nullptr);
  TheCutTool().SetKeptDisplay(nullptr);
  // The Text tool outlives the ribbon's boxes and the view.
  TheTextTool().ForgetWindows();
  CPersistentFrame::OnDestroy();
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  CPersistentFrame::OnSize(type, cx, cy);
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
    CRect r;
    GetWindowRect(&r);
    rememberedWidth_ = r.Width();
    rememberedHeight_ = r.Height();
  }
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (Busy() && rememberedWidth_ > 0) {
    const POINT size{rememberedWidth_, rememberedHeight_};
    info->ptMaxSize = size;
    info->ptMinTrackSize = size;
    info->ptMaxTrackSize = size;
    return;
  }
  CPersistentFrame::OnGetMinMaxInfo(info);
}

BOOL CMainFrame::OnToolCommand(UINT id) {
  if (!ToolSwitch::IsSwitchCommand(id)) return FALSE;
  return SelectTool(id);
}

void CMainFrame::OnUpdateObjectCommand(CCmdUI* ui) { tools_.UpdateObjectCommand(ui); }

void CMainFrame::OnUpdateToolCommand(CCmdUI* ui) {
  if (!ToolSwitch::IsSwitchCommand(ui->m_nID)) {
    ui->ContinueRouting();
    return;
  }
  tools_.UpdateToolCommand(ui);
}

CControlBar* CMainFrame::BarOfToggle(UINT id) {
  switch (id) {
    case 40013: return &textRibbon_;
    case 40014: return &toolPalette_;
    case 40015: return &justificationBar_;
    case 40050: return &catalogBar_;
    case kStandardToolBarId: return &mainToolBar_;
    case kStatusBarId: return &statusBar_;
    default: return nullptr;
  }
}

BOOL CMainFrame::OnBarToggle(UINT id) {
  CControlBar* bar = BarOfToggle(id);
  if (!bar) return FALSE;
  ShowControlBar(bar, !bar->IsVisible(), FALSE);
  return TRUE;
}

void CMainFrame::OnUpdateBarToggle(CCmdUI* ui) {
  CControlBar* bar = BarOfToggle(ui->m_nID);
  ui->SetCheck(bar && bar->IsVisible() ? 1 : 0);
  ui->Enable(!Busy());
}

void CMainFrame::OnUpdateToolPane(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetText(tools_.StatusText());
}

CRect CMainFrame::GetToolButtonScreenRect(UINT id) {
  CRect r(0, 0, 0, 0);
  const int index = GetToolButtonIndex(id);
  if (index < toolPalette_.GetCount()) toolPalette_.GetItemRect(index, &r);
  toolPalette_.ClientToScreen(&r);
  return r;
}

ZTModelView* CMainFrame::GetActiveModelView() { return dynamic_cast<ZTModelView*>(GetActiveView()); }

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CPersistentFrame::OnActivate(state, other, minimized);
  const bool textTool = CurrentToolId() == kTextToolId;
  if (state != WA_INACTIVE) {
    if (ZTModelView* view = GetActiveModelView()) view->RealizeViewPalette();
    if (textTool) views::CurrentViewRequests().ShowTextCaret();
  } else if (textTool) {
    views::CurrentViewRequests().HideTextCaret();
  }
}

void CMainFrame::OnPaletteChanged(CWnd* changer) {
  if (ZTModelView* view = GetActiveModelView())
    view->PostMessage(WM_PALETTECHANGED, changer ? static_cast<WPARAM>(changer->m_hWnd) : 0, 0);
  CPersistentFrame::OnPaletteChanged(changer);
}

bool CMainFrame::ModelViewHoldsRenderObject() {
  const ZTModelView* view = GetActiveModelView();
  return view && view->HoldsRenderObject();
}

bool CMainFrame::Busy() {
  const ModelerApp* app = TheModelerApp();
  return app && app->Context() && app->Context()->rendererFlag != 0;
}

int CMainFrame::CountSelected(ObjectFilter filter) { return TheSelectionManager().Count(filter); }

// No model view takes a drop yet.
bool CMainFrame::ModelViewScreenRect(RECT* out) {
  ZTModelView* view = GetActiveModelView();
  if (!view || !view->m_hWnd) return false;
  view->GetClientRect(out);
  view->ClientToScreen(out);
  return true;
}

int CMainFrame::InsertGroupFromStream(ByteStream& stream, const POINT* point) {
  CMVDoc* doc = dynamic_cast<CMVDoc*>(GetActiveDocument());
  if (!doc) {
    stream.Close();
    return 0;
  }
  return doc->InsertGroupFromStream(stream, point);
}

void CMainFrame::ShowEmptyCatalogObject() {
  ZTEmptyCatalogDlg dialog(this);
  dialog.DoModal();
}

void CMainFrame::ShowNotAGroupFile(const char* name) {
  CString text;
  FormatString3(text, IDS_NOT_A_GROUP_FILE, name);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

HCURSOR CMainFrame::DropCursor() { return AfxGetApp()->LoadCursor(IDC_CATALOG_DROP); }

void CMainFrame::FocusMainWindow() { SetFocus(); }

bool CMainFrame::GetBinarySetting(int id, void* buffer, int size) {
  ModelerApp* app = TheModelerApp();
  return app && app->GetBinarySetting(id, buffer, size);
}

bool CMainFrame::SetBinarySetting(int id, const void* data, int size) {
  ModelerApp* app = TheModelerApp();
  return app && app->SetBinarySetting(id, data, size);
}

namespace {

CStatusBar* MainStatusBar() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame ? &frame->GetStatusBar() : nullptr;
}

}  // namespace

StatusProgress::StatusProgress(UINT stringId) {
  if (CStatusBar* bar = MainStatusBar()) {
    CString text;
    text.LoadString(stringId);
    bar->SetPaneText(0, text);
    bar->UpdateWindow();
  }
}

StatusProgress::~StatusProgress() {
  if (CStatusBar* bar = MainStatusBar()) bar->SetPaneText(0, "");
}
