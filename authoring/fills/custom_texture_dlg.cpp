/*
 * Edits a private copy of a texture on two tab pages, one for numeric settings and switches, one
 * for two colour ramps, and manages the list of textures it can start from. The copy, m_texture,
 * is the centre: LoadPages spreads its properties over the pages, and a page edit calls
 * NotifyChanged, which has StorePages write them back at once or after a delay and then restarts
 * the preview. Picking a list entry replaces the copy. List items carry bare texture pointers
 * while m_entries owns the custom ones, so the two must change in step.
 */
#include "fills/custom_texture_dlg.h"

#include "fills/fill_file_names.h"
#include "fills/name_prompt.h"
#include "fills/texture_list.h"

#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

constexpr UINT IDS_TEXTURE_NAME_PROMPT = 49430;
constexpr UINT IDS_SAVE_TEXTURE = 49431;
constexpr UINT IDS_TEXTURE_NAME_TAKEN = 49432;
constexpr UINT IDS_TEXTURE_SAVE_FAILED = 49433;
constexpr UINT IDS_DELETE_TEXTURE = 49434;
constexpr UINT IDS_TEXTURE_DELETE_FAILED = 49435;
constexpr UINT IDS_SETTING_OUT_OF_RANGE = 61453;
// Milliseconds without a further delayed edit before the pages are stored.
constexpr UINT kApplyDelay = 1000;
// LB_ERR is -1 too, so a failed LB_GETITEMDATA also counts as no texture.
constexpr LPARAM kNoTexture[] = {0, -1, -2};

CString TextureString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// Item data that names a texture, not one of the special entries.
bool IsTextureData(LPARAM data) { return std::find(std::begin(kNoTexture), std::end(kNoTexture), data) == std::end(kNoTexture); }

// An entry of a property list, or zero past its end.
template <class Array>
auto PropertyAt(const Array& array, int i) {
  using Value = std::remove_cvref_t<decltype(array[0])>;
  // The property lists may differ in length. With three names but two values, index 2 gives 0
  // instead of reading past the end. Only the upper bound is checked, so i must not be negative.
  return i < array.GetSize() ? Value(array[i]) : Value{};
}

}  // namespace

// Settings page ------------------------------------------------------------

bxCTextureSettingsPage::bxCTextureSettingsPage(bxCCustomTextureDlg* dialog)
    : bxCTabPage(IDD_TEXTURE_SETTINGS, dialog), m_pDialog(dialog) {}

// Copies the properties into members only; the controls follow at the next UpdateData(FALSE). Null
// props give zeroes, no settings and disabled switches.
void bxCTextureSettingsPage::Load(const qxTextureProps* props) {
  m_bSymmetricEnabled = props != nullptr && props->switch2State == qxStateValid;
  m_symmetric = props != nullptr ? props->switch2 : 0;
  m_bTileEnabled = props != nullptr && props->switch1State == qxStateValid;
  m_tile = props != nullptr ? props->switch1 : 0;
  m_number = props != nullptr ? props->number : 0;
  // The count must not exceed kTextureSettingSlots, because Store indexes m_settings up to it.
  m_count = props != nullptr ? ShownTextureSettings(static_cast<int>(props->parameterNames.GetSize())) : 0;
  for (int i = 0; i < kTextureSettingSlots; ++i) {
    Setting& setting = m_settings[static_cast<size_t>(i)];
    // Cleared before the count is tested, so slots this texture does not use keep nothing of the
    // previous one.
    setting = {};
    if (i >= m_count) continue;
    setting.name = props->parameterNames[i];
    setting.kind = PropertyAt(props->parameterKinds, i);
    setting.value = PropertyAt(props->parameterValues, i);
    setting.range = {PropertyAt(props->parameterMinimum, i), PropertyAt(props->parameterMaximum, i), PropertyAt(props->parameterThird, i),
                     PropertyAt(props->parameterFourth, i)};
  }
}

// Appends to the lists, so props must come in with them empty. Kinds, states and values are added
// together to keep their indexes aligned; names and ranges are not written.
void bxCTextureSettingsPage::Store(qxTextureProps& props) const {
  props.switch2State = props.switch1State = qxStateValid;
  props.switch2 = m_symmetric;
  props.switch1 = m_tile;
  if (m_count == 0) return;
  props.parametersState = qxStateValid;
  for (int i = 0; i < m_count; ++i) {
    const Setting& setting = m_settings[static_cast<size_t>(i)];
    props.parameterKinds.Add(setting.kind);
    props.parameterStates.Add(qxStateValid);
    props.parameterValues.Add(static_cast<float>(setting.value));
  }
}

BOOL bxCTextureSettingsPage::OnInitDialog() {
  RegisterContextHelp();
  return bxCTabPage::OnInitDialog();
}

// Packs the topic into the high word and a control number into the low word. The two switches use
// their own id, the other controls the texture number times their id, so the same field has
// different help for each texture number. Number 3, id 1000 and topic 2 give 3000 in the low word
// and 0x00020BB8 in all. The product is cut to 16 bits.
DWORD bxCTextureSettingsPage::GetHelpContextId(HWND& control, int topic) {
  const int id = ::GetDlgCtrlID(control);
  const WORD low = id == IDC_TEXTURE_SYMMETRIC || id == IDC_TEXTURE_TILE ? static_cast<WORD>(id)
                                                                         : static_cast<WORD>(m_number * id);
  return (static_cast<DWORD>(topic) << 16) | low;
}

void bxCTextureSettingsPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  // Setting an edit's text sends EN_CHANGE. The flag lets OnCommand tell that from typing,
  // otherwise each load would count as a change by the user.
  m_bFilling = !dx->m_bSaveAndValidate;
  for (int i = 0; i < kTextureSettingSlots; ++i) {
    Setting& setting = m_settings[static_cast<size_t>(i)];
    const HWND label = ::GetDlgItem(m_hWnd, IDC_TEXTURE_FIRST_LABEL + i);
    auto* edit = dynamic_cast<bxCFormattedEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_TEXTURE_FIRST_SETTING + i)));
    if (label == 0 || edit == nullptr) continue;
    const bxTextureParameterRange& range = setting.range;
    if (!dx->m_bSaveAndValidate) {
      const int show = i < m_count ? SW_SHOWNA : SW_HIDE;
      edit->ShowWindow(show);
      ::ShowWindow(label, show);
      if (i >= m_count) continue;
      edit->SetFormat("%.0f", FALSE);
      edit->SetRange(range.displayedMinimum, range.displayedMaximum);
      edit->SetStep(1.0);
      edit->SetValue(DisplayedTextureValue(setting.value, range));
      // Read back from the control after formatting, since "%.0f" turns 12.4 into "12" and the
      // storing pass compares against exactly this text.
      edit->GetWindowText(setting.shown);
      ::SetWindowTextA(label, setting.name);
      continue;
    }
    if (i >= m_count) {
      setting.value = 0.0;
      continue;
    }
    // A setting left as shown keeps its value, which the shown number rounds.
    CString text;
    edit->GetWindowText(text);
    if (text == setting.shown) continue;
    double typed = 0.0;
    // Fail throws, which ends the exchange and makes UpdateData return FALSE. PrepareEditCtrl has
    // to come first, as it names the field that gets the focus. The refused setting keeps its
    // value, but slots before it have already taken theirs.
    if (!edit->ParseText(typed) || !InDisplayedRange(typed, range)) {
      char name[128] = {};
      ::GetWindowTextA(label, name, sizeof name);
      text.Format(TextureString(IDS_SETTING_OUT_OF_RANGE), name, range.displayedMinimum, range.displayedMaximum);
      AfxMessageBox(text, MB_OK | MB_ICONWARNING);
      dx->PrepareEditCtrl(IDC_TEXTURE_FIRST_SETTING + i);
      dx->Fail();
    }
    setting.value = InternalTextureValue(typed, range);
  }
  m_bFilling = FALSE;
  if (!dx->m_bSaveAndValidate) {
    // CheckDlgButton sends no BN_CLICKED, so the switches can be set after m_bFilling is cleared.
    CheckDlgButton(IDC_TEXTURE_SYMMETRIC, m_symmetric != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXTURE_TILE, m_tile != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXTURE_SYMMETRIC), m_bSymmetricEnabled);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXTURE_TILE), m_bTileEnabled);
  } else {
    m_symmetric = IsDlgButtonChecked(IDC_TEXTURE_SYMMETRIC) == BST_CHECKED ? 1 : 0;
    m_tile = IsDlgButtonChecked(IDC_TEXTURE_TILE) == BST_CHECKED ? 1 : 0;
  }
}

BOOL bxCTextureSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id >= IDC_TEXTURE_FIRST_SETTING && id < IDC_TEXTURE_FIRST_SETTING + kTextureSettingSlots && code == EN_CHANGE) {
    // Typing is applied after the delay, so that a half-typed number is not checked and refused
    // with a message; a clicked switch is complete and applies at once.
    if (!m_bFilling) m_pDialog->NotifyChanged(FALSE);
    return TRUE;
  }
  if ((id == IDC_TEXTURE_SYMMETRIC || id == IDC_TEXTURE_TILE) && code == BN_CLICKED) {
    m_pDialog->NotifyChanged(TRUE);
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

// Colors page --------------------------------------------------------------

bxCTextureColorsPage::bxCTextureColorsPage(bxCCustomTextureDlg* dialog)
    : bxCTabPage(IDD_TEXTURE_COLORS, dialog), m_pDialog(dialog) {
  for (bxCQndColorButton& button : m_buttons) button.SetDrawCallback(&DrawColorButtonSwatch);
}

bxCTextureColorsPage::~bxCTextureColorsPage() {
  // Detaches the buttons from windows that still exist before the button objects are destroyed.
  for (bxCQndColorButton& button : m_buttons)
    if (button.m_hWnd) button.UnsubclassWindow();
}

BOOL bxCTextureColorsPage::OnInitDialog() {
  for (int ramp = 0; ramp < 2; ++ramp) {
    const auto r = static_cast<size_t>(ramp);
    if (!m_buttons[r].SubclassDlgItem(IDC_TEXTURE_FIRST_COLOR + ramp, this)) return FALSE;
    bxStripStopControls& stop = m_stops[r];
    stop.strip = dynamic_cast<bxCGradEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_TEXTURE_FIRST_STRIP + ramp)));
    stop.button = &m_buttons[r];
    stop.edit = ::GetDlgItem(m_hWnd, IDC_TEXTURE_FIRST_POSITION + ramp);
    // The text set below sends EN_CHANGE to this page; showing is raised meanwhile to mark it as
    // the program's own.
    stop.showing = TRUE;
    ::SetWindowTextA(stop.edit, "0");
    stop.showing = FALSE;
    if (stop.strip != nullptr) stop.strip->SelectThumb(stop.strip->GetCurrentThumb(), TRUE, TRUE);
  }
  // The texture holds every edit stored so far; the settings keep theirs.
  qxTextureProps props{};
  props.all = 1;
  qxObject* texture = m_pDialog->GetTexture();
  // LoadPages skips this page while it has no window, because the stops live in the strip
  // controls. The page therefore reads the texture itself when its window is created.
  Load(texture != nullptr && qxGetObjectProperties(texture, &props) == qxOK ? &props : nullptr);
  return bxCTabPage::OnInitDialog();
}

// The strip must not be null, and m_absent must already be set for the ramp. The position edit is
// also disabled while an end thumb is current.
void bxCTextureColorsPage::EnableRamp(int ramp, BOOL texture) {
  const auto r = static_cast<size_t>(ramp);
  bxStripStopControls& stop = m_stops[r];
  const BOOL enable = texture && !m_absent[r];
  ::EnableWindow(stop.strip->m_hWnd, enable);
  if (m_buttons[r].m_hWnd) m_buttons[r].EnableWindow(enable);
  const bxCSliderThumb* current = stop.strip->GetCurrentThumb();
  ::EnableWindow(stop.edit, enable && (current == nullptr || !stop.strip->IsEndThumb(current)));
}

void bxCTextureColorsPage::Load(const qxTextureProps* props) {
  for (int ramp = 0; ramp < 2; ++ramp) {
    const auto r = static_cast<size_t>(ramp);
    bxCGradEdit* strip = m_stops[r].strip;
    if (strip == nullptr) continue;
    strip->RemoveAllThumbs(FALSE, FALSE);
    std::vector<bxGradientStop> stops;
    if (props != nullptr) {
      const CDWordArray& colors = ramp == 0 ? props->firstTableColors : props->secondTableColors;
      const CWordArray& positions = ramp == 0 ? props->firstTablePositions : props->secondTablePositions;
      // Scales positions from 0..kGradientStripEnd to the strip's range: on a strip from 0 to 200,
      // half of kGradientStripEnd lands at 100. MulDiv rounds to the nearest and keeps the product
      // from overflowing. A colour without a position is placed at the strip's minimum.
      for (INT_PTR i = 0; i < colors.GetSize(); ++i)
        stops.push_back({strip->m_nMin + MulDiv(PropertyAt(positions, static_cast<int>(i)), strip->m_nMax - strip->m_nMin,
                                                kGradientStripEnd),
                         colors[i] & kColorBits});
    }
    // An empty table marks the ramp as absent: its controls are disabled, and Store leaves the
    // table out of the properties.
    m_absent[r] = stops.empty();
    strip->LoadStops(stops);
    EnableRamp(ramp, props != nullptr);
    strip->Invalidate(FALSE);
  }
}

void bxCTextureColorsPage::Store(qxTextureProps& props) const {
  for (int ramp = 0; ramp < 2; ++ramp) {
    const auto r = static_cast<size_t>(ramp);
    const bxCGradEdit* strip = m_stops[r].strip;
    if (strip == nullptr || m_absent[r]) continue;
    std::vector<bxGradientStop> stops = strip->GetStops();
    // The sort is stable so that two stops at one position, which make a hard colour edge, keep
    // their order and do not swap colours.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const bxGradientStop& a, const bxGradientStop& b) { return a.position < b.position; });
    CDWordArray& colors = ramp == 0 ? props.firstTableColors : props.secondTableColors;
    CWordArray& positions = ramp == 0 ? props.firstTablePositions : props.secondTablePositions;
    (ramp == 0 ? props.firstTableState : props.secondTableState) = qxStateValid;
    for (const bxGradientStop& stop : stops) {
      colors.Add(stop.color);
      positions.Add(static_cast<WORD>(stop.position));
    }
  }
}

BOOL bxCTextureColorsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The controls of the two ramps have consecutive ids, so the ramp index added to the first id
  // finds the matching one.
  for (int ramp = 0; ramp < 2; ++ramp) {
    bxStripStopControls& stop = m_stops[static_cast<size_t>(ramp)];
    if (stop.strip == nullptr) continue;
    if (id == IDC_TEXTURE_FIRST_COLOR + ramp && code == BX_CBN_COLORCHANGED) {
      if (stop.strip->GetCurrentThumb() != nullptr) {
        stop.strip->SetThumbColor(stop.strip->GetCurrentThumb(), stop.ButtonColor(), TRUE);
        m_pDialog->NotifyChanged(TRUE);
      }
      return TRUE;
    }
    if (id == IDC_TEXTURE_FIRST_STRIP + ramp) {
      if (code == BX_MSN_SELCHANGED) {
        stop.ShowCurrent();
      } else if (code == BX_MSN_ADDED) {
        if (const bxMultiSliderNotify* notify = stop.strip->GetNotify())
          stop.strip->SetThumbColor(notify->thumb, stop.ButtonColor(), TRUE);
        m_pDialog->NotifyChanged(TRUE);
      } else if (code == BX_MSN_MOVED) {
        stop.ShowCurrent();
        // A drag reports many moves, so it waits for the delay like typing does. Adding, removing
        // or recolouring a stop is a single step and is stored at once.
        m_pDialog->NotifyChanged(FALSE);
      } else if (code == BX_MSN_REMOVED) {
        m_pDialog->NotifyChanged(TRUE);
      }
      return TRUE;
    }
    if (id == IDC_TEXTURE_FIRST_POSITION + ramp && code == EN_CHANGE) {
      if (stop.MoveCurrent()) m_pDialog->NotifyChanged(FALSE);
      return TRUE;
    }
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

// Dialog -------------------------------------------------------------------

bxCCustomTextureDlg::bxCCustomTextureDlg(CWnd* parent, qxObject* presentation)
    : bxCTabDialog(IDD_CUSTOM_TEXTURE, parent), m_pPresentation(presentation) {
  // The controls the templates name by class.
  RegisterFormattedEditClass();
  RegisterGradEditClass();
  RegisterPreviewCtrlClass();
  // If either page cannot be allocated, both are dropped and the dialog has no tabs; this is why
  // the other methods test the page pointers for null.
  try {
    m_settings = std::make_unique<bxCTextureSettingsPage>(this);
    m_colors = std::make_unique<bxCTextureColorsPage>(this);
  } catch (const std::bad_alloc&) {
    m_settings.reset();
    m_colors.reset();
    return;
  }
  AddPage(m_settings.get());
  AddPage(m_colors.get());
}

bxCCustomTextureDlg::~bxCCustomTextureDlg() {
  // The pages hold a pointer to this dialog, so their windows are destroyed while its members
  // still exist.
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_colors.get()), static_cast<bxCTabPage*>(m_settings.get())})
    if (page != nullptr && page->m_hWnd != 0) page->DestroyWindow();
}

// Works on a copy, so that edits do not reach the caller's texture or the one the list refers to.
// Null empties the pages.
BOOL bxCCustomTextureDlg::SetTexture(qxObject* texture) {
  m_texture = CopyOwnedObject(texture);
  return LoadPages(m_texture.get());
}

// The settings page can be loaded before it has a window, because it keeps its data in members;
// the colours page cannot. A texture that cannot be read is shown like none at all.
BOOL bxCCustomTextureDlg::LoadPages(qxObject* texture) {
  qxTextureProps props{};
  props.all = 1;
  const bool read = texture != nullptr && qxGetObjectProperties(texture, &props) == qxOK;
  if (m_settings) m_settings->Load(read ? &props : nullptr);
  if (m_colors && m_colors->m_hWnd) m_colors->Load(read ? &props : nullptr);
  // Cleared before the exchange below, because DoDataExchange calls UpdateButtons, which keeps
  // Delete disabled while an edit is pending.
  m_bPending = FALSE;
  BOOL result = TRUE;
  if (m_hWnd) result = UpdateData(FALSE);
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_settings.get()), static_cast<bxCTabPage*>(m_colors.get())})
    if (page != nullptr && page->m_hWnd && !page->UpdateData(FALSE)) result = FALSE;
  RestartPreview();
  return result;
}

BOOL bxCCustomTextureDlg::StorePages(qxObject* texture) {
  if (texture == nullptr) return FALSE;
  UpdateButtons();
  // Every page with a window must accept its input before anything is written, so a refused
  // setting leaves the texture unchanged. m_bPending then stays set, and the stopped timer does
  // not bring the same message up again.
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_settings.get()), static_cast<bxCTabPage*>(m_colors.get())}) {
    if (page != nullptr && page->m_hWnd && !page->UpdateData(TRUE)) {
      StopTimer();
      return FALSE;
    }
  }
  try {
    qxTextureProps props{};
    if (m_settings) m_settings->Store(props);
    if (m_colors && m_colors->m_hWnd) m_colors->Store(props);
    // When the properties are refused, the pages are reloaded to show what the texture really
    // holds.
    if (qxSetObjectProperties(texture, &props) != qxOK) LoadPages(texture);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  m_bPending = FALSE;
  UpdateButtons();
  return TRUE;
}

// Each call restarts the delay: typing "125" quickly gives one store, a second after the last
// digit, not three. m_bChanged enables Save until a save or a new pick, while m_bPending lasts
// only until the pages are stored.
void bxCCustomTextureDlg::NotifyChanged(BOOL atOnce) {
  m_bPending = m_bChanged = TRUE;
  UpdateButtons();
  StopTimer();
  if (atOnce) {
    StorePages(m_texture.get());
    RestartPreview();
  } else if (m_hWnd) {
    m_bTimer = SetTimer(kTextureApplyTimer, kApplyDelay, nullptr) != 0;
  }
}

void bxCCustomTextureDlg::StopTimer() {
  if (m_bTimer && m_hWnd) KillTimer(kTextureApplyTimer);
  m_bTimer = FALSE;
}

void bxCCustomTextureDlg::RestartPreview() {
  if (m_hWnd != 0) m_preview.Show(::GetDlgItem(m_hWnd, IDC_TEXTURE_PREVIEW), m_texture.get());
}

// The pointer is borrowed. For a custom texture it is valid only as long as its element in
// m_entries.
qxObject* bxCCustomTextureDlg::SelectedTexture() const {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
  const LRESULT at = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR) return nullptr;
  const LRESULT data = ::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  return IsTextureData(data) ? reinterpret_cast<qxObject*>(data) : nullptr;
}

void bxCCustomTextureDlg::SelectEntryOf(qxObject* texture) {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
  qxTextureProps props{};
  props.textureNameState = props.nameState = qxStateValid;
  LRESULT at = LB_ERR;
  if (texture != nullptr && qxGetObjectProperties(texture, &props) == qxOK) {
    // Custom textures are listed in angle brackets, so the name "Marble" is looked up as
    // "<Marble>". Without a match, the first entry that begins with textureName is taken, and
    // failing that the first in the list.
    if (!props.name.IsEmpty())
      at = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCSTR>("<" + props.name + ">")));
    if (at == LB_ERR)
      at = ::SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(static_cast<LPCSTR>(props.textureName)));
  }
  if (at == LB_ERR && ::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) at = 0;
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void bxCCustomTextureDlg::UpdateButtons() {
  if (m_hWnd == 0) return;
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXTURE_SAVE), m_bChanged);
  qxObject* selected = SelectedTexture();
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TEXTURE_DELETE), !m_bPending && selected != nullptr && IsCustomTexture(selected));
}

BOOL bxCCustomTextureDlg::OnInitDialog() {
  m_bChanged = FALSE;
  FillTextureList(::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY), FALSE, m_pPresentation, m_entries);
  if (m_texture) SelectEntryOf(m_texture.get());
  m_bLibraryChanged = FALSE;
  m_bTimer = FALSE;
  LoadPages(m_texture.get());
  // Cleared once more after the load, so that Save starts disabled for an unedited texture.
  m_bChanged = FALSE;
  const BOOL result = bxCTabDialog::OnInitDialog();
  UpdateButtons();
  return result;
}

void bxCCustomTextureDlg::DoDataExchange(CDataExchange* dx) {
  bxCTabDialog::DoDataExchange(dx);
  UpdateButtons();
}

// An edit still waiting for the timer is stored here; a refused setting keeps the dialog open.
void bxCCustomTextureDlg::OnOK() {
  StopTimer();
  if (m_texture && !StorePages(m_texture.get())) return;
  bxCTabDialog::OnOK();
}

BOOL bxCCustomTextureDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_TEXTURE_LIBRARY) {
    if (code == LBN_SELCHANGE) {
      // Stopped before the copy is replaced, or a pending edit of the old texture would fire
      // against the new one. Edits not saved by now are dropped.
      StopTimer();
      SetTexture(SelectedTexture());
      m_bChanged = FALSE;
      UpdateButtons();
    }
    return TRUE;
  }
  if (id == IDC_TEXTURE_SAVE && code == BN_CLICKED) {
    Save();
    return TRUE;
  }
  if (id == IDC_TEXTURE_DELETE && code == BN_CLICKED) {
    Delete();
    return TRUE;
  }
  return bxCTabDialog::OnCommand(wParam, lParam);
}

LRESULT bxCCustomTextureDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTextureApplyTimer) {
    // A Windows timer repeats until it is killed. It is stopped first because StorePages can open
    // a message box, whose message loop would deliver the next tick and store again.
    StopTimer();
    StorePages(m_texture.get());
    RestartPreview();
    return 0;
  }
  if (message == WM_DESTROY) {
    StopTimer();
    // The child controls still exist during WM_DESTROY, so the preview lets go of the texture
    // here, before the base class handles the message.
    m_preview.Show(::GetDlgItem(m_hWnd, IDC_TEXTURE_PREVIEW), nullptr);
    // The custom textures the list names go with it.
    ::SendDlgItemMessageA(m_hWnd, IDC_TEXTURE_LIBRARY, LB_RESETCONTENT, 0, 0);
    // Comes after the list is emptied, because the item data points to textures that m_entries
    // owns.
    m_entries.clear();
  }
  return bxCTabDialog::WindowProc(message, wParam, lParam);
}

bool bxCCustomTextureDlg::AskTextureName(UINT prompt, CString& name) {
  return PromptForName(prompt, IDS_SAVE_TEXTURE, this, name);
}

void bxCCustomTextureDlg::Save() {
  if (!m_texture) return;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
  CString typed;
  UINT prompt = IDS_TEXTURE_NAME_PROMPT;
  for (;;) {
    if (!AskTextureName(prompt, typed)) return;
    const CString title = TypedTextureFileTitle(typed);
    CString path;
    // Nothing left of the name names no file: the name is asked again.
    if (!GetTextureFilePath(title, path)) {
      prompt = IDS_TEXTURE_NAME_PROMPT;
      continue;
    }
    bool listed = false;
    // Both spellings are tried, so a custom texture cannot take the name of a plain entry either.
    // The file check below catches a texture that is on disk but not in the list.
    for (const CString& text : {title, "<" + title + ">"})
      listed = listed || ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text))) != LB_ERR;
    if (!listed && !TextureFileExists(title)) break;
    prompt = IDS_TEXTURE_NAME_TAKEN;
  }
  // The timer may not have fired yet, so the latest edits are stored into the texture before it is
  // written out.
  if (!StorePages(m_texture.get())) return;
  bxOwnedObject saved;
  CString title;
  if (SaveCustomTexture(m_texture.get(), typed, m_pPresentation, saved, title) != bxTextureSave::kSaved) {
    AfxMessageBox(TextureString(IDS_TEXTURE_SAVE_FAILED), MB_OK | MB_ICONERROR);
    return;
  }
  bxTextureEntry entry;
  // The pointer is taken before the move empties saved. It stays valid afterwards, since only
  // ownership passes to the entry, and it serves as the list item's data.
  entry.texture = saved.get();
  entry.text = "<" + title + ">";
  entry.owned = std::move(saved);
  const LRESULT at = AddTextureText(list, FALSE, title, TRUE, entry.texture);
  m_entries.push_back(std::move(entry));
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  m_bLibraryChanged = TRUE;
  m_bChanged = FALSE;
  UpdateButtons();
}

void bxCCustomTextureDlg::Delete() {
  qxObject* texture = SelectedTexture();
  if (texture == nullptr) return;
  const CString name = TextureName(texture);
  // Only a named custom texture can be deleted.
  if (name.IsEmpty() || !IsCustomTexture(texture)) {
    AfxMessageBox(TextureString(IDS_TEXTURE_DELETE_FAILED), MB_OK | MB_ICONERROR);
    return;
  }
  CString question;
  AfxFormatString1(question, IDS_DELETE_TEXTURE, name);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES || !DeleteCustomTexture(texture)) return;
  // Reached only once DeleteCustomTexture has succeeded. The list item goes before the m_entries
  // element, so that the list does not hold a pointer to a freed texture. The pages still show
  // m_texture, which is a separate copy.
  const HWND list = ::GetDlgItem(m_hWnd, IDC_TEXTURE_LIBRARY);
  ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(::SendMessageA(list, LB_GETCURSEL, 0, 0)), 0);
  std::erase_if(m_entries, [texture](const bxTextureEntry& entry) { return entry.texture == texture; });
  m_bLibraryChanged = TRUE;
  UpdateButtons();
}
