// The render output window's frame: creation and fitting to the picture,
// the bar, the title and status text, keeping and discarding the file.
#include "views/render_frame.h"

#include <platform/afx/frame_wnd.h>
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "images/scene_context.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "views/model_view.h"
#include "views/render_output_ids.h"
#include "views/render_output_math.h"
#include "views/render_view.h"
#include "views/view_message_ids.h"
#include "views/view_requests.h"

namespace {

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// No scene context counts as not rendering, which leaves the keep buttons enabled.
bool Rendering() { return g_sceneContext && g_sceneContext->rendererFlag != 0; }

// Null when no view is active or the active one is of another class, so callers must test it.
ZTModelView* ActiveModelView() {
  return dynamic_cast<ZTModelView*>(views::CurrentViewRequests().ActiveModelView());
}

CDocument* MainDocument() {
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return main ? main->GetActiveDocument() : nullptr;
}

SIZE ScreenSize() {
  HDC screen = ::GetDC(0);
  const SIZE size{::GetDeviceCaps(screen, HORZRES), ::GetDeviceCaps(screen, VERTRES)};
  ::ReleaseDC(0, screen);
  return size;
}

// Gives 0 for a file that is missing or cannot be opened, the same as for an empty one. Sharing
// only reads means the open also fails while another handle has the file open for writing.
std::int64_t FileBytes(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER size{};
  const BOOL ok = ::GetFileSizeEx(file, &size);
  ::CloseHandle(file);
  return ok ? size.QuadPart : 0;
}

// The single pane is the one at index 0 that ShowResult writes to.
const UINT kIndicators[] = {ID_SEPARATOR};

}  // namespace

// Slider scrolling goes to the owner, whose answer is returned in place of the bar's own handling;
// without an owner the bar handles it as usual.
LRESULT RenderDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) {
    if (CWnd* owner = GetOwner()) return owner->SendMessage(message, wParam, lParam);
  }
  return CDialogBar::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(ZTRenderFrame, CPersistentFrame)

BEGIN_MESSAGE_MAP(ZTRenderFrame, CPersistentFrame)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_HELP, OnHelp)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_UPDATE_COMMAND_UI(IDC_RENDER_SAVE, OnUpdateKeepButtons)
  ON_UPDATE_COMMAND_UI(IDC_RENDER_DELETE, OnUpdateKeepButtons)
END_MESSAGE_MAP()

ZTRenderFrame::ZTRenderFrame(int kind, UINT titleId, UINT barTemplateId, UINT firstBarControlId)
    : CPersistentFrame(kSectionName),
      kind_(kind),
      titleId_(titleId),
      barTemplateId_(barTemplateId),
      firstBarControlId_(firstBarControlId),
      lastBarButtonId_(IDC_RENDER_DELETE) {
  // Deleted with its window.
  m_bAutoDelete = TRUE;
}

ZTRenderFrame::~ZTRenderFrame() = default;

BOOL ZTRenderFrame::Create(const CRect& picture, CWnd* notify) {
  const CString title = LoadText(titleId_);
  const SIZE screen = ScreenSize();
  // Must be set before CFrameWnd::Create, because OnCreate runs inside that call and sizes the
  // view from picture_.
  picture_ = CRect(views::ShrinkToScreen(picture, screen.cx, screen.cy));
  CCreateContext context;
  context.m_pCurrentDoc = MainDocument();
  if (!CFrameWnd::Create(nullptr, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, picture_, nullptr, nullptr,
                         WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP, &context))
    return FALSE;
  // Set only after success, so a window torn down halfway through its creation sends no notice
  // from OnDestroy.
  notify_ = notify;
  return TRUE;
}

// Any -1 from here makes the window's creation fail, and Create then returns FALSE.
int ZTRenderFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CPersistentFrame::OnCreate(cs) == -1) return -1;
  if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !statusBar_.SetIndicators(kIndicators, 1))
    return -1;
  if (hasBar_ && barTemplateId_ != 0) {
    if (!dialogBar_.Create(this, barTemplateId_, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, barTemplateId_))
      return -1;
    OnBarCreated();
  } else {
    // A kind without a bar template clears the flag, and the sizing, layout and focus code then
    // skip the bar.
    hasBar_ = false;
  }
  // Virtual, so a movie kind can supply another view; an override must leave view_ set, or
  // creation fails.
  CreateOutputView();
  if (!view_) return -1;
  view_->SetStatusBar(&statusBar_);
  CCreateContext context;
  context.m_pCurrentDoc = MainDocument();
  if (!view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, picture_.Width(), picture_.Height()), this,
                     1, &context)) {
    view_ = nullptr;  // a view whose window failed deletes itself
    return -1;
  }
  view_->OnInitialUpdate();
  // The services reach the surface to render into as the frame's active view.
  SetActiveView(view_, FALSE);
  // The buttons start disabled, since there is no finished file to keep or delete yet.
  if (hasBar_) EnableBarControls(false);
  return 0;
}

void ZTRenderFrame::CreateOutputView() { view_ = new ZTRenderView; }

// Sizes the window from the inside out. With a 320x240 picture, borders of 6 and 28, a status bar
// of 20 and a dialog bar of 40, the window becomes 326 wide (unless the bar needs more) and 28 +
// 20 + 240 + 40 = 328 high. The SetWindowPos below brings another WM_SIZE, and the comparison
// before it ends the cycle once the size matches.
void ZTRenderFrame::OnSize(UINT type, int cx, int cy) {
  CPersistentFrame::OnSize(type, cx, cy);
  // WM_SIZE can arrive during creation, before the view has a window.
  if (!view_ || !view_->m_hWnd || type == SIZE_MINIMIZED) return;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  CRect status;
  statusBar_.GetWindowRect(&status);
  int width = (window.Width() - client.Width()) + picture_.Width();
  int height = (window.Height() - client.Height()) + status.Height() + picture_.Height();
  if (hasBar_ && dialogBar_.m_hWnd) {
    CRect bar;
    dialogBar_.GetWindowRect(&bar);
    height += bar.Height();
    width = std::max(width, GetMinBarWidth());
  }
  // The new size comes back as WM_SIZE, whose layout centres the view.
  if (window.Width() != width || window.Height() != height)
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  if (hasBar_) LayoutBar();
}

void ZTRenderFrame::RecalcLayout() {
  CPersistentFrame::RecalcLayout();
  // The view keeps the picture's size, centred; the framework would stretch it.
  if (!view_ || !view_->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // A 320 wide picture in a 400 wide client area starts at 40; one wider than the client area
  // starts at 0.
  const int x = std::max(0, (client.Width() - picture_.Width()) / 2);
  view_->SetWindowPos(nullptr, x, 0, picture_.Width(), picture_.Height(), SWP_NOZORDER);
}

// The span from the first control's left edge to the last button's right edge, plus 40: edges at
// 100 and 420 give 360. Without both controls the width is a fixed 280.
int ZTRenderFrame::GetMinBarWidth() {
  CWnd* first = firstBarControlId_ ? dialogBar_.GetDlgItem(static_cast<int>(firstBarControlId_)) : nullptr;
  CWnd* last = dialogBar_.m_hWnd ? dialogBar_.GetDlgItem(static_cast<int>(lastBarButtonId_)) : nullptr;
  if (!first || !last) return 280;
  CRect a, b;
  first->GetWindowRect(&a);
  last->GetWindowRect(&b);
  return b.right - a.left + 40;
}

void ZTRenderFrame::LayoutBar() {
  if (!dialogBar_.m_hWnd) return;
  CWnd* save = dialogBar_.GetDlgItem(IDC_RENDER_SAVE);
  CWnd* discard = dialogBar_.GetDlgItem(IDC_RENDER_DELETE);
  CWnd* text = dialogBar_.GetDlgItem(IDC_RENDER_ESC_TEXT);
  if (!save || !discard || !text) return;
  CRect client, s, d, t;
  GetClientRect(&client);
  save->GetWindowRect(&s);
  discard->GetWindowRect(&d);
  text->GetWindowRect(&t);
  // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's
  // client coordinates.
  dialogBar_.ScreenToClient(&s);
  dialogBar_.ScreenToClient(&d);
  dialogBar_.ScreenToClient(&t);
  // The text stays put and the spare width is split in three. In a 400 wide client, buttons of 70
  // each and a text of 140 starting at 0 leave a gap of 40: Save goes to 180 and Delete to 290.
  const int gap = (client.Width() - s.Width() - d.Width() - t.Width()) / 3;
  save->SetWindowPos(nullptr, t.right + gap, s.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  discard->SetWindowPos(nullptr, client.Width() - gap - d.Width(), d.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ZTRenderFrame::EnableBarControls(bool enable) {
  if (!dialogBar_.m_hWnd) return;
  for (const int id : {IDC_RENDER_SAVE, IDC_RENDER_DELETE})
    if (CWnd* button = dialogBar_.GetDlgItem(id))
      button->EnableWindow(enable && !(id == IDC_RENDER_SAVE && writeFailed_));
  buttonsEnabled_ = enable;
  if (enable) dialogBar_.SetFocus();
}

void ZTRenderFrame::OnUpdateKeepButtons(CCmdUI* item) {
  const bool enable = !Rendering();
  item->Enable(enable && !(item->m_nID == IDC_RENDER_SAVE && writeFailed_));
  // Focus moves only when the buttons change from disabled to enabled, not on each idle update.
  // OnSetFocus then passes it on to the dialog bar.
  if (enable && !buttonsEnabled_) SetFocus();
  buttonsEnabled_ = enable;
}

void ZTRenderFrame::SetFileNames(const char* temporary, const char* final) {
  temporary_ = temporary ? temporary : "";
  final_ = final ? final : "";
}

// The flag makes repeated calls do nothing, so the model view is thawed once per freeze.
void ZTRenderFrame::ThawModelView() {
  if (!modelViewFrozen_) return;
  if (ZTModelView* view = ActiveModelView()) view->ThawDisplay();
  modelViewFrozen_ = false;
}

void ZTRenderFrame::ShowResult() {
  ThawModelView();
  CString title;
  if (final_.empty()) {
    title = LoadText(IDS_SAVE_IMAGE_TITLE);
  } else {
    const size_t slash = final_.find_last_of('\\');
    // Only the last path component is shown: "C:\out\a.png" gives "a.png".
    title = (slash == std::string::npos ? final_ : final_.substr(slash + 1)).c_str();
  }
  SetWindowText(title);
  CString size;
  // Measures the temporary file, because the final name is taken only in Keep.
  size.Format("%d", static_cast<int>(views::FileSizeKilobytes(FileBytes(temporary_))));
  const CString timing = view_ ? view_->GetTimingText() : CString();
  const LPCSTR parts[] = {size, timing};
  CString status;
  AfxFormatStrings(status, LoadText(IDS_FILE_SIZE_STATUS), parts, 2);
  if (statusBar_.m_hWnd) statusBar_.SetPaneText(0, status);
}

// True means the window may close, not that a file was kept: it is also returned after a discard
// or when there was nothing to keep. Only a failed move gives false, and then both names stay set
// so the user can try again.
bool ZTRenderFrame::Keep() {
  if (temporary_.empty() || final_.empty() || writeFailed_) {
    Discard();
    return true;
  }
  views::RenderedFileOps& ops = fileOps_ ? *fileOps_ : views::PlatformFileOps();
  if (!views::KeepRenderedFile(temporary_, final_, ops)) {
    const LPCSTR parts[] = {final_.c_str(), temporary_.c_str()};
    CString text;
    AfxFormatStrings(text, LoadText(IDS_KEEP_FAILED), parts, 2);
    ::MessageBoxA(m_hWnd, text, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Copied because both names are cleared before the listener runs. The cleared names also make
  // the second Keep, which OnClose runs after OnSave, do nothing.
  const std::string kept = final_;
  temporary_.clear();
  final_.clear();
  if (keepListener_) keepListener_(kept);
  return true;
}

void ZTRenderFrame::Discard() {
  if (temporary_.empty()) return;
  views::RenderedFileOps& ops = fileOps_ ? *fileOps_ : views::PlatformFileOps();
  ops.Delete(temporary_.c_str());
  // Without a final name, the Keep that OnClose runs next takes its discard branch instead of
  // moving the file into place.
  final_.clear();
}

BOOL ZTRenderFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Accepts button clicks as well as menu and accelerator commands, whose lParam is 0; other
  // control notifications go to the base class.
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    if (LOWORD(wParam) == IDC_RENDER_SAVE) {
      OnSave();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_RENDER_DELETE) {
      OnDelete();
      return TRUE;
    }
  }
  return CPersistentFrame::OnCommand(wParam, lParam);
}

void ZTRenderFrame::OnSave() {
  // Runs before the file is touched, and again in OnClose when WM_CLOSE follows, so an override
  // must tolerate two calls for one button press.
  BeforeKeepOrDiscard();
  if (Keep()) SendMessage(WM_CLOSE);
}

void ZTRenderFrame::OnDelete() {
  BeforeKeepOrDiscard();
  Discard();
  SendMessage(WM_CLOSE);
}

void ZTRenderFrame::OnClose() {
  BeforeKeepOrDiscard();
  // Closing keeps the file; a keep that failed leaves the window and the file.
  if (!Keep()) return;
  if (view_ && view_->m_hWnd) view_->DestroyWindow();
  // Cleared so that size and layout messages arriving while the frame closes skip the destroyed
  // view.
  view_ = nullptr;
  // The main window is enabled before this one goes, because Windows will not activate a disabled
  // window and could bring another program forward.
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
  CPersistentFrame::OnClose();
}

void ZTRenderFrame::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
}

void ZTRenderFrame::OnSetFocus(CWnd*) {
  if (hasBar_ && dialogBar_.m_hWnd) dialogBar_.SetFocus();
}

// Nonzero reports the help request as handled, so the framework looks no further.
LRESULT ZTRenderFrame::OnHelp(WPARAM, LPARAM) { return 1; }

LRESULT ZTRenderFrame::OnSetMessageString(WPARAM id, LPARAM text) {
  // The view's timing runs from the start of the render to its result.
  if (!text && (id == 0 || id == AFX_IDS_IDLEMESSAGE) && view_ && view_->StartTime() != 0) return 0;
  return CPersistentFrame::OnSetMessageString(id, text);
}

void ZTRenderFrame::OnTimer(UINT_PTR id) { OnFrameTimer(id); }

void ZTRenderFrame::OnDestroy() {
  // However the window goes, the model view forgets it.
  if (notify_ && ::IsWindow(notify_->m_hWnd)) notify_->SendMessage(WM_USER + 1);
  // During WM_DESTROY the child windows still exist, so an override can read the bar's controls
  // here.
  OnFrameDestroy();
  CPersistentFrame::OnDestroy();
}

// The caller must still call Create on the result; from then on the frame is deleted with its
// window. The numbers must match the kinds the frame constructors pass on.
ZTRenderFrame* CreateRenderFrame(int kind) {
  switch (kind) {
    case 0: return new ZTRenderStillFrame;
    case 1: return new ZTRenderRecodeFrame;
    case 2: return new ZTRenderColorsFrame;
    case 3: return new ZTRenderQualityFrame;
    case 4: return new ZTRenderMovieFrame;
    case 5: return new ZTRenderSequenceFrame;
    case 6: return new ZTRenderMovieColorsFrame;
    default: return nullptr;
  }
}
