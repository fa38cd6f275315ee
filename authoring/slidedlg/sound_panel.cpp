/*
 * Runs the sound controls inside a host dialog, keeping the chosen sound and volume in members
 * that Load shows and Save reads back. Attach binds the controls and fills the list, and has to
 * come first; Detach ends the binding. A choice in the list or a new sound from the actions button
 * updates the members and controls, then reaches the host through OnSoundChosen. Slider moves only
 * raise m_bVolumeChanged, which the host reads and clears itself.
 */
#include "slidedlg/sound_panel.h"

#include "objects/media_names.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg/sound_items.h"
#include "controls/preview_ctrl.h"

#include <platform/user.h>

#include <algorithm>

namespace {

constexpr UINT kPanelIds[] = {IDC_SP_SOUNDS, IDC_SP_PLAY, IDC_SP_VOLUME, IDC_SP_ACTIONS, IDC_SP_DESCRIPTION, 0};
constexpr UINT kIdsNone = 49069;

}  // namespace

bxCDlgControlPanel::bxCDlgControlPanel(BOOL offerBeep, LONG ownerValue, BOOL offerNone)
    : m_nOwnerValue(ownerValue), m_bOfferBeep(offerBeep), m_bOfferNone(offerNone) {}

BOOL bxCDlgControlPanel::Attach(CWnd* host, qxObject* presentation) {
  // On failure m_pHost stays null, so a later Detach has nothing to remove.
  if (!SetAt(host, kPanelIds)) return FALSE;
  m_pHost = host;
  m_pPresentation = presentation;
  FillSounds();
  if (CWnd* slider = host->GetDlgItem(IDC_SP_VOLUME)) slider->SendMessage(TBM_SETRANGE, TRUE, MAKELONG(1, kMaxVolume));
  return TRUE;
}

void bxCDlgControlPanel::Detach() {
  if (m_pHost) RemoveKey(m_pHost);
  m_pHost = nullptr;
}

// Percent and slider units convert with rounding: 25 percent becomes 8192 of 32767, and 8192 reads
// back as 25.
LONG bxCDlgControlPanel::GetVolumePercent() const { return MulDiv(m_nVolume, 100, kMaxVolume); }
void bxCDlgControlPanel::SetVolumePercent(LONG percent) { m_nVolume = MulDiv(percent, kMaxVolume, 100); }

// Resetting the combo drops its selection, so a Load must follow to show m_pSound again. Both
// special entries are inserted at index 0, "[None]" last, which puts it above the beep and the
// sounds.
void bxCDlgControlPanel::FillSounds() {
  CWnd* combo = m_pHost ? m_pHost->GetDlgItem(IDC_SP_SOUNDS) : nullptr;
  if (!combo) return;
  combo->SendMessage(CB_RESETCONTENT);
  AddSoundResources(combo, m_pPresentation);
  if (m_bOfferBeep) {
    CString beep;
    beep.LoadString(IDS_SYSTEM_BEEP);
    AddObjectEntry(combo, beep, SystemBeep(), 0);
  }
  if (m_bOfferNone) {
    CString none;
    none.LoadString(kIdsNone);
    AddObjectEntry(combo, none, NoSound(), 0);
  }
}

void bxCDlgControlPanel::OnExchangeControl(CDataExchange* dx, UINT id) {
  CWnd* host = m_pHost;
  CWnd* control = host ? host->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!control) return;
  const bool saving = dx->m_bSaveAndValidate;
  switch (id) {
    case IDC_SP_SOUNDS:
      if (saving) m_pSound = SelectedObject(control, NoSelection());
      else control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindObjectEntry(control, m_pSound)));
      break;
    case IDC_SP_VOLUME:
      if (saving) m_nVolume = static_cast<LONG>(control->SendMessage(TBM_GETPOS));
      else control->SendMessage(TBM_SETPOS, TRUE, std::clamp<LONG>(m_nVolume, 0, kMaxVolume));
      break;
    case IDC_SP_DESCRIPTION:
      if (!saving) {
        CString text;
        // The special values are not real objects, so IsResource must come before the call that
        // describes the sound.
        if (IsResource(m_pSound) && !DescribeObject(m_pSound, text)) text.Empty();
        control->SetWindowText(text);
      }
      break;
    default:
      break;
  }
}

// The beep can be played but has no volume to set, so Play accepts it and the slider does not.
void bxCDlgControlPanel::OnUpdateControl(CWnd* key, UINT id) {
  CWnd* control = key->GetDlgItem(static_cast<int>(id));
  if (!control) return;
  BOOL enable = m_bEnabled;
  if (id == IDC_SP_PLAY) enable = m_bEnabled && m_pSound != NoSound() && m_pSound != NoSelection();
  if (id == IDC_SP_VOLUME) enable = m_bEnabled && IsResource(m_pSound);
  control->EnableWindow(enable);
}

// Save must run first to fetch the new choice; Load then refreshes the description for it. The
// host is told last, when members and controls agree.
void bxCDlgControlPanel::OnControlSelChange(CWnd* key, UINT id) {
  if (id != IDC_SP_SOUNDS) return;
  Save();
  m_bSoundChanged = TRUE;
  Load();
  UpdateControls(key);
  OnSoundChosen();
}

void bxCDlgControlPanel::OnControlScroll(CWnd*, UINT id, UINT, UINT) {
  if (id != IDC_SP_VOLUME) return;
  Save();
  m_bVolumeChanged = TRUE;
}

void bxCDlgControlPanel::OnControlClicked(CWnd* key, UINT id) {
  if (id != IDC_SP_PLAY && id != IDC_SP_ACTIONS) return;
  Save();
  if (id == IDC_SP_PLAY) Play();
  else RunActions();
  UpdateControls(key);
}

// Works as a toggle: a press while the preview is playing only stops it.
void bxCDlgControlPanel::Play() {
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(m_pHost->GetDlgItem(IDC_PREVIEW_CTRL));
  if (preview && preview->IsPlaying()) {
    preview->Stop();
    return;
  }
  if (m_pSound == SystemBeep()) {
    MessageBeep(MB_ICONASTERISK);
    return;
  }
  if (!IsResource(m_pSound) || !preview) return;
  // The play record carries no volume: the resource plays at its own, and
  // the page's volume stays the page's.
  const qxPlayOptions options{};
  preview->SetPlayData(&options);
  preview->Play(m_pSound);
}

void bxCDlgControlPanel::RunActions() {
  qxObject* resource = RunSoundActions(m_pHost->GetDlgItem(IDC_SP_ACTIONS), m_pPresentation, m_pHost);
  if (!resource) return;
  // The new resource is not in the combo yet. The list is refilled before Load, or Load would not
  // find the sound and would show no selection.
  FillSounds();
  m_pSound = resource;
  m_bSoundChanged = TRUE;
  Load();
  OnSoundChosen();
}
