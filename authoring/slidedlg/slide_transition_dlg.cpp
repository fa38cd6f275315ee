/*
 * Lets the user pick a transition for a selection of pages, with its options, direction, speed and
 * sound, and applies it. One attribute block is the centre: it is read before the dialog opens,
 * the option pages of the effects point straight at it, and the exchange moves it to and from the
 * other controls. The sound page keeps its choice in its own members, which join the block only
 * while ApplyTransition runs. Both the preview button and the accepted dialog go through
 * ApplyTransition, which puts the block's sound back as it was so that it can run again.
 */
#include "slidedlg/slide_transition_dlg.h"

#include "controls/transitions.h"
#include "objdlg/fade_color_page.h"
#include "objects/media_names.h"
#include "objects/walk_helpers.h"
#include "slidedlg/slide_dialogs.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg/sound_items.h"
#include "controls/preview_ctrl.h"

#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <platform/afx/message_box.h>
#include <platform/user.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kPreviewTimer = 99;
constexpr UINT kPreviewTick = 50;
// The slider runs against the stored delay: delay is 60 less the position, so position 55 stores 5
// and position 5 stores 55. As 60 is the sum of both limits, a mirrored value stays in range.
constexpr LONG kSlowest = 55, kFastest = 5, kSpeedSum = 60;
constexpr LONG kTransitionMasters = 12;
constexpr LONG kNotPlaying = 18;
constexpr DWORD kSoundItem = 0x0140;
constexpr UINT kIdsNone = 49069;
constexpr UINT kSpeedControls[] = {IDC_TR_SPEED, IDC_TR_SPEED_LABEL, IDC_TR_SLOW, IDC_TR_MEDIUM, IDC_TR_FAST};
constexpr UINT kSoundControls[] = {IDC_TS_PLAY, IDC_TS_LOOP, IDC_TS_VOLUME, IDC_TS_VOLUME_LABEL};

LONG Clamp(LONG value, LONG low, LONG high) { return std::clamp(value, low, high); }

void SetSliderRange(CWnd* slider, int low, int high) {
  slider->SendMessage(TBM_SETRANGE, TRUE, MAKELONG(low, high));
}

// The first page of a page or a page list.
qxObject* FirstPage(qxObject* pages) {
  if (!pages) return nullptr;
  if (TypeCodeOf(pages) != qxTypeObjectList) return pages;
  qxIterator walk{};
  qxObject* first = nullptr;
  return FindFirstMember(pages, &walk, &first) == qxOK ? first : nullptr;
}

}  // namespace

// The sound page.

bxCTransitionSoundPage::bxCTransitionSoundPage() : bxCDialog(IDD_TRANSITION_SOUND, nullptr) {}

BOOL bxCTransitionSoundPage::Create(CWnd* dialog, int x, int y, qxObject* presentation) {
  // Set before the window is created, because creation runs OnInitDialog, and FillSounds there
  // already needs the presentation.
  m_pPresentation = presentation;
  if (!bxCDialog::Create(MAKEINTRESOURCEA(IDD_TRANSITION_SOUND), dialog)) return FALSE;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL bxCTransitionSoundPage::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (CWnd* preview = GetDlgItem(IDC_PREVIEW_CTRL))
    preview->SetWindowPos(nullptr, -500, -500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetSliderRange(GetDlgItem(IDC_TS_VOLUME), 5, 100);
  FillSounds();
  GetDlgItemText(IDC_TS_PLAY, m_strPlay);
  UpdateData(FALSE);
  OnSoundChanged();
  return TRUE;
}

void bxCTransitionSoundPage::FillSounds() {
  CWnd* combo = GetDlgItem(IDC_TS_SOUNDS);
  combo->SendMessage(CB_RESETCONTENT);
  if (m_pPresentation) {
    AddSoundResources(combo, m_pPresentation);
    CString none;
    none.LoadString(kIdsNone);
    AddObjectEntry(combo, none, None(), 0);
  }
  combo->EnableWindow(m_pPresentation != nullptr);
}

// m_pSound has three meanings: null for no selection, None() for the entry that means no sound,
// and otherwise a sound resource; ApplyTransition treats each differently. When loading, a
// resource missing from the list is added first so that it can be shown, and an index of -1 clears
// the selection.
void bxCTransitionSoundPage::DoDataExchange(CDataExchange* dx) {
  CWnd* combo = GetDlgItem(IDC_TS_SOUNDS);
  CWnd* slider = GetDlgItem(IDC_TS_VOLUME);
  if (dx->m_bSaveAndValidate) {
    m_pSound = SelectedObject(combo, nullptr);
    m_nVolume = slider ? static_cast<LONG>(slider->SendMessage(TBM_GETPOS)) : 5;
    m_bLoop = IsDlgButtonChecked(IDC_TS_LOOP) == BST_CHECKED;
    return;
  }
  int index = FindObjectEntry(combo, m_pSound);
  if (index < 0 && m_pSound && m_pSound != None()) index = AddObjectEntry(combo, ObjectName(m_pSound), m_pSound);
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
  if (slider) slider->SendMessage(TBM_SETPOS, TRUE, Clamp(m_nVolume, 5, 100));
  CheckDlgButton(IDC_TS_LOOP, m_bLoop ? BST_CHECKED : BST_UNCHECKED);
}

qxObject* bxCTransitionSoundPage::SelectedResource() {
  qxObject* chosen = SelectedObject(GetDlgItem(IDC_TS_SOUNDS), nullptr);
  return chosen == None() ? nullptr : chosen;
}

void bxCTransitionSoundPage::OnSoundChanged() {
  SetDlgItemText(IDC_TS_DESCRIPTION, "");
  qxObject* resource = SelectedResource();
  if (resource) {
    CString text;
    if (DescribeObject(resource, text)) SetDlgItemText(IDC_TS_DESCRIPTION, text);
  }
  const BOOL enable = resource != nullptr && IsWindowEnabled();
  EnableControls(kSoundControls, static_cast<int>(std::size(kSoundControls)), enable);
}

// The button both starts and stops. Stopping does not restore the caption here; OnCommand puts it
// back when BX_PVN_STOPPED arrives.
void bxCTransitionSoundPage::Play() {
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(IDC_PREVIEW_CTRL));
  if (!preview) return;
  if (preview->IsPlaying()) {
    preview->Stop();
    return;
  }
  qxObject* resource = SelectedResource();
  if (!resource) return;
  // The slider's volume is already in the resource the play reads.
  const qxPlayOptions options{};
  preview->SetPlayData(&options);
  if (preview->Play(resource)) {
    CString stop;
    stop.LoadString(IDS_SOUND_STOP);
    SetDlgItemText(IDC_TS_PLAY, stop);
  }
}

BOOL bxCTransitionSoundPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_TS_SOUNDS && code == CBN_SELCHANGE) OnSoundChanged();
  if (id == IDC_TS_PLAY && code == BN_CLICKED) Play();
  if (id == IDC_PREVIEW_CTRL && code == BX_PVN_STOPPED) SetDlgItemText(IDC_TS_PLAY, m_strPlay);
  if (id == IDC_TS_ACTIONS && code == BN_CLICKED) {
    // Saves loop and volume first, because UpdateData(FALSE) below writes all three members back
    // and would otherwise undo what the user set.
    UpdateData(TRUE);
    if (qxObject* resource = RunSoundActions(GetDlgItem(IDC_TS_ACTIONS), m_pPresentation, this)) {
      m_pSound = resource;
      UpdateData(FALSE);
      OnSoundChanged();
    }
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

LRESULT bxCTransitionSoundPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL && lParam && ::GetDlgCtrlID(static_cast<HWND>(lParam)) == IDC_TS_VOLUME) {
    // The volume is the resource's own: it changes at once, also when the dialog is then cancelled.
    if (qxObject* resource = SelectedResource())
      SetResourceVolume(resource, static_cast<LONG>(::SendMessageA(static_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
    return 0;
  }
  if (message == WM_ENABLE) {
    const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
    // Disabling a window does not grey its children, so each child is switched here. The steps
    // after the loop then take back what it enabled too freely: the sound list without a
    // presentation, and the sound controls with no sound chosen.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      ::EnableWindow(child, static_cast<BOOL>(wParam));
      ::EnableScrollBar(child, SB_BOTH, wParam ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
    if (wParam && !m_pPresentation) GetDlgItem(IDC_TS_SOUNDS)->EnableWindow(FALSE);
    OnSoundChanged();
    return result;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

// Enter and Esc on the page act on the dialog.
void bxCTransitionSoundPage::OnOK() {
  if (CWnd* owner = GetParent()) owner->SendMessage(WM_COMMAND, IDOK);
}
void bxCTransitionSoundPage::OnCancel() {
  if (CWnd* owner = GetParent()) owner->SendMessage(WM_COMMAND, IDCANCEL);
}

// The dialog.

bxCSlideTransitionDlg::bxCSlideTransitionDlg(qxObject* presentation, qxObject* pageSelection, qxObject* viewPort,
                                             CWnd* parent)
    : bxCDialog(IDD_SLIDE_TRANSITION, parent),
      m_pPresentation(presentation),
      m_pSelection(pageSelection),
      m_pViewPort(viewPort) {}

bxCSlideTransitionDlg::~bxCSlideTransitionDlg() {
  m_host.DestroyPages();
  ForgetReadSound();
}

// The sound object that ReadTransition gets belongs to this dialog and is disposed of here.
// Clearing the pointer makes a second call harmless.
void bxCSlideTransitionDlg::ForgetReadSound() {
  if (m_pReadSound) qxDisposeObject(m_pReadSound);
  m_pReadSound = nullptr;
}

LONG bxCSlideTransitionDlg::ReadTransition() {
  ForgetReadSound();
  // Cleared right after the disposal, since the old block's sound field would still point to the
  // disposed object.
  m_block = qxTransitionAttrs{};
  m_block.all = 1;
  const LONG status = m_pSelection ? qxGetTransition(m_pSelection, &m_block) : qxBadArgument;
  m_pReadSound = m_block.sound;
  return status;
}

// Falls back on the first row for an unknown index, so callers use the result without a null test;
// the table must hold at least one row.
const bxTransitionRow* bxCSlideTransitionDlg::RowOf(LONG index) const {
  const auto rows = SlideTransitionRows();
  for (const bxTransitionRow& row : rows)
    if (row.index == index) return &row;
  return &rows.front();
}

BOOL bxCSlideTransitionDlg::Host::CreatePages() {
  CWnd* area = m_pDialog->GetDlgItem(IDC_TR_OPTION_AREA);
  if (area) {
    area->GetWindowRect(&m_rcHost);
    m_pDialog->ScreenToClient(&m_rcHost);
  }
  const auto rows = SlideTransitionRows();
  for (size_t i = 0; i < rows.size() && i < m_pages.size(); ++i) {
    m_pages[i] = CreateTransitionPage(rows[i].pageTemplate, m_pDialog);
    if (!m_pages[i]) return FALSE;
    // The pages share the dialog's one block and write into it directly, which is why
    // DoDataExchange keeps a copy around SelectEntry when no effect is given.
    m_pages[i]->SetData(&m_pDialog->m_block);
    AddPage(rows[i].index, m_pages[i].get());
  }
  return TRUE;
}

// The page objects themselves go with the host.
void bxCSlideTransitionDlg::Host::DestroyPages() {
  // Runs from WM_DESTROY and again from the dialog's destructor; the IsWindow test makes the
  // second run do nothing.
  for (auto& page : m_pages)
    if (page && ::IsWindow(page->m_hWnd)) page->DestroyWindow();
}

void bxCSlideTransitionDlg::Host::UpdateDirection(LONG index) {
  const DWORD caps = m_pDialog->RowOf(index)->caps;
  m_pDialog->m_direction.EnableChoice(bxDirCenter, TRUE);
  if (caps & bxCapNoCenter) m_pDialog->m_direction.EnableChoice(bxDirCenter, FALSE);
  const BOOL direction = (caps & bxCapDirection) != 0;
  m_pDialog->m_direction.EnableWindow(direction);
  if (CWnd* label = m_pDialog->GetDlgItem(IDC_TR_DIRECTION_LABEL)) label->EnableWindow(direction);
}

// Sets what can be used for an effect, from coarse to fine: first the controls as a whole on or
// off, then the sound group back on for the random effect, then the effect's option page, and last
// direction and speed by the row's caps. Direction and speed must come last, or the blanket switch
// would override them.
void bxCSlideTransitionDlg::Host::SelectEntry(LONG index) {
  bxCSlideTransitionDlg& d = *m_pDialog;
  if (index == kTransitionNone || index == kTransitionMasters || index == kTransitionRandom) {
    EnableAll(&d, FALSE);
    if (index == kTransitionRandom) {
      if (CWnd* group = d.GetDlgItem(IDC_TR_SOUND_GROUP)) group->EnableWindow(TRUE);
      d.m_soundPage.EnableWindow(TRUE);
    }
  } else {
    EnableAll(&d, TRUE);
  }
  ShowPage(index);
  if (!m_bEnabled)
    if (bxCEffectOptionPage* page = GetCurrentPage(); page && page->m_hWnd) page->EnableWindow(FALSE);
  UpdateDirection(index);
  const BOOL speed = (d.RowOf(index)->caps & bxCapSpeed) != 0;
  d.EnableControls(kSpeedControls, static_cast<int>(std::size(kSpeedControls)), speed);
}

BOOL bxCSlideTransitionDlg::OnInitDialog() {
  if (!m_host.CreatePages()) {
    EndDialog(-1);
    return FALSE;
  }
  if (!m_pSelection || qxGetLinkedObject(m_pSelection, qxTypeMaster, &m_pMaster) != qxOK) m_pMaster = nullptr;

  CWnd* effects = GetDlgItem(IDC_TR_EFFECTS);
  for (const bxTransitionRow& row : SlideTransitionRows()) {
    if (row.index == kTransitionMasters && !m_pMaster) continue;
    CString name;
    if (!LoadTransitionName(row.index, name)) continue;
    const auto at = effects->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    // The effect index is kept as item data, as list positions shift when a row is skipped.
    effects->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), row.index);
  }
  effects->EnableWindow(m_pSelection != nullptr && (TypeCodeOf(m_pSelection) != qxTypeObjectList ||
                                                    !HasNoMembers(m_pSelection)));

  m_direction.SubclassDlgItem(IDC_TR_DIRECTION, this);
  m_direction.Fill();
  SetSliderRange(GetDlgItem(IDC_TR_SPEED), kFastest, kSlowest);

  RECT group{};
  GetDlgItem(IDC_TR_SOUND_GROUP)->GetWindowRect(&group);
  ScreenToClient(&group);
  RECT offset{2, 16, 0, 0};
  MapDialogRect(&offset);
  m_soundPage.Create(this, group.left + offset.left, group.top + offset.top, m_pPresentation);

  // The base call comes last because it loads the controls through DoDataExchange, which by then
  // needs the effect list, the direction list, the slider range and the sound page.
  bxCDialog::OnInitDialog();
  return TRUE;
}

// Moves the block to the controls or back. When saving, a selected list entry decides the effect.
// When loading, the block does, and a kind that is not valid leaves effectGiven false and the list
// without a selection. The effect is written to the block before its option page exchanges data,
// so the page's own options go in on top.
void bxCSlideTransitionDlg::DoDataExchange(CDataExchange* dx) {
  const bool saving = dx->m_bSaveAndValidate;
  CWnd* effects = GetDlgItem(IDC_TR_EFFECTS);
  LONG index = GetTransitionIndex(&m_block);
  if (index == kTransitionMasters && !m_pMaster) {
    index = kTransitionNone;
    SetTransitionAttributes(kTransitionNone, &m_block);
  }
  bool effectGiven = StateOf(m_block, bxTransition::kKind) == qxStateValid;
  if (saving) {
    const auto at = effects->SendMessage(CB_GETCURSEL);
    if (at >= 0) {
      index = static_cast<LONG>(effects->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at)));
      effectGiven = true;
    }
  } else if (effectGiven) {
    const auto count = effects->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
      if (static_cast<LONG>(effects->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == index)
        effects->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
  }
  if (effectGiven) {
    SetTransitionAttributes(index, &m_block);
    m_host.SelectEntry(index);
    if (bxCEffectOptionPage* page = m_host.GetCurrentPage(); page && page->m_hWnd) page->UpdateData(saving);
  } else {
    // A page writes its own effect into the block as it shows: pages of
    // different effects keep theirs until the user picks one.
    const qxTransitionAttrs kept = m_block;
    m_host.SelectEntry(index);
    m_block = kept;
  }

  CWnd* slider = GetDlgItem(IDC_TR_SPEED);
  if (saving) {
    // A disabled direction list leaves the block's direction as it was. For the speed, slider
    // position 40 stores a delay of 20; effects 5 and 6 are stored with timed 0.
    if (m_direction.IsWindowEnabled()) SetField(m_block, bxTransition::kDirection, m_direction.GetChoice());
    if (slider && effectGiven)
      SetSpeed(Clamp(kSpeedSum - static_cast<LONG>(slider->SendMessage(TBM_GETPOS)), kFastest, kSlowest),
               index != 5 && index != 6);
  } else if (effectGiven && index != kTransitionNone) {
    if (StateOf(m_block, bxTransition::kDirection) == qxStateValid)
      m_direction.SetChoice(ValueOf(m_block, bxTransition::kDirection));
    else
      m_direction.SetCurSel(kFirstDirectionCommand);
    // Both fields must be known and timed set for the delay to count. A delay of 20 gives position
    // 40; a delay of 100 is held at 55 and gives position 5.
    const bool hasSpeed = m_block.states[qxTsTimed - 1] == qxStateValid &&
                          m_block.states[qxTsDelay - 1] == qxStateValid && m_block.timed != 0;
    if (slider)
      slider->SendMessage(TBM_SETPOS, TRUE,
                          hasSpeed ? kSpeedSum - Clamp(m_block.delay, kFastest, kSlowest) : kFastest);
  } else {
    m_direction.SetCurSel(kFirstDirectionCommand);
    if (slider) slider->SendMessage(TBM_SETPOS, TRUE, kFastest);
  }

  if (!m_soundPage.m_hWnd) return;
  if (saving) {
    m_soundPage.UpdateData(TRUE);
    return;
  }
  if (m_block.states[qxTsSound - 1] == qxStateValid) {
    qxObject* resource = nullptr;
    if (!m_block.sound || qxGetLinkedObject(m_block.sound, qxTypeSound, &resource) != qxOK) resource = nullptr;
    m_soundPage.m_pSound = resource;
    if (m_block.sound) {
      qxMediaProps media{};
      media.states[qxMfLoop] = media.states[qxMfVolume] = qxStateValid;
      if (qxGetMediaProperties(m_block.sound, &media) == qxOK) {
        m_soundPage.m_bLoop = media.loop != 0;
        m_soundPage.m_nVolume = media.volume;
      }
    }
  }
  m_soundPage.UpdateData(FALSE);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the description and the enabled controls are refreshed
  // by an explicit call.
  m_soundPage.OnSoundChanged();
}

void bxCSlideTransitionDlg::SetSpeed(LONG speed, BOOL hasSpeed) {
  m_block.states[qxTsTimed - 1] = m_block.states[qxTsDelay - 1] = qxStateValid;
  m_block.timed = hasSpeed ? 1 : 0;
  m_block.delay = speed;
}

// Writes the block to the pages, with a temporary sound item when a sound entry is chosen. The
// item is put on the first page, linked to the resource, given loop and volume, and named in the
// block while qxSetTransition runs. With None() the item stays unlinked; with a null choice no
// item is made and the sound already in the block is used.
BOOL bxCSlideTransitionDlg::ApplyTransition(qxObject* pages) {
  qxObject* const kept = m_block.sound;
  const WORD keptState = m_block.states[qxTsSound - 1];
  qxObject* item = nullptr;
  qxObject* page = nullptr;
  // Each exit from here on goes through restore: it takes the temporary item off the page,
  // disposes of it, and puts the block's own sound back. Without that, the block would point to a
  // disposed object at the next call, for example on OK after a preview.
  auto restore = [&](BOOL result) {
    if (item) {
      qxRemoveObject(page, item);
      qxDisposeObject(item);
    }
    m_block.sound = kept;
    m_block.states[qxTsSound - 1] = keptState;
    return result;
  };
  qxObject* chosen = m_soundPage.m_pSound;
  if (chosen) {
    page = FirstPage(pages);
    if (!page || qxAddNewObject(page, nullptr, kSoundItem, &item) != qxOK || !item) {
      item = nullptr;
      return restore(FALSE);
    }
    if (chosen != bxCTransitionSoundPage::None()) {
      if (qxSetLinkedObject(item, chosen, m_pViewPort) != qxOK) return restore(FALSE);
      qxMediaProps media{};
      media.states[qxMfLoop] = media.states[qxMfVolume] = qxStateValid;
      media.loop = m_soundPage.m_bLoop;
      media.volume = m_soundPage.m_nVolume;
      if (qxSetMediaProperties(item, &media) != qxOK) return restore(FALSE);
    }
    m_block.sound = item;
    m_block.states[qxTsSound - 1] = qxStateValid;
  }
  if (qxSetTransition(pages, &m_block) != qxOK) return restore(FALSE);
  return restore(TRUE);
}

void bxCSlideTransitionDlg::Preview() {
  if (!UpdateData(TRUE)) return;
  // The play runs on the presentation's own pages, so the transition has to be written to the
  // selection before it starts.
  if (!ApplyTransition(m_pSelection)) return;
  qxPlayRecord play{};
  play.mode = 1;
  play.owner = m_hWnd;
  play.startPage = FirstPage(m_pSelection);
  play.singleSlide = 1;
  if (qxPlay(m_pPresentation, &play) == qxOK) m_bTimer = SetTimer(kPreviewTimer, kPreviewTick, nullptr) != 0;
}

BOOL bxCSlideTransitionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_TR_EFFECTS && code == CBN_SELCHANGE) {
    CWnd* effects = GetDlgItem(IDC_TR_EFFECTS);
    const auto at = effects->SendMessage(CB_GETCURSEL);
    const LONG index =
        at < 0 ? kTransitionNone : static_cast<LONG>(effects->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at)));
    // The block is set first, because the option page shown by SelectEntry and loaded by
    // UpdateData works from it.
    SetTransitionAttributes(index, &m_block);
    m_host.SelectEntry(index);
    if (bxCEffectOptionPage* page = m_host.GetCurrentPage(); page && page->m_hWnd) page->UpdateData(FALSE);
  }
  if (id == IDC_TR_PREVIEW && code == BN_CLICKED) Preview();
  return bxCDialog::OnCommand(wParam, lParam);
}

LRESULT bxCSlideTransitionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kPreviewTimer) {
    if (qxIsPlaying(m_pPresentation) == kNotPlaying) {
      KillTimer(kPreviewTimer);
      m_bTimer = FALSE;
    }
    return 0;
  }
  if (message == WM_DESTROY) {
    if (m_bTimer) KillTimer(kPreviewTimer);
    m_host.DestroyPages();
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

INT_PTR RunSlideTransitionDialog(CWnd* parent, qxObject* presentation, qxObject* pageSelection, qxObject* viewPort) {
  if (!presentation || !pageSelection) return -1;
  bxCSlideTransitionDlg dialog(presentation, pageSelection, viewPort, parent);
  dialog.ReadTransition();
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return result;
  // Recorded before the change so that the step can bring the old state back. The dialog's window
  // is gone by now, but ApplyTransition works from the block and the sound page's members, which
  // OK filled through UpdateData.
  qxRecordUndo(presentation, pageSelection, 16, nullptr);
  if (!dialog.ApplyTransition(pageSelection)) AfxMessageBox(IDS_TRANSITION_APPLY_FAILED, MB_OK | MB_ICONERROR);
  return result;
}
