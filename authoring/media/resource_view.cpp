/*
 * Shows a presentation's resources in a pane with a kind tree, a list and a preview, and runs the
 * commands that create, import, replace, edit, remove, play and drag them. Picking a tree row sets
 * m_wFilter and refills the list from the engine; each item carries its resource's pointer, which
 * the other methods read back. Columns and thumbnails are worked out when the list asks for them.
 * Changes made elsewhere arrive through OnObjectChanged, and m_bBusy holds such notices off during
 * steps that update the list themselves.
 */
#include "media/resource_view.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/process.h>
#include <platform/shell.h>
#include <platform/wave.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qnden50/views.h>
#include <qndul50/prompts.h>

#include <algorithm>
#include <string>

#include "app/qnddoc.h"
#include "controls/mixed_state.h"
#include "controls/preview_ctrl.h"
#include "frame/file_progress.h"
#include "media/mci_script_dlg.h"
#include "media/media_import.h"
#include "media/resource_drop_source.h"
#include "media/resource_kinds.h"
#include "objects/app_info_record.h"
#include "objects/media_names.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"

namespace {

constexpr UINT kToolBarBitmap = 203;
constexpr UINT kKindImages = 217;
constexpr UINT kSplitterGap = 4;
constexpr int kTreeWidth = 150;
// This timer is how the pane learns that playback has ended by itself: WindowProc looks at the
// preview on each tick.
constexpr UINT kPlayTimer = 455;
constexpr UINT kPlayTimerMs = 500;
constexpr UINT kStopPreviewMessage = 25640;
constexpr UINT kUndoReplace = 58;
constexpr UINT kUndoClear = 1;
constexpr UINT kImportingText = 42201;
constexpr UINT kUpdatingText = 42202;
// The position is the list's column number: FillDisplayInfo answers the size for 1, the kind for 2
// and the source for 3.
constexpr UINT kColumnNames[] = {49030, 49031, 49032, 49033};
constexpr UINT kButtons[] = {ID_RESOURCE_NEW,         ID_RESOURCE_IMPORT,       ID_SEPARATOR,       ID_RESOURCE_EDIT,
                             ID_RESOURCE_REPLACE,     ID_RESOURCE_REMOVE,       ID_SEPARATOR,       ID_RESOURCE_LARGE_ICONS,
                             ID_RESOURCE_DETAILS,     ID_RESOURCE_PREVIEW_LIST, ID_SEPARATOR,       ID_RESOURCE_PLAY,
                             ID_RESOURCE_STOP};
// What the pane takes from the hub: its view codes and render formats.
constexpr WORD kHubViews[] = {8, 1, 2, 4, 16, 32, 0};
constexpr WORD kHubFormats[] = {402, 401, 403, 499, 101, 102, 202, 201, 203, 301, 601, 602,
                                706, 603, 604, 605, 606, 611, 703, 702, 701, 610, 0};

CString ResourceText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// With `read` FALSE the record is not to be relied on: the callers then skip the resource or take
// its kind as 0.
qxMediaProps MediaOf(qxObject* resource, BOOL* read) {
  qxMediaProps media{};
  media.all = 1;
  *read = qxGetMediaProperties(resource, &media) == qxOK;
  return media;
}

BOOL IsMediaResource(qxObject* object) {
  return object != nullptr && ClassOfType(TypeCodeOf(object)) == qxClassResource ? TRUE : FALSE;
}

BOOL HaveWaveInput() { return ::waveInGetNumDevs() > 0 ? TRUE : FALSE; }

}  // namespace

IMPLEMENT_DYNCREATE(bxCResourceView, bxCQndView)

BEGIN_MESSAGE_MAP(bxCResourceView, bxCQndView)
  ON_COMMAND_RANGE(ID_RESOURCE_NEW, ID_RESOURCE_PREVIEW_LIST, OnResourceCommand)
  ON_COMMAND_RANGE(ID_RESOURCE_PLAY, ID_RESOURCE_STOP, OnResourceCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RESOURCE_NEW, ID_RESOURCE_PREVIEW_LIST, OnUpdateResourceCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RESOURCE_PLAY, ID_RESOURCE_STOP, OnUpdateResourceCommand)
END_MESSAGE_MAP()

bxCResourceView::bxCResourceView() = default;

bxCResourceView::~bxCResourceView() = default;

void bxUseResourceView() { bxSetPaneViewClass(QND_PANE_RESOURCES, RUNTIME_CLASS(bxCResourceView)); }

BOOL bxCResourceView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize != nullptr) *restoreSize = TRUE;
  if (key != nullptr) *key = "ResourcesPos";
  return TRUE;
}

// The pane serves the slide view.
BOOL bxCResourceView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == 0 && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

void bxCResourceView::SetToolBarOwner(CWnd* owner) {
  if (m_toolBar.m_hWnd != 0) m_toolBar.SetOwner(owner);
}

qxObject* bxCResourceView::ViewPresentation() {
  bxCQndDoc* doc = GetQndDoc();
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

// Runs inside WM_CREATE, after the base class; -1 makes Windows give the window up. The controls
// start with empty rectangles and get their places from Layout.
int bxCResourceView::OnCreateView() {
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY,
                        kResourceToolBarId) ||
      !m_toolBar.LoadBitmap(kToolBarBitmap) ||
      !m_toolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return -1;
  const RECT none{0, 0, 0, 0};
  if (!m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, none,
                     this, kResourceTreeId))
    return -1;
  m_tree.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  m_tree.SetRedraw(FALSE);
  m_tree.DeleteAllItems();
  // Parents come before their children in the table.
  std::vector<std::pair<WORD, HTREEITEM>> made;
  for (const bxResourceKind& kind : ResourceKindTree()) {
    // A parent that is not found leaves the item at the top level, which is how the root row with
    // parent 0 gets there.
    HTREEITEM parent = TVI_ROOT;
    for (const auto& [filter, item] : made) {
      if (filter == kind.parent) parent = item;
    }
    HTREEITEM item = m_tree.InsertItem(ResourceText(kind.textId), parent, TVI_LAST);
    if (item == nullptr) return -1;
    // OnNotify and SelectKind read the filter back from here.
    m_tree.SetItemData(item, kind.filter);
    made.emplace_back(kind.filter, item);
  }
  m_tree.Expand(m_tree.GetRootItem(), TVE_EXPAND);
  m_tree.SetRedraw(TRUE);
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_EDITLABELS | LVS_SORTASCENDING | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS |
                         LVS_ICON,
                     none, this, kResourceListId))
    return -1;
  m_list.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  if (!m_smallImages.Create(kKindImages, 16, 0, RGB(192, 192, 192)) ||
      !m_thumbnails.Create(m_nThumbnailSize, m_nThumbnailSize, ILC_COLOR24 | ILC_MASK, 0, 16))
    return -1;
  m_list.SetImageList(&m_smallImages, LVSIL_SMALL);
  m_list.SetImageList(&m_thumbnails, LVSIL_NORMAL);
  for (int i = 0; i < 4; ++i) m_list.InsertColumn(i, ResourceText(kColumnNames[i]), i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 100, i);
  const HWND preview = ::CreateWindowExA(0, RegisterPreviewCtrlClass(), "", WS_CHILD, 0, 0, 0, 0, m_hWnd,
                                         static_cast<HMENU>(kResourcePreviewId), 0, nullptr);
  // This finds an object only if one is already attached to the handle, so the control's window
  // class has to attach its own during creation. A failed creation gives null too.
  m_pPreview = static_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(preview));
  if (m_pPreview == nullptr) return -1;
  // A stopped sound stays held.
  m_pPreview->SetFlags(m_pPreview->GetFlags() & ~BX_PVF_FORGETSOUND);
  // The selection notice runs OnNotify, which fills the list and touches the preview, so this must
  // come after both exist.
  m_tree.SelectItem(m_tree.GetRootItem());
  m_toolBar.PostMessage(WM_IDLEUPDATECMDUI, TRUE);
  ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

void bxCResourceView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  m_hub.Register(m_hWnd, TRUE, kHubViews, kHubFormats);
  // Without a status bar window m_pStatus is not set here, and the long runs skip their progress
  // display while it is null.
  if (auto* frame = dynamic_cast<bxCMainWnd*>(AfxGetMainWnd()); frame != nullptr && frame->GetStatusBar().m_hWnd != 0)
    m_pStatus = &frame->GetStatusBar();
  RefillList();
  SetViewMode(3, TRUE);
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  RefreshToolBar();
}

void bxCResourceView::OnDraw(CDC*) {}

// With width 600 and the preview shown, the list runs from 154 to 154 + (600 - 154 - 4) / 2 = 375
// and the preview from 379 to 600.
void bxCResourceView::Layout(int width, int height) {
  const int bar = m_toolBar.m_hWnd != 0 ? static_cast<int>(m_toolBar.CalcFixedLayout(FALSE, TRUE).cy) : 0;
  if (m_toolBar.m_hWnd != 0) m_toolBar.SetWindowPos(nullptr, 0, 0, width, bar, SWP_NOZORDER | SWP_NOACTIVATE);
  // A pane lower than the toolbar gives the controls below it height 0 instead of a negative one.
  const int bottom = std::max(height, bar);
  if (m_tree.m_hWnd != 0) m_tree.SetWindowPos(nullptr, 0, bar, kTreeWidth, bottom - bar, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_list.m_hWnd == 0) return;
  const int listLeft = kTreeWidth + kSplitterGap;
  int listRight = width;
  if (m_bPreviewShown && m_pPreview != nullptr) {
    // The list keeps the left half of its room, the preview the rest; both keep 4 pixels between.
    listRight = listLeft + std::max(0, width - listLeft - static_cast<int>(kSplitterGap)) / 2;
    // When the preview would get under 8 pixels the list gives up width, at worst down to 0;
    // std::min in the next step keeps the preview's left edge inside the pane.
    if (width - listRight - static_cast<int>(kSplitterGap) < 8) listRight = std::max(listLeft, width - 8);
    const int previewLeft = std::min(width, listRight + static_cast<int>(kSplitterGap));
    m_pPreview->SetWindowPos(nullptr, previewLeft, bar, std::max(0, width - previewLeft), bottom - bar,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_list.SetWindowPos(nullptr, listLeft, bar, std::max(0, listRight - listLeft), bottom - bar, SWP_NOZORDER | SWP_NOACTIVATE);
  m_list.Arrange(LVA_DEFAULT);
}

void bxCResourceView::ShowPreviewPane(BOOL show) {
  if (m_pPreview == nullptr || m_bPreviewShown == show) return;
  // Stopped before it is hidden, so that nothing plays on in an unseen window.
  if (!show && m_pPreview->IsPlaying()) m_pPreview->Stop();
  m_bPreviewShown = show;
  m_pPreview->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  RECT client{};
  GetClientRect(&client);
  // Showing or hiding a child sends the pane no WM_SIZE, so the room is divided again by hand.
  Layout(client.right, client.bottom);
}

// Mode 1 is large icons, 2 details and 3 a list with the preview beside it. Asking for the current
// mode does nothing more than refresh the toolbar unless `refill` is set.
void bxCResourceView::SetViewMode(int mode, BOOL refill) {
  RefreshToolBar();
  if (!refill && mode == m_nViewMode) return;
  // The refill still runs under the old m_nViewMode, so its images follow the old mode; the loop
  // further down sets them for the new one.
  if (refill) RefillList();
  const int previous = m_nViewMode;
  ShowPreviewPane(mode == 3);
  m_nViewMode = mode;
  const DWORD type = mode == 1 ? LVS_ICON : mode == 2 ? LVS_REPORT : LVS_LIST;
  m_list.ModifyStyle(LVS_TYPEMASK, type);
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    if (mode == 1) {
      // The list asks for this image when it needs to draw the item, and FillDisplayInfo then
      // makes the thumbnail.
      item.iImage = I_IMAGECALLBACK;
    } else if (previous == 1 || refill) {
      BOOL read = FALSE;
      const qxMediaProps media = MediaOf(reinterpret_cast<qxObject*>(m_list.GetItemData(i)), &read);
      item.iImage = SmallImageOfMediaKind(read ? static_cast<DWORD>(media.format) : 0);
    } else {
      // Between modes 2 and 3 the items already hold their small image; only leaving mode 1 or a
      // refill calls for setting it.
      continue;
    }
    m_list.SetItem(&item);
  }
  m_list.Arrange(LVA_DEFAULT);
  RefreshToolBar();
}

// With no presentation the old items stay. The thumbnails are emptied together with the items,
// since their indexes belong to the items that asked for them.
void bxCResourceView::RefillList() {
  qxObject* presentation = ViewPresentation();
  const BOOL progress = m_pStatus != nullptr && m_pStatus->BeginProgress(0, 0, 0, ResourceText(kUpdatingText), 0);
  m_list.SetRedraw(FALSE);
  if (presentation != nullptr && m_list.DeleteAllItems()) {
    m_thumbnails.DeleteImageList();
    m_thumbnails.Create(m_nThumbnailSize, m_nThumbnailSize, ILC_COLOR24 | ILC_MASK, 0, 16);
    // Create made a new image list handle, so the control has to be told again.
    m_list.SetImageList(&m_thumbnails, LVSIL_NORMAL);
    // Null keeps the preview from staying on a resource whose item is gone.
    if (m_pPreview != nullptr) m_pPreview->Restart(nullptr);
    qxIterator walk{qxWalkResources, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* resource = nullptr;
    int added = 0;
    for (LONG s = qxGetFirst(presentation, &walk, &resource); s == qxOK && resource != nullptr;
         s = qxGetNext(&walk, &resource)) {
      // Only accepted resources count, so `added` equals the number of items so far.
      if (AddResourceItem(resource, added)) ++added;
    }
  }
  if (progress) m_pStatus->EndProgress();
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
}

// FALSE means that no item was added: the properties could not be read, the kind fails the current
// filter or the insertion failed.
BOOL bxCResourceView::AddResourceItem(qxObject* resource, int index) {
  BOOL read = FALSE;
  const qxMediaProps media = MediaOf(resource, &read);
  if (!read || !KindPassesFilter(static_cast<DWORD>(media.format), m_wFilter)) return FALSE;
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = index;
  // Held in a local because pszText points into it until InsertItem returns.
  const CString name = ObjectNameOf(resource);
  item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(name));
  item.lParam = reinterpret_cast<LPARAM>(resource);
  item.iImage = m_nViewMode == 1 ? I_IMAGECALLBACK : SmallImageOfMediaKind(static_cast<DWORD>(media.format));
  const int at = m_list.InsertItem(&item);
  if (at < 0) return FALSE;
  // The list sorts by name, so `at` may differ from `index`. FillDisplayInfo supplies the text of
  // these three columns when they are shown.
  for (int sub = 1; sub <= 3; ++sub) m_list.SetItemText(at, sub, LPSTR_TEXTCALLBACK);
  return TRUE;
}

// Image and text are answered separately, as one request may ask for both.
void bxCResourceView::FillDisplayInfo(NMLVDISPINFOA* info) {
  auto* resource = reinterpret_cast<qxObject*>(info->item.lParam);
  if (resource == nullptr) resource = reinterpret_cast<qxObject*>(m_list.GetItemData(info->item.iItem));
  if ((info->item.mask & LVIF_IMAGE) != 0) {
    // The thumbnail: the resource fitted into the white square, at most twice its size.
    const HDC screen = ::GetDC(m_hWnd);
    const HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen DC, since a fresh memory DC holds a monochrome bitmap and would give a
    // black-and-white thumbnail.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, m_nThumbnailSize, m_nThumbnailSize);
    ::ReleaseDC(m_hWnd, screen);
    BOOL drawn = FALSE;
    if (memory != 0 && bitmap != 0) {
      // The old bitmap goes back in before the new one is handed on, because an image list cannot
      // take a bitmap that is still selected into a DC.
      const HGDIOBJ previous = ::SelectObject(memory, bitmap);
      RECT square{0, 0, m_nThumbnailSize, m_nThumbnailSize};
      ::FillRect(memory, &square, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      RECT fitted = square;
      FitRectToObjectAspect(resource, &fitted, 0);
      drawn = DrawObjectInRect(memory, resource, fitted) == qxOK;
      ::SelectObject(memory, previous);
    }
    if (memory != 0) ::DeleteDC(memory);
    if (drawn) {
      CBitmap picture;
      // The wrapper takes the handle over and deletes it at the end of the block; the image list
      // keeps its own copy.
      picture.Attach(bitmap);
      // White is the mask colour, so the square around the drawing, and any pure white inside it,
      // comes out transparent.
      info->item.iImage = m_thumbnails.Add(&picture, RGB(255, 255, 255));
      // Makes the list store the index and not ask again; otherwise each new request would add one
      // more picture to m_thumbnails.
      info->item.mask |= LVIF_DI_SETITEM;
    } else {
      if (bitmap != 0) ::DeleteObject(bitmap);
      BOOL read = FALSE;
      const qxMediaProps media = MediaOf(resource, &read);
      info->item.iImage = SmallImageOfMediaKind(read ? static_cast<DWORD>(media.format) : 0);
    }
  }
  if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0) return;
  // Stays empty when the properties could not be read, except for the kind column, which does not
  // use them.
  std::string text;
  BOOL read = FALSE;
  const qxMediaProps media = MediaOf(resource, &read);
  if (read && info->item.iSubItem == 1) {
    text = ResourceSizeText(static_cast<DWORD>(media.fileSize), static_cast<LPCSTR>(ResourceText(49041)));
  } else if (info->item.iSubItem == 2) {
    CString kind;
    GetObjectMediaKindName(resource, kind);
    text = static_cast<LPCSTR>(kind);
  } else if (read && info->item.iSubItem == 3) {
    // Any availability but 0 shows a fixed text in place of the source.
    text = media.availability != 0 ? static_cast<LPCSTR>(ResourceText(49034)) : static_cast<LPCSTR>(media.source);
  }
  ::lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
}

// Null unless exactly one item is selected, which turns Edit and Replace off for a multiple
// selection.
qxObject* bxCResourceView::GetSelectedResource() const {
  if (m_list.m_hWnd == 0 || m_list.GetSelectedCount() != 1) return nullptr;
  const int index = m_list.GetNextItem(-1, LVNI_SELECTED);
  return index >= 0 ? reinterpret_cast<qxObject*>(m_list.GetItemData(index)) : nullptr;
}

// Compares pointers; -1 also for a resource that the current filter keeps out of the list.
int bxCResourceView::FindItemOf(qxObject* resource) const {
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    if (reinterpret_cast<qxObject*>(m_list.GetItemData(i)) == resource) return i;
  }
  return -1;
}

void bxCResourceView::SelectResources(const std::vector<qxObject*>& resources) {
  for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  bool first = true;
  for (qxObject* resource : resources) {
    const int index = FindItemOf(resource);
    if (index < 0) continue;
    // The first resource found gets the focus and is scrolled into view; those not in the list are
    // passed over.
    m_list.SetItemState(index, first ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
    if (first) m_list.EnsureVisible(index, FALSE);
    first = false;
  }
  RefreshToolBar();
}

void bxCResourceView::SelectKind(WORD filter) {
  // Depth first over the whole tree, folded branches too.
  std::vector<HTREEITEM> pending{m_tree.GetRootItem()};
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    if (item == nullptr) continue;
    if (m_tree.GetItemData(item) == filter) {
      // Selecting another row sends the notice that makes OnNotify set m_wFilter and refill the
      // list.
      m_tree.SelectItem(item);
      break;
    }
    // The sibling goes in first so that the child comes off the stack first. Either call may give
    // null, which the test at the top of the loop drops.
    pending.push_back(m_tree.GetNextSiblingItem(item));
    pending.push_back(m_tree.GetChildItem(item));
  }
  // A kind already selected sends no notice: refill all the same.
  if (m_wFilter == filter) RefillList();
}

BOOL bxCResourceView::IsCommandEnabled(UINT id) const {
  qxObject* selected = GetSelectedResource();
  switch (id) {
    case ID_RESOURCE_NEW: return FilterAllowsNew(m_wFilter, HaveWaveInput());
    case ID_RESOURCE_IMPORT: return FilterAllowsImport(m_wFilter);
    case ID_RESOURCE_EDIT: {
      if (selected == nullptr) return FALSE;
      BOOL read = FALSE;
      const qxMediaProps media = MediaOf(selected, &read);
      return read && (media.format == kMediaMciScript || media.format == kMediaCdClip);
    }
    case ID_RESOURCE_REPLACE: return selected != nullptr;
    case ID_RESOURCE_REMOVE: return m_list.m_hWnd != 0 && m_list.GetSelectedCount() > 0;
    case ID_RESOURCE_LARGE_ICONS:
    case ID_RESOURCE_DETAILS:
    case ID_RESOURCE_PREVIEW_LIST: return TRUE;
    // Mode 3 is the only one that shows the preview, so Play is offered nowhere else, and not
    // while something is playing.
    case ID_RESOURCE_PLAY: {
      const DWORD type = TypeCodeOf(selected);
      return m_nViewMode == 3 && m_pPreview != nullptr && !m_pPreview->IsPlaying() &&
             (type == qxTypeMovie || type == qxTypeActor || type == qxTypeSound);
    }
    case ID_RESOURCE_STOP: return m_pPreview != nullptr && m_pPreview->IsPlaying();
    default: return FALSE;
  }
}

void bxCResourceView::RefreshToolBar() {
  // The same update the idle loop makes: enabled states and the mode's button pressed.
  if (m_toolBar.m_hWnd != 0) m_toolBar.UpdateButtons(0, static_cast<int>(std::size(kButtons)) - 1, this, FALSE);
}

// With several items selected the first in list order is shown; with none the preview gets null.
void bxCResourceView::RestartPreview() {
  if (m_pPreview == nullptr) return;
  const int index = m_list.GetNextItem(-1, LVNI_SELECTED);
  m_pPreview->Restart(index >= 0 ? reinterpret_cast<qxObject*>(m_list.GetItemData(index)) : nullptr);
}

// The cases are the filters that FilterAllowsNew can allow. m_bBusy is not set, so notices that
// arrive meanwhile still reach OnObjectChanged.
void bxCResourceView::OnNew() {
  qxObject* presentation = ViewPresentation();
  qxObject* made = nullptr;
  BOOL refill = FALSE;
  switch (m_wFilter) {
    case 0x0220: NewOverlayMovie(presentation, &made, this); break;
    case 0x0400: refill = NewMciScript(presentation, GetParent()); break;
    case 0x1002: refill = NewNarration(presentation); break;
    case 0x1004: refill = DefineCDTrack(presentation, &made, GetParent()); break;
    default: break;
  }
  if (refill) RefillList();
  RefreshToolBar();
}

void bxCResourceView::OnImport() {
  qxObject* resource = nullptr;
  if (!ImportMediaFile(m_wFilter, &resource, ViewPresentation(), GetParent(), nullptr) || resource == nullptr) return;
  BOOL read = FALSE;
  const qxMediaProps media = MediaOf(resource, &read);
  // The pane moves to the class of what was imported: kind 0x80003 selects 0x0200. This comes
  // before SelectResources because the refill would lose a selection made earlier.
  SelectKind(read && media.format != 0 ? FilterFromMediaKind(static_cast<DWORD>(media.format)) & 0xFF00 : 0xFFFF);
  SelectResources({resource});
}

void bxCResourceView::OnReplace() {
  qxObject* old = GetSelectedResource();
  const WORD filter = ReplaceFilterOfType(TypeCodeOf(old));
  if (old == nullptr || filter == 0) return;
  qxObject* presentation = ViewPresentation();
  qxObject* replacement = nullptr;
  // Holds OnObjectChanged off while the import runs; the list is refilled at the end of the
  // replacement.
  m_bBusy = TRUE;
  const BOOL imported = ImportMediaFile(filter, &replacement, presentation, GetParent(), nullptr);
  m_bBusy = FALSE;
  if (!imported || replacement == nullptr) return;
  // The engine's assignment hands every user of the old resource to the new
  // one; the new one then takes the old one's name and place in the list,
  // and the old one, used by nothing now, goes.
  const CString name = ObjectNameOf(old);
  qxRecordUndo(presentation, old, kUndoReplace, nullptr);
  if (qxAssignResource(old, replacement) != qxOK) {
    // The imported resource would be left over, so it is deleted and the old one stays in place.
    qxDeleteObject(presentation, replacement);
    return;
  }
  // `old` is not used after this, and its name was copied beforehand for the replacement to take.
  qxDeleteObject(presentation, old);
  qxNameAttrs attrs{};
  attrs.nameState = qxStateValid;
  attrs.name = name;
  qxSetObjectName(replacement, &attrs);
  RefillList();
  SelectResources({replacement});
}

void bxCResourceView::OnEdit() {
  qxObject* resource = GetSelectedResource();
  if (resource == nullptr) return;
  // EditResource may put another object here. The list item still holds the old pointer then,
  // which is why a changed pointer leads to a refill.
  qxObject* edited = resource;
  if (!EditResource(ViewPresentation(), &edited, GetParent())) return;
  const int index = FindItemOf(resource);
  if (index >= 0 && m_nViewMode == 1) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    // Asks for a new thumbnail, as the stored one shows the resource from before the edit.
    item.iImage = I_IMAGECALLBACK;
    m_list.SetItem(&item);
  }
  if (edited != resource) RefillList();
  RefreshToolBar();
}

void bxCResourceView::OnRemove() {
  if (m_list.GetSelectedCount() == 0) return;
  if (bxCConfirmDlg::bxShowConfirmation(this, "Delete Resource", ResourceText(49036), ResourceText(57344), MB_YESNO,
                                        IDYES) != IDYES)
    return;
  qxObject* presentation = ViewPresentation();
  qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);
  // The pointers are gathered before anything is deleted, because a removal notice makes
  // OnObjectChanged delete an item, which shifts the indexes after it. Nothing else here takes
  // items out of the list, so m_bBusy must stay FALSE for those notices to work.
  std::vector<qxObject*> selected;
  POSITION at = m_list.GetFirstSelectedItemPosition();
  while (at != nullptr) selected.push_back(reinterpret_cast<qxObject*>(m_list.GetItemData(m_list.GetNextSelectedItem(at))));
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    qxUsageAttrs usage{};
    usage.all = 1;
    if (qxGetResourceUsage(*it, &usage) != qxOK) continue;
    // The query may hand over an object with the users, which is disposed of even though only
    // inUse matters here.
    if (usage.users != nullptr) qxDisposeObject(usage.users);
    if (usage.inUse != 0) {
      const CString name = ObjectNameOf(*it);
      // A resource that is in use but has no name is kept without asking.
      if (name.IsEmpty()) continue;
      CString question;
      question.Format(ResourceText(41058), static_cast<LPCSTR>(name));
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) continue;
    }
    qxDeleteObject(presentation, *it);
  }
}

void bxCResourceView::OnPlay() {
  if (m_pPreview == nullptr || m_pPreview->IsPlaying()) return;
  const HWND focus = ::GetFocus();
  // The timer stops playback once the focus is outside the preview, the tree and the list, so a
  // focus elsewhere has to move first or playing would end at the first tick.
  if (focus != m_pPreview->m_hWnd && focus != m_tree.m_hWnd && focus != m_list.m_hWnd) m_list.SetFocus();
  m_pPreview->Play(m_pPreview->GetObject());
  RefreshToolBar();
  SetTimer(kPlayTimer, kPlayTimerMs, nullptr);
}

// A timer that is still running is left alone; its next tick finds nothing playing and removes it.
void bxCResourceView::OnStop() {
  if (m_pPreview == nullptr || !m_pPreview->IsPlaying()) return;
  m_pPreview->Stop();
  RefreshToolBar();
}

void bxCResourceView::OnDroppedFiles(HDROP drop) {
  // The handle is freed on this path too, since it belongs to whoever receives the message.
  if (IsDropQueryActive()) {
    ::DragFinish(drop);
    return;
  }
  // Notices are held off for the whole run, and the list is rebuilt after it. The Escape state is
  // read once and thrown away, which clears a press from before the run.
  m_bBusy = TRUE;
  ::GetAsyncKeyState(VK_ESCAPE);
  std::vector<qxObject*> arrived;
  std::vector<DWORD> kinds;
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  // The status bar follows the run file by file.
  const CString importing = ResourceText(kImportingText);
  const BOOL progress = m_pStatus != nullptr && m_pStatus->BeginProgress(0, static_cast<LONG>(count), 0, "", 200);
  for (UINT i = 0; i < count; ++i) {
    char path[MAX_PATH] = {};
    if (::DragQueryFileA(drop, i, path, sizeof path) == 0) continue;
    if (progress) bxShowFileProgress(*m_pStatus, importing, path, static_cast<LONG>(i));
    qxObject* resource = nullptr;
    if (LoadMediaFileAsResource(path, 0xFFFF, &resource, ViewPresentation(), this, nullptr) && resource != nullptr) {
      BOOL read = FALSE;
      const qxMediaProps media = MediaOf(resource, &read);
      // A kind that could not be read counts as 0 and makes CombinedClassFilter answer 0xFFFF,
      // which stands for All Resources.
      kinds.push_back(read ? static_cast<DWORD>(media.format) : 0);
      arrived.push_back(resource);
    }
    // Asked only between files; stopping keeps the resources already loaded.
    if (i + 1 < count && ConfirmAbortOnKey(VK_ESCAPE, -1, MB_YESNO | MB_ICONQUESTION)) break;
  }
  if (progress) m_pStatus->EndProgress();
  ::DragFinish(drop);
  m_bBusy = FALSE;
  if (arrived.empty()) return;
  // The kind all of them share: dropped pictures show under Image, a mix under All Resources.
  const WORD filter = CombinedClassFilter(kinds);
  if (filter == m_wFilter) RefillList();
  else SelectKind(filter);
  // Comes last, because the refill has replaced the items and with them any selection.
  SelectResources(arrived);
}

void bxCResourceView::OnEndLabelEdit(NMLVDISPINFOA* info) {
  // Null text means that the edit was cancelled; an empty name is refused and the old label stays.
  if (info->item.pszText == nullptr || *info->item.pszText == '\0') return;
  auto* resource = reinterpret_cast<qxObject*>(m_list.GetItemData(info->item.iItem));
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = info->item.pszText;
  m_bBusy = TRUE;
  const BOOL renamed = qxSetObjectName(resource, &name) == qxOK;
  m_bBusy = FALSE;
  // The label takes the name read back from the engine, in case it differs from the typed one.
  if (renamed) m_list.SetItemText(info->item.iItem, 0, ObjectNameOf(resource));
}

LRESULT bxCResourceView::OnObjectChanged(qxChangeNotice* notice) {
  if (m_bBusy || notice == nullptr || m_list.m_hWnd == 0) return 0;
  // A change that came through the pane's own port is ignored.
  if (notice->sourcePort != nullptr && notice->sourcePort == GetPort()) return 0;
  if (!IsMediaResource(notice->target)) return 0;
  const int index = FindItemOf(notice->target);
  if (notice->added != 0) {
    // AddResourceItem applies the current filter, and the index test keeps a resource from being
    // listed twice.
    if (index < 0) AddResourceItem(notice->target, m_list.GetItemCount());
  } else if (notice->removed != 0) {
    if (index >= 0) m_list.DeleteItem(index);
  } else if (index >= 0) {
    m_list.SetItemText(index, 0, ObjectNameOf(notice->target));
  }
  m_list.Arrange(LVA_DEFAULT);
  RefreshToolBar();
  return 0;
}

void bxCResourceView::OnResourceCommand(UINT id) {
  switch (id) {
    case ID_RESOURCE_NEW: OnNew(); break;
    case ID_RESOURCE_IMPORT: OnImport(); break;
    case ID_RESOURCE_REPLACE: OnReplace(); break;
    case ID_RESOURCE_EDIT: OnEdit(); break;
    case ID_RESOURCE_REMOVE: OnRemove(); break;
    case ID_RESOURCE_LARGE_ICONS: SetViewMode(1, FALSE); break;
    case ID_RESOURCE_DETAILS: SetViewMode(2, FALSE); break;
    case ID_RESOURCE_PREVIEW_LIST: SetViewMode(3, FALSE); break;
    case ID_RESOURCE_PLAY: OnPlay(); break;
    case ID_RESOURCE_STOP: OnStop(); break;
    default: break;
  }
}

void bxCResourceView::OnUpdateResourceCommand(CCmdUI* ui) {
  ui->Enable(IsCommandEnabled(ui->m_nID));
  // The three ids must stay consecutive and in this order: the details command lies one past the
  // first, and 1 + 1 = 2 is its mode.
  if (ui->m_nID >= ID_RESOURCE_LARGE_ICONS && ui->m_nID <= ID_RESOURCE_PREVIEW_LIST)
    ui->SetCheck(static_cast<int>(ui->m_nID - ID_RESOURCE_LARGE_ICONS) + 1 == m_nViewMode ? 1 : 0);
}

BOOL bxCResourceView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->idFrom == kResourceTreeId && header->code == TVN_SELCHANGEDA) {
    const auto* change = reinterpret_cast<NMTREEVIEWA*>(lParam);
    m_wFilter = static_cast<WORD>(m_tree.GetItemData(change->itemNew.hItem));
    // The mode is unchanged, so `refill` is what makes SetViewMode do its work for the new filter.
    SetViewMode(m_nViewMode, TRUE);
    if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RefreshToolBar();
    return TRUE;
  }
  if (header->idFrom != kResourceListId) return bxCQndView::OnNotify(wParam, lParam, result);
  switch (header->code) {
    case LVN_GETDISPINFOA: FillDisplayInfo(reinterpret_cast<NMLVDISPINFOA*>(lParam)); return TRUE;
    case LVN_ITEMCHANGED:
      // Text and image updates send this notice as well and must not restart the preview.
      if ((reinterpret_cast<NMLISTVIEW*>(lParam)->uChanged & LVIF_STATE) != 0) {
        RestartPreview();
        RefreshToolBar();
      }
      return TRUE;
    case LVN_ENDLABELEDITA: OnEndLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(lParam)); return TRUE;
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG: {
      // -1 means that the drag did not begin on an item.
      const int item = reinterpret_cast<NMLISTVIEW*>(lParam)->iItem;
      if (item >= 0) DragResource(reinterpret_cast<qxObject*>(m_list.GetItemData(item)));
      return TRUE;
    }
    default: return bxCQndView::OnNotify(wParam, lParam, result);
  }
}

DROPEFFECT bxCResourceView::DragResource(qxObject* resource) {
  if (resource == nullptr) return DROPEFFECT_NONE;
  // Made before the hub hears of the drag, so a failure can return without an EndDrag to match.
  const HGLOBAL record = bxMakeAppInfoRecord(::GetCurrentProcessId(), resource);
  if (record == 0) return DROPEFFECT_NONE;
  RECT client{};
  GetClientRect(&client);
  m_hub.StartDrag(m_hWnd, POINT{client.right / 2, client.bottom / 2}, resource);
  // The source owns the block and frees it when the drag is over.
  COleDataSource source;
  source.CacheGlobalData(static_cast<CLIPFORMAT>(bxGetAppInfoFormat()), record);
  bxCResourceDropSource dropSource;
  // Returns only when the drag is over, so both `source` and `dropSource` can live on the stack.
  const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &dropSource);
  // The watch looks once more where the drag ended; the hub gets the drop
  // only where no window of ours took it, so that one drag never lands twice.
  const BOOL outside = m_hub.IsDragging();
  m_hub.EndDrag(m_hWnd, effect == DROPEFFECT_NONE && outside);
  return effect;
}

void bxCResourceView::OnHubDragNotify(qxObject* objectOrList, BOOL flag) {
  m_hub.SendSelection(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(objectOrList)), flag);
}

LRESULT bxCResourceView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The controls are built only once the base class has accepted the window; -1 from either
      // one ends the creation.
      if (bxCQndView::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreateView();
    case WM_SIZE:
      // Leaves the switch instead of returning, so that the base class sees the new size too.
      Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(&client);
      ::FillRect(static_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
      // Nonzero tells Windows that the background is already painted.
      return 1;
    }
    case WM_TIMER:
      if (wParam != kPlayTimer) break;
      if (m_pPreview == nullptr || !m_pPreview->IsPlaying()) {
        // Playback has ended or was stopped: the timer goes, and the toolbar can offer Play again.
        KillTimer(kPlayTimer);
        if (m_pPreview != nullptr) m_pPreview->Stop();
        RefreshToolBar();
      } else if (const HWND focus = ::GetFocus();
                 focus != m_pPreview->m_hWnd && focus != m_tree.m_hWnd && focus != m_list.m_hWnd) {
        KillTimer(kPlayTimer);
        OnStop();
      }
      return 0;
    case WM_DROPFILES:
      OnDroppedFiles(static_cast<HDROP>(wParam));
      // OnDroppedFiles has already freed the handle, so the message must not go on to the base
      // class.
      return 0;
    case WM_DESTROY:
      // Taken off the hub while the window handle is still valid.
      m_hub.Unregister();
      break;
    case kStopPreviewMessage:
      OnStop();
      m_list.Arrange(LVA_DEFAULT);
      return 0;
    default: break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}
