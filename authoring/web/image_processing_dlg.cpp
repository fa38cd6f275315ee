// The Image Processing dialog: the source and preview pictures, the panels
// as the effect list moves, the throttled live preview, and the writes of
// the processed picture into the resource or a new one.
#include "web/image_processing_dlg.h"

#include <platform/user.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/dib.h>

#include <optional>
#include <string>

#include "app/active_view.h"
#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "objects/walk_helpers.h"

namespace {

constexpr UINT_PTR kLiveUpdateTimer = 1050;
constexpr UINT kLiveUpdateDelay = 1000;
constexpr DWORD kPictureResource = 0x0403;

// The parameters and custom texture every dialog starts from, kept from
// the last one closed while the program runs.
struct SharedParameters {
  ImageEffectParams params = DefaultImageEffectParams();
  std::string customFile;
};
// Empty until the first dialog is constructed and again after ForgetSharedParameters(), so the
// next constructor puts the defaults in.
std::optional<SharedParameters>& Shared() {
  static std::optional<SharedParameters> shared;
  return shared;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCImageProcessingDlg, bxCDialog)
  ON_LBN_SELCHANGE(IDC_IP_EFFECTS, OnSelectEffect)
  ON_BN_CLICKED(IDC_IP_UPDATE_PREVIEW, OnUpdatePreview)
  ON_BN_CLICKED(IDC_IP_LIVE_UPDATE, OnLiveUpdate)
  ON_BN_CLICKED(IDC_IP_APPLY, OnApply)
  ON_BN_CLICKED(IDC_IP_COPY_TO_NEW, OnCopyToNew)
  ON_WM_TIMER()
  ON_MESSAGE(WM_QND_EFFECTCHANGED, OnEffectChanged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCImageProcessingDlg::bxCImageProcessingDlg(qxObject* presentation, qxObject** resource, CWnd* parent)
    : bxCDialog(IDD_IMAGE_PROCESSING, parent), m_pPresentation(presentation), m_ppResource(resource) {
  if (!Shared()) Shared().emplace();
  m_params = Shared()->params;
  m_customFile = Shared()->customFile;
  if (bxCQndApp* app = qndGetApp()) {
    CString folder;
    app->GetDirectory("TextureMaps", "txtrmap", folder);
    m_textureFolder = static_cast<LPCSTR>(folder);
  }
}

bxCImageProcessingDlg::~bxCImageProcessingDlg() = default;

void bxCImageProcessingDlg::ForgetSharedParameters() { Shared().reset(); }

BOOL bxCImageProcessingDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  // The template's placeholder marks only the place and the id: its rectangle is read before it is
  // destroyed, and the display control is made there under the same id.
  if (CWnd* placeholder = GetDlgItem(IDC_IP_PREVIEW)) {
    CRect place;
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    placeholder->DestroyWindow();
    m_preview.Create(WS_CHILD | WS_VISIBLE, place, this, IDC_IP_PREVIEW);
  }
  // LoadSource() sizes the preview from the display control's client area, so the control has to
  // exist by now. Without a resource, a control or a readable bitmap the dialog ends here, and the
  // shared parameters stay as they were.
  if (!m_ppResource || !*m_ppResource || !m_preview.GetSafeHwnd() || !LoadSource()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CWnd* list = GetDlgItem(IDC_IP_EFFECTS);
  // The effect number travels in the item's data, so SelectedEffect() is right whatever order the
  // list shows.
  for (int effect = 0; effect < kImageEffectCount; ++effect)
    AddListBoxItem(list, qndLoadString(GetImageEffect(effect).name), static_cast<DWORD>(effect));
  list->SendMessage(LB_SETCURSEL, 0);
  ShowPanel(SelectedEffect());
  // Setting the check sends no click, so the handler is called directly; it computes the first
  // preview, which needs the selection and panel made above.
  CheckDlgButton(IDC_IP_LIVE_UPDATE, BST_CHECKED);
  OnLiveUpdate();
  return TRUE;
}

BOOL bxCImageProcessingDlg::LoadSource() {
  qxMediaProps media{};
  media.states[qxMfBitmap] = qxStateValid;
  if (qxGetMediaProperties(*m_ppResource, &media) != qxOK || !media.bitmap) return FALSE;
  // The resource's block is locked only while it is copied. The copy is then brought to 24 bits,
  // so the effects get one format whatever the picture's depth.
  bxPackedDib copy = bxCopyDib(GlobalLock(media.bitmap));
  GlobalUnlock(media.bitmap);
  bxPackedDib wide = copy ? bxConvertDib(copy, 0, BXCONV_TO24) : nullptr;
  if (!wide) return FALSE;
  m_source.Free();
  if (!m_source.Attach(GlobalHandle(wide), 0)) return FALSE;
  CRect area;
  m_preview.GetClientRect(&area);
  m_previewBase = m_source;
  // A client area of 200 by 150 gives a preview of 196 by 146; a side under 5 pixels still gives
  // 1, never 0 or less.
  if (!m_previewBase.StretchTo(static_cast<UINT>(std::max(1L, static_cast<long>(area.Width()) - 4)),
                               static_cast<UINT>(std::max(1L, static_cast<long>(area.Height()) - 4))))
    return FALSE;
  m_previewResult = m_previewBase;
  m_preview.SetImage(BX_DISPLAY_DIB, m_previewResult.GetHandle());
  m_preview.SetScaleMode(0, nullptr);
  return TRUE;
}

int bxCImageProcessingDlg::SelectedEffect() {
  CWnd* list = GetDlgItem(IDC_IP_EFFECTS);
  const auto selected = list->SendMessage(LB_GETCURSEL);
  return selected < 0 ? 0 : static_cast<int>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(selected)));
}

void bxCImageProcessingDlg::ShowPanel(int effect) {
  if (m_pPanel) {
    m_pPanel->ShowWindow(SW_HIDE);
    m_pPanel->EnableWindow(FALSE);
  }
  // A panel is made the first time its effect is chosen and kept until OnDestroy(). The panels
  // share m_params and m_customFile through the pointers given to Attach(); m_pPanel only points
  // into this array and does not own.
  std::unique_ptr<bxCImageEffectPanel>& slot = m_panels[static_cast<size_t>(effect)];
  if (!slot) {
    slot = std::make_unique<bxCImageEffectPanel>();
    slot->Attach(&m_params, &m_customFile, m_textureFolder);
    if (!slot->Create(GetImageEffect(effect).panel, this)) {
      slot.reset();
      m_pPanel = nullptr;
      return;
    }
  }
  m_pPanel = slot.get();
  if (CWnd* frame = GetDlgItem(IDC_IP_PANEL_FRAME)) {
    CRect place;
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
    place.DeflateRect(2, 2);
    m_pPanel->MoveWindow(&place, TRUE);
  }
  // A kept panel may show values that another panel has changed since, so its controls are filled
  // again before it is shown.
  m_pPanel->UpdateData(FALSE);
  m_pPanel->EnableWindow(TRUE);
  m_pPanel->ShowWindow(SW_SHOW);
  // In front of the frame it sits in, which would otherwise paint over it.
  ::SetWindowPos(m_pPanel->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The dialog first, where the hidden panel was, then the panel over it.
  UpdateWindow();
}

void bxCImageProcessingDlg::OnSelectEffect() {
  ShowPanel(SelectedEffect());
  if (IsDlgButtonChecked(IDC_IP_LIVE_UPDATE)) StartTimer();
}

void bxCImageProcessingDlg::OnUpdatePreview() {
  StopTimer();
  // A number the panel refuses leaves the values stored before.
  if (m_pPanel) m_pPanel->UpdateData(TRUE);
  const int effect = SelectedEffect();
  m_params[kEffectSelected] = effect;
  ComputeEffectCall(m_params, effect);
  WaitCursorGuard wait;
  // The effect runs on m_previewBase, not on the picture shown, so repeated updates do not add up.
  if (!ApplyImageEffect(m_previewBase, m_previewResult, m_params, m_customFile)) return;
  m_preview.SetImage(BX_DISPLAY_DIB, m_previewResult.GetHandle());
  m_preview.Invalidate(FALSE);
  m_preview.UpdateWindow();
}

void bxCImageProcessingDlg::OnLiveUpdate() {
  const bool live = IsDlgButtonChecked(IDC_IP_LIVE_UPDATE) != 0;
  if (CWnd* update = GetDlgItem(IDC_IP_UPDATE_PREVIEW)) update->EnableWindow(!live);
  if (live)
    OnUpdatePreview();
  else
    StopTimer();
}

// A running timer is left alone, so further changes do not push the preview back: changes at 0,
// 300 and 900 ms give one preview at about 1000 ms. OnUpdatePreview() stops the timer, and the
// next change starts it again.
void bxCImageProcessingDlg::StartTimer() {
  if (m_timer) return;
  SetTimer(kLiveUpdateTimer, kLiveUpdateDelay, nullptr);
  m_timer = true;
}

void bxCImageProcessingDlg::StopTimer() {
  if (!m_timer) return;
  KillTimer(kLiveUpdateTimer);
  m_timer = false;
}

void bxCImageProcessingDlg::OnTimer(UINT_PTR id) {
  if (id != kLiveUpdateTimer) return bxCDialog::OnTimer(id);
  if (IsDlgButtonChecked(IDC_IP_LIVE_UPDATE))
    OnUpdatePreview();
  else
    StopTimer();
}

LRESULT bxCImageProcessingDlg::OnEffectChanged(WPARAM, LPARAM) {
  if (IsDlgButtonChecked(IDC_IP_LIVE_UPDATE)) StartTimer();
  return 0;
}

// Runs the full-size source through m_params as it stands; neither the panel nor the list is read
// here. Detach() keeps the local's destructor from freeing the block, which passes to the caller.
HGLOBAL bxCImageProcessingDlg::ProcessSource() {
  bxCDib processed;
  if (!ApplyImageEffect(m_source, processed, m_params, m_customFile)) return 0;
  const HGLOBAL picture = processed.GetHandle();
  processed.Detach();
  return picture;
}

// Takes over `picture` either way: a refused block is freed here, an accepted one is left to the
// resource, so callers must not free it.
BOOL bxCImageProcessingDlg::SetPicture(qxObject* resource, HGLOBAL picture) {
  qxMediaProps media{};
  media.states[qxMfBitmap] = qxStateValid;
  media.bitmap = picture;
  if (qxSetMediaProperties(resource, &media) != qxOK) {
    GlobalFree(picture);
    return FALSE;
  }
  qxNotifyObjectChanged(GetActiveViewPort(), GetActiveCurrentPage());
  return TRUE;
}

void bxCImageProcessingDlg::OnApply() {
  WaitCursorGuard wait;
  const HGLOBAL picture = ProcessSource();
  if (!picture || !SetPicture(*m_ppResource, picture)) return;
  m_changed = true;
  // The resource now holds the processed picture, so source and preview start again from it, and a
  // second Apply works on the first one's result.
  LoadSource();
  m_preview.Invalidate(FALSE);
}

void bxCImageProcessingDlg::OnCopyToNew() {
  const std::string name = static_cast<LPCSTR>(ObjectNameOf(*m_ppResource));
  int sharing = 0;
  bxCIterator walk;
  qxObject* member = nullptr;
  // Counts the names containing this one before the new object joins them: with "Logo" and "Logo1"
  // present the count is 2 and the copy is named "Logo2".
  for (LONG status = FindFirstMode0Object(m_pPresentation, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    if (std::string(static_cast<LPCSTR>(ObjectNameOf(member))).find(name) != std::string::npos) ++sharing;
  qxObject* made = nullptr;
  if (qxCreateObject(kPictureResource, &made, nullptr) != qxOK || !made) return;
  if (qxInsertObject(m_pPresentation, made, nullptr) != qxOK) {
    qxDisposeObject(made);
    return;
  }
  // The presentation has its new object from here on, so Changed() holds even if naming or
  // processing fails below.
  m_changed = true;
  qxNameAttrs attrs{};
  attrs.nameState = qxStateValid;
  attrs.name.Format("%s%d", name.c_str(), sharing);
  if (qxSetObjectName(made, &attrs) != qxOK) return;
  WaitCursorGuard wait;
  if (const HGLOBAL picture = ProcessSource()) SetPicture(made, picture);
}

void bxCImageProcessingDlg::OnCancel() {
  // The one place where this dialog's parameters reach the shared store.
  Shared() = SharedParameters{m_params, m_customFile};
  bxCDialog::OnCancel();
}

void bxCImageProcessingDlg::OnDestroy() {
  // The timer and the panel windows go while the dialog's own window still exists.
  StopTimer();
  for (auto& panel : m_panels) {
    if (panel && panel->GetSafeHwnd()) panel->DestroyWindow();
    panel.reset();
  }
  m_pPanel = nullptr;
  bxCDialog::OnDestroy();
}
