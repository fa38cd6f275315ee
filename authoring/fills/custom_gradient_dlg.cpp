/*
 * Edits a gradient's stops on a strip control and keeps a list of named gradients as text values
 * in one settings section. Data exchange loads m_gradient into the strip, which then holds the
 * working stops until OnOK writes them back. The list box mirrors the names in the section:
 * picking one replaces the strip's stops, and changing a stop drops the pick again. That pick
 * drives the buttons, so Save is enabled only without one and Delete only with one.
 */
#include "fills/custom_gradient_dlg.h"

#include "fills/gradient_library_text.h"
#include "fills/name_prompt.h"

#include <platform/user.h>
#include <qndul50/prompts.h>

namespace {

constexpr UINT IDS_GRADIENT_NAME_PROMPT = 49820;
constexpr UINT IDS_SAVE_GRADIENT = 49821;
constexpr UINT IDS_REPLACE_GRADIENT = 52112;
constexpr UINT IDS_DELETE_GRADIENT = 52113;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// A library passed in is not owned and must outlive the dialog. With null, only the address of
// m_userSettings is taken here, since that member is constructed after m_pLibrary.
bxCCustomGradientDlg::bxCCustomGradientDlg(CWnd* parent, bxCSettings* library)
    : bxCDialog(IDD_CUSTOM_GRADIENT, parent), m_pLibrary(library != nullptr ? library : &m_userSettings) {
  m_colorButton.SetDrawCallback(&DrawColorButtonSwatch);
}

// The strip is looked up before the base class initialises the dialog, because DoDataExchange
// returns without loading anything while m_pStrip is null. The current thumb is selected last,
// once the stops are there.
BOOL bxCCustomGradientDlg::OnInitDialog() {
  FillLibrary();
  if (!m_colorButton.SubclassDlgItem(IDC_GRADIENT_COLOR, this)) {
    EndDialog(-1);
    return FALSE;
  }
  m_pStrip = dynamic_cast<bxCGradEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_GRADIENT_STRIP)));
  m_stop = {m_pStrip, &m_colorButton, ::GetDlgItem(m_hWnd, IDC_GRADIENT_POSITION)};
  ::SetDlgItemTextA(m_hWnd, IDC_GRADIENT_POSITION, "0");
  bxCDialog::OnInitDialog();
  if (m_pStrip != nullptr) m_pStrip->SelectThumb(m_pStrip->GetCurrentThumb(), TRUE, TRUE);
  UpdateLibraryButtons();
  return TRUE;
}

void bxCCustomGradientDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  if (m_pStrip == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    StoreStopsInGradient(m_pStrip->GetStops(), m_gradient);
    return;
  }
  m_pStrip->RemoveAllThumbs(FALSE, FALSE);
  const std::vector<bxGradientStop> stops = StopsFromGradient(m_gradient);
  m_pStrip->LoadStops(stops);
  // A gradient that yields no stops leaves the strip disabled.
  m_pStrip->EnableWindow(!stops.empty());
  m_pStrip->Invalidate(FALSE);
}

void bxCCustomGradientDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  bxCDialog::OnOK();
}

BOOL bxCCustomGradientDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case IDC_GRADIENT_LIBRARY:
      if (code == LBN_SELCHANGE) SelectLibraryGradient();
      return TRUE;
    case IDC_GRADIENT_SAVE:
      if (code == BN_CLICKED) Save();
      return TRUE;
    case IDC_GRADIENT_DELETE:
      if (code == BN_CLICKED) Delete();
      return TRUE;
    case IDC_GRADIENT_COLOR:
      // Breaks out instead of returning, so the base class gets the button's notification as well.
      if (code == BX_CBN_COLORCHANGED && m_pStrip != nullptr && m_pStrip->GetCurrentThumb() != nullptr) {
        m_pStrip->SetThumbColor(m_pStrip->GetCurrentThumb(), m_stop.ButtonColor(), TRUE);
        ForgetLibrarySelection();
      }
      break;
    case IDC_GRADIENT_STRIP:
      if (m_pStrip == nullptr) break;
      if (code == BX_MSN_SELCHANGED) {
        m_stop.ShowCurrent();
      } else if (code == BX_MSN_ADDED) {
        // A new thumb takes the colour the button shows at that moment.
        if (const bxMultiSliderNotify* notify = m_pStrip->GetNotify())
          m_pStrip->SetThumbColor(notify->thumb, m_stop.ButtonColor(), TRUE);
        ForgetLibrarySelection();
      } else if (code == BX_MSN_MOVED) {
        m_stop.ShowCurrent();
        ForgetLibrarySelection();
      } else if (code == BX_MSN_REMOVED) {
        ForgetLibrarySelection();
      }
      return TRUE;
    case IDC_GRADIENT_POSITION:
      if (code == EN_CHANGE && m_stop.MoveCurrent()) ForgetLibrarySelection();
      return TRUE;
    default: break;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

// LB_SETCURSEL with -1 clears the selection. The list box sends no LBN_SELCHANGE for a selection
// made by message, so the buttons are updated by hand.
void bxCCustomGradientDlg::ForgetLibrarySelection() {
  ::SendDlgItemMessageA(m_hWnd, IDC_GRADIENT_LIBRARY, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  UpdateLibraryButtons();
}

void bxCCustomGradientDlg::UpdateLibraryButtons() {
  const bool selected = ::SendDlgItemMessageA(m_hWnd, IDC_GRADIENT_LIBRARY, LB_GETCURSEL, 0, 0) != LB_ERR;
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRADIENT_SAVE), !selected);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRADIENT_DELETE), selected);
}

// Emptying the list also loses its selection, so callers select again or update the buttons
// afterwards.
void bxCCustomGradientDlg::FillLibrary() {
  const HWND list = ::GetDlgItem(m_hWnd, IDC_GRADIENT_LIBRARY);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  CString name;
  for (BOOL more = m_pLibrary->EnumFirst(kUserGradientsSection, name); more; more = m_pLibrary->EnumNext(name))
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  m_pLibrary->EnumEnd();
}

CString bxCCustomGradientDlg::SelectedName() {
  CString name;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_GRADIENT_LIBRARY);
  const LRESULT index = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return name;
  char text[256] = {};
  // LB_GETTEXTLEN leaves out the terminator: a name of 255 characters just fits the buffer, while
  // one of 256 is not read and comes back empty, as if nothing were selected.
  if (::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < static_cast<LRESULT>(sizeof text))
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  name = text;
  return name;
}

void bxCCustomGradientDlg::SelectLibraryGradient() {
  CString value;
  const CString name = SelectedName();
  // The value is read before the strip is touched, so a missing or empty one leaves the present
  // stops alone.
  if (m_pStrip == nullptr || name.IsEmpty() || !m_pLibrary->GetString(kUserGradientsSection, name, "", value) ||
      value.IsEmpty()) {
    UpdateLibraryButtons();
    return;
  }
  m_pStrip->RemoveAllThumbs(FALSE, FALSE);
  const bxGradientLibraryValue parsed = ParseGradientLibraryValue(value);
  // The end colours go to the strip's own start and end thumbs; only interior stops get new
  // thumbs.
  if (parsed.startColor) m_pStrip->SetThumbColor(m_pStrip->GetStartThumb(), *parsed.startColor, FALSE);
  if (parsed.endColor) m_pStrip->SetThumbColor(m_pStrip->GetEndThumb(), *parsed.endColor, FALSE);
  for (const bxGradientStop& stop : parsed.interior) {
    if (bxCSliderThumb* thumb = m_pStrip->AddThumb(stop.position, FALSE, FALSE))
      m_pStrip->SetThumbColor(thumb, stop.color, FALSE);
  }
  if (!parsed.complete) return;
  m_pStrip->Invalidate(FALSE);
  m_pStrip->SelectThumb(m_pStrip->GetCurrentThumb(), TRUE, TRUE);
  UpdateLibraryButtons();
}

bool bxCCustomGradientDlg::AskGradientName(CString& name) {
  return PromptForName(IDS_GRADIENT_NAME_PROMPT, IDS_SAVE_GRADIENT, this, name);
}

INT_PTR bxCCustomGradientDlg::ConfirmDelete() {
  return bxCConfirmDlg::bxShowConfirmation(this, "DeleteGradient", LoadText(IDS_DELETE_GRADIENT),
                                           AfxGetAppName(), MB_YESNO | MB_ICONQUESTION, IDYES);
}

void bxCCustomGradientDlg::Save() {
  if (m_pStrip == nullptr) return;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_GRADIENT_LIBRARY);
  CString name;
  // Asks until the name is free or the user agrees to replace it; cancelling or a blank name
  // leaves without saving.
  for (;;) {
    if (!AskGradientName(name)) return;
    name.TrimLeft();
    name.TrimRight();
    if (name.IsEmpty()) return;
    // The search from -1 covers the whole list and ignores case, so "sunset" counts as taken when
    // "Sunset" is listed.
    const bool taken =
        ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name))) != LB_ERR;
    if (!taken || AfxMessageBox(IDS_REPLACE_GRADIENT, MB_YESNO | MB_ICONQUESTION) == IDYES) break;
  }
  if (!m_pLibrary->WriteString(kUserGradientsSection, name, FormatGradientLibraryValue(m_pStrip->GetStops()))) return;
  FillLibrary();
  // Refilling lost the selection, and the new name's index is not known, so it is searched for
  // again.
  const LRESULT index =
      ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  UpdateLibraryButtons();
}

void bxCCustomGradientDlg::Delete() {
  const CString name = SelectedName();
  if (name.IsEmpty() || ConfirmDelete() != IDYES) return;
  m_pLibrary->DeleteValue(kUserGradientsSection, name);
  // The strip keeps its stops and the refilled list has no selection, so the deleted gradient can
  // be saved again.
  FillLibrary();
  UpdateLibraryButtons();
}
