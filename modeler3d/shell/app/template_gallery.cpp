#include "shell/app/template_gallery.h"

#include <platform/afx/dc.h>
#include <platform/user.h>
#include <platform/user/tabs.h>

#include <cstdint>
#include <memory>

#include "galleries/preview_flags.h"
#include "geometry/selection_manager.h"
#include "shell/app/modeler_app.h"
#include "shell/app/new_model_ids.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"

namespace {

// The remembered tab and cell; only the tab is read back.
struct RememberedTemplate {
  std::int32_t tab = 0;
  std::int32_t cell = 0;
};
static_assert(sizeof(RememberedTemplate) == 8);

constexpr const char* kTabNames[] = {"Web", "Video"};

CMVDoc* GalleryDocument() {
  ModelerApp* app = TheModelerApp();
  return app ? app->Document() : nullptr;
}

ZTModelView* GalleryModelView() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  return frame ? frame->GetActiveModelView() : nullptr;
}

class TemplateWaitCursor {
 public:
  TemplateWaitCursor() : before_(SetCursor(LoadCursorA(0, IDC_WAIT))) {}
  ~TemplateWaitCursor() { SetCursor(before_); }
  TemplateWaitCursor(const TemplateWaitCursor&) = delete;
  TemplateWaitCursor& operator=(const TemplateWaitCursor&) = delete;

 private:
  HCURSOR before_;
};

}  // namespace

BEGIN_MESSAGE_MAP(TemplateGalleryDialog, GalleryDialog)
  ON_WM_PAINT()
  ON_NOTIFY(TCN_SELCHANGE, IDC_TEMPLATE_TABS, OnTabChanged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TemplateGalleryDialog::TemplateGalleryDialog() { Configure(12, IDB_TEMPLATE_STRIP, 93, 70); }

TemplatePreviewWnd::TemplatePreviewWnd()
    : ZTScenePreviewWnd(kPreviewUsesRenderDevice | kPreviewAnimated | kPreviewDescendsIntoGroups |
                            kPreviewFramesAllObjects,
                        0) {}

TemplatePreviewWnd* TemplateGalleryDialog::TemplatePreview() const {
  return static_cast<TemplatePreviewWnd*>(preview_);
}

int TemplateGalleryDialog::OnInitGallery() {
  AdoptPreview(std::make_unique<TemplatePreviewWnd>());
  return 0;
}

BOOL TemplateGalleryDialog::OnInitDialog() {
  GalleryDialog::OnInitDialog();
  if (HWND tabs = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_TABS)) {
    int index = 0;
    for (const char* name : kTabNames) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPSTR>(name);
      ::SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
  }
  CheckDlgButton(IDC_KEEP_SHADOWS, BST_CHECKED);
  RememberedTemplate remembered;
  if (ModelerApp* app = TheModelerApp(); !app || !app->GetBinarySetting(IDD_TEMPLATE_GALLERY_HOST, &remembered,
                                                                      sizeof remembered))
    remembered = {};
  SelectTab(remembered.tab);
  return TRUE;
}

int TemplateGalleryDialog::TabSelection() {
  HWND tabs = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_TABS);
  return tabs ? static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : 0;
}

void TemplateGalleryDialog::SelectTab(int index) {
  if (HWND tabs = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_TABS))
    ::SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TemplateGalleryDialog::OnTabChanged(NMHDR*, LRESULT* result) {
  // The picked cell now names the other category's template.
  if (GetCheckedCell() >= 0) OnSelectionChanged();
  *result = 0;
}

bool TemplateGalleryDialog::GetChoice(TemplateChoice& choice) {
  const int category = TabSelection();
  const int cell = GetCheckedCell();
  if (category >= 0 && cell >= 0) {
    choice.SetTemplate(category, cell);
    choice.SetShadows(IsDlgButtonChecked(IDC_KEEP_SHADOWS) ? 1 : 0);
  }
  return cell >= 0;
}

int TemplateGalleryDialog::ShowPreview() {
  if (previewing_) return 1;
  loading_ = 1;
  if (CMVDoc* doc = GalleryDocument()) doc->ClearScene();
  {
    const TemplateWaitCursor wait;
    TemplateChoice choice;
    if (GetChoice(choice)) choice.LoadPreview();
  }
  TheSelectionManager().SelectAll();
  if (TemplatePreviewWnd* preview = TemplatePreview()) preview->PrepareScene();
  previewing_ = 1;
  loading_ = 0;
  return 1;
}

void TemplateGalleryDialog::EndPreview() {
  if (previewing_) {
    if (TemplatePreviewWnd* preview = TemplatePreview()) preview->ReleaseScene();
    if (CMVDoc* doc = GalleryDocument()) doc->ClearScene();
    previewing_ = 0;
  }
  GalleryDialog::StopPreview();
}

int TemplateGalleryDialog::StopPreview() {
  EndPreview();
  return 1;
}

void TemplateGalleryDialog::OnPaint() {
  GalleryDialog::OnPaint();
  // OK and Cancel of the host sit over the gallery's edge.
  if (CWnd* host = GetParent())
    for (const int id : {IDOK, IDCANCEL})
      if (CWnd* button = host->GetDlgItem(id)) button->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE);
}

void TemplateGalleryDialog::OnDestroy() {
  GalleryDialog::OnDestroy();
  const RememberedTemplate remembered{TabSelection(), GetCheckedCell()};
  if (ModelerApp* app = TheModelerApp()) app->SetBinarySetting(IDD_TEMPLATE_GALLERY_HOST, &remembered, sizeof remembered);
  if (ZTModelView* view = GalleryModelView()) view->Relayout(1, view->BitmapSize());
}

TemplateGalleryHostDialog::TemplateGalleryHostDialog(CWnd* parent)
    : PlacedDialog(IDD_TEMPLATE_GALLERY_HOST, parent, "Template Gallery Dialog") {}

BOOL TemplateGalleryHostDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  return gallery_.CreateIn({5, 5}, this, IDD_TEMPLATE_GALLERY);
}

void TemplateGalleryHostDialog::OnOK() {
  gallery_.EndPreview();
  TemplateChoice choice;
  const bool picked = gallery_.GetChoice(choice);
  EndDialog(IDOK);
  if (!picked) return;
  ZTModelView* view = GalleryModelView();
  if (view) view->BeginBusy();
  applied_ = choice.Apply() ? 1 : 0;
  if (view) view->EndBusy();
}

void TemplateGalleryHostDialog::OnCancel() {
  gallery_.EndPreview();
  if (CMVDoc* doc = GalleryDocument()) doc->OnNewDocument();
  EndDialog(IDCANCEL);
}
