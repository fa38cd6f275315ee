/*
 * Shows one picture in a frame window with a zoom bar and a status bar below it. OnCreate makes
 * the bars first, since the view's area is what they leave over, and then creates the view by
 * hand. Pictures come in through LoadImage, also for dropped files, and its busy flag holds off
 * further loads and closing until the view is done. The status panes ask the view for its current
 * picture each time they update, so they need no notice of a new one.
 */
#include "views/image_frame.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/message_box.h>
#include <platform/gdi.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "images/host_files.h"
#include "shell/dialogs/app_file_dialog.h"
#include "views/image_frame_panes.h"
#include "views/image_view.h"

namespace {

// The status panes, by the string each one formats.
constexpr UINT kPictureSizePane = 32867;
constexpr UINT kZoomFactorPane = 32875;
constexpr UINT kPixelFormatPane = 32868;
constexpr UINT kFileSizePane = 32869;
// The order here is the order of the panes in the status bar.
constexpr UINT kPanes[] = {kPictureSizePane, kZoomFactorPane, kPixelFormatPane, kFileSizePane};
// Help of the Show Image command, for the bar's "&Help" and the frame's help command.
constexpr DWORD kShowImageHelp = 105540;
constexpr UINT kHelpButton = 9;
constexpr UINT kHelpCommand = 40015;
constexpr UINT kViewChildId = 1;
constexpr UINT kZoomInButton = 32854;
constexpr int kNameLimit = 255;

// Fills the placeholders %1 and %2 of the string resource; a format without %2 ignores the second
// text.
CString Formatted(UINT id, const std::string& first, const std::string& second) {
  CString format, text;
  format.LoadString(id);
  const LPCSTR args[2] = {first.c_str(), second.c_str()};
  AfxFormatStrings(text, format, args, 2);
  return text;
}

// Gives 0 for a bar that has no window yet, so the layout sums also work during creation.
int BarHeight(CWnd& bar) {
  if (!bar.GetSafeHwnd()) return 0;
  CRect r;
  bar.GetWindowRect(&r);
  return r.Height();
}

}  // namespace

IMPLEMENT_DYNCREATE(CImageFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CImageFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_DROPFILES()
  ON_WM_HELPINFO()
  ON_WM_ACTIVATE()
  ON_WM_PALETTECHANGED()
  ON_COMMAND(kHelpButton, OnHelp)
  ON_COMMAND(kHelpCommand, OnHelp)
  ON_COMMAND(kImageFrameClose, CloseFrame)
  ON_UPDATE_COMMAND_UI(kPictureSizePane, OnUpdatePictureSize)
  ON_UPDATE_COMMAND_UI(kZoomFactorPane, OnUpdateZoomFactor)
  ON_UPDATE_COMMAND_UI(kPixelFormatPane, OnUpdatePixelFormat)
  ON_UPDATE_COMMAND_UI(kFileSizePane, OnUpdateFileSize)
END_MESSAGE_MAP()

CWnd* CImageFrame::PictureBar(int index) {
  // Hands out a bar only once its window exists, so callers can use the result without checking
  // the handle.
  if (index == 0) return zoomBar_.GetSafeHwnd() ? &zoomBar_ : nullptr;
  if (index == 1) return statusBar_.GetSafeHwnd() ? &statusBar_ : nullptr;
  return nullptr;
}

int CImageFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM) ||
      !statusBar_.SetIndicators(kPanes, static_cast<int>(std::size(kPanes))))
    return -1;
  if (!zoomBar_.Create(this, kImageFrameBar, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, kImageFrameBar))
    return -1;
  RecalcLayout();
  // The view's border lies just outside the visible client area.
  CRect area;
  GetClientRect(&area);
  // With a client of 400 by 300 and bars of 20 and 30, the area is 400 by 250. The inflation makes
  // it 402 by 252, starting at -1,-1, and OnSize must arrive at the same size.
  area.bottom -= BarHeight(statusBar_) + BarHeight(zoomBar_);
  area.InflateRect(1, 1);
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  CCreateContext viewContext;
  viewContext.m_pNewViewClass = RUNTIME_CLASS(ZT_ImageView);
  viewContext.m_pCurrentDoc = context ? context->m_pCurrentDoc : nullptr;
  auto* view = new ZT_ImageView;
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, area, this, kViewChildId, &viewContext)) {
    delete view;
    return -1;
  }
  view->m_bAutoDelete = TRUE;
  view_ = view;
  // Called directly because the view is created here and not by the framework's own frame setup.
  view_->OnInitialUpdate();
  if (CWinApp* app = AfxGetApp()) SendMessage(WM_SETICON, 1, static_cast<LPARAM>(app->LoadIcon(kImageFrameIcon)));
  SetActiveView(view_, FALSE);
  DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

void CImageFrame::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  // Size messages can arrive before OnCreate has made the view, and after OnClose has dropped it.
  if (!view_ || !view_->GetSafeHwnd()) return;
  CRect place;
  view_->GetWindowRect(&place);
  ScreenToClient(&place);
  // The corner stays in place; the extra 2 covers the one-pixel border on both sides.
  view_->MoveWindow(place.left, place.top, cx + 2, cy - BarHeight(statusBar_) - BarHeight(zoomBar_) + 2, TRUE);
}

void CImageFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
  // Windows sends this message before the bars exist, and then the default minimum applies.
  if (zoomBar_.GetSafeHwnd()) {
    CWnd* first = zoomBar_.GetDlgItem(kZoomInButton);
    CWnd* last = zoomBar_.GetDlgItem(kHelpButton);
    if (first && last) {
      CRect a, b;
      first->GetWindowRect(&a);
      last->GetWindowRect(&b);
      // Wide enough for the span from the zoom-in button to the help button: a span of 300 and a
      // frame width of 8 give 300 + 16 + 15 = 331.
      info->ptMinTrackSize.x = b.right - a.left + 2 * GetSystemMetrics(SM_CXFRAME) + 15;
    }
  }
  CFrameWnd::OnGetMinMaxInfo(info);
}

void CImageFrame::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it Windows would keep sending paint
  // messages.
  HDC dc = BeginPaint(m_hWnd, &ps);
  CRect client;
  GetClientRect(&client);
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &client, grey);
  DeleteObject(grey);
  EndPaint(m_hWnd, &ps);
}

int CImageFrame::LoadImage(const char* fileName) {
  // Returns 0 without touching the current picture when a load is already running or there is no
  // view.
  if (busy_ || !view_) return 0;
  busy_ = true;
  const int result = view_->OpenPicture(fileName);
  busy_ = false;
  return result;
}

// Goes through WM_CLOSE so that OnClose can still refuse while a load is running.
void CImageFrame::CloseFrame() { SendMessage(WM_CLOSE); }

// Refused while a load runs, since the view is in use then. The frame lets go of its active view
// before the view is destroyed, and view_ is nulled so that later size and pane updates see no
// view.
void CImageFrame::OnClose() {
  if (busy_) return;
  if (closed) closed();
  SetActiveView(nullptr, FALSE);
  if (view_ && view_->GetSafeHwnd()) view_->DestroyWindow();
  view_ = nullptr;
  // Enabled before this frame goes away, because Windows does not activate a disabled window and
  // would turn to another one.
  if (CWnd* main = AfxGetMainWnd(); main && main != this) main->EnableWindow(TRUE);
  CFrameWnd::OnClose();
}

// Takes only the first of several dropped files. The drop handle is freed on every path, also when
// the drop is ignored because a load is running.
void CImageFrame::OnDropFiles(HANDLE drop) {
  if (!busy_) {
    char name[kNameLimit + 1] = {};
    DragQueryFileA(drop, 0, name, sizeof name);
    if (name[0]) {
      LoadImage(name);
      const std::string path = name;
      const std::size_t slash = path.find_last_of('\\');
      // The title is the part after the last backslash: C:\art\logo.bmp shows logo.bmp, and a name
      // without a backslash is shown whole.
      SetWindowText(slash == std::string::npos ? name : path.substr(slash + 1).c_str());
    }
  }
  DragFinish(drop);
}

// Reports the help key as handled, so no default help opens.
BOOL CImageFrame::OnHelpInfo(HELPINFO*) { return TRUE; }

void CImageFrame::OnHelp() { ShowHelpTopic(kShowImageHelp); }

void CImageFrame::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CFrameWnd::OnActivate(state, other, minimized);
  // Windows sends palette messages to top-level windows only, so the frame passes them down to the
  // view.
  if (state != WA_INACTIVE) SendMessageToDescendants(WM_QUERYNEWPALETTE);
}

void CImageFrame::OnPaletteChanged(CWnd* changing) {
  CFrameWnd::OnPaletteChanged(changing);
  SendMessageToDescendants(WM_PALETTECHANGED, static_cast<WPARAM>(changing ? changing->GetSafeHwnd() : 0));
}

void CImageFrame::OnUpdatePictureSize(CCmdUI* ui) {
  ImageBuffer* picture = view_ ? view_->Picture() : nullptr;
  ui->Enable(picture != nullptr);
  if (!picture) return;
  int size[2] = {0, 0};
  picture->GetSize(size);
  ui->SetText(Formatted(kPictureSizePane, std::to_string(size[0]), std::to_string(size[1])));
}

void CImageFrame::OnUpdateZoomFactor(CCmdUI* ui) {
  ui->Enable(TRUE);
  // Without a view the zoom counts as 0, and the pane stays enabled in either case.
  const auto [first, second] = ZoomFactorParts(view_ ? view_->Zoom() : 0);
  ui->SetText(Formatted(kZoomFactorPane, first, second));
}

void CImageFrame::OnUpdatePixelFormat(CCmdUI* ui) {
  ImageBuffer* picture = view_ ? view_->Picture() : nullptr;
  ui->Enable(picture != nullptr);
  if (!picture) return;
  CString name;
  // A format without a name id leaves the text empty, which clears the pane.
  if (const UINT id = PixelFormatNameId(picture->GetFileFormat().GetCode())) name.LoadString(id);
  ui->SetText(name);
}

void CImageFrame::OnUpdateFileSize(CCmdUI* ui) {
  ImageBuffer* picture = view_ ? view_->Picture() : nullptr;
  const char* name = picture ? picture->GetFileName() : nullptr;
  ui->Enable(name && *name);
  if (!name || !*name) return;
  std::error_code error;
  // The overload with an error code does not throw; a file that cannot be read counts as 0 bytes.
  const auto bytes = std::filesystem::file_size(HostFileName(name), error);
  ui->SetText(Formatted(kFileSizePane, std::to_string(FileKilobytes(error ? 0 : bytes)), ""));
}
