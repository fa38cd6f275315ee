/*
 * Keeps the tab's controls and the selected items in step through two helpers: m_edit reads and
 * writes the items, m_panel runs the sound list, the volume and the Play button. OnRefresh carries
 * values from m_edit into the panel and the flow list. The handlers for a chosen flow, a chosen
 * sound and a moved volume carry one value the other way and call Apply at once. WindowProc
 * answers the flow list, the preview and Advanced itself, then offers other commands and scrolls
 * to the panel before the base page.
 */
#include "tunepad/interaction_page.h"

#include "app/qndapp.h"
#include "controls/preview_ctrl.h"

#include <platform/user.h>

namespace {

constexpr UINT kStopCaption = 41059;

}  // namespace

bxCTunepadInteractionPage::bxCTunepadInteractionPage(bxCTunepadHost* view, bxCPagedDialog* parent)
    : bxCTunepadPage(view, kTemplate, parent), m_edit(view != nullptr ? view->GetPresentation() : nullptr) {}

bxCTunepadInteractionPage::~bxCTunepadInteractionPage() { m_panel.Detach(); }

BOOL bxCTunepadInteractionPage::OnInitDialog() {
  const BOOL result = bxCTunepadPage::OnInitDialog();
  m_panel.Attach(this, GetPresentation());
  // Read while the button still shows its template caption; AfterPlay replaces that caption, and
  // BX_PVN_STOPPED puts this copy back.
  GetDlgItemText(kPlay, m_strPlay);
  FillFlows();
  return result;
}

void bxCTunepadInteractionPage::FillFlows() {
  CWnd* flows = GetDlgItem(kFlow);
  if (flows == nullptr) return;
  // FillFlows runs again on page notices, so the old entries must go first or they would be listed
  // twice.
  flows->SendMessage(CB_RESETCONTENT, 0, 0);
  for (const auto& entry : bxTunepadInteractionEdit::FlowEntries(GetPresentation())) {
    // The data is set at the index the list returns, which in a sorted list need not be the last
    // one; a negative index means the entry was not added.
    const auto at = flows->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry.text)));
    if (at >= 0) flows->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), entry.data);
  }
}

void bxCTunepadInteractionPage::OnRefresh() {
  m_edit.SetObject(m_pView ? m_pView->GetSelectionList() : nullptr);
  // The edit and the panel have separate markers for "no single sound"; a mixed selection becomes
  // the panel's NoSelection, which OnSoundChosen later refuses to write.
  m_panel.m_pSound =
      m_edit.m_pSound == bxTunepadInteractionEdit::Mixed() ? bxCDlgControlPanel::NoSelection() : m_edit.m_pSound;
  m_panel.m_nVolume = m_edit.m_nVolume;
  // Cleared because the values just loaded are not the user's: OnVolumeMoved writes only while
  // m_bVolumeChanged is set.
  m_panel.m_bSoundChanged = m_panel.m_bVolumeChanged = FALSE;
  m_panel.m_bEnabled = m_edit.SoundEnabled();
  m_panel.Load();
  m_panel.UpdateAll();
  CWnd* flows = GetDlgItem(kFlow);
  if (flows == nullptr) return;
  LONG_PTR shown = 0;
  // Stays -1 when no flow is to be shown or no entry carries its data, and CB_SETCURSEL with -1
  // leaves the list without a selection.
  int chosen = -1;
  if (m_edit.ShownFlow(&shown)) {
    const auto count = static_cast<int>(flows->SendMessage(CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && chosen < 0; ++i)
      if (static_cast<LONG_PTR>(flows->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == shown) chosen = i;
  }
  flows->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void bxCTunepadInteractionPage::OnResourceNotice(DWORD mask) {
  m_panel.Detach();
  m_panel.Attach(this, GetPresentation());
  bxCTunepadPage::OnResourceNotice(mask);
  Refresh();
}

void bxCTunepadInteractionPage::OnPageNotice(DWORD mask) {
  // The list is refilled before Refresh, since emptying it loses the selection and OnRefresh then
  // finds the entry again by its data.
  FillFlows();
  bxCTunepadPage::OnPageNotice(mask);
  Refresh();
}

void bxCTunepadInteractionPage::OnFlowChosen() {
  const auto at = SendDlgItemMessage(kFlow, CB_GETCURSEL, 0, 0);
  if (at < 0) return;
  m_edit.FlowChosen(static_cast<LONG_PTR>(SendDlgItemMessage(kFlow, CB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
  m_edit.Apply();
  ReturnFocusToSlide();
}

void bxCTunepadInteractionPage::OnSoundChosen() {
  qxObject* sound = m_panel.m_pSound;
  if (sound == bxCDlgControlPanel::NoSelection()) return;
  m_edit.SoundChosen(sound == bxCDlgControlPanel::SystemBeep() ? bxTunepadInteractionEdit::SystemBeep() : sound);
  m_edit.Apply();
  ReturnFocusToSlide();
}

void bxCTunepadInteractionPage::OnVolumeMoved() {
  // A scroll that left the volume alone writes nothing; clearing the flag makes the next write
  // wait for another change.
  if (!m_panel.m_bVolumeChanged) return;
  m_panel.m_bVolumeChanged = FALSE;
  m_edit.VolumeChosen(m_panel.m_nVolume);
  m_edit.Apply();
}

void bxCTunepadInteractionPage::AfterPlay() {
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreview));
  // The caption changes only if the preview is really playing, so a sound that did not start
  // leaves the button at Play.
  if (preview != nullptr && preview->IsPlaying()) {
    CString stop;
    stop.LoadString(kStopCaption);
    SetDlgItemText(kPlay, stop);
  }
  ReturnFocusToSlide();
}

LRESULT bxCTunepadInteractionPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kFlow && code == CBN_SELCHANGE) {
      OnFlowChosen();
      return 0;
    }
    if (id == kPreview && code == BX_PVN_STOPPED) {
      SetDlgItemText(kPlay, m_strPlay);
      return 0;
    }
    if (id == kAdvanced && code == BN_CLICKED) {
      bxCQndApp* app = qndGetApp();
      qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
      if (app != nullptr && app->m_neighbours.objectProperties && selection != nullptr)
        app->m_neighbours.objectProperties->RunObjectInteractionDialog(nullptr, selection, m_pView->GetCurrentPage());
      // The dialog may have changed the sound or the flow, so both are read again whatever it
      // answered.
      Refresh();
      return 0;
    }
  }
  if (message == WM_COMMAND || message == WM_HSCROLL) {
    LRESULT result = 0;
    // The panel handles the message first, so that m_nVolume and the preview are up to date when
    // OnVolumeMoved and AfterPlay look at them.
    if (m_panel.OnCommand(this, message, wParam, lParam, &result)) {
      if (message == WM_HSCROLL) OnVolumeMoved();
      if (message == WM_COMMAND && LOWORD(wParam) == kPlay) AfterPlay();
      if (message == WM_COMMAND && LOWORD(wParam) == kSounds && HIWORD(wParam) == CBN_SELCHANGE) ReturnFocusToSlide();
      return result;
    }
  }
  return bxCTunepadPage::WindowProc(message, wParam, lParam);
}
