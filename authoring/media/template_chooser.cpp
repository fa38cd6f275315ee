// bxCTemplateChooserDialog: locations, tabs and the file list's folder.
// The dialog moves the file list itself by typing the tab's folder into
// the hidden name field and pressing OK, so a folder change it did not make
// is sent back; folders are dropped from the list once it is filled.
#include "media/template_chooser.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <platform/user/commdlg.h>
#include <platform/user/common_controls.h>
#include <platform/user/listview.h>
#include <platform/user/tabs.h>
#include <qnden50/files.h>
#include <qndul50/folderbrowser.h>
#include <qndul50/settings.h>

#include <cstring>

#include "app/qndapp.h"
#include "media/media_ids.h"
#include "media/template_locations.h"

namespace {

constexpr DWORD kChooserFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
constexpr char kSection[] = "TemplateLocations";
constexpr char kDirectories[] = "Directories";
constexpr int kFileNameField = 1152;
constexpr int kRecentCount = 5;
constexpr UINT kLargeIconBitmap = 218;
constexpr int kLargeIconCommand = 26791;
constexpr int kUpOneLevelCommand = 40961;
constexpr int kNewFolderCommand = 40962;
constexpr int kChooserNoImage = -2;
constexpr char kNoTemplates[] =
    "There are no templates installed in the template directory. Please reinstall Quendar 5.0 and try again.";
constexpr char kUnaccessible[] =
    "The directory \"%s\" is currently unaccessible.\nIf this is a CD-ROM, ensure the correct disc is in the drive.";

// Ties a tab's kind to the value of the Directories section that names its subfolder and to its
// caption. The general tab has no row, since TabFolder gets its folder from GeneralTabFolder.
struct TabKind {
  LONG kind;
  const char* directories;
  const char* text;
};
constexpr TabKind kCategories[] = {
    {BX_TEMPLATE_TAB_PRESENTATIONS, "TEMPLATE", "Presentation Templates"},
    {BX_TEMPLATE_TAB_HTML, "HTMLTEMPLATE", "HTML Page Templates"},
    {BX_TEMPLATE_TAB_SPRINGBOARD, "SPRINGBOARD", "Springboard Presentation"},
};

// Null for the general tab or an unknown kind; TabFolder turns that into an empty folder.
const char* DirectoriesValue(LONG kind) {
  for (const TabKind& tab : kCategories)
    if (tab.kind == kind) return tab.directories;
  return nullptr;
}

bool IsFolder(const CString& path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// "C:\T" becomes "C:\T\", a path that already ends in a backslash is unchanged, and an empty one
// becomes a lone backslash.
CString WithBackslash(CString path) {
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

bxCSettings* UserStore() {
  bxCQndApp* app = qndGetApp();
  return app ? app->GetUserStore() : nullptr;
}

bxCSettings* MachineStore() {
  bxCQndApp* app = qndGetApp();
  return app ? app->GetMachineStore() : nullptr;
}

// The user's value, the machine's as its default.
CString ChoiceText(LPCSTR name) {
  // The machine's text is read first and then handed to the user's store as the default, so a
  // value the user never set shows the machine's. Without a user store the machine's text is the
  // answer, and without either it is empty.
  CString fallback;
  if (bxCSettings* machine = MachineStore()) machine->GetString(kSection, name, "", fallback);
  CString value = fallback;
  if (bxCSettings* user = UserStore()) user->GetString(kSection, name, fallback, value);
  return value;
}

// The common dialog's answers, asked from outside the window's own scope.
CString FolderPathOf(HWND dialog) {
  // The buffer starts zeroed, so a request that fails without writing gives an empty string.
  char text[MAX_PATH] = {};
  static_cast<void>(CommDlg_OpenSave_GetFolderPath(dialog, text, MAX_PATH));
  return text;
}

CString FilePathOf(HWND dialog) {
  char text[MAX_PATH] = {};
  static_cast<void>(CommDlg_OpenSave_GetFilePath(dialog, text, MAX_PATH));
  return text;
}

CString SpecOf(HWND dialog) {
  char text[MAX_PATH] = {};
  static_cast<void>(CommDlg_OpenSave_GetSpec(dialog, text, MAX_PATH));
  return text;
}

void SetControlTextOf(HWND dialog, int id, LPCSTR text) { CommDlg_OpenSave_SetControlText(dialog, id, text); }

}  // namespace

BEGIN_MESSAGE_MAP(bxCTemplateChooserDialog, bxCExtFileDialog)
  ON_MESSAGE(BX_WM_FILEDLG_INIT, OnExplorerInit)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCTemplateChooserDialog::bxCTemplateChooserDialog(LPCSTR filter, LONG mode)
    : bxCExtFileDialog(nullptr, TRUE, nullptr, nullptr, kChooserFlags, filter, nullptr), m_nMode(mode) {
  m_nMergeTemplate = IDD_TEMPLATE_FILE_DIALOG;
  m_nMergeKind = BX_MERGE_PLACE;
  if (filter && *filter) {
    m_strFilterText = filter;
    ConvertFilter();
  }
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
  m_ofn.lpfnHook = &bxCExtFileDialog::ExplorerHookProc;
  // The static hook gets back to this object through the custom data.
  m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

bxCTemplateChooserDialog::~bxCTemplateChooserDialog() = default;

CString bxCTemplateChooserDialog::GetPathName() const { return bxCOldFileDialog::GetPathName(); }

// Only the base part of the initialisation runs here. This class's own OnInitDialog waits for
// CDN_INITDONE, when the common dialog has finished arranging its controls.
LRESULT bxCTemplateChooserDialog::OnExplorerInit(WPARAM, LPARAM) { return bxCExtFileDialog::OnInitDialog(); }

// A missing application, store or value all give an empty string, which callers treat as "not
// configured".
std::string bxCTemplateChooserDialog::MachineText(const char* section, const char* name) const {
  CString value;
  if (bxCSettings* machine = MachineStore()) machine->GetString(section, name, "", value);
  return static_cast<LPCSTR>(value);
}

// Attaches the wrapper members to windows that the dialog owns, to be detached again in OnDestroy,
// and replaces the placeholder with the location combo. FALSE means the placeholder is missing or
// the combo could not be created, and the dialog cannot go on.
BOOL bxCTemplateChooserDialog::BindControls() {
  if (HWND list = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_PREVIEW)) {
    m_previewList.Attach(list);
    CRect client;
    m_previewList.GetClientRect(&client);
    // An item as tall as the list's client area shows one slide at a time.
    m_previewList.SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(client.Height()));
  }
  if (HWND tabs = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_TABS)) m_tabs.Attach(tabs);
  if (HWND list = ::GetDlgItem(m_hWnd, IDC_TEMPLATE_SPRINGBOARD)) m_springboardList.Attach(list);
  // The toolbar has the same id as IDOK, 1, so the id alone could find the button; the class name
  // settles it. The walk stops once the toolbar is attached.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child && !m_toolbar.m_hWnd; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (::GetDlgCtrlID(child) == 1 && lstrcmpiA(name, TOOLBARCLASSNAMEA) == 0) m_toolbar.Attach(child);
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText("OK");
  // The placeholder supplies the combo's rectangle and its place in the z-order, and with it the
  // tab order, so it is destroyed only after the combo has been put behind it.
  CWnd* place = GetDlgItem(IDC_TEMPLATE_LOOK_IN_PLACE);
  if (!place) return FALSE;
  CRect rect;
  place->GetWindowRect(&rect);
  ScreenToClient(&rect);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  if (!m_lookIn.Create(style, rect, this, IDC_TEMPLATE_LOOK_IN, 0)) return FALSE;
  m_lookIn.SetFont(GetFont());
  ::SetWindowPos(m_lookIn.m_hWnd, place->m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  place->DestroyWindow();
  // Section 0 holds the default locations and section 1 the recent folders; m_nLocation is an
  // index into section 0, or -1 for a folder of section 1.
  m_lookIn.SetSectionCount(2);
  // The field stays disabled except while ShowTab types a folder into it.
  if (CWnd* name = GetDlgItem(kFileNameField)) name->EnableWindow(FALSE);
  return TRUE;
}

// OnNotify calls this at CDN_INITDONE and ignores the answer, so a failed binding has to end the
// dialog here.
BOOL bxCTemplateChooserDialog::OnInitDialog() {
  if (!BindControls()) {
    EndDialog(-1);
    return FALSE;
  }
  SetupToolbar();
  char current[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, current);
  // Browsing in a file dialog can change the process's current directory; OnDestroy puts this one
  // back.
  m_strStartDir = current;
  SetWindowText(m_nMode == 1 ? "Template Gallery" : "New Presentation");

  // The recent locations, the choice and the custom folder are the user's.
  m_recent.clear();
  // Empty slots are skipped, so slots "0" = A, "1" empty and "2" = B give the list A, B.
  for (int i = 0; i < kRecentCount; ++i) {
    const CString entry = ChoiceText(std::to_string(i).c_str());
    if (!entry.IsEmpty()) m_recent.push_back(entry);
  }
  const CString stored = ChoiceText("Location");
  m_nLocation = stored.IsEmpty() ? 0 : std::atoi(stored);
  // A custom location is of no use without its path, so it falls back to the first default.
  if (m_nLocation == -1) {
    m_strLocationPath = ChoiceText("LocationDir");
    if (m_strLocationPath.IsEmpty()) m_nLocation = 0;
  }
  // The combo has to be filled before ApplyLocation, because TryLocation looks the location up in
  // its items.
  FillLocations();
  if (m_nLocation == -1 && IsFolder(m_strLocationPath)) {
    ApplyLocation();
  } else {
    m_nLocation = 0;
    m_lookIn.SetCurSel(0, 0);
    ApplyLocation();
  }

  qndCreateNoPreviewFont(m_noPreviewFont);
  m_paneColor = ::GetSysColor(COLOR_BTNFACE);
  m_paneBrush.CreateSolidBrush(m_paneColor);

  // The field is moved out of sight rather than destroyed, since ShowTab still navigates through
  // it.
  if (CWnd* name = GetDlgItem(kFileNameField)) name->MoveWindow(-5000, -5000, 1, 1);
  CheckRadioButton(IDC_TEMPLATE_PRESENTATION, IDC_TEMPLATE_TEMPLATE, IDC_TEMPLATE_PRESENTATION);
  m_nFileType = m_nSavedFileType = 0;
  if (m_nMode == 2) LayoutForSpringboardStart();
  ShowTabControls();
  return TRUE;
}

// Rebuilding the combo also drops its selection; both callers go on to ApplyLocation, which
// selects an item again.
BOOL bxCTemplateChooserDialog::FillLocations() {
  m_lookIn.ResetContent();
  const bxProfileLookup lookup = [this](const std::string& section, const std::string& value) {
    return MachineText(section.c_str(), value.c_str());
  };
  for (const std::string& location : ReadDefaultLocations(lookup)) m_lookIn.AddString(0, location.c_str());
  for (const CString& folder : m_recent) m_lookIn.AddString(1, folder);
  return TRUE;
}

// Tries the current location and, if that fails, the first default. With m_nLocation at -1 and its
// folder gone, the first attempt fails, the location becomes 0 and the second attempt opens
// default 0. Answers 0 on success and 1 when both attempts fail.
LONG bxCTemplateChooserDialog::ApplyLocation() {
  if (m_nMode == 2) m_nLocation = 0;
  BOOL applied = FALSE;
  for (int attempt = 0; attempt < 2 && !applied; ++attempt) {
    applied = TryLocation();
    if (!applied) m_nLocation = 0;
  }
  // Written after the attempts, so the store gets the location they ended with and not one that
  // failed. Mode 2 writes nothing, because its location is forced to 0 and would overwrite the
  // user's choice.
  if (m_nMode != 2) {
    if (bxCSettings* user = UserStore()) {
      user->WriteString(kSection, "Location", std::to_string(m_nLocation).c_str());
      if (m_nLocation == -1) user->WriteString(kSection, "LocationDir", m_strLocationPath);
    }
  }
  if (applied) ShowTab();
  return applied ? 0 : 1;
}

// Selects the location's combo item, resolves its folder into m_strLocationPath and rebuilds the
// tabs. FALSE asks ApplyLocation to fall back.
BOOL bxCTemplateChooserDialog::TryLocation() {
  if (m_nLocation == -1) {
    const int count = m_lookIn.GetSectionItemCount(1);
    for (int item = 0; item < count; ++item) {
      CString text;
      m_lookIn.GetLBText(item, 1, text);
      // The comparison is exact, including case and the final backslash; OnBrowse puts the same
      // text in the list and in m_strLocationPath.
      if (text != m_strLocationPath) continue;
      if (!IsFolder(m_strLocationPath)) {
        // The folder leaves just the combo; m_recent keeps it, so the next FillLocations lists it
        // again.
        m_lookIn.DeleteString(item, 1);
        return FALSE;
      }
      m_lookIn.SetCurSel(item, 1);
      RebuildTabs();
      return TRUE;
    }
    return FALSE;
  }
  if (m_nLocation >= m_lookIn.GetSectionItemCount(0)) return FALSE;
  m_lookIn.SetCurSel(m_nLocation, 0);
  // A default location takes two lookups: index 1 reads the machine value "DefLoc 1", and the name
  // found there is resolved to a path by the application.
  const std::string name = MachineText(kSection, ("DefLoc " + std::to_string(m_nLocation)).c_str());
  bxCQndApp* app = qndGetApp();
  if (name.empty() || !app) return FALSE;
  CString path;
  if (app->LookupDirectory(name.c_str(), "", path) <= 0) return FALSE;
  m_strLocationPath = path;
  if (IsFolder(path)) {
    RebuildTabs();
    return TRUE;
  }
  // The path names something that is not a folder. The dialog is told to end, and TRUE keeps
  // ApplyLocation from making another attempt.
  if (Exists(path)) {
    MessageBox(kNoTemplates, nullptr, MB_OK | MB_ICONERROR);
    EndDialog(-1);
    RebuildTabs();
    return TRUE;
  }
  m_nLocation = 0;
  CString text;
  text.Format(kUnaccessible, static_cast<LPCSTR>(path));
  MessageBox(text, nullptr, MB_OK | MB_ICONERROR);
  return FALSE;
}

void bxCTemplateChooserDialog::RebuildTabs() {
  // The final backslash lets a subfolder's name be appended directly here, in TabFolder and in the
  // springboard methods.
  m_strLocationPath = WithBackslash(m_strLocationPath);
  if (!m_tabs.m_hWnd) return;
  m_tabs.SendMessage(TCM_DELETEALLITEMS);
  auto append = [this](LONG kind, const char* text) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>(text);
    // The kind travels with the tab because the set of tabs varies, so an index would not identify
    // one; ShowTab reads it back.
    item.lParam = kind;
    const LRESULT count = m_tabs.SendMessage(TCM_GETITEMCOUNT);
    m_tabs.SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
  };
  if (m_nMode != 2) append(BX_TEMPLATE_TAB_GENERAL, "General");
  for (const TabKind& tab : kCategories) {
    // Mode 1 leaves out the springboard tab and mode 2 leaves out all the others; any other mode
    // considers every row. A tab is then added only if its subfolder is configured and exists at
    // this location.
    if (tab.kind == BX_TEMPLATE_TAB_SPRINGBOARD ? m_nMode == 1 : m_nMode == 2) continue;
    const std::string sub = MachineText(kDirectories, tab.directories);
    if (!sub.empty() && IsFolder(m_strLocationPath + sub.c_str())) append(tab.kind, tab.text);
  }
  // Setting the selection by message sends no TCN_SELCHANGE, so the tab's content appears only
  // when ApplyLocation calls ShowTab.
  m_tabs.SendMessage(TCM_SETCURSEL, 0);
}

// An empty answer means that the tab has no configured folder, and ShowTab then leaves the file
// list where it is.
CString bxCTemplateChooserDialog::TabFolder() const {
  if (m_nTabKind == BX_TEMPLATE_TAB_GENERAL)
    return GeneralTabFolder(static_cast<LPCSTR>(m_strLocationPath)).c_str();
  const char* value = DirectoriesValue(m_nTabKind);
  if (!value) return CString();
  const std::string sub = MachineText(kDirectories, value);
  return sub.empty() ? CString() : m_strLocationPath + sub.c_str();
}

// Reads the kind of the selected tab, moves the file list to its folder, and then brings the
// filter, preview, springboard list, file type and visible controls into line with it.
void bxCTemplateChooserDialog::ShowTab() {
  if (!m_tabs.m_hWnd) return;
  const LRESULT selected = m_tabs.SendMessage(TCM_GETCURSEL);
  if (selected < 0) return;
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  if (!m_tabs.SendMessage(TCM_GETITEMA, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item))) return;
  m_nTabKind = static_cast<LONG>(item.lParam);
  const CString folder = TabFolder();
  if (folder.IsEmpty()) return;

  // The IDOK below makes the common dialog report a folder change while it is being sent. Without
  // this flag OnNotify would answer that report by calling ShowTab again, without end.
  m_bNavigating = TRUE;
  if (CWnd* name = GetDlgItem(kFileNameField)) {
    name->EnableWindow(TRUE);
    name->SetWindowText(folder);
    SendMessage(WM_COMMAND, MAKELONG(kFileNameField, EN_CHANGE), static_cast<LPARAM>(name->m_hWnd));
    // With a folder in the name field, OK opens that folder instead of closing the dialog.
    SendMessage(WM_COMMAND, IDOK);
    // Cleared so that the folder's name does not linger as the chosen file name.
    name->SetWindowText("");
    name->EnableWindow(FALSE);
  }
  m_bNavigating = FALSE;
  // Filtering has to follow the move, which fills the list with the new folder's entries.
  FilterFileList();
  // The keys go to the file list, so that arrows pick a template.
  if (const HWND view = ::GetDlgItem(m_hWnd, 0)) {
    if (const HWND list = ::GetWindow(view, GW_CHILD)) ::SetFocus(list);
  }

  LoadPreview();
  if (m_previewList.m_hWnd) m_previewList.UpdateWindow();
  if (m_nTabKind == BX_TEMPLATE_TAB_SPRINGBOARD) {
    m_bSpringboard = 1;
    FillSpringboardList();
  } else {
    m_bSpringboard = 0;
    SetDlgItemText(IDC_TEMPLATE_TITLE, "");
    // The springboard tab forces the file type to 0 but leaves m_nSavedFileType alone, so
    // returning to another tab brings the user's choice back.
    m_nFileType = m_nSavedFileType;
  }
  CheckRadioButton(IDC_TEMPLATE_PRESENTATION, IDC_TEMPLATE_TEMPLATE,
                   m_nFileType ? IDC_TEMPLATE_TEMPLATE : IDC_TEMPLATE_PRESENTATION);
  ShowTabControls();
}

// The springboard tab has its own list, description and instruction in place of the file view and
// toolbar, so the two groups are shown in turn. Missing controls are skipped.
void bxCTemplateChooserDialog::ShowTabControls() {
  const bool springboard = m_nTabKind == BX_TEMPLATE_TAB_SPRINGBOARD;
  for (int id : {IDC_TEMPLATE_SPRINGBOARD, IDC_TEMPLATE_DESCRIPTION, IDC_TEMPLATE_INSTRUCTION})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(springboard ? SW_SHOWNOACTIVATE : SW_HIDE);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "SHELLDLL_DefView") == 0 ||
        (lstrcmpiA(name, "ToolbarWindow32") == 0 && ::GetDlgCtrlID(child) == 1))
      ::ShowWindow(child, springboard ? SW_HIDE : SW_SHOW);
  }
  // The file type and title controls appear only on a tab of files, and not at all in mode 1.
  const bool fileType = !springboard && m_nMode != 1;
  for (int id : {IDC_TEMPLATE_FILE_TYPE, IDC_TEMPLATE_PRESENTATION, IDC_TEMPLATE_TEMPLATE, IDC_TEMPLATE_TITLE})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(fileType ? SW_SHOW : SW_HIDE);
}

// Only template files stay, each under its friendly name; the list keeps
// each entry's own data, so choosing one still names its file.
void bxCTemplateChooserDialog::FilterFileList() {
  const HWND defView = ::GetDlgItem(m_hWnd, 0);
  const HWND view = defView ? ::GetDlgItem(defView, 1) : 0;
  if (!view) return;
  const CString base = WithBackslash(FolderPathOf(m_hWnd));
  const bxProfileLookup lookup = [this](const std::string& section, const std::string& value) {
    return MachineText(section.c_str(), value.c_str());
  };
  // Runs from the last item to the first, because a deletion shifts the items after it: when item
  // 3 of 5 goes, item 4 becomes 3, and it has already been handled.
  for (LRESULT i = ::SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) - 1; i >= 0; --i) {
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    ::SendMessageA(view, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    if (IsFolder(base + text)) {
      ::SendMessageA(view, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
      continue;
    }
    const std::string friendly = TemplateFriendlyName(lookup, "NameMap (Templates)", text);
    LVITEMA renamed{};
    renamed.iSubItem = 0;
    renamed.pszText = const_cast<LPSTR>(friendly.c_str());
    ::SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&renamed));
  }
}

// Fills the preview list with one item per slide of the selected file. A missing file or a folder
// returns early and leaves the previous preview in place.
void bxCTemplateChooserDialog::LoadPreview() {
  const CString path = FilePathOf(m_hWnd);
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  if (!m_previewList.m_hWnd) return;
  m_previewList.ResetContent();
  const LONG slides = m_preview.Load(path);
  if (slides <= 0) {
    // Item data -1 marks the single item that OnDrawItem paints as "No Preview". Slides carry 0
    // and are identified by their item index; the "." text is never drawn.
    m_previewList.SetItemData(m_previewList.AddString("."), static_cast<DWORD_PTR>(-1));
  } else {
    for (LONG i = 0; i < slides; ++i) m_previewList.SetItemData(m_previewList.AddString("."), 0);
  }
  m_previewList.Invalidate();
}

void bxCTemplateChooserDialog::FillSpringboardList() {
  // The list shows friendly names, so this map leads OnSpringboardSelChange from the chosen text
  // back to the file.
  m_springboardFiles.clear();
  if (!m_springboardList.m_hWnd) return;
  m_springboardList.ResetContent();
  const std::string sub = MachineText(kDirectories, "SPRINGBOARD");
  if (!sub.empty()) {
    const bxProfileLookup lookup = [this](const std::string& section, const std::string& value) {
      return MachineText(section.c_str(), value.c_str());
    };
    WIN32_FIND_DATAA found{};
    // The location already ends in a backslash but the subfolder does not: "C:\T\" and "SB" give
    // "C:\T\SB\*.QSQ".
    const CString pattern = m_strLocationPath + sub.c_str() + "\\*.QSQ";
    const HANDLE find = ::FindFirstFileA(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        // In this loop, continue goes on to the FindNextFileA condition, so a folder is passed
        // over without ending the search.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string file = found.cFileName;
        // Only the last extension is cut before the name is looked up: "A.B.QSQ" is looked up as
        // "A.B".
        const std::string friendly =
            TemplateFriendlyName(lookup, "NameMap (Springboard)", file.substr(0, file.find_last_of('.')));
        m_springboardFiles[friendly] = file;
        m_springboardList.AddString(friendly.c_str());
      } while (::FindNextFileA(find, &found));
      ::FindClose(find);
    }
  }
  m_springboardList.SetCurSel(-1);
  m_springboardList.SetFocus();
  SetDlgItemText(IDC_TEMPLATE_DESCRIPTION, "");
  m_nFileType = 0;
}

void bxCTemplateChooserDialog::OnSpringboardSelChange() {
  const int selected = m_springboardList.m_hWnd ? m_springboardList.GetCurSel() : -1;
  // Cleared before any early return, so the text of an earlier selection cannot remain.
  SetDlgItemText(IDC_TEMPLATE_DESCRIPTION, "");
  if (selected < 0) return;
  CString text;
  m_springboardList.GetText(selected, text);
  const auto found = m_springboardFiles.find(static_cast<LPCSTR>(text));
  if (found == m_springboardFiles.end()) return;
  // The name has to be in the field before LoadPreview, which asks the common dialog for the full
  // path. A bare name is enough because ShowTab has already moved the dialog to the springboard
  // folder.
  SetControlTextOf(m_hWnd, kFileNameField, found->second.c_str());
  LoadPreview();
  const std::string sub = MachineText(kDirectories, "SPRINGBOARD");
  if (sub.empty()) return;
  qxFileSummary summary;
  const CString path = m_strLocationPath + sub.c_str() + "\\" + found->second.c_str();
  if (qxGetFileSummary(path, &summary) == qxOK) SetDlgItemText(IDC_TEMPLATE_DESCRIPTION, summary.description);
}

void bxCTemplateChooserDialog::OnBrowse() {
  bxCFolderBrowser browser(nullptr, 0, m_hWnd, BIF_RETURNONLYFSDIRS);
  CString folder;
  if (browser.DoModal() != IDOK || !browser.GetPath(folder) || folder.IsEmpty()) return;
  m_nLocation = -1;
  // The backslash is added before the search for duplicates, so a folder chosen again matches its
  // earlier entry.
  m_strLocationPath = WithBackslash(folder);
  // The folder goes to the top of the recent locations, once.
  std::erase_if(m_recent, [this](const CString& entry) { return entry.CompareNoCase(m_strLocationPath) == 0; });
  m_recent.insert(m_recent.begin(), m_strLocationPath);
  // A new folder on top of five entries makes six, and the oldest one at the end is dropped.
  if (m_recent.size() > static_cast<size_t>(kRecentCount)) m_recent.resize(kRecentCount);
  WriteRecentLocations();
  // The combo has to list the new folder before ApplyLocation, which looks for it in section 1.
  FillLocations();
  ApplyLocation();
}

void bxCTemplateChooserDialog::SetupToolbar() {
  if (!m_toolbar.m_hWnd) return;
  int image = kChooserNoImage;
  if (m_largeIconBitmap.LoadBitmap(kLargeIconBitmap)) {
    TBADDBITMAP add{0, static_cast<UINT_PTR>(static_cast<HBITMAP>(m_largeIconBitmap.GetSafeHandle()))};
    // The answer is the index of the added image; if the bitmap does not load, the button keeps
    // kChooserNoImage.
    image = static_cast<int>(m_toolbar.SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
  }
  TBBUTTON button{};
  button.iBitmap = image;
  button.idCommand = kLargeIconCommand;
  button.fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
  button.fsStyle = TBSTYLE_CHECKGROUP;
  // Tells the toolbar which TBBUTTON layout to expect, so it goes before the insertion.
  m_toolbar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  m_toolbar.SendMessage(TB_INSERTBUTTON, 1, reinterpret_cast<LPARAM>(&button));
  for (int command : {kUpOneLevelCommand, kNewFolderCommand}) {
    // Buttons are found by command because positions shift with each insertion and deletion; -1
    // means that the toolbar has no such button.
    const LRESULT at = m_toolbar.SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(command));
    if (at >= 0) m_toolbar.SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(at));
  }
  // Counted downwards so that a deletion does not move the separators still to be visited.
  for (int i = m_toolbar.GetButtonCount() - 1; i >= 0; --i) {
    TBBUTTON each{};
    if (m_toolbar.GetButton(i, &each) && (each.fsStyle & TBSTYLE_SEP)) m_toolbar.SendMessage(TB_DELETEBUTTON, i);
  }
  const HWND tips = static_cast<HWND>(m_toolbar.SendMessage(TB_GETTOOLTIPS));
  // The index is asked for only now, because the deletions above may have moved the button from
  // position 1, and the tooltip needs its final rectangle.
  const LRESULT at = m_toolbar.SendMessage(TB_COMMANDTOINDEX, kLargeIconCommand);
  if (tips == 0 || at < 0) return;
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = m_toolbar.m_hWnd;
  info.uId = kLargeIconCommand;
  info.lpszText = const_cast<LPSTR>("Large Icon");
  m_toolbar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&info.rect));
  ::SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void bxCTemplateChooserDialog::OnLargeIcon() {
  if (m_toolbar.m_hWnd) m_toolbar.CheckButton(kLargeIconCommand, TRUE);
  // The flag outlasts this click: OnNotify applies the icon view again after each folder change.
  m_bLargeIcon = TRUE;
  ApplyIconView();
}

void bxCTemplateChooserDialog::ApplyIconView() {
  const HWND view = ::GetDlgItem(m_hWnd, 0);
  const HWND list = view ? ::GetWindow(view, GW_CHILD) : 0;
  char name[64] = {};
  // The style bits below have their meaning only for a list view, so any other child class is left
  // alone.
  if (!list || !::GetClassNameA(list, name, sizeof name) || lstrcmpiA(name, WC_LISTVIEWA) != 0) return;
  const LONG style = ::GetWindowLongA(list, GWL_STYLE);
  // Only the view-type bits are replaced and the other style bits are kept; a list already in icon
  // view is not touched.
  if ((style & LVS_TYPEMASK) != LVS_ICON) ::SetWindowLongA(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_ICON);
}

void bxCTemplateChooserDialog::WriteRecentLocations() const {
  bxCSettings* user = UserStore();
  if (user == nullptr) return;
  // All five slots are written, the unused ones as empty text, so that older entries do not
  // survive a shorter list. With two folders, slots "2" to "4" are emptied.
  for (int i = 0; i < kRecentCount; ++i) {
    const CString entry = static_cast<size_t>(i) < m_recent.size() ? m_recent[static_cast<size_t>(i)] : CString();
    user->WriteString(kSection, std::to_string(i).c_str(), entry);
  }
}

void bxCTemplateChooserDialog::OnLocationChange() {
  // Both start at -1, so a combo without a selection ends the method before the location changes.
  short item = -1;
  short section = -1;
  m_lookIn.GetCurSel(&item, &section);
  if (item < 0 || section < 0) return;
  if (section == 0) {
    m_nLocation = item;
  } else if (section == 1) {
    m_nLocation = -1;
    m_lookIn.GetLBText(item, 1, m_strLocationPath);
  } else {
    return;
  }
  ApplyLocation();
}

void bxCTemplateChooserDialog::OnFileType(int id) {
  CheckRadioButton(IDC_TEMPLATE_PRESENTATION, IDC_TEMPLATE_TEMPLATE, id);
  // The saved copy lets ShowTab restore the choice after a visit to the springboard tab.
  m_nFileType = m_nSavedFileType = id == IDC_TEMPLATE_TEMPLATE ? 1 : 0;
}

void bxCTemplateChooserDialog::LayoutForSpringboardStart() {
  CWnd* tabs = GetDlgItem(IDC_TEMPLATE_TABS);
  CWnd* label = GetDlgItem(IDC_TEMPLATE_LOOK_IN_LABEL);
  if (!tabs || !label) return;
  CRect tabRect;
  CRect labelRect;
  tabs->GetWindowRect(&tabRect);
  label->GetWindowRect(&labelRect);
  // Both rectangles are in screen coordinates, so their difference needs no conversion. It is the
  // height of the location row, by which everything below moves up.
  const int d = tabRect.top - labelRect.top;
  auto move = [this, d](int id, bool grow) {
    CWnd* control = GetDlgItem(id);
    if (!control) return;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(0, -d);
    // A growing control keeps its bottom edge: with d = 60, a span of 100 to 400 moves to 40 to
    // 340 and is then stretched to 40 to 400.
    if (grow) rect.bottom += d;
    control->MoveWindow(&rect);
  };
  for (int id : {IDC_TEMPLATE_LOOK_IN_LABEL, IDC_TEMPLATE_LOOK_IN, IDC_TEMPLATE_BROWSE, IDC_TEMPLATE_INSTRUCTION,
                 IDC_TEMPLATE_PREVIEW_GROUP, IDC_TEMPLATE_PREVIEW})
    move(id, false);
  for (int id : {IDC_TEMPLATE_TABS, IDC_TEMPLATE_SPRINGBOARD}) move(id, true);
  for (int id : {IDC_TEMPLATE_LOOK_IN_LABEL, IDC_TEMPLATE_LOOK_IN, IDC_TEMPLATE_BROWSE})
    if (CWnd* control = GetDlgItem(id)) {
      // Disabled as well as hidden, so that the keyboard cannot reach the row either.
      control->EnableWindow(FALSE);
      control->ShowWindow(SW_HIDE);
    }
}

BOOL bxCTemplateChooserDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return bxCExtFileDialog::OnNotify(wParam, lParam, result);
  if (header->idFrom == IDC_TEMPLATE_TABS && header->code == TCN_SELCHANGE) {
    ShowTab();
    *result = 0;
    return TRUE;
  }
  switch (header->code) {
    case CDN_INITDONE:
      OnInitDialog();
      *result = 0;
      return TRUE;
    case CDN_SELCHANGE: {
      LoadPreview();
      CString title = SpecOf(m_hWnd);
      const int dot = title.ReverseFind('.');
      // "Plan.xyz" gives "Plan"; a name without a dot, or with its only dot in front, is kept
      // whole.
      if (dot > 0) title = title.Left(dot);
      SetDlgItemText(IDC_TEMPLATE_TITLE, title);
      *result = 0;
      return TRUE;
    }
    case CDN_FOLDERCHANGE:
      // A folder change the dialog did not make goes back to the tab's.
      if (!m_bNavigating) ShowTab();
      // This follows ShowTab, so the icon style is applied to the list of the folder the dialog
      // ends up in.
      if (m_bLargeIcon) ApplyIconView();
      *result = 0;
      return TRUE;
    case CDN_TYPECHANGE:
      // A new file type fills the list again, which brings back folders and plain file names.
      FilterFileList();
      *result = 0;
      return TRUE;
    default:
      return bxCExtFileDialog::OnNotify(wParam, lParam, result);
  }
}

BOOL bxCTemplateChooserDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_TEMPLATE_LOOK_IN && code == CBN_SELCHANGE) {
    OnLocationChange();
    return TRUE;
  }
  if (id == IDC_TEMPLATE_SPRINGBOARD && code == LBN_SELCHANGE) {
    OnSpringboardSelChange();
    return TRUE;
  }
  if (id == kLargeIconCommand) {
    OnLargeIcon();
    return TRUE;
  }
  if (id == IDC_TEMPLATE_BROWSE && code == BN_CLICKED) {
    OnBrowse();
    return TRUE;
  }
  if ((id == IDC_TEMPLATE_PRESENTATION || id == IDC_TEMPLATE_TEMPLATE) && code == BN_CLICKED) {
    OnFileType(static_cast<int>(id));
    return TRUE;
  }
  return bxCExtFileDialog::OnCommand(wParam, lParam);
}

void bxCTemplateChooserDialog::OnMeasureItem(int id, MEASUREITEMSTRUCT* item) {
  // The measure message can arrive before BindControls has attached the list; the base handles it
  // then.
  if (id != IDC_TEMPLATE_PREVIEW || !m_previewList.m_hWnd) {
    bxCExtFileDialog::OnMeasureItem(id, item);
    return;
  }
  CRect client;
  m_previewList.GetClientRect(&client);
  item->itemWidth = static_cast<UINT>(client.Width());
  item->itemHeight = static_cast<UINT>(client.Height());
}

void bxCTemplateChooserDialog::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (id != IDC_TEMPLATE_PREVIEW) {
    bxCExtFileDialog::OnDrawItem(id, item);
    return;
  }
  // An empty list box sends -1 to have its focus drawn, and there is no slide behind that or
  // behind an index past the end.
  if (item->itemID == static_cast<UINT>(-1) || static_cast<int>(item->itemID) >= m_previewList.GetCount()) return;
  RECT rect = item->rcItem;
  if (item->itemData == static_cast<DWORD_PTR>(-1)) {
    ::FillRect(item->hDC, &rect, static_cast<HBRUSH>(m_paneBrush.GetSafeHandle()));
    // The old font goes back into the device context afterwards, so that m_noPreviewFont is not
    // left selected there.
    const HGDIOBJ old = ::SelectObject(item->hDC, m_noPreviewFont.GetSafeHandle());
    ::SetBkColor(item->hDC, m_paneColor);
    ::DrawTextA(item->hDC, "No Preview", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(item->hDC, old);
    return;
  }
  ::InflateRect(&rect, -10, -10);
  // The item's index is the slide's index, as LoadPreview added one item per slide; the slide is
  // drawn inside a margin of 10 pixels.
  m_preview.Draw(static_cast<LONG>(item->itemID), item->hDC, rect);
}

void bxCTemplateChooserDialog::OnDestroy() {
  ::SetCurrentDirectoryA(m_strStartDir);
  // These windows belong to the dialog and are destroyed with it, so the wrappers let go of them
  // before the base handler runs. The location combo is absent because the dialog created it
  // through its own wrapper.
  for (CWnd* bound : {static_cast<CWnd*>(&m_previewList), static_cast<CWnd*>(&m_springboardList), &m_tabs,
                      static_cast<CWnd*>(&m_toolbar)})
    if (bound->m_hWnd) bound->Detach();
  bxCExtFileDialog::OnDestroy();
  m_preview.Release();
}
