/*
 * Lists the slides or masters of a presentation and edits the sound, volume and loop flag of the
 * selected rows in memory until OK. FillList hangs a record on each row whose page properties can
 * be read; the sound panel, the slider and the loop button then change the records of the selected
 * rows and mark them touched. A moved volume waits in the panel and reaches the records just
 * before the selection changes or when OK is pressed. OnOK writes the touched records back to
 * their pages, so Cancel leaves the pages' properties alone.
 */
#include "slidedlg/sound_across_dlg.h"

#include "objects/walk_helpers.h"
#include "slidedlg/slide_dialogs.h"
#include "slidedlg/slidedlg_ids.h"
#include "slidedlg/sound_items.h"

#include <qnden50/properties.h>

#include <platform/user.h>

namespace {

constexpr int kNameWidth = 130, kSoundWidth = 130;
constexpr LONG kChosenVolume = 25;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

bxCSoundAcrossSlidesDlg::bxCSoundAcrossSlidesDlg(CWnd* parent) : bxCDialog(IDD_SOUND_ACROSS_SLIDES, parent) {}

// Detach does nothing when WM_DESTROY has already unbound the panel, so calling it again here does
// no harm.
bxCSoundAcrossSlidesDlg::~bxCSoundAcrossSlidesDlg() { m_panel.Detach(); }

INT_PTR bxCSoundAcrossSlidesDlg::DoModal() { return m_pPresentation ? bxCDialog::DoModal() : -1; }

// Null for a row whose page properties could not be read, as such a row never gets item data;
// callers check before use.
bxSoundAcrossRecord* bxCSoundAcrossSlidesDlg::RecordOf(int item) {
  return reinterpret_cast<bxSoundAcrossRecord*>(m_list.GetItemData(item));
}

// The panel is bound first, and a failure there or in the list setup ends the dialog with -1, the
// same result DoModal gives without a presentation. The selection is evaluated once at the end
// because FillList mutes the list's notifications.
BOOL bxCSoundAcrossSlidesDlg::OnInitDialog() {
  if (!m_panel.Attach(this, m_pPresentation)) {
    EndDialog(-1);
    return FALSE;
  }
  bxCDialog::OnInitDialog();
  // The preview control only plays sounds: it is kept out of sight.
  if (CWnd* preview = GetDlgItem(IDC_PREVIEW_CTRL))
    preview->SetWindowPos(nullptr, -500, -500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!m_list.SubclassDlgItem(IDC_SA_LIST, this) || !InsertColumns()) {
    EndDialog(-1);
    return FALSE;
  }
  FillList();
  OnSelectionChanged();
  return TRUE;
}

// The loop column takes what the two fixed columns leave: a client width of 400 gives 400 - 130 -
// 130 = 140.
BOOL bxCSoundAcrossSlidesDlg::InsertColumns() {
  RECT client{};
  m_list.GetClientRect(&client);
  const struct {
    UINT title;
    int width;
    int format;
  } columns[] = {{IDS_SA_SLIDE, kNameWidth, LVCFMT_LEFT},
                 {IDS_SA_SOUND, kSoundWidth, LVCFMT_LEFT},
                 {IDS_SA_LOOP, static_cast<int>(client.right - client.left) - kNameWidth - kSoundWidth, LVCFMT_CENTER}};
  for (int i = 0; i < 3; ++i) {
    CString title;
    if (!title.LoadString(columns[i].title)) return FALSE;
    if (m_list.InsertColumn(i, title, columns[i].format, columns[i].width, i) < 0) return FALSE;
  }
  return TRUE;
}

void bxCSoundAcrossSlidesDlg::ShowRecord(int item, const bxSoundAcrossRecord& record) {
  const CString name = record.sound ? ObjectName(record.sound) : CString();
  m_list.SetItemText(item, 1, name);
  m_list.SetItemText(item, 2, record.sound ? LoadText(record.loop ? IDS_SA_YES : IDS_SA_NO) : CString());
}

// Rows are deleted before the records, so no row is left holding a pointer to a freed record.
// m_bFilling keeps WindowProc from reacting to the state changes made here, while rows are still
// without their records.
void bxCSoundAcrossSlidesDlg::FillList() {
  m_bFilling = TRUE;
  m_list.DeleteAllItems();
  m_records.clear();
  qxIterator walk{};
  qxObject* page = nullptr;
  int position = 0;
  for (LONG s = FindFirstObject(m_pPresentation, m_bMasters ? qxWalkMasters : qxWalkSlides, &walk, &page);
       s == qxOK && page; s = qxGetNext(&walk, &page)) {
    ++position;
    CString label = ObjectName(page);
    // The position counts named pages too, so an unnamed page that comes third is labelled with 3
    // even when the first two have names.
    if (label.IsEmpty()) label.Format("%s %d", static_cast<LPCSTR>(LoadText(IDS_SA_SLIDE)), position);
    const int item = m_list.InsertItem(m_list.GetItemCount(), label);
    if (item < 0) break;
    qxPageProps props{};
    props.soundState = props.volumeState = props.loopState = qxStateValid;
    if (qxGetObjectProperties(page, &props) == qxOK) {
      auto record = std::make_unique<bxSoundAcrossRecord>();
      record->page = page;
      // A field that does not come back valid counts as no sound, volume 0 or no loop.
      record->sound = props.soundState == qxStateValid ? props.sound : nullptr;
      record->volume = props.volumeState == qxStateValid ? props.volume : 0;
      record->loop = props.loopState == qxStateValid && props.loop != 0;
      // A sound without a name is shown as none. The record stays untouched, so OK does not write
      // this back unless the user changes the row.
      if (record->sound && ObjectName(record->sound).IsEmpty()) record->sound = nullptr;
      ShowRecord(item, *record);
      // The row borrows the pointer and m_records owns the record. Since the vector holds
      // unique_ptrs, its growth moves the pointers but not the records, and the item data stays
      // valid.
      m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.get()));
      m_records.push_back(std::move(record));
    }
    if (m_pViewPort && qxIsSelected(m_pViewPort, m_pPresentation, page) == qxOK)
      m_list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
  }
  m_bFilling = FALSE;
}

std::vector<int> bxCSoundAcrossSlidesDlg::SelectedItems() const {
  std::vector<int> items;
  for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_list.GetNextItem(item, LVNI_SELECTED))
    items.push_back(item);
  return items;
}

// A volume the user moved goes to the rows it was moved for.
void bxCSoundAcrossSlidesDlg::StoreVolume() {
  if (!m_panel.m_bVolumeChanged) return;
  // Cleared before the loop, so when one selection change sends several notifications, the first
  // one stores the volume and the rest return at once.
  m_panel.m_bVolumeChanged = FALSE;
  for (int item : SelectedItems())
    if (bxSoundAcrossRecord* record = RecordOf(item)) {
      record->volume = m_panel.GetVolumePercent();
      record->touched = TRUE;
    }
}

// Shows the selected rows as one state. Differing sounds, or no rows at all, give NoSelection; a
// row without a sound differs from one with a sound.
void bxCSoundAcrossSlidesDlg::OnSelectionChanged() {
  const std::vector<int> items = SelectedItems();
  bool same = true, first = true;
  qxObject* sound = nullptr;
  int withSound = 0, looping = 0;
  for (int item : items) {
    bxSoundAcrossRecord* record = RecordOf(item);
    qxObject* own = record ? record->sound : nullptr;
    if (first) sound = own;
    else if (own != sound) same = false;
    first = false;
    if (own) {
      ++withSound;
      if (record->loop) ++looping;
    }
  }
  m_panel.m_pSound = items.empty() || !same ? bxCDlgControlPanel::NoSelection() : sound;
  // Only rows with a sound count for the loop button. With three rows, two of them with sounds and
  // one of those looping, looping is 1 and withSound 2, so the button shows the mixed state.
  const int check = looping == 0 ? BST_UNCHECKED : looping == withSound ? BST_CHECKED : BST_INDETERMINATE;
  CheckDlgButton(IDC_SA_LOOP, static_cast<UINT>(check));
  // With several rows the slider keeps its last value, because there is no single volume to show.
  if (items.size() == 1)
    if (bxSoundAcrossRecord* record = RecordOf(items.front())) m_panel.SetVolumePercent(record->volume);
  m_panel.m_bVolumeChanged = FALSE;
  m_panel.Load();
  m_panel.UpdateAll();
}

// Called by the panel once m_pSound holds the new choice. A real sound starts looping at 25
// percent; "[None]" clears sound, loop and volume in the selected rows.
void bxCSoundAcrossSlidesDlg::OnSoundChosen() {
  qxObject* chosen = m_panel.m_pSound;
  const BOOL isSound = chosen != bxCDlgControlPanel::NoSound() && chosen != bxCDlgControlPanel::NoSelection() &&
                       chosen != bxCDlgControlPanel::SystemBeep();
  CheckDlgButton(IDC_SA_LOOP, isSound ? BST_CHECKED : BST_UNCHECKED);
  const LONG volume = isSound ? kChosenVolume : 0;
  for (int item : SelectedItems()) {
    bxSoundAcrossRecord* record = RecordOf(item);
    if (!record) continue;
    record->sound = isSound ? chosen : nullptr;
    record->loop = isSound;
    record->volume = volume;
    record->touched = TRUE;
    ShowRecord(item, *record);
  }
  m_panel.SetVolumePercent(volume);
  // The records already hold this volume, so it must not count as a slider move waiting to be
  // stored.
  m_panel.m_bVolumeChanged = FALSE;
  m_panel.Load();
  m_panel.UpdateAll();
}

void bxCSoundAcrossSlidesDlg::OnLoopClicked() {
  // A click can leave a three-state button mixed, which is no value to store, so it is turned into
  // unchecked.
  if (IsDlgButtonChecked(IDC_SA_LOOP) == BST_INDETERMINATE) CheckDlgButton(IDC_SA_LOOP, BST_UNCHECKED);
  const BOOL loop = IsDlgButtonChecked(IDC_SA_LOOP) == BST_CHECKED;
  for (int item : SelectedItems()) {
    bxSoundAcrossRecord* record = RecordOf(item);
    if (!record) continue;
    if (record->sound) {
      record->loop = loop;
      record->touched = TRUE;
    }
    ShowRecord(item, *record);
  }
}

LRESULT bxCSoundAcrossSlidesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_HSCROLL) {
    LRESULT result = 0;
    if (m_panel.OnCommand(this, message, wParam, lParam, &result)) return result;
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SA_LOOP && HIWORD(wParam) == BN_CLICKED) {
      const LRESULT handled = bxCDialog::WindowProc(message, wParam, lParam);
      OnLoopClicked();
      return handled;
    }
  }
  if (message == WM_NOTIFY && lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_SA_LIST && !m_bFilling) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // The changing notice arrives while the old rows are still selected, which is the last
      // moment the moved volume can be given to them. The changed notice then loads the new
      // selection.
      if (header->code == LVN_ITEMCHANGING && (change->uChanged & LVIF_STATE)) StoreVolume();
      if (header->code == LVN_ITEMCHANGED && (change->uChanged & LVIF_STATE)) OnSelectionChanged();
    }
  }
  if (message == WM_DESTROY) {
    // The child windows still exist during WM_DESTROY, so the list and the panel are released here
    // before they go.
    m_list.UnsubclassWindow();
    m_panel.Detach();
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

void bxCSoundAcrossSlidesDlg::OnOK() {
  // A slider move with no selection change after it is still only in the panel.
  StoreVolume();
  for (const auto& record : m_records) {
    if (!record->touched) continue;
    qxPageProps props{};
    props.soundState = props.volumeState = props.loopState = qxStateValid;
    props.sound = record->sound;
    props.volume = record->sound ? record->volume : 0;
    props.loop = record->loop;
    qxSetObjectProperties(record->page, &props);
  }
  bxCDialog::OnOK();
}

INT_PTR RunSoundAcrossSlidesDialog(CWnd* parent, qxObject* presentation, qxObject* viewPort, BOOL masters) {
  bxCSoundAcrossSlidesDlg dialog(parent);
  dialog.SetView(presentation, viewPort);
  dialog.SetMasters(masters);
  return dialog.DoModal();
}
