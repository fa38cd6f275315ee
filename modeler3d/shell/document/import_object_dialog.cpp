#include "shell/document/import_object_dialog.h"

#include <platform/user.h>


#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"

namespace {

constexpr UINT_PTR kPreviewTimer = 2645;
constexpr UINT kPreviewDelay = 1000;
constexpr int kPreviewSetting = 4092;
// The preview takes the placeholder's place under an id of its own.
constexpr UINT kPreviewWindowId = 5258;

}  // namespace

BOOL ObjectPreviewWindow::CreatePreview(const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("STATIC", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, rect, parent, id);
}

void ObjectPreviewWindow::Load(const char* path) {
  loading_ = true;
  shown_ = path;
  ++loads_;
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  SetWindowText(name);
  loading_ = false;
}

void ObjectPreviewWindow::Clear() {
  shown_.Empty();
  SetWindowText("");
}

IMPLEMENT_DYNCREATE(ZTImportObjectDlg, CFileDialog)

BEGIN_MESSAGE_MAP(ZTImportObjectDlg, CFileDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_OBJECT_PREVIEW_SWITCH, OnPreviewSwitch)
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ZTImportObjectDlg::ZTImportObjectDlg(CWnd* parent)
    : CFileDialog(TRUE, nullptr, "*.grp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLETEMPLATE,
                  nullptr, parent) {
  filter_.LoadString(IDS_OBJECT_FILTER);
  filter_.Replace('|', '\0');
  m_ofn.lpstrFilter = filter_;
  if (title_.LoadString(IDS_LOAD_OBJECT_TITLE)) m_ofn.lpstrTitle = title_;
  m_ofn.hInstance = AfxGetResourceHandle();
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_IMPORT_OBJECT);
}

BOOL ZTImportObjectDlg::OnInitDialog() {
  CFileDialog::OnInitDialog();
  if (CWnd* area = GetDlgItem(IDC_OBJECT_PREVIEW_AREA)) {
    RECT rect;
    area->GetWindowRect(&rect);
    ScreenToClient(&rect);
    area->ShowWindow(SW_HIDE);
    preview_.CreatePreview(rect, this, kPreviewWindowId);
  }
  int wanted = 1;
  ModelerApp* app = TheModelerApp();
  if (app && !app->GetBinarySetting(kPreviewSetting, &wanted, sizeof wanted)) wanted = 1;
  CheckDlgButton(IDC_OBJECT_PREVIEW_SWITCH, wanted ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool ZTImportObjectDlg::PreviewWanted() { return IsDlgButtonChecked(IDC_OBJECT_PREVIEW_SWITCH) == BST_CHECKED; }

void ZTImportObjectDlg::OnFileNameChange() {
  if (!PreviewWanted()) return;
  if (Preview()) preview_.Clear();
  SetTimer(kPreviewTimer, kPreviewDelay, nullptr);
}

void ZTImportObjectDlg::OnTimer(UINT_PTR id) {
  if (id != kPreviewTimer) return;
  KillTimer(kPreviewTimer);
  if (Preview()) preview_.Load(GetPathName());
}

void ZTImportObjectDlg::OnPreviewSwitch() {
  if (!PreviewWanted()) {
    if (Preview()) preview_.Clear();
    return;
  }
  SetTimer(kPreviewTimer, kPreviewDelay, nullptr);
}

BOOL ZTImportObjectDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (Preview() && preview_.Loading()) {
    ::SetCursor(::LoadCursorA(0, IDC_WAIT));
    return TRUE;
  }
  return CFileDialog::OnSetCursor(window, hitTest, message);
}

void ZTImportObjectDlg::OnDestroy() {
  if (Preview()) {
    preview_.Clear();
    preview_.DestroyWindow();
  }
  const int wanted = PreviewWanted() ? 1 : 0;
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(kPreviewSetting, &wanted, sizeof wanted);
  CFileDialog::OnDestroy();
}
