/*
 * Edits a colour scheme on two tabbed pages that share one working copy, m_edited. The library
 * page loads a stored entry into it, the custom page changes single colours in it, and
 * UpdatePreview shows it on a private copy of the first page. m_bModified notes colour changes,
 * and choosing another entry, applying or cancelling goes through SaveScheme before the copy is
 * replaced or left behind. Pages of the presentation get the scheme from Apply, or from
 * ReplaceLibraryScheme when a stored scheme is overwritten.
 */
#include "fills/color_scheme_dlg.h"

#include "fills/gradient_stops.h"
#include "fills/name_prompt.h"

#include "app/active_view.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "controls/preview_ctrl.h"
#include "controls/swatches.h"
#include "objdlg/color_tools.h"
#include "objects/walk_helpers.h"

#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qndul50/colorbutton.h>
#include <qnden50/views.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT IDS_SCHEME_PROMPT_CAPTION = 49802;
constexpr UINT IDS_SCHEME_PROMPT = 49803;
constexpr UINT IDS_CURRENT_SCHEME = 49804;
constexpr UINT IDS_SCHEME_FILE_DAMAGED = 49805;
constexpr int kToolButtonSize[2] = {35, 33};
// These cells are shown empty and refuse colours from the tools and from drops, so their scheme
// colours cannot be changed here.
constexpr int kHiddenCells[] = {3, 6, 7};

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void CALLBACK PaintSchemeCell(HDC dc, const RECT* rect, bxColor* color, LONG, DWORD) {
  if (color != nullptr && *color != BX_COLOR_EMPTY) DrawShapePreview(dc, rect, *color);
}

// The kind must be set before qxGetFirst starts the walk. Collecting first lets callers restyle
// the objects without a live iterator, and a null container gives an empty vector.
std::vector<qxObject*> WalkOf(qxObject* container, LONG kind) {
  std::vector<qxObject*> found;
  if (container == nullptr) return found;
  bxCIterator walk;
  walk.kind = kind;
  qxObject* object = nullptr;
  for (LONG s = qxGetFirst(container, &walk, &object); s == qxOK && object != nullptr; s = qxGetNext(&walk, &object))
    found.push_back(object);
  return found;
}

bool HiddenCell(int cell) {
  for (int hidden : kHiddenCells)
    if (cell == hidden) return true;
  return false;
}

}  // namespace

// Library page -------------------------------------------------------------

bxCSchemeLibraryPage::bxCSchemeLibraryPage(bxCColorSchemeDlg* dialog)
    : bxCTabPage(IDD_SCHEME_LIBRARY, dialog), m_pDialog(dialog) {}

BOOL bxCSchemeLibraryPage::OnInitDialog() {
  // Filled before the base call so that DoDataExchange, which matches the edited scheme against
  // the items, finds them in place.
  FillList();
  return bxCTabPage::OnInitDialog();
}

// The item data is a borrowed pointer, either to a library entry or to the dialog's initial
// scheme. Null means no window yet or no selection.
bxCSchemeEntry* bxCSchemeLibraryPage::Chosen() const {
  if (m_hWnd == 0) return nullptr;
  const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_SCHEME_LIST, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return nullptr;
  return reinterpret_cast<bxCSchemeEntry*>(
      ::SendDlgItemMessageA(m_hWnd, IDC_SCHEME_LIST, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// A null entry, or one that is not listed, leaves the index at -1, which clears the selection.
// LB_SETCURSEL sends no LBN_SELCHANGE, so selecting from code does not load a scheme again.
void bxCSchemeLibraryPage::SelectEntry(const bxCSchemeEntry* entry) {
  if (m_hWnd == 0) return;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_SCHEME_LIST);
  const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
  LRESULT at = -1;
  for (LRESULT i = 0; entry != nullptr && i < count; ++i) {
    if (::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LRESULT>(entry)) at = i;
  }
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void bxCSchemeLibraryPage::FillList() {
  if (m_hWnd == 0) return;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_SCHEME_LIST);
  // Read before the reset, which drops the selection. After a deletion this may point to an entry
  // already removed from the library, so it is only compared by address and never followed.
  const bxCSchemeEntry* select = Chosen();
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  CString initialName;
  m_pDialog->Initial().GetName(initialName);
  bool kept = false;
  for (const auto& entry : m_pDialog->Library().Entries()) {
    CString name;
    if (!entry->GetName(name)) continue;
    // With nothing selected before, the entry named like the initial scheme is taken. This has to
    // come before the next line so that the match counts as kept.
    if (select == nullptr && entry->HasName(initialName)) select = entry.get();
    kept = kept || entry.get() == select;
    // A sorted list box may place the string anywhere, so the item data goes to the returned
    // index, not to the end.
    const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry.get()));
  }
  // If no library entry was kept, the initial scheme is put at the top instead. LB_INSERTSTRING
  // does not sort, so index 0 is sure to be that item, and its data is the address
  // DeleteLibraryScheme refuses to delete.
  if (kept) {
    SelectEntry(select);
    return;
  }
  ::SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(initialName)));
  ::SendMessageA(list, LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&m_pDialog->Initial()));
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
}

// Picks by colours first and by name second. If items 2 and 5 both have the same colours, 2 wins
// when it also has the name; when neither has it, the later one, 5, stays. No match clears the
// selection.
void bxCSchemeLibraryPage::SelectEntryOf(const bxCSchemeEntry* scheme) {
  if (m_hWnd == 0) return;
  const HWND list = ::GetDlgItem(m_hWnd, IDC_SCHEME_LIST);
  const bxCSchemeEntry* found = nullptr;
  CString name;
  if (scheme != nullptr && scheme->GetScheme() != nullptr) {
    scheme->GetName(name);
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto* entry =
          reinterpret_cast<const bxCSchemeEntry*>(::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
      if (entry == nullptr || !entry->SameColors(*scheme)) continue;
      found = entry;
      if (entry->HasName(name)) break;
    }
  }
  SelectEntry(found);
}

void bxCSchemeLibraryPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  // Acts only when data goes to the controls; the save direction has nothing to store, since
  // choices take effect at once.
  if (!dx->m_bSaveAndValidate) SelectEntryOf(&m_pDialog->Edited());
}

BOOL bxCSchemeLibraryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_SCHEME_LIST && code == LBN_SELCHANGE) {
    // With a single item there is no other scheme to change to, so the click loads nothing.
    if (::SendDlgItemMessageA(m_hWnd, IDC_SCHEME_LIST, LB_GETCOUNT, 0, 0) > 1) {
      if (bxCSchemeEntry* chosen = Chosen()) m_pDialog->SelectLibraryScheme(chosen);
    }
    return TRUE;
  }
  if (id == IDC_SCHEME_LIST && code == LBN_DBLCLK) {
    // Page 1 is the custom page, by the order of the AddPage calls. The first click of the pair
    // has already sent its own selection change.
    m_pDialog->SetActivePage(1);
    return TRUE;
  }
  if (id == IDC_SCHEME_DELETE && code == BN_CLICKED) {
    m_pDialog->DeleteLibraryScheme(Chosen());
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

// Custom page --------------------------------------------------------------

bxCSchemeCustomPage::bxCSchemeCustomPage(bxCColorSchemeDlg* dialog)
    : bxCTabPage(IDD_SCHEME_CUSTOM, dialog), m_pDialog(dialog) {
  EyedropNotifyMessage();
  // The window class must exist before the dialog template creates its colour well, so it is
  // registered here and not in OnInitDialog.
  bxCColorWell::RegisterClass();
}

bxCSchemeCustomPage::~bxCSchemeCustomPage() {
  // The handle may be of a window that has closed since, hence the IsWindow test.
  if (m_hEyedropper != 0 && ::IsWindow(m_hEyedropper)) ::DestroyWindow(m_hEyedropper);
  if (m_well.m_hWnd) m_well.UnsubclassWindow();
}

BOOL bxCSchemeCustomPage::OnInitDialog() {
  bxCTabPage::OnInitDialog();
  if (m_well.SubclassDlgItem(IDC_SCHEME_WELL, this)) {
    m_well.ModifyStyle(0, BX_CWS_NODRAG);
    m_well.SetGridSize(4, 4);
    m_well.SetDrawCallback(&PaintSchemeCell);
  }
  const bxToolButtonEntry buttons[] = {{TBSTYLE_BUTTON, 0, BX_CB_EYEDROPPER}, {TBSTYLE_SEP, 0, 0},
                                       {TBSTYLE_BUTTON, 1, BX_CB_MIXER},      {TBSTYLE_SEP, 0, 0},
                                       {TBSTYLE_BUTTON, 2, BX_CB_SPECTRUM}};
  // A control of the template marks where the tool bar goes. Its rectangle is read first, then it
  // is destroyed, because the tool bar takes over the same id.
  if (const HWND place = ::GetDlgItem(m_hWnd, IDC_SCHEME_TOOLS)) {
    RECT where{};
    ::GetWindowRect(place, &where);
    ScreenToClient(&where);
    ::DestroyWindow(place);
    m_tools.CreateWithButtons(&where, this, IDC_SCHEME_TOOLS, buttons, 5, "IDBM_COMMON_COLORPICK", 3, SIZE{23, 21},
                              SIZE{kToolButtonSize[0], kToolButtonSize[1]}, 0x5000004C);
  }
  // The tools act on the selected cell, so they stay off until there is one: cell 0 if it holds a
  // colour, otherwise the first cell the user picks.
  EnableTools(FALSE);
  LoadWell();
  bxColor first = BX_COLOR_EMPTY;
  if (m_well.m_hWnd && m_well.GetCellColor(0, &first) && first != BX_COLOR_EMPTY) {
    m_well.SetCurSel(0);
    EnableTools(TRUE);
  }
  return TRUE;
}

void bxCSchemeCustomPage::EnableTools(BOOL enable) {
  if (m_tools.m_hWnd == 0) return;
  for (UINT command : {BX_CB_EYEDROPPER, BX_CB_MIXER, BX_CB_SPECTRUM}) m_tools.EnableButton(command, enable);
}

// Copies the edited scheme into the well. Cell and scheme colour share one index, and hidden
// cells, or all of them when the read fails, are set empty.
void bxCSchemeCustomPage::LoadWell() {
  if (m_well.m_hWnd == 0) return;
  bxSchemeColors colors{};
  const bool read = m_pDialog->Edited().GetColors(colors) != FALSE;
  for (int cell = 0; cell < kSchemeWellCells; ++cell) {
    const bxColor color = HiddenCell(cell) || !read ? BX_COLOR_EMPTY : colors[static_cast<size_t>(cell)];
    m_well.SetCellColor(cell, color);
  }
}

void bxCSchemeCustomPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) LoadWell();
}

// The common end of the eyedropper, the two colour dialogs and drops. It writes to the selected
// cell, so the selection must be right beforehand; with no selection or a hidden cell nothing
// changes. The colour is masked to kColorBits for both the well and the scheme, so the two stay
// equal.
void bxCSchemeCustomPage::TakeColor(COLORREF color) {
  const int cell = m_well.m_hWnd ? m_well.GetCurSel() : -1;
  if (cell < 0 || HiddenCell(cell)) return;
  m_well.SetCellColor(cell, color & kColorBits);
  m_pDialog->SetSchemeColor(cell, color & kColorBits);
}

BOOL bxCSchemeCustomPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_SCHEME_ADD && code == BN_CLICKED) {
    m_pDialog->SaveScheme({true, false, MB_YESNOCANCEL});
    return TRUE;
  }
  if (id == IDC_SCHEME_WELL && code == BX_CWN_SELCHANGE) {
    EnableTools(TRUE);
    return TRUE;
  }
  if (id == BX_CB_EYEDROPPER) {
    // The handle is kept so that the destructor can close an eyedropper still open; WindowProc
    // clears it on the notification.
    m_hEyedropper = StartEyedropper(m_hWnd);
    return TRUE;
  }
  if (id == BX_CB_MIXER || id == BX_CB_SPECTRUM) {
    bxColor current = 0;
    const int cell = m_well.m_hWnd ? m_well.GetCurSel() : -1;
    if (cell < 0) return TRUE;
    // The cell's present colour is where the dialog starts; if the dialog is not confirmed, the
    // cell keeps it.
    m_well.GetCellColor(cell, &current);
    COLORREF chosen = 0;
    if (PickColorWithDialog(id, current & kColorBits, this, chosen)) TakeColor(chosen);
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

LRESULT bxCSchemeCustomPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // This message number and the drop message come from function calls, so they are compared one by
  // one and not used as switch cases.
  if (message == EyedropNotifyMessage()) {
    m_hEyedropper = 0;
    // Only a wParam of 1 brings a colour in lParam; any other value just ends the eyedropper.
    if (wParam == 1) TakeColor(static_cast<COLORREF>(lParam));
    return 0;
  }
  if (message == bxCColorWell::DropMessage()) {
    // Other drop notifications get 0. A query is answered with 1 whether or not it changes a cell.
    if (wParam != BX_CWD_QUERY) return 0;
    const auto* drop = reinterpret_cast<const bxColorDropQuery*>(lParam);
    if (drop == nullptr || !::IsWindow(drop->source) || !::IsWindow(drop->target) || drop->sourceIndex < 0 ||
        drop->targetIndex < 0)
      return 1;
    // A dropped colour changes the scheme like any other change of a cell.
    if (drop->kind == BX_CWD_DROP && drop->target == m_well.m_hWnd && !HiddenCell(drop->targetIndex)) {
      // Selected first, because TakeColor writes to the current cell and not to the one dropped
      // on.
      m_well.SetCurSel(drop->targetIndex);
      TakeColor(drop->sourceColor);
    }
    return 1;
  }
  return bxCTabPage::WindowProc(message, wParam, lParam);
}

// Dialog -------------------------------------------------------------------

bxCColorSchemeDlg::bxCColorSchemeDlg(CWnd* parent, bxCSchemeList& library, qxObject* presentation, qxObject* pages)
    : bxCTabDialog(IDD_COLOR_SCHEME, parent),
      m_library(library),
      m_pPresentation(presentation),
      m_pPages(pages),
      m_libraryPage(this),
      m_customPage(this) {
  // The order gives the page numbers: library 0, custom 1, as SetActivePage(1) relies on.
  AddPage(&m_libraryPage);
  AddPage(&m_customPage);
}

// The pages are members, so their windows are destroyed here, while the page objects and the
// dialog they point to still exist.
bxCColorSchemeDlg::~bxCColorSchemeDlg() {
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(&m_customPage), static_cast<bxCTabPage*>(&m_libraryPage)})
    if (page->m_hWnd != 0) page->DestroyWindow();
}

void bxCColorSchemeDlg::ReportDamaged(const std::vector<CString>& damaged) {
  for (const CString& name : damaged) {
    CString text;
    text.Format(Text(IDS_SCHEME_FILE_DAMAGED), static_cast<LPCSTR>(name));
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
}

BOOL bxCColorSchemeDlg::OnInitDialog() {
  std::vector<CString> damaged;
  // Loaded before the lookup by name below, and before the library page lists its entries.
  m_library.Reload(FALSE, m_pPresentation, &damaged);
  ReportDamaged(damaged);
  qxSchemeAttrs current{};
  current.all = 1;
  if (m_pPages != nullptr && qxGetColorScheme(m_pPages, &current) == qxOK && current.scheme != nullptr) {
    CString name;
    bxCSchemeEntry held;
    // A copy is taken so that later colour edits do not reach the scheme the pages are using.
    held.TakeScheme(CopyOwnedObject(current.scheme));
    held.GetName(name);
    // A library entry of the same name is used in place of the pages' own scheme; otherwise the
    // copy is kept under the text for the current scheme.
    if (const bxCSchemeEntry* found = m_library.Find(name)) {
      m_edited.Assign(*found);
    } else {
      m_edited.Assign(held);
      m_edited.SetName(Text(IDS_CURRENT_SCHEME));
    }
    m_initial.Assign(m_edited);
  }
  // The colour table from the read belongs to the caller. After a failed read or none it may still
  // be null, which free accepts.
  std::free(current.colors);
  // FillList reads the initial scheme and DoDataExchange the edited one, so both are set before
  // the base call.
  bxCTabDialog::OnInitDialog();
  const std::vector<qxObject*> pages = WalkOf(m_pPages, qxWalkList);
  // The preview restyles a copy of the first page, so trying out schemes leaves the presentation
  // alone.
  if (!pages.empty()) m_previewCopy = CopyOwnedObject(pages.front());
  UpdatePreview();
  return TRUE;
}

BOOL bxCColorSchemeDlg::SetPageScheme(qxObject* page, const bxCSchemeEntry& entry) {
  if (page == nullptr || entry.GetScheme() == nullptr) return FALSE;
  qxSchemeAttrs current{};
  current.all = 1;
  const LONG read = qxGetColorScheme(page, &current);
  std::free(current.colors);
  // When the page already uses this very scheme object, its colours may have been changed in
  // place, as SetSchemeColor does. There is no new scheme to give then, so the page is only told
  // that it changed.
  if (read == qxOK && current.scheme == entry.GetScheme()) return qxNotifyObjectChanged(nullptr, page) == qxOK;
  qxSchemeAttrs give{};
  give.schemeState = qxStateValid;
  give.scheme = entry.GetScheme();
  return qxSetColorScheme(page, &give) == qxOK;
}

void bxCColorSchemeDlg::UpdatePreview() {
  // Does nothing until OnInitDialog has made the page copy.
  if (!m_previewCopy || m_edited.GetScheme() == nullptr) return;
  SetPageScheme(m_previewCopy.get(), m_edited);
  if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_SCHEME_PREVIEW))))
    preview->Restart(m_previewCopy.get());
}

void bxCColorSchemeDlg::SetSchemeColor(int index, COLORREF color) {
  bxSchemeColors colors{};
  if (index < 0 || index >= kSchemeColorCount || !m_edited.GetColors(colors)) return;
  // Picking the colour already there does not mark the scheme modified, so no save is asked for on
  // its account.
  if (colors[static_cast<size_t>(index)] == (color & kColorBits)) return;
  qxSchemeAttrs table{};
  table.all = 1;
  if (qxGetColorScheme(m_edited.GetScheme(), &table) != qxOK || table.colors == nullptr) return;
  // The engine takes the table as a whole, so all the colours are read, one is replaced and the
  // table is written back. It is freed only after that write.
  table.colors[index] = color & kColorBits;
  qxSchemeAttrs write{};
  write.colorsState = qxStateValid;
  write.colors = table.colors;
  qxSetColorScheme(m_edited.GetScheme(), &write);
  std::free(table.colors);
  m_bModified = true;
  // The edited colours have moved away from the entry chosen in the list, so the selection is
  // cleared.
  m_libraryPage.SelectEntry(nullptr);
  UpdatePreview();
}

int bxCColorSchemeDlg::SaveScheme(const bxSchemeSaveMode& mode) {
  CString name;
  m_edited.GetName(name);
  return SaveEditedScheme(*this, mode, m_bModified, name);
}

int bxCColorSchemeDlg::Ask(UINT message, UINT buttons) { return AfxMessageBox(message, buttons); }

bool bxCColorSchemeDlg::PromptName(CString& name) {
  return PromptForName(IDS_SCHEME_PROMPT, IDS_SCHEME_PROMPT_CAPTION, this, name);
}

bool bxCColorSchemeDlg::LibraryHolds(LPCSTR name) { return m_library.Find(name) != nullptr; }

bool bxCColorSchemeDlg::ReplaceLibraryScheme(LPCSTR name) {
  bxCSchemeEntry* entry = m_library.Find(name);
  bxSchemeColors colors{};
  // Each step runs only if the one before it succeeded, so no page is touched unless the new
  // colours were saved.
  if (entry == nullptr || !m_edited.GetColors(colors) || !entry->SetColors(colors) ||
      !entry->Save(nullptr, m_pPresentation))
    return false;
  // The presentation, its slides and its masters are then each offered the new colours by scheme
  // name.
  entry->ApplyByName(m_pPresentation);
  for (LONG kind : {qxWalkSlides, qxWalkMasters})
    for (qxObject* page : WalkOf(m_pPresentation, kind)) entry->ApplyByName(page);
  return true;
}

bool bxCColorSchemeDlg::AddLibraryScheme(LPCSTR name) {
  auto entry = std::make_unique<bxCSchemeEntry>();
  entry->TakeScheme(MakeOwnedObject(kColorSchemeType));
  bxSchemeColors colors{};
  // Assigning to m_edited comes last, so the working copy takes the new name and scheme only after
  // a successful save. On failure the new entry is discarded with its pointer and the library is
  // unchanged.
  if (!entry->SetName(name) || !m_edited.GetColors(colors) || !entry->SetColors(colors) ||
      !entry->Save(nullptr, m_pPresentation) || !m_edited.Assign(*entry))
    return false;
  m_library.Append(std::move(entry));
  // The list is rebuilt after the append, so that the new entry has an item ShowSavedScheme can
  // select.
  m_libraryPage.FillList();
  return true;
}

void bxCColorSchemeDlg::ShowSavedScheme(LPCSTR name) { m_libraryPage.SelectEntry(m_library.Find(name)); }

void bxCColorSchemeDlg::SelectLibraryScheme(bxCSchemeEntry* entry) {
  if (entry == nullptr) return;
  // Unsaved changes are offered for saving before m_edited is overwritten. The buttons have no
  // Cancel and the result is not used, so the chosen entry is loaded either way.
  SaveScheme({false, false, MB_YESNO});
  m_edited.Assign(*entry);
  m_bModified = false;
  // UpdateData(FALSE) makes each existing page reload from m_edited through its DoDataExchange.
  if (m_libraryPage.m_hWnd != 0) m_libraryPage.UpdateData(FALSE);
  if (m_customPage.m_hWnd != 0) m_customPage.UpdateData(FALSE);
  UpdatePreview();
}

void bxCColorSchemeDlg::DeleteLibraryScheme(bxCSchemeEntry* chosen) {
  // The initial scheme can be in the list without belonging to the library, so it has no entry to
  // remove.
  if (chosen == nullptr || chosen == &m_initial) return;
  // The file is deleted while the entry still exists; Remove takes it out of the library
  // afterwards.
  chosen->DeleteFile();
  m_library.Remove(chosen);
  m_libraryPage.FillList();
  // FillList may select a substitute item, so the selection is cleared after it.
  m_libraryPage.SelectEntry(nullptr);
  m_bModified = false;
}

void bxCColorSchemeDlg::Apply(BOOL toAll) {
  // A cancelled save leaves the dialog open with nothing applied.
  if (SaveScheme({false, true, MB_YESNOCANCEL}) == kSchemeSaveCancelled) return;
  if (m_edited.GetScheme() != nullptr) {
    if (toAll) {
      qxSchemeAttrs give{};
      give.schemeState = qxStateValid;
      give.scheme = m_edited.GetScheme();
      // For all pages, the presentation itself gets the scheme first, then each slide and master;
      // otherwise only the pages the dialog was opened on.
      qxSetColorScheme(m_pPresentation, &give);
      for (LONG kind : {qxWalkSlides, qxWalkMasters})
        for (qxObject* page : WalkOf(m_pPresentation, kind)) SetPageScheme(page, m_edited);
    } else {
      for (qxObject* page : WalkOf(m_pPages, qxWalkList)) SetPageScheme(page, m_edited);
    }
  }
  EndDialog(IDOK);
}

BOOL bxCColorSchemeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_SCHEME_APPLY || id == IDC_SCHEME_APPLY_ALL) {
    Apply(id == IDC_SCHEME_APPLY_ALL);
    return TRUE;
  }
  return bxCTabDialog::OnCommand(wParam, lParam);
}

void bxCColorSchemeDlg::OnCancel() {
  // The dialog stays open, with its changes intact, when SaveScheme returns IDCANCEL.
  if (SaveScheme({false, false, MB_YESNOCANCEL}) != IDCANCEL) EndDialog(IDCANCEL);
}

INT_PTR RunColorSchemeDialog(CView* view, CWnd* parent) {
  auto* document = view != nullptr ? dynamic_cast<bxCQndDoc*>(view->GetDocument()) : nullptr;
  qxObject* pages = GetActivePageSelection();
  // Without a document or a page selection no dialog appears, and the caller gets the same result
  // as for Cancel.
  if (document == nullptr || pages == nullptr) return IDCANCEL;
  bxCColorSchemeDlg dialog(parent, DocumentSchemes(*document), document->GetPresentation(), pages);
  return dialog.DoModal();
}
