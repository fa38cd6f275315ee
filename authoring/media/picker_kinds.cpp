// The four pickers: their templates, types and own controls (the scanner,
// the sound's volume, narration and CD clips, the movie's volume and an
// overlay movie's key colour, the actor's frames and transform).
#include <platform/user.h>
#include <qnden50/editing.h>

#include "controls/mixed_state.h"
#include "media/media_ids.h"
#include "media/media_import.h"
#include "media/media_pickers.h"
#include "objects/media_names.h"

namespace {

constexpr LONG kOverlayMovie = 0x80006;
constexpr LONG kCdClipSound = 3;

// Ids without a control in the dialog's template are skipped, so a list may name more than a given
// picker has.
void EnableIds(CWnd* dialog, std::initializer_list<UINT> ids, BOOL enable) {
  for (UINT id : ids)
    if (CWnd* control = dialog->GetDlgItem(static_cast<int>(id))) control->EnableWindow(enable);
}

void ShowIds(CWnd* dialog, std::initializer_list<UINT> ids, BOOL show) {
  for (UINT id : ids)
    if (CWnd* control = dialog->GetDlgItem(static_cast<int>(id))) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// With no current resource, or when describing it fails, the text is empty, which clears the
// description of the previous selection.
void bxCMediaPickerDlg::ShowDescription() {
  CString text;
  if (m_pCurrent != nullptr && !DescribeObject(m_pCurrent, text)) text.Empty();
  SetDlgItemText(IDC_MP_DESCRIPTION, text);
}

// Picture.

bxCSelectPictureDlg::bxCSelectPictureDlg(CWnd* parent) : bxCMediaPickerDlg(IDD_SELECT_PICTURE, 2048, parent) {
  m_nTypeCode = qxTypePicture;
}

void bxCSelectPictureDlg::ShowResourceInfo() { ShowDescription(); }

void bxCSelectPictureDlg::OnPickerCommand(UINT id, UINT) {
  if (id != IDC_MP_SCAN) return;
  qxObject* picture = nullptr;
  // Both a failed scan and a success without a picture end in the error message below.
  if (AcquireScannedImage(m_pPresentation, &picture, this) && picture != nullptr) {
    SelectResource(picture);
    return;
  }
  CString text;
  text.LoadString(IDS_SCAN_FAILED);
  ::MessageBoxA(m_hWnd, text, nullptr, MB_OK | MB_ICONERROR);
}

// Sound.

bxCSelectSoundDlg::bxCSelectSoundDlg(CWnd* parent) : bxCMediaPickerDlg(IDD_SELECT_SOUND, 4096, parent) {
  m_nTypeCode = qxTypeSound;
}

BOOL bxCSelectSoundDlg::OnInitDialog() {
  // The slider must be bound before the picker's own set-up. When that fails, the call to
  // bxCDialog skips the picker's set-up altogether, and the dialog ends with -1, which tells the
  // caller that it never ran.
  if (!BindSlider()) {
    bxCDialog::OnInitDialog();
    EndDialog(-1);
    return TRUE;
  }
  const BOOL result = bxCMediaPickerDlg::OnInitDialog();
  if (m_preview.Get() == nullptr || m_pPresentation == nullptr) return result;
  m_slider.SetPageSize(10);
  // The range is set before the selection below because a trackbar clamps a position to the range
  // it has at that moment.
  m_slider.SetRange(0, 100, TRUE);
  SelectResource(m_pCurrent);
  return result;
}

void bxCSelectSoundDlg::ShowResourceInfo() {
  ShowDescription();
  if (m_pCurrent == nullptr || m_slider.GetSafeHwnd() == 0) return;
  // The volume comes from the resource itself, else from the item that shows it, else it is 100. A
  // resource without a valid volume on an item set to 40 puts the slider at 40.
  LONG volume = 100;
  if (ReadMedia({qxMfVolume}) && m_media.states[qxMfVolume] == qxStateValid) {
    volume = m_media.volume;
  } else if (m_pItem != nullptr) {
    qxMediaProps item{};
    // The state goes in as valid and is tested again after the call, so the item's volume counts
    // only if the engine still reports it as valid.
    item.states[qxMfVolume] = qxStateValid;
    if (qxGetMediaProperties(m_pItem, &item) == qxOK && item.states[qxMfVolume] == qxStateValid)
      volume = item.volume;
  }
  m_slider.SetPos(static_cast<int>(volume));
}

void bxCSelectSoundDlg::UpdateButtons() {
  // The base goes first so that the settings for sounds below have the last word on the buttons
  // they share.
  bxCMediaPickerDlg::UpdateButtons();
  // Define CD Track edits CD clips only: every other sound keeps the button off.
  BOOL cdClip = FALSE;
  if (m_pCurrent != nullptr) {
    qxSoundProps sound{};
    // The kind is read only after a successful call; a failed one leaves the button off, as for a
    // sound that is no CD clip.
    cdClip = qxGetObjectProperties(m_pCurrent, &sound) == qxOK && sound.kind == kCdClipSound;
  }
  EnableIds(this, {IDC_MP_EDIT}, cdClip);
  EnableIds(this, {IDC_MP_NEW_NARRATION, IDC_MP_NEW_CD_CLIP}, TRUE);
  EnableIds(this, {IDC_MP_SLIDER, IDC_MP_PLAY, IDC_MP_STOP}, m_pCurrent != nullptr);
}

void bxCSelectSoundDlg::OnPickerCommand(UINT id, UINT) {
  if (id == IDC_MP_NEW_NARRATION) {
    // The dialog closes without choosing a resource: the modal result itself tells the caller that
    // a new narration was asked for. A new CD clip, by contrast, is selected here and the dialog
    // stays open.
    EndDialog(static_cast<int>(kPickerNewNarration));
  } else if (id == IDC_MP_NEW_CD_CLIP) {
    qxObject* clip = nullptr;
    if (DefineCDTrack(m_pPresentation, &clip, this) && clip != nullptr) SelectResource(clip);
  }
}

// Movie.

bxCSelectMovieDlg::bxCSelectMovieDlg(CWnd* parent) : bxCMediaPickerDlg(IDD_SELECT_MOVIE, 512, parent) {
  m_nTypeCode = qxTypeMovie;
}

BOOL bxCSelectMovieDlg::OnInitDialog() {
  if (!BindSlider()) {
    bxCDialog::OnInitDialog();
    EndDialog(-1);
    return TRUE;
  }
  m_slider.SetPageSize(10);
  m_slider.SetRange(0, 100, TRUE);
  // Bound before the base set-up, so that any UpdateButtons call made from there finds the colour
  // button ready.
  m_keyColor.SubclassDlgItem(IDC_MP_KEY_COLOR, this);
  return bxCMediaPickerDlg::OnInitDialog();
}

void bxCSelectMovieDlg::ShowResourceInfo() { ShowDescription(); }

void bxCSelectMovieDlg::UpdateButtons() {
  bxCMediaPickerDlg::UpdateButtons();
  const BOOL current = m_pCurrent != nullptr;
  EnableIds(this,
            {IDC_MP_PLAY, IDC_MP_STOP, IDC_MP_SLIDER, IDC_MP_DESCRIPTION, IDC_MP_FILL_KEY, IDC_MP_KEY_LABEL,
             IDC_MP_KEY_COLOR},
            current);
  const BOOL read = ReadMedia({qxMfFormat, qxMfVolume, qxMfTransparent, qxMfTransparentColour, qxMfCanBeTransparent});
  // Overlay movies swap the play controls and the description for the key colour controls, so
  // exactly one of the two groups is visible. A failed read counts as no overlay and shows the
  // play controls.
  const BOOL overlay = read && m_media.format == kOverlayMovie;
  ShowIds(this, {IDC_MP_FILL_KEY, IDC_MP_KEY_LABEL, IDC_MP_KEY_COLOR}, overlay);
  ShowIds(this, {IDC_MP_PLAY, IDC_MP_STOP, IDC_MP_SLIDER, IDC_MP_DESCRIPTION}, !overlay);
  if (overlay) {
    SetColorButtonValue(&m_keyColor, qxStateValid, m_media.transparentColour);
    CheckDlgButton(IDC_MP_FILL_KEY, m_media.transparent != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Overrides the general enabling above: even with a current movie, the colour can be picked
    // only if the movie can be transparent.
    m_keyColor.EnableWindow(m_media.canBeTransparent != 0);
  } else if (read && m_media.states[qxMfVolume] == qxStateValid) {
    m_slider.SetPos(static_cast<int>(m_media.volume));
  }
}

void bxCSelectMovieDlg::OnPickerCommand(UINT id, UINT code) {
  if (id == IDC_MP_FILL_KEY && code == BN_CLICKED) {
    WriteMediaField(qxMfTransparent, IsDlgButtonChecked(IDC_MP_FILL_KEY) == BST_CHECKED ? 1 : 0);
  } else if (id == IDC_MP_KEY_COLOR && code == BX_CBN_COLORCHANGED) {
    WORD state = 0;
    DWORD colour = 0;
    // A colour without a valid state, such as an undetermined one, is not written to the movie.
    if (GetColorButtonValue(&m_keyColor, &state, &colour) && state == qxStateValid)
      WriteMediaField(qxMfTransparentColour, static_cast<LONG>(colour));
  }
}

// Animation.

bxCSelectAnimationDlg::bxCSelectAnimationDlg(CWnd* parent) : bxCMediaPickerDlg(IDD_SELECT_ANIMATION, 256, parent) {
  m_nTypeCode = qxTypeActor;
}

BOOL bxCSelectAnimationDlg::OnInitDialog() {
  if (!BindSlider()) {
    bxCDialog::OnInitDialog();
    EndDialog(-1);
    return TRUE;
  }
  return bxCMediaPickerDlg::OnInitDialog();
}

void bxCSelectAnimationDlg::ShowResourceInfo() {
  ShowDescription();
  if (m_slider.GetSafeHwnd() == 0) return;
  // The count is taken from the resource, else from the item, and stays 0 when neither gives a
  // valid one.
  LONG frames = 0;
  // The engine marks the count it read as its own (high byte): the value is in the low byte's state.
  if (ReadMedia({qxMfFrameCount}) && (m_media.states[qxMfFrameCount] & 0xFF) == qxStateValid) {
    frames = m_media.frameCount;
  } else if (m_pItem != nullptr) {
    qxMediaProps item{};
    item.states[qxMfFrameCount] = qxStateValid;
    if (qxGetMediaProperties(m_pItem, &item) == qxOK && (item.states[qxMfFrameCount] & 0xFF) == qxStateValid)
      frames = item.frameCount;
  }
  m_slider.SetPageSize(1);
  // Positions are frame indexes from zero: 24 frames give 0 to 23. The test keeps an unknown count
  // at 0 to 0 instead of ending at -1.
  m_slider.SetRange(0, static_cast<int>(frames > 0 ? frames - 1 : 0), TRUE);
  m_slider.SetPos(m_preview.Get() != nullptr ? m_preview.Get()->GetFrame() : 0);
}

void bxCSelectAnimationDlg::UpdateButtons() {
  bxCMediaPickerDlg::UpdateButtons();
  EnableIds(this, {IDC_MP_PLAY, IDC_MP_STOP, IDC_MP_SLIDER}, m_pCurrent != nullptr);
}

void bxCSelectAnimationDlg::OnSliderScroll(UINT code, int position) {
  // While the thumb is dragged the preview follows the position passed in. Other scroll codes go
  // out as a slider command, for which OnPickerCommand reads the slider's own position.
  if (code == TB_THUMBTRACK) {
    m_preview.Get()->SetFrame(position);
    return;
  }
  SendMessage(WM_COMMAND, IDC_MP_SLIDER, 0);
}

void bxCSelectAnimationDlg::OnPickerCommand(UINT id, UINT) {
  if (id == IDC_MP_SLIDER) {
    m_preview.Get()->SetFrame(m_slider.GetPos());
    return;
  }
  if (id != IDC_MP_TRANSFORM || m_pCurrent == nullptr) return;
  // A local copy, because the transform may put another actor in its place; m_pCurrent stays
  // untouched if the transform is cancelled.
  qxObject* actor = m_pCurrent;
  // Only what the item shows, or what a transform here made of it, reshapes the item.
  qxObject* shown = nullptr;
  const bool itemsActor =
      m_pItem != nullptr &&
      (actor == m_transformed.actor || (qxGetLinkedObject(m_pItem, qxTypeActor, &shown) == qxOK && shown == actor));
  // Must be taken before the transform runs. For an actor already transformed here the first size
  // is kept: going from 100 by 80 to 50 by 40 and then to 70 by 70 still records 100 by 80, the
  // size the item started from.
  const std::optional<bxExtent> before = actor == m_transformed.actor ? m_transformed.before : GetOwnSize(actor);
  BOOL madeCopy = FALSE;
  if (GetMediaEditors().RunTransformActor(&actor, &madeCopy, this) != IDOK || actor == nullptr) return;
  // A copy has to join the presentation before it can be selected. If the insertion fails the copy
  // is deleted, and the selection stays on the old actor.
  if (madeCopy && qxInsertObject(m_pPresentation, actor, nullptr) != qxOK) {
    qxDeleteObject(nullptr, actor);
    return;
  }
  if (itemsActor && before) m_transformed = {actor, *before};
  SelectResource(actor);
}
