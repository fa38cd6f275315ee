// bxCPreviewFileDialog: the open dialog's frame work. Construction over the
// extended file dialog with template 609 merged in place, the toolbar's pane
// buttons, the view modes and their layout, the splitter between the file
// view and the pane, and the shell view taking the file list's place.
#include "media/preview_file_dialog.h"

#include <platform/afx/msg_map.h>
#include <platform/afx/tooltip_ctrl.h>
#include <platform/afx/win_app.h>
#include <platform/user/common_controls.h>
#include <qnden50/objects.h>
#include <qndul50/splittracker.h>

#include "media/media_ids.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kExplorerFlags = OFN_EXPLORER | OFN_ENABLEHOOK;
constexpr UINT kOpenDocSection = 48004;
constexpr int kAdvancedId = 1008;
constexpr int kFileListId = 1120;
// The shell view's list and details layouts, on the common dialog's toolbar.
constexpr UINT kViewListCommand = 40963;
constexpr UINT kViewDetailsCommand = 40964;
constexpr int kToolbarImage = 16;
// A toolbar button without a picture.
constexpr int kNoImage = -2;

// Gives the window's rectangle in its parent's client coordinates, the ones MoveWindow expects.
// The rectangle is mapped as two points, and an unbound window gives an empty one.
CRect PlacementOf(CWnd& window) {
  CRect rect;
  if (!window.m_hWnd) return rect;
  window.GetWindowRect(&rect);
  ::MapWindowPoints(0, ::GetParent(window.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool HasClass(HWND window, const char* name) {
  char actual[64] = {};
  ::GetClassNameA(window, actual, sizeof actual);
  // The comparison ignores case. A class name longer than 63 characters arrives cut off and so
  // would not match its full name.
  return lstrcmpiA(actual, name) == 0;
}

// The child of `dialog` with the id and the class: the first with the id
// when it has the class, else any child that has both.
HWND FindChild(HWND dialog, int id, const char* className) {
  HWND direct = ::GetDlgItem(dialog, id);
  if (direct && HasClass(direct, className)) return direct;
  // GetDlgItem stops at the first child with the id, so a repeated id needs this walk over all the
  // direct children.
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgCtrlID(child) == id && HasClass(child, className)) return child;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCPreviewFileDialog, bxCExtFileDialog)
  ON_MESSAGE(BX_WM_FILEDLG_INIT, OnExplorerInit)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_MESSAGE(BXM_SPLITMOVED, OnSplitMoved)
  ON_WM_PARENTNOTIFY()
  ON_WM_ACTIVATE()
  ON_WM_SYSKEYDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCPreviewFileDialog::bxCPreviewFileDialog(LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                                           CWnd* parent)
    : bxCExtFileDialog(nullptr, TRUE, defaultExt, fileName, flags, filter, parent) {
  Construct(filter);
}

bxCPreviewFileDialog::bxCPreviewFileDialog(LPCSTR tabTitle, LPCSTR defaultExt, LPCSTR fileName, DWORD flags,
                                           LPCSTR filter, CWnd* parent)
    : bxCExtFileDialog(tabTitle, TRUE, defaultExt, fileName, flags, filter, parent) {
  Construct(filter);
}

bxCPreviewFileDialog::~bxCPreviewFileDialog() = default;

void bxCPreviewFileDialog::Construct(LPCSTR filter) {
  RestoreLastDir(kOpenDocSection);
  m_nMergeTemplate = IDD_PREVIEW_FILE_DIALOG;
  m_nMergeKind = BX_MERGE_PLACE;
  if (filter && *filter) {
    m_strFilterText = filter;
    ConvertFilter();
    AddAllTypesFilter();
  }
  // The hook flag makes the common dialog call the procedure set below, and lCustData carries this
  // object to it. All of them must be in place before DoModal.
  m_ofn.Flags |= kExplorerFlags;
  m_ofn.lpfnHook = &bxCExtFileDialog::ExplorerHookProc;
  m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
  m_strPreviewTip.LoadString(IDS_PREVIEW_TIP);
  m_strPropertiesTip.LoadString(IDS_PROPERTIES_TIP);
}

INT_PTR bxCPreviewFileDialog::DoModal() {
  const INT_PTR result = bxCExtFileDialog::DoModal();
  // A catalogue choice closes the dialog without the common dialog accepting a file, so the flag
  // outranks the base result: even IDCANCEL becomes IDOK.
  return m_bCatalogueResult ? IDOK : result;
}

CString bxCPreviewFileDialog::GetPathName() const {
  return m_bCatalogueResult ? m_strCatalogueResult : bxCOldFileDialog::GetPathName();
}

// Runs the base class's set-up only. This class's own OnInitDialog waits for CDN_INITDONE, which
// arrives once the common dialog has finished arranging its controls.
LRESULT bxCPreviewFileDialog::OnExplorerInit(WPARAM, LPARAM) { return bxCExtFileDialog::OnInitDialog(); }

BOOL bxCPreviewFileDialog::OnInitDialog() {
  if (CWnd* advanced = GetDlgItem(kAdvancedId)) advanced->ShowWindow(SW_HIDE);
  // Id 1 is also IDOK, the id of the dialog's default button, so the class name is what singles
  // out the toolbar.
  if (HWND toolbar = FindChild(m_hWnd, 1, "ToolbarWindow32")) m_toolbar.Attach(toolbar);
  HWND files = FindChild(m_hWnd, kFileListId, "ListBox");
  // Takes the shell view if it already exists; otherwise OnParentNotify swaps it in for the list
  // box when it is created.
  if (!files) files = FindChild(m_hWnd, 0, "SHELLDLL_DefView");
  if (files) m_fileView.Attach(files);
  if (HWND list = FindChild(m_hWnd, IDC_PREVIEW_LIST, "ListBox")) {
    m_previewList.Attach(list);
    // A slide a page: each item as high as the list below its scroll bar.
    CRect client;
    m_previewList.GetClientRect(&client);
    m_previewList.SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(client.Height()));
  }
  if (HWND list = FindChild(m_hWnd, IDC_PROPERTIES_LIST, "ListBox")) m_propertiesList.Attach(list);
  SetupToolbar();

  m_rcFiles = PlacementOf(m_fileView);
  m_rcPane = PlacementOf(m_previewList);
  // Spans the file view, the gap for the splitter and the pane. Files at (10,40)-(210,240) and a
  // pane at (220,40)-(400,240) give (10,40)-(400,240), which the file view fills when no pane is
  // open.
  m_rcWhole = CRect(m_rcFiles.left, m_rcFiles.top, m_rcPane.right, m_rcPane.bottom);

  if (m_fileView.m_hWnd && m_previewList.m_hWnd) {
    m_pSplitter = std::make_unique<bxCSplitTracker>(&m_fileView, &m_previewList);
    // A null splitter is how LayoutPanes later knows that no pane can be shown, so a failed
    // creation must not leave the object behind.
    if (!m_pSplitter->Create(WS_CHILD, this, IDC_PREVIEW_SPLITTER)) m_pSplitter.reset();
  }

  qndCreateNoPreviewFont(m_noPreviewFont);
  m_paneColor = ::GetSysColor(COLOR_BTNFACE);
  m_paneBrush.CreateSolidBrush(m_paneColor);

  // Forced, so that the first layout runs even if the stored mode is already this one. It needs
  // the rectangles and the splitter from above.
  SetViewMode(BX_VIEW_FILES, TRUE);
  if (!m_ofn.lpstrTitle) {
    CString title;
    title.LoadString(IDS_OPEN_FILE);
    SetWindowText(title);
  }
  return TRUE;
}

void bxCPreviewFileDialog::SetupToolbar() {
  if (!m_toolbar.m_hWnd) return;
  m_toolbar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(kToolbarImage, kToolbarImage));
  int firstImage = -1;
  if (m_toolbarBitmap.LoadBitmap(IDB_PREVIEW_TOOLBAR)) {
    // With a zero instance the second member is a bitmap handle and not a resource id.
    TBADDBITMAP add{0, static_cast<UINT_PTR>(static_cast<HBITMAP>(m_toolbarBitmap.GetSafeHandle()))};
    // The answer is the index of the first added image, or -1 on failure. If it is 12, the
    // properties button gets image 12 and the preview button 13.
    firstImage = static_cast<int>(m_toolbar.SendMessage(TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)));
  }
  // Right after the details button; at the end when the toolbar has none.
  int index = static_cast<int>(m_toolbar.SendMessage(TB_COMMANDTOINDEX, kViewDetailsCommand));
  index = index >= 0 ? index + 1 : m_toolbar.GetButtonCount();
  TBBUTTON button{};
  button.fsState = TBSTATE_ENABLED;
  // Buttons of a check group release one another, so pressing one pane's button lets go of its
  // neighbours in the group.
  button.fsStyle = TBSTYLE_CHECKGROUP;
  button.iString = reinterpret_cast<INT_PTR>("");
  button.iBitmap = firstImage >= 0 ? firstImage + 1 : kNoImage;
  button.idCommand = ID_VIEW_PREVIEW_PANE;
  // Tells the toolbar the size of the structure, which it has to know before the first insertion.
  m_toolbar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  m_toolbar.SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
  if (m_bPropertiesPane) {
    button.iBitmap = firstImage >= 0 ? firstImage : kNoImage;
    button.idCommand = ID_VIEW_PROPERTIES_PANE;
    // Inserted at the same index, this button pushes the preview button to the right. With the
    // details button at 9, preview goes in at 10, then properties takes 10 and preview moves to
    // 11.
    m_toolbar.SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
  }
  const HWND tipWindow = static_cast<HWND>(m_toolbar.SendMessage(TB_GETTOOLTIPS));
  m_pToolTip = tipWindow ? CWnd::FromHandle(tipWindow) : nullptr;
  if (!m_pToolTip) return;
  const struct {
    UINT command;
    const CString& text;
  } tips[] = {{ID_VIEW_PREVIEW_PANE, m_strPreviewTip}, {ID_VIEW_PROPERTIES_PANE, m_strPropertiesTip}};
  for (const auto& tip : tips) {
    const LRESULT at = m_toolbar.SendMessage(TB_COMMANDTOINDEX, tip.command);
    // The properties button is absent when m_bPropertiesPane is off, and then gets no tip.
    if (at < 0) continue;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = m_toolbar.m_hWnd;
    info.uId = tip.command;
    info.lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(tip.text));
    m_toolbar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&info.rect));
    m_pToolTip->SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
}

BOOL bxCPreviewFileDialog::SetViewMode(LONG mode, BOOL force) {
  // Setting the current mode again does nothing unless forced; callers force it when the windows
  // or rectangles have changed under the same mode.
  if (!force && mode == m_nViewMode) return FALSE;
  // Stored first: a layout that cannot show a pane falls back to mode 0.
  m_nViewMode = mode;
  FillPane(mode);
  LayoutPanes(mode);
  // Tests the stored mode, not the argument, because LayoutPanes may have fallen back to the plain
  // file view in the meantime.
  if (m_toolbar.m_hWnd && m_nViewMode == BX_VIEW_FILES) {
    m_toolbar.CheckButton(ID_VIEW_PREVIEW_PANE, FALSE);
    m_toolbar.CheckButton(ID_VIEW_PROPERTIES_PANE, FALSE);
  }
  return TRUE;
}

void bxCPreviewFileDialog::LayoutPanes(LONG mode) {
  const bool pane = mode == BX_VIEW_PREVIEW || mode == BX_VIEW_PROPERTIES;
  if (pane && !m_pSplitter) {
    // Goes back through SetViewMode. The stored mode is still the pane's, so the unforced call is
    // not skipped, and the nested layout asks for no pane, so the recursion ends after one step.
    SetViewMode(BX_VIEW_FILES, FALSE);
    return;
  }
  const CRect& files = pane ? m_rcFiles : m_rcWhole;
  // The earlier shell view is moved along with the current one. It may have been destroyed by now,
  // hence the IsWindow test.
  for (CWnd* view : {&m_fileView, &m_prevFileView})
    if (view->m_hWnd && ::IsWindow(view->m_hWnd)) view->MoveWindow(&files);
  if (m_pSplitter) m_pSplitter->ShowWindow(pane ? SW_SHOW : SW_HIDE);
  CListBox* shown = mode == BX_VIEW_PREVIEW ? &m_previewList : mode == BX_VIEW_PROPERTIES ? &m_propertiesList : nullptr;
  for (CListBox* list : {&m_previewList, &m_propertiesList}) {
    if (!list->m_hWnd) continue;
    if (list == shown) {
      list->MoveWindow(&m_rcPane);
      list->ShowWindow(SW_SHOW);
    } else {
      list->ShowWindow(SW_HIDE);
    }
  }
}

void bxCPreviewFileDialog::OpenPane(LONG mode) {
  if (m_nViewMode == BX_VIEW_FILES && m_toolbar.m_hWnd) {
    // The shell view goes to its list layout; the toolbar keeps the checks
    // it had.
    std::vector<std::pair<int, BOOL>> checks;
    for (int i = 0, count = m_toolbar.GetButtonCount(); i < count; ++i) {
      TBBUTTON button{};
      // Entries with command 0, such as separators, have no check to keep.
      if (m_toolbar.GetButton(i, &button) && button.idCommand)
        checks.emplace_back(button.idCommand, m_toolbar.IsButtonChecked(button.idCommand));
    }
    // This comes back through OnCommand, which sets the plain file view. It therefore has to
    // precede SetViewMode below, or it would close the pane just opened.
    SendMessage(WM_COMMAND, kViewListCommand);
    for (const auto& [command, checked] : checks)
      if (m_toolbar.IsButtonChecked(command) != checked) m_toolbar.CheckButton(command, checked);
  }
  SetViewMode(mode, FALSE);
  // The button is pressed only if the mode held; after a fallback for lack of a splitter it stays
  // released.
  if (m_toolbar.m_hWnd && m_nViewMode == mode)
    m_toolbar.CheckButton(mode == BX_VIEW_PREVIEW ? ID_VIEW_PREVIEW_PANE : ID_VIEW_PROPERTIES_PANE, TRUE);
}

BOOL bxCPreviewFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case ID_VIEW_PREVIEW_PANE:
      OpenPane(BX_VIEW_PREVIEW);
      return TRUE;
    case ID_VIEW_PROPERTIES_PANE:
      if (m_bPropertiesPane) OpenPane(BX_VIEW_PROPERTIES);
      return TRUE;
    case kViewListCommand:
    case kViewDetailsCommand:
      // The common dialog handles its own command first, then the pane closes, since list and
      // details both mean the plain file view here.
      Default();
      SetViewMode(BX_VIEW_FILES, FALSE);
      return TRUE;
    case IDC_AMBROLEX:
      if (HIWORD(wParam) == BN_CLICKED) {
        OnAmbrolex();
        return TRUE;
      }
      break;
    default:
      break;
  }
  return bxCExtFileDialog::OnCommand(wParam, lParam);
}

BOOL bxCPreviewFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header) return bxCExtFileDialog::OnNotify(wParam, lParam, result);
  switch (header->code) {
    // The notification stands in for WM_INITDIALOG: the controls bound in OnInitDialog are in
    // their final places by now.
    case CDN_INITDONE:
      OnInitDialog();
      *result = 0;
      return TRUE;
    case CDN_SELCHANGE:
      FillPane(m_nViewMode);
      if (m_previewList.m_hWnd) m_previewList.Invalidate();
      *result = 0;
      return TRUE;
    case CDN_FOLDERCHANGE:
      // After a folder change the button is checked again, so that the toolbar agrees with the
      // mode that is still in force.
      if (m_toolbar.m_hWnd && m_nViewMode == BX_VIEW_PREVIEW) m_toolbar.CheckButton(ID_VIEW_PREVIEW_PANE, TRUE);
      if (m_toolbar.m_hWnd && m_nViewMode == BX_VIEW_PROPERTIES) m_toolbar.CheckButton(ID_VIEW_PROPERTIES_PANE, TRUE);
      *result = 0;
      return TRUE;
    case CDN_FILEOK:
      *result = OnFileNameOK();
      // A nonzero result keeps the dialog open, so only an accepted file goes to the recent
      // documents, and only in the kinds that ask for it.
      if (!*result && m_bAddToRecent && !GetPathName().IsEmpty()) AddToRecentDocs();
      return TRUE;
    case CDN_SHAREVIOLATION:
      AfxMessageBox(IDS_SHARING_VIOLATION, MB_OK | MB_ICONSTOP);
      *result = 0;
      return TRUE;
    default:
      return bxCExtFileDialog::OnNotify(wParam, lParam, result);
  }
}

BOOL bxCPreviewFileDialog::FetchFromCatalogue(const WORD* views, const WORD* formats) {
  bxHubDelivery delivery;
  if (!m_pHub->LaunchAmbrolex(this, views, formats, 5, 0, &delivery)) return FALSE;
  // A delivery whose first handle is null counts as a link and is described by its text; otherwise
  // that handle is passed on as the data. FALSE from here thus means either a failed launch or a
  // delivery that the dialog turned down.
  return OnMediaReceived(delivery.first == 0, delivery.text, delivery.first, delivery.second);
}

LRESULT bxCPreviewFileDialog::OnSplitMoved(WPARAM, LPARAM) {
  // The splitter has already moved the windows, so the rectangles are read back from them. The
  // layout must then be forced, because the mode itself has not changed.
  m_rcFiles = PlacementOf(m_fileView);
  m_rcPane = PlacementOf(m_nViewMode == BX_VIEW_PROPERTIES ? m_propertiesList : m_previewList);
  m_rcWhole = CRect(m_rcFiles.left, m_rcFiles.top, m_rcPane.right, m_rcPane.bottom);
  SetViewMode(m_nViewMode, TRUE);
  return 0;
}

void bxCPreviewFileDialog::OnParentNotify(UINT message, LPARAM lParam) {
  bxCExtFileDialog::OnParentNotify(message, lParam);
  const HWND child = static_cast<HWND>(lParam);
  if (LOWORD(message) != WM_CREATE || !child || !HasClass(child, "SHELLDLL_DefView")) return;
  if (child == m_fileView.m_hWnd) return;
  // Two views are tracked, the current and the one before. When view C arrives after A and B, A is
  // let go, B becomes the earlier view and C the current one. Each wrapper has to be emptied
  // before it takes another handle.
  if (m_prevFileView.m_hWnd) m_prevFileView.Detach();
  if (m_fileView.m_hWnd) m_prevFileView.Attach(m_fileView.Detach());
  m_fileView.Attach(child);
  SetViewMode(m_nViewMode, TRUE);
}

void bxCPreviewFileDialog::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  bxCExtFileDialog::OnActivate(state, other, minimized);
  // A drag of the splitter must not outlive the dialog's activation; a system key ends it in the
  // same way below.
  if (state == WA_INACTIVE && m_pSplitter) m_pSplitter->EndTracking();
}

void bxCPreviewFileDialog::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if (m_pSplitter) m_pSplitter->EndTracking();
  bxCExtFileDialog::OnSysKeyDown(key, repeat, flags);
}

void bxCPreviewFileDialog::OnDestroy() {
  // These wrappers only borrow windows that belong to the dialog. Detaching them first keeps their
  // destructors from destroying windows they did not create.
  for (CWnd* bound : {static_cast<CWnd*>(&m_toolbar), static_cast<CWnd*>(&m_previewList),
                      static_cast<CWnd*>(&m_propertiesList), &m_fileView, &m_prevFileView})
    if (bound->m_hWnd) bound->Detach();
  m_pToolTip = nullptr;
  bxCExtFileDialog::OnDestroy();
  // The splitter is this dialog's own, so its window is destroyed explicitly before the object
  // goes.
  if (m_pSplitter && m_pSplitter->m_hWnd) m_pSplitter->DestroyWindow();
  m_pSplitter.reset();
  m_preview.Release();
}
