#include "tunepad/general_page.h"

#include "app/qndapp.h"
#include "controls/mixed_state.h"
#include "editor/slide_edit_view.h"
#include "layers/set_list.h"
#include "objects/media_timeline.h"
#include "objects/walk_helpers.h"
#include "tunepad/tunepad_engine.h"

#include <platform/user.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr LONG kUndoDrawingStyle = 24;
constexpr UINT kFirstResizeCommand = 1;

// The Resize menu: its texts and per-mille factors.
struct ResizeChoice {
  LPCSTR text;
  UINT command;
};
constexpr std::array<ResizeChoice, 9> kResizeChoices = {{{"Best Size", bxCTunepadGeneralPage::kBestSize},
                                                        {"25%", 250},
                                                        {"33%", 330},
                                                        {"50%", 500},
                                                        {"75%", 750},
                                                        {"150%", 1500},
                                                        {"200%", 2000},
                                                        {"300%", 3000},
                                                        {"400%", 4000}}};

// The switches in the order they show, and their style entries (the record
// lies two-aligned: its values are read and written by name).
constexpr std::array<UINT, 4> kSwitches = {bxCTunepadGeneralPage::kScrollable, bxCTunepadGeneralPage::kBorder,
                                           bxCTunepadGeneralPage::kDontPlay, bxCTunepadGeneralPage::kDontPrint};

WORD* SwitchState(qxStyleAttrs& style, UINT id) {
  switch (id) {
    case bxCTunepadGeneralPage::kScrollable: return &style.hasMediaState;
    case bxCTunepadGeneralPage::kBorder: return &style.display8State;
    case bxCTunepadGeneralPage::kDontPlay: return &style.display7State;
    default: return &style.display6State;
  }
}

LONG SwitchValue(const qxStyleAttrs& style, UINT id) {
  switch (id) {
    case bxCTunepadGeneralPage::kScrollable: return style.hasMedia;
    case bxCTunepadGeneralPage::kBorder: return style.display8;
    case bxCTunepadGeneralPage::kDontPlay: return style.display7;
    default: return style.display6;
  }
}

void SetSwitchValue(qxStyleAttrs& style, UINT id, LONG value) {
  switch (id) {
    case bxCTunepadGeneralPage::kScrollable: style.hasMedia = value; break;
    case bxCTunepadGeneralPage::kBorder: style.display8 = value; break;
    case bxCTunepadGeneralPage::kDontPlay: style.display7 = value; break;
    default: style.display6 = value; break;
  }
}

// An item made its natural size.
LONG ToNaturalSize(qxObject* item) {
  qxGeometryAttrs geometry{};
  geometry.naturalStates[0] = geometry.naturalStates[1] = qxStateValid;
  if (const LONG status = qxGetObjectGeometry(item, &geometry)) return status;
  if (geometry.naturalStates[0] != qxStateValid || geometry.naturalStates[1] != qxStateValid) return qxOK;
  qxGeometryAttrs write{};
  for (int i = 0; i < 2; ++i) {
    write.frameStates[2 + i] = qxStateValid;
    write.frame[2 + i] = geometry.natural[i];
  }
  return qxSetObjectGeometry(item, &write);
}

// Runs `apply` when `wanted` differs from what `shown` holds and remembers
// it; whether it ran.
template <class T, class Apply>
bool ShowIfChanged(std::optional<T>& shown, const T& wanted, Apply apply) {
  if (shown == wanted) return false;
  apply();
  shown = wanted;
  return true;
}

}  // namespace

bxCTunepadGeneralPage::bxCTunepadGeneralPage(bxCTunepadHost* view, bxCPagedDialog* parent)
    : bxCTunepadPage(view, kTemplate, parent) {}

BOOL bxCTunepadGeneralPage::OnInitDialog() {
  const BOOL result = bxCTunepadPage::OnInitDialog();
  // A new window's list is empty.
  m_shown = {};
  m_setNames.clear();
  SendDlgItemMessage(kName, EM_LIMITTEXT, 30, 0);
  return result;
}

void bxCTunepadGeneralPage::ShowSwitches() {
  bxCStyleAttrs& style = m_edit.m_style;
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    const UINT id = kSwitches[i];
    const std::pair<WORD, LONG> wanted{*SwitchState(style, id), SwitchValue(style, id)};
    // Setting the box enables it by its state: Border's own enabling follows.
    if (ShowIfChanged(m_shown.switches[i], wanted, [&] { SetCheckBoxState(this, id, wanted.first, wanted.second); }) &&
        id == kBorder)
      m_shown.borderEnabled.reset();
  }
  const std::pair<WORD, LONG> locked{style.transparencyState, style.transparency & bxLockLocked};
  ShowIfChanged(m_shown.switches[kSwitches.size()], locked,
                [&] { SetCheckBoxState(this, kLocked, locked.first, locked.second); });
  const bool border = m_edit.Enabled(kBorder) == 1;
  ShowIfChanged(m_shown.borderEnabled, border, [&] { ::EnableWindow(::GetDlgItem(m_hWnd, kBorder), border); });
}

void bxCTunepadGeneralPage::RefillSets(qxObject* page) {
  // A refilled list repaints: the sets are listed again only when they changed.
  if (!m_setNames.empty() && PageSetNamesAre(page, m_setNames)) return;
  std::vector<std::string> names = PageSetNames(page);
  CWnd* list = GetDlgItem(kSet);
  if (list == nullptr || names.empty()) return;
  // A list that could not take every name is filled again at the next refresh.
  if (FillSetList(list, page) == static_cast<int>(names.size())) m_setNames = std::move(names);
  else m_setNames.clear();
  m_shown.set.reset();
}

void bxCTunepadGeneralPage::ShowName() {
  const WORD state = m_edit.m_nNameState & 0xFF;
  CString wanted = m_edit.m_strName;
  if (state == qxStateMixed) wanted.LoadString(QND_IDS_MIXED);
  else if (state == qxStateNotApplicable) wanted.LoadString(QND_IDS_NONE);
  // Setting the edit scrolls, notifies and repaints it: only a new text is
  // set. After the user typed, what it holds is read again.
  if (!m_shown.name) {
    CString shown;
    GetDlgItemText(kName, shown);
    m_shown.name = shown;
  }
  // Compared as bytes: the text is new only when its bytes are.
  const CString& shown = *m_shown.name;
  if (shown.GetLength() == wanted.GetLength() &&
      std::memcmp(static_cast<LPCSTR>(shown), static_cast<LPCSTR>(wanted), static_cast<size_t>(wanted.GetLength())) == 0)
    return;
  SetEditTextState(this, kName, m_edit.m_nNameState, m_edit.m_strName);
  m_shown.name = std::move(wanted);
}

void bxCTunepadGeneralPage::ShowSet() {
  const std::pair<WORD, DWORD> wanted{m_edit.m_style.layerState, static_cast<DWORD>(m_edit.m_style.layer)};
  // A combo box repaints on every selection, even of the entry it shows.
  ShowIfChanged(m_shown.set, wanted, [&] { SetComboState(this, kSet, wanted.first, wanted.second); });
}

void bxCTunepadGeneralPage::OnRefresh() {
  m_bShowing = TRUE;
  qxObject* page = m_pView ? m_pView->GetCurrentPage() : nullptr;
  if (page != nullptr) RefillSets(page);
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  m_panel.SetObject(selection);
  ShowName();
  ShowSwitches();
  ShowSet();
  // Resizing asks capability bit 8 of every selected item.
  const bool resize = selection != nullptr;
  ShowIfChanged(m_shown.resizeEnabled, resize, [&] { ::EnableWindow(::GetDlgItem(m_hWnd, kResize), resize); });
  m_bShowing = FALSE;
}

void bxCTunepadGeneralPage::WriteStyle() {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  if (selection == nullptr) return;
  TunepadEngine().recordUndo(m_pView->GetPresentation(), selection, kUndoDrawingStyle, nullptr);
  m_edit.ApplyParts(bxPartStyle);
}

void bxCTunepadGeneralPage::OnSetChosen() {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  const auto at = SendDlgItemMessage(kSet, CB_GETCURSEL, 0, 0);
  if (selection == nullptr || at < 0) return;
  bxCStyleAttrs style;
  style.layerState = qxStateValid;
  style.layer = static_cast<LONG>(SendDlgItemMessage(kSet, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  // Undone like every other change of the Tunepad.
  TunepadEngine().recordUndo(m_pView->GetPresentation(), selection, kUndoDrawingStyle, nullptr);
  TunepadEngine().setStyle(selection, &style);
}

void bxCTunepadGeneralPage::OnSwitch(UINT id) {
  bxCStyleAttrs& style = m_edit.m_style;
  if (id == kLocked) {
    // The box shows a mixed lock but toggles only between on and off.
    const BOOL on = IsDlgButtonChecked(kLocked) == BST_CHECKED;
    CheckDlgButton(kLocked, on ? BST_UNCHECKED : BST_CHECKED);
    style.transparency = on ? (style.transparency & ~bxLockLocked) : (style.transparency | bxLockLocked);
  } else {
    SetSwitchValue(style, id, IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0);
  }
  m_edit.Clicked(id);
  WriteStyle();
  ShowSwitches();
}

void bxCTunepadGeneralPage::Resize(UINT command) {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  if (selection == nullptr) return;
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG s = FindFirstMember(selection, &walk, &member); s == qxOK && member != nullptr; s = qxGetNext(&walk, &member)) {
    if (command == kBestSize)
      ToNaturalSize(member);
    else
      ScaleObject(member, m_pView->GetViewPort(), static_cast<LONG>(command), static_cast<LONG>(command));
  }
  RestoreActiveSlideEditTool();
}

void bxCTunepadGeneralPage::RunResizeMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (menu == 0) return;
  for (size_t i = 0; i < kResizeChoices.size(); ++i)
    ::AppendMenuA(menu, MF_STRING, kFirstResizeCommand + i, kResizeChoices[i].text);
  RECT button{};
  GetDlgItem(kResize)->GetWindowRect(&button);
  const UINT chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, button.right, button.top,
                                       0, m_hWnd, nullptr);
  ::DestroyMenu(menu);
  if (chosen >= kFirstResizeCommand && chosen < kFirstResizeCommand + kResizeChoices.size())
    Resize(kResizeChoices[chosen - kFirstResizeCommand].command);
}

LRESULT bxCTunepadGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window shown afresh, or a control the user touched, may hold other
  // values than those given last.
  if ((message == WM_COMMAND && !m_bShowing) || (message == WM_SHOWWINDOW && wParam)) m_shown = {};
  if (message == WM_COMMAND && !m_bShowing) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    BOOL handled = TRUE;
    if (id == kSet && code == CBN_SELCHANGE) {
      OnSetChosen();
    } else if (code == BN_CLICKED && (id == kLocked || id == kScrollable || id == kBorder || id == kDontPlay ||
                                      id == kDontPrint)) {
      OnSwitch(id);
    } else if (id == kName && code == EN_CHANGE) {
      CString text;
      GetDlgItemText(kName, text);
      m_edit.m_strName = text;
      m_edit.m_nNameState = qxStateValid;
      m_edit.ApplyParts(bxPartName);
      handled = FALSE;
    } else if (id == kResize && code == BN_CLICKED) {
      RunResizeMenu();
    } else if (id == kAdvanced && code == BN_CLICKED) {
      bxCQndApp* app = qndGetApp();
      if (app != nullptr && app->m_neighbours.objectProperties && m_pView && m_pView->GetSelectionList())
        app->m_neighbours.objectProperties->RunObjectPropertiesSheet(this, m_pView->GetSelectionList(),
                                                                     m_pView->GetViewPort());
      Refresh();
    } else {
      handled = FALSE;
    }
    // After a click the keyboard goes back to the slide.
    if (code == 0 && id != kName) ReturnFocusToSlide();
    if (handled) return 0;
  }
  return bxCTunepadPage::WindowProc(message, wParam, lParam);
}
