#include "tunepad/interaction_editor.h"

#include "controls/mixed_state.h"
#include "media/media_pickers.h"
#include "objdlg/interaction_lists.h"
#include "objects/walk_helpers.h"

#include <platform/user.h>
#include <platform/user/hotkey.h>
#include <qndul50/filedialog.h>

#include <type_traits>
#include <vector>

namespace {

using namespace bxInteractionIds;

// The choices of a list of string ids, each string with its id as item data.
void FillStringIds(CWnd* combo, const std::vector<UINT>& ids) {
  combo->SendMessage(CB_RESETCONTENT, 0, 0);
  for (UINT id : ids) {
    CString text;
    text.LoadString(id);
    const auto at = combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
    if (at >= 0) combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), id);
  }
}

// An entry's item data as an id or an object.
template <class T>
T FromData(LRESULT data) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<T>(data);
  else
    return static_cast<T>(data);
}

// A list exchanged by item data: an id or an object.
template <class T>
void ExchangeByData(CDataExchange* dx, CWnd* combo, T& value) {
  if (dx->m_bSaveAndValidate) {
    const auto at = combo->SendMessage(CB_GETCURSEL, 0, 0);
    if (at >= 0) value = FromData<T>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    return;
  }
  const auto count = static_cast<int>(combo->SendMessage(CB_GETCOUNT, 0, 0));
  int chosen = -1;
  for (int i = 0; i < count && chosen < 0; ++i)
    if (FromData<T>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) chosen = i;
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// The first entry's data when the value is still empty.
template <class T>
void SelectFirstData(CWnd* combo, T& value) {
  if (value == T{} && combo->SendMessage(CB_GETCOUNT, 0, 0) > 0)
    value = FromData<T>(combo->SendMessage(CB_GETITEMDATA, 0, 0));
}

std::vector<UINT> Range(UINT first, UINT last) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The open dialog of Run Application (kind 0) or Play Presentation (kind
// 1); the chosen path, empty when cancelled.
CString BrowseForActionFile(int kind, CWnd* parent) {
  const BOOL application = kind == 0;
  bxCExtFileDialog dialog(nullptr, TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                          application ? "Executables (*.exe)|*.exe|All Files (*.*)|*.*||"
                                      : "Quendar Presentation Files (*.qsd)|*.qsd|Powerpoint Files (*.ppt)|*.ppt||",
                          parent);
  dialog.SetTitle(application ? "Application" : "Presentation");
  dialog.RestoreLastDir(application ? "Open Application" : "BROWSEPRES");
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace

BOOL bxInteractionChoosers::GetActiveUrl(CString* url) { return GetBrowserCurrentUrl(*url); }

qxObject* bxInteractionChoosers::ChoosePicture(CWnd* parent, qxObject* presentation, qxObject* current) {
  if (presentation == nullptr) return nullptr;
  bxCSelectPictureDlg picker(parent);
  picker.m_pPresentation = presentation;
  picker.m_pResult = current;
  return picker.DoModal() == IDOK ? picker.m_pResult : nullptr;
}

bxCInteractionEditor::bxCInteractionEditor(qxObject** page, qxActionProps* record, qxObject* item,
                                           bxInteractionEnvironment* environment)
    : m_ppPage(page), m_pItem(item), m_pEnvironment(environment), m_edit(record, environment) {}

BOOL bxCInteractionEditor::SetAt(CWnd* key, const UINT* ids) { return bxCDlgControlMap::SetAt(key, ids); }

BOOL bxCInteractionEditor::RemoveKey(CWnd* key) {
  m_panel.RemoveKey(key);
  return bxCDlgControlMap::RemoveKey(key);
}

BOOL bxCInteractionEditor::LoadValues() {
  m_edit.Load();
  EditToPanel();
  return TRUE;
}

void bxCInteractionEditor::EditToPanel() {
  m_panel.m_pSound = m_edit.m_pSound == bxInteractionEdit::MixedSound() ? bxCDlgControlPanel::NoSelection()
                                                                         : m_edit.m_pSound;
  m_panel.m_nVolume = m_edit.m_nVolume;
}

void bxCInteractionEditor::PanelToEdit() {
  m_edit.m_pSound = m_panel.m_pSound == bxCDlgControlPanel::NoSelection() ? bxInteractionEdit::MixedSound()
                                                                           : m_panel.m_pSound;
  m_edit.m_nVolume = m_panel.m_nVolume;
  if (m_panel.m_bSoundChanged) m_edit.m_bSoundChanged = TRUE;
}

BOOL bxCInteractionEditor::ApplyValues() {
  DoDataExchangeAll(TRUE);
  PanelToEdit();
  return m_edit.Apply();
}

void bxCInteractionEditor::Finish(const bxInteractionEffect& effect) {
  if (effect.refresh) {
    EditToPanel();
    DoDataExchangeAll(FALSE);
  }
  if (effect.reenable) UpdateAll();
}

void bxCInteractionEditor::OnControlClicked(CWnd* key, UINT id) {
  DoDataExchangeAll(TRUE);
  PanelToEdit();
  if (id == 2125) {
    CString url;
    if (!m_pChoosers->GetActiveUrl(&url)) return;
    m_edit.AddressChosen(url);
    Finish({TRUE, TRUE, TRUE});
    return;
  }
  if (id == 2529) {
    qxObject* picture = m_pChoosers->ChoosePicture(key, GetPresentation(), m_edit.m_pAlternateImage);
    if (picture == nullptr) return;
    m_edit.AlternateImageChosen(picture);
    Finish({TRUE, TRUE, TRUE});
    return;
  }
  if (id == 1212 || id == 2156) {
    const CString path = BrowseForActionFile(id == 2156 ? 0 : 1, key);
    if (path.IsEmpty()) return;
    if (id == 2156)
      m_edit.ApplicationChosen(path);
    else
      m_edit.PresentationChosen(path);
    Finish({TRUE, TRUE, TRUE});
    return;
  }
  const bxInteractionEffect effect = m_edit.Clicked(id);
  if (!effect.handled) {
    m_panel.OnControlClicked(key, id);
    PanelToEdit();
    return;
  }
  Finish(effect);
}

void bxCInteractionEditor::OnControlSelChange(CWnd* key, UINT id) {
  DoDataExchangeAll(TRUE);
  PanelToEdit();
  const bxInteractionEffect effect = m_edit.SelChanged(id);
  if (!effect.handled) {
    m_panel.OnControlSelChange(key, id);
    PanelToEdit();
    return;
  }
  if (id == 2152) SetUpObjectActions(key);
  Finish(effect);
}

void bxCInteractionEditor::OnControlEditChange(CWnd* key, UINT id) {
  if (IsBusy()) return;
  DoDataExchangeAll(TRUE);
  const bxInteractionEffect effect = m_edit.TextChanged(id);
  if (!effect.handled) return;
  (void)key;
  Finish(effect);
}

void bxCInteractionEditor::OnControlScroll(CWnd* key, UINT id, UINT code, UINT position) {
  m_panel.OnControlScroll(key, id, code, position);
  PanelToEdit();
}

void bxCInteractionEditor::SetUpObjectActions(CWnd* key) {
  CWnd* combo = nullptr;
  // The object-action list lies on another page than the target's list.
  for (CWnd* window : {key, key->GetParent()})
    if (window != nullptr && (combo = window->GetDlgItem(2151)) != nullptr) break;
  if (combo == nullptr) return;
  qxObject* target = m_edit.m_pTarget;
  FillStringIds(combo, m_edit.ObjectActionChoices(target));
}

qxObject* bxCInteractionEditor::GetPresentation() const {
  qxObject* page = m_ppPage != nullptr ? *m_ppPage : nullptr;
  qxObject* presentation = nullptr;
  if (page != nullptr) qxGetParent(page, &presentation);
  return presentation;
}

BOOL bxCInteractionEditor::OnValidateControl(CWnd* key, UINT id) {
  CWnd* control = key->GetDlgItem(static_cast<int>(id));
  qxObject* page = m_ppPage != nullptr ? *m_ppPage : nullptr;
  qxObject* presentation = GetPresentation();
  if (id == kSoundPanel) {
    // The panel binds its controls of the page that shows them.
    if (!m_panel.HasKey(key) && !m_panel.Attach(key, presentation)) return FALSE;
    m_panel.Load();
    return m_panel.ValidateControls(key);
  }
  if (control == nullptr) return TRUE;
  switch (id) {
    case 1888:
      FillStringIds(control, Range(kLeftClick, kRightDoubleClick));
      break;
    case 1890:
      control->SendMessage(HKM_SETRULES, 0xE8, 0);
      break;
    case 2158:
      control->SendMessage(EM_LIMITTEXT, 128, 0);
      break;
    case 2528:
    case 2510: {
      control->SendMessage(CB_RESETCONTENT, 0, 0);
      for (UINT look = kFirstLook; look < kFirstLook + (id == 2528 ? 5u : 4u); ++look) {
        CString text;
        text.LoadString(look);
        control->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
      }
      break;
    }
    case 2130:
      FillStringIds(control, Range(kNextSlide, kLastPlayed));
      SelectFirstData(control, m_edit.m_nRelative);
      break;
    case 2132:
      FillStringIds(control, m_edit.OtherChoices(TypeCodeOf(page) == bxInteractionTypes::kMasterSlide));
      SelectFirstData(control, m_edit.m_nOther);
      break;
    case 2151:
      FillStringIds(control, m_edit.ObjectActionChoices(m_edit.m_pTarget));
      SelectFirstData(control, m_edit.m_nObjectAction);
      break;
    case 2152:
      control->SendMessage(CB_RESETCONTENT, 0, 0);
      if (page != nullptr) AppendComboEntries(control, ObjectComboEntries(page));
      SelectFirstData(control, m_edit.m_pTarget);
      break;
    case 2129: case 2133: case 2134:
      control->SendMessage(CB_RESETCONTENT, 0, 0);
      if (presentation != nullptr) AppendComboEntries(control, SlideOrMarkerEntries(presentation, TRUE));
      if (id == 2129) SelectFirstData(control, m_edit.m_pSpecificSlide);
      if (id != 2129 && m_edit.m_nOther == kPlayRange)
        SelectFirstData(control, id == 2133 ? m_edit.m_pRangeEnd : m_edit.m_pRangeStart);
      break;
    case 2131:
      control->SendMessage(CB_RESETCONTENT, 0, 0);
      if (presentation != nullptr) AppendComboEntries(control, SlideOrMarkerEntries(presentation, FALSE));
      SelectFirstData(control, m_edit.m_pMarker);
      break;
    default:
      break;
  }
  return TRUE;
}

void bxCInteractionEditor::OnUpdateControl(CWnd* key, UINT id) {
  if (id == kSoundPanel) {
    m_panel.UpdateControls(key);
    return;
  }
  const int enabled = m_edit.Enabled(id);
  if (enabled < 0) return;
  if (CWnd* control = key->GetDlgItem(static_cast<int>(id))) control->EnableWindow(enabled);
}

void bxCInteractionEditor::OnExchangeControl(CDataExchange* dx, UINT id) {
  if (id == kSoundPanel) {
    m_panel.DoDataExchange(dx);
    return;
  }
  CWnd* control = dx->m_pDlgWnd->GetDlgItem(static_cast<int>(id));
  if (control == nullptr) return;
  bxInteractionEdit& e = m_edit;
  const BOOL saving = dx->m_bSaveAndValidate;
  switch (id) {
    case 1100: DDX_Radio(dx, static_cast<int>(id), e.m_nSoundRadio); break;
    case 1200: DDX_Radio(dx, static_cast<int>(id), e.m_nActionRadio); break;
    case 1300: DDX_Radio(dx, static_cast<int>(id), e.m_nFlowRadio); break;
    case 1892: DDX_Radio(dx, static_cast<int>(id), e.m_nPauseMode); break;
    case 1887: DDX_Check(dx, static_cast<int>(id), e.m_nMouseCheck); break;
    case 1889: DDX_Check(dx, static_cast<int>(id), e.m_nKeyCheck); break;
    case 1891: DDX_Check(dx, static_cast<int>(id), e.m_nPauseCheck); break;
    case 2127: DDX_Check(dx, static_cast<int>(id), e.m_nFinishCheck); break;
    case 1211: DDX_Check(dx, static_cast<int>(id), e.m_nExitCurrentCheck); break;
    case 2157: DDX_Check(dx, static_cast<int>(id), e.m_nPointingCheck); break;
    case 2153: {
      // Hiding belongs to the timeline actions only.
      const BOOL timeline = e.m_nObjectAction == kStartTimeline || e.m_nObjectAction == kToggleTimeline;
      if (!saving) {
        int shown = timeline ? e.m_nHideCheck : 0;
        DDX_Check(dx, static_cast<int>(id), shown);
      } else if (timeline) {
        DDX_Check(dx, static_cast<int>(id), e.m_nHideCheck);
      }
      break;
    }
    case 1888: ExchangeByData(dx, control, e.m_nMouseTrigger); break;
    case 2130: ExchangeByData(dx, control, e.m_nRelative); break;
    case 2132: ExchangeByData(dx, control, e.m_nOther); break;
    case 2151: ExchangeByData(dx, control, e.m_nObjectAction); break;
    case 2129: ExchangeByData(dx, control, e.m_pSpecificSlide); break;
    case 2131: ExchangeByData(dx, control, e.m_pMarker); break;
    case 2133: ExchangeByData(dx, control, e.m_pRangeEnd); break;
    case 2134: ExchangeByData(dx, control, e.m_pRangeStart); break;
    case 2152: ExchangeByData(dx, control, e.m_pTarget); break;
    case 1890:
      if (saving) {
        const auto word = static_cast<WORD>(control->SendMessage(HKM_GETHOTKEY, 0, 0));
        e.m_nHotKey = LOBYTE(word);
        e.m_nHotKeyModifiers = HIBYTE(word);
      } else {
        control->SendMessage(HKM_SETHOTKEY, MAKEWORD(e.m_nHotKey, e.m_nHotKeyModifiers), 0);
      }
      break;
    case 2126: DDX_Text(dx, static_cast<int>(id), e.m_strUrl); break;
    case 1210: DDX_Text(dx, static_cast<int>(id), e.m_strPresentation); break;
    case 2154: DDX_Text(dx, static_cast<int>(id), e.m_strCommandLine); break;
    case 2155: DDX_Text(dx, static_cast<int>(id), e.m_strDirectory); break;
    case 2158: DDX_Text(dx, static_cast<int>(id), e.m_strTooltip); break;
    case 2528:
    case 2510: {
      int& index = id == 2528 ? e.m_nShowObject : e.m_nVisualResponse;
      if (saving)
        index = static_cast<int>(control->SendMessage(CB_GETCURSEL, 0, 0));
      else
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      break;
    }
    case 2532:
      if (!saving) control->SetWindowText(e.m_pAlternateImage != nullptr ? ObjectNameOf(e.m_pAlternateImage) : CString());
      break;
    default:
      break;
  }
}
