/*
 * Shows a catalog folder as tabs, one for a subfolder, above a list of the chosen subfolder's
 * entries. The folder path in folder_ drives it: FillTabs turns its subfolders into tabs, and
 * LoadTab joins the path and a tab's text into the folder that list_ loads. Setup waits for a
 * WM_SIZE that finds the tab control, and initialized_ records that it finished. Locating another
 * folder replaces the path and rebuilds both tabs and list, and destroying the window writes the
 * path back to the settings.
 */
#include "shell/catalog/catalog_bar.h"

#include <platform/afx/message_box.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <cstring>
#include <string>

#include "images/scene_context.h"
#include "shell/catalog/catalog_folders.h"
#include "shell/catalog/catalog_ids.h"
#include "shell/catalog/catalog_target.h"

namespace {

// StoreFolder writes and Initialize reads exactly this many bytes. A stored value of another size
// counts as missing, so changing the number would lose folders already saved.
constexpr int kFolderSettingBytes = 256;
constexpr int kMargin = 10;

// GetText may give null, from which a std::string must not be built, so null becomes the empty
// string.
std::string Text(const DirectoryPath& path) { return path.GetText() ? path.GetText() : ""; }

}  // namespace

BEGIN_MESSAGE_MAP(CatalogBar, CDialogBar)
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_NOTIFY(NM_CLICK, IDC_CATALOG_TABS, OnTabClick)
  ON_UPDATE_COMMAND_UI(IDC_CATALOG_LOCATE, OnUpdateLocate)
  ON_COMMAND(IDC_CATALOG_LOCATE, OnLocate)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CatalogBar::CatalogBar(CatalogTarget& target) : target_(target), list_(target) {}

CatalogBar::~CatalogBar() = default;

BOOL CatalogBar::Create(CWnd* parent, DWORD barStyle) {
  return CDialogBar::Create(parent, IDD_CATALOG_BAR, barStyle | WS_CHILD | WS_VISIBLE, IDD_CATALOG_BAR);
}

void CatalogBar::Initialize() {
  HWND tabs = ::GetDlgItem(m_hWnd, IDC_CATALOG_TABS);
  // Leaving here, or after a failed list creation below, keeps initialized_ false, so the next
  // WM_SIZE tries again.
  if (!tabs) return;
  RECT r{};
  GetClientRect(&r);
  ::InflateRect(&r, -kMargin, -kMargin);
  if (!list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_TABSTOP | LBS_MULTICOLUMN |
                        LBS_NOINTEGRALHEIGHT | LBS_SORT,
                    r, this, IDC_CATALOG_LIST))
    return;
  char stored[kFolderSettingBytes] = {};
  // The memchr test finds a terminator inside the buffer before Assign reads it as a C string. An
  // empty or unterminated value falls through to the default folder.
  if (target_.GetBinarySetting(IDD_CATALOG_BAR, stored, sizeof stored) && stored[0] &&
      std::memchr(stored, 0, sizeof stored)) {
    folder_.Assign(stored);
  } else {
    folder_.Assign((Text(g_sceneContext ? g_sceneContext->Path(0) : DirectoryPath()) + "CATALOG\\").c_str());
  }
  CString caption;
  caption.LoadString(IDS_OBJECT_CATALOG);
  SetWindowText(caption);
  if (FillTabs()) hasEntries_ = LoadTab(0);
  // Set last, because OnDestroy takes it as proof that folder_ holds a real choice worth storing.
  initialized_ = true;
}

bool CatalogBar::FillTabs() {
  HWND tabs = ::GetDlgItem(m_hWnd, IDC_CATALOG_TABS);
  if (!tabs) return false;
  int index = 0;
  for (const std::string& name : CatalogCategories(Text(folder_))) {
    TCITEMA item{};
    // The cast is needed because pszText is not const; inserting an item only reads the text.
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(name.c_str());
    ::SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  return index > 0;
}

bool CatalogBar::LoadTab(int index) {
  char text[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 255;
  // The tab's own text is the subfolder name, so no separate list of names is kept. With no tab
  // selected the index is -1, the query fails and the list stays as it was.
  if (!::SendMessageA(::GetDlgItem(m_hWnd, IDC_CATALOG_TABS), TCM_GETITEMA, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)))
    return false;
  // With folder_ "C:\Cat\" and the tab "Chairs" this loads "C:\Cat\Chairs\". The closing backslash
  // is required, since LoadFolder appends its file pattern directly.
  return list_.LoadFolder((Text(folder_) + text + "\\").c_str());
}

void CatalogBar::OnSize(UINT type, int cx, int cy) {
  CDialogBar::OnSize(type, cx, cy);
  if (!initialized_) Initialize();
  Layout();
}

void CatalogBar::Layout() {
  HWND tabs = ::GetDlgItem(m_hWnd, IDC_CATALOG_TABS);
  if (!tabs || !list_.m_hWnd) return;
  RECT r{};
  GetClientRect(&r);
  ::InflateRect(&r, -kMargin, -kMargin);
  // The tab control keeps its left, top and height; its width alone is recomputed, and the list
  // starts at its bottom edge.
  RECT tab{};
  ::GetWindowRect(tabs, &tab);
  ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(&tab), 2);
  // For a client width of 600 and tab.left 10 this is 10 + 580 = 590. A button 75 wide lowers it
  // to 514, so the tabs end at 514 and the button starts at 519.
  int right = tab.left + (r.right - r.left);
  if (HWND locate = ::GetDlgItem(m_hWnd, IDC_CATALOG_LOCATE)) {
    RECT button{};
    ::GetWindowRect(locate, &button);
    ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(&button), 2);
    right -= (button.right - button.left) + 1;
    ::SetWindowPos(locate, 0, right + 5, button.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::EnableWindow(locate, TRUE);
  }
  ::SetWindowPos(tabs, 0, tab.left, tab.top, right - tab.left, tab.bottom - tab.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(list_.m_hWnd, 0, tab.left, tab.bottom, r.right - tab.left, r.bottom - tab.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CatalogBar::OnMove(int x, int y) {
  CDialogBar::OnMove(x, y);
  if (IsFloating() || !m_pDockSite || !m_pDockSite->m_hWnd || ::GetParent(m_hWnd) != m_pDockSite->m_hWnd) return;
  RECT frame{}, mine{};
  m_pDockSite->GetClientRect(&frame);
  GetWindowRect(&mine);
  ::MapWindowPoints(0, m_pDockSite->m_hWnd, reinterpret_cast<POINT*>(&mine), 2);
  // SetWindowPos below can send WM_MOVE again; this test ends that second pass. A bar at 120 to
  // 320 in a 700 wide dock site becomes 0 to 700, and then returns here.
  if (mine.left == 0 && mine.right == frame.right) return;
  ::SetWindowPos(m_hWnd, 0, 0, mine.top, frame.right, mine.bottom - mine.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Clicking the tab that is already selected reads its folder from disk again.
void CatalogBar::OnTabClick(NMHDR*, LRESULT* result) {
  const int selected = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, IDC_CATALOG_TABS), TCM_GETCURSEL, 0, 0));
  hasEntries_ = LoadTab(selected);
  *result = 0;
}

// MFC greys a control bar button whose command finds no handler on the frame's route; answering
// the update here keeps the button enabled.
void CatalogBar::OnUpdateLocate(CCmdUI* ui) { ui->Enable(TRUE); }

int CALLBACK CatalogBar::BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM) {
  if (message != BFFM_SELCHANGED) return 0;
  ::SendMessageA(browser, BFFM_ENABLEOK, 0, FALSE);
  char path[MAX_PATH] = {};
  // OK was disabled just above, so a selection without a file system path, such as a virtual
  // folder, leaves it disabled.
  if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path) &&
      FolderHasCatalogSubfolder(std::string(path) + "\\"))
    ::SendMessageA(browser, BFFM_ENABLEOK, 0, TRUE);
  return 0;
}

void CatalogBar::OnLocate() {
  folder_.MakeCurrent();
  CString title;
  title.LoadString(IDS_LOCATE_CATALOG);
  char name[MAX_PATH] = {};
  BROWSEINFOA info{};
  info.hwndOwner = m_hWnd;
  info.pszDisplayName = name;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &CatalogBar::BrowseCallback;
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  if (!chosen) return;
  char path[MAX_PATH] = {};
  // The caller owns the item list the browser returns, so it is freed before the test on named and
  // both exits release it.
  const BOOL named = SHGetPathFromIDListA(chosen, path);
  ILFree(chosen);
  if (!named) return;
  // Kept as text, because folder_ is overwritten before the new folder is known to have
  // categories.
  const std::string old = Text(folder_);
  folder_.Assign((std::string(path) + "\\").c_str());
  // FillTabs inserts from index 0 and removes nothing, so tabs left over from the old folder would
  // stay behind the new ones.
  HWND tabs = ::GetDlgItem(m_hWnd, IDC_CATALOG_TABS);
  ::SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0);
  list_.RemoveAll();
  if (FillTabs()) {
    hasEntries_ = LoadTab(0);
    return;
  }
  // The failed FillTabs added no tab, so the old folder's tabs can be filled in without clearing
  // first. The message comes last, when the bar already shows the old folder again.
  folder_.Assign(old.c_str());
  if (FillTabs()) hasEntries_ = LoadTab(0);
  AfxMessageBox(IDS_NO_CATALOGS_FOUND, MB_OK);
}

void CatalogBar::StoreFolder() {
  char stored[kFolderSettingBytes] = {};
  const std::string text = Text(folder_);
  // At most 255 characters are copied, so the last byte stays zero and Initialize finds its
  // terminator.
  std::memcpy(stored, text.data(), std::min(text.size(), sizeof stored - 1));
  target_.SetBinarySetting(IDD_CATALOG_BAR, stored, sizeof stored);
}

void CatalogBar::OnDestroy() {
  if (initialized_) StoreFolder();
  CDialogBar::OnDestroy();
  // WM_DESTROY reaches a parent before its children are destroyed, so the list window still exists
  // here.
  list_.RemoveAll();
}
