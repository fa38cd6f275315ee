/*
 * Runs the program's frame window: it builds the bars, floating panes and status bar, places them,
 * and carries commands, notices, palette changes and dropped files to the active view and
 * document. OnCreate leads through the framework to OnCreateClient, which makes bars and panes
 * before the view; InitialUpdateFrame later fills the bars and shows the frame. OnClose stores the
 * places of window, bars and panes while those windows still exist. The handlers look up the
 * active view and document when they run, since either may be missing. Which bars are wanted is
 * kept in preference 4, one bit to a bar.
 */
#include "shell/main_wnd.h"

#include <platform/afx/dc.h>
#include <platform/afx/exception.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/runtime_class.h>
#include <platform/afx/win_app.h>
#include <platform/gdi/palettes.h>
#include <platform/paths.h>
#include <platform/user.h>
#include <platform/user/help.h>
#include <qnden50/properties.h>
#include <qndul50/about.h>
#include <qndul50/dlgutils.h>
#include <qndul50/halftone.h>
#include <qndul50/settings.h>
#include <qndul50/uidialog.h>
#include <qndul50/web.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dialogs/magnification_dlg.h"
#include "dialogs/replace_fonts_dlg.h"
#include "frame/file_progress.h"
#include "notify/notifier.h"
#include "panes/floating_view.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"
#include "shell/bar_placement.h"
#include "shell/notes_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "shell/standin_views.h"

namespace {

constexpr char kPlacementKey[] = "MainWindowPos";
constexpr char kBarsKey[] = "MainWindowBars";
constexpr char kSettingsSection[] = "Settings";
constexpr char kWindowClass[] = "bxQndMainWnd32";

// The notifier codes the frame follows, in the order it registers for them.
constexpr LONG kFollowedCodes[] = {5, 0, 6, 7, 3, 1, 19};

// The bars by mask bit: 1, 2, 4, ..., 64.
constexpr int kBarBits[] = {QND_BAR_SLIDE,  QND_BAR_TOOLS,     QND_BAR_TEXT,    QND_BAR_OUTLINE,
                            QND_BAR_SORTER, QND_BAR_COMPONENT, QND_BAR_STANDARD};

// Commands that leave a speaker-notes edit open: the bars' combos, the
// format dialogs and text commands, undo and the clipboard.
constexpr UINT kNotesKeepingCommands[] = {1010,  1011,  1013,  1014,  40101, 40102, 40500, 40501, 40502, 42050,
                                          42051, 42052, 42055, 42056, 42057, 42058, 57632, 57634, 57635, 57637,
                                          57642, 57643};

// One floating window of the creation table.
struct PaneSpec {
  int slot;        // index of GetFloatingWindow, QND_PANE_COUNT for Sets
  UINT caption;    // string id
  DWORD style;     // 1280 sizable, 256 not
  UINT command;    // the toggle command
};
// This table drives creation, default placement and the lookup from command to slot. The last
// entry, Sets, sits in m_pFloating at index QND_PANE_COUNT, one past the range GetFloatingWindow
// accepts.
constexpr PaneSpec kPanes[] = {
    {QND_PANE_RESOURCES, 45000, 1280, 40211}, {QND_PANE_PREVIEW, 45021, 1280, 42098},
    {QND_PANE_ASSISTANT, 45020, 256, 40804},  {QND_PANE_TIMELINE, 45001, 1280, 40212},
    {QND_PANE_TUNEPAD, 45015, 256, 40210},    {QND_PANE_NOTES, 45019, 1280, 40213},
    {QND_PANE_LINKS, 45022, 1280, 40214},     {QND_PANE_COUNT, 45003, 1280, 42197},
};

// The mini frame's extra styles of a pane's style number.
DWORD PaneFrameStyle(DWORD style) {
  constexpr DWORD kSyncActivation = 0x0400;  // MFS_SYNCACTIVE
  DWORD bits = WS_POPUP | WS_CAPTION | WS_SYSMENU | kSyncActivation;
  if (style == 1280) bits |= WS_THICKFRAME;
  return bits;
}

// A pane's default rectangle in a work area, on the screen as it is.
RECT DefaultRectOfSlot(int slot, RECT area) {
  const SIZE screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  return slot == QND_PANE_COUNT ? bxCMainWnd::DefaultSetsRect(area, screen)
                                : bxCMainWnd::DefaultPaneRect(slot, area, screen);
}

// The error text of a failed insert of `name`.
CString InsertErrorText(LONG code, LPCSTR name) {
  // Code 22 has its own text here; the other codes take theirs from the media loader.
  if (code != 22) return qndMediaLoadErrorText(code, name);
  CString text = qndLoadString(IDS_DROP_NOT_HERE);
  // Only the program's own texts name the file; the name is never a format.
  const int at = text.Find("%s");
  // Cuts out the two characters of the placeholder and joins the name in between; a text without a
  // placeholder is shown as it is.
  if (at >= 0) text = text.Left(at) + platform::DisplayPath(name).c_str() + text.Mid(at + 2);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(bxCMainWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(bxCMainWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_DROPFILES()
  ON_WM_MEASUREITEM()
  ON_MESSAGE(WM_BXNOTIFY, OnNotification)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_COMMAND_RANGE(40210, 40214, OnTogglePane)
  ON_COMMAND(42197, OnSets)
  ON_COMMAND(42098, OnPreview)
  ON_COMMAND(40804, OnAssistant)
  ON_UPDATE_COMMAND_UI_RANGE(40210, 40214, OnUpdateTogglePane)
  ON_UPDATE_COMMAND_UI(42197, OnUpdateTogglePane)
  ON_UPDATE_COMMAND_UI(42098, OnUpdateTogglePane)
  ON_UPDATE_COMMAND_UI(40804, OnUpdateTogglePane)
  ON_COMMAND(40215, OnToolbars)
  ON_COMMAND_RANGE(40290, 40296, OnToggleBar)
  ON_UPDATE_COMMAND_UI_RANGE(40290, 40296, OnUpdateToggleBar)
  ON_COMMAND(40218, OnMagnification)
  ON_COMMAND(40705, OnOptions)
  ON_COMMAND(57664, OnAbout)
  ON_COMMAND(42133, OnShowGrid)
  ON_UPDATE_COMMAND_UI(42133, OnUpdateShowGrid)
  ON_COMMAND(42134, OnSnapToGrid)
  ON_UPDATE_COMMAND_UI(42134, OnUpdateSnapToGrid)
  ON_COMMAND(57666, OnHelpFinder)
  ON_COMMAND(57671, OnHelpFinder)
  ON_COMMAND(57670, OnHelp)
  ON_COMMAND(57669, OnContextHelp)
  ON_COMMAND(40800, OnCommonQuestions)
  ON_COMMAND(40801, OnTechnicalSupport)
  ON_COMMAND(40805, OnWebSite)
  ON_COMMAND_RANGE(42050, 42061, OnTextCommand)
  ON_COMMAND_RANGE(BX_ID_PREVIOUS_SLIDE, BX_ID_LAST_SLIDE, OnNavigateCommand)
  ON_UPDATE_COMMAND_UI_RANGE(42050, 42061, OnUpdateTextCommand)
  // The first commands of the popups only the slide editor serves.
  ON_UPDATE_COMMAND_UI(40305, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(42105, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(42107, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(40406, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(40410, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(40417, OnUpdateMenuPopup)
  ON_UPDATE_COMMAND_UI(40510, OnUpdateMenuPopup)
  ON_CONTROL(CBN_SELCHANGE, 1010, OnSlideChosen)
  ON_CONTROL(CBN_SELCHANGE, 1011, OnZoomChosen)
  ON_CONTROL(BX_NUMBER_ENTER, 1011, OnZoomTyped)
  ON_CONTROL(CBN_KILLFOCUS, 1011, OnZoomLeft)
  ON_CONTROL(CBN_SELCHANGE, 1012, OnTextStyleChosen)
  ON_CONTROL(CBN_SELCHANGE, 1013, OnFontChosen)
  ON_CONTROL(CBN_DROPDOWN, 1013, OnFontDropDown)
  ON_CONTROL(CBN_SELCHANGE, 1014, OnSizeChosen)
  ON_CONTROL(BX_NUMBER_ENTER, 1014, OnSizeTyped)
  ON_CONTROL(CBN_KILLFOCUS, 1014, OnSizeLeft)
END_MESSAGE_MAP()

bxCMainWnd* qndGetMainWnd() {
  CWinApp* app = AfxGetApp();
  // Null when there is no application object, no main window yet, or a main window of another
  // class.
  return app != nullptr ? dynamic_cast<bxCMainWnd*>(app->m_pMainWnd) : nullptr;
}

// Both bar objects have to exist after this: CreateBars and later methods use the pointers without
// a test. Their windows are created later, so those methods look at m_hWnd instead.
bxCMainWnd::bxCMainWnd()
    : m_pSorterBar(dynamic_cast<qndCStandInBar*>(bxGetSorterBarClass()->CreateObject())),
      m_pComponentBar(bxMakeComponentBar()) {}

bxCMainWnd::~bxCMainWnd() = default;

// Creation ------------------------------------------------------------------

BOOL bxCMainWnd::PreCreateWindow(CREATESTRUCT& cs) {
  WNDCLASSA own{};
  // The class is registered once; a later frame finds it and goes straight to using its name.
  if (!::GetClassInfoA(AfxGetInstanceHandle(), kWindowClass, &own)) {
    WNDCLASSA proposed{};
    const LPCSTR base = cs.lpszClass != nullptr ? cs.lpszClass : FrameClass();
    // Looks for the base class among the module's own classes first, then among the system's,
    // which are found under instance 0.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), base, &proposed) && !::GetClassInfoA(0, base, &proposed))
      AfxThrowResourceException();
    // Without these two styles a change of size does not repaint the whole client area.
    proposed.style &= ~(CS_HREDRAW | CS_VREDRAW);
    proposed.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
    proposed.hInstance = AfxGetInstanceHandle();
    proposed.lpszClassName = kWindowClass;
    if (!::RegisterClassA(&proposed)) AfxThrowResourceException();
  }
  cs.lpszClass = kWindowClass;
  return CFrameWnd::PreCreateWindow(cs);
}

// The order matters. The base call creates the client and with it the bars and panes, so docking
// can only follow it. DockBars gives the default arrangement, which a stored one then overrides.
// The notifier is joined last, when the bars that OnNotification updates exist.
int bxCMainWnd::OnCreate(LPCREATESTRUCT cs) {
  bxCQndApp* app = qndGetApp();
  if (app != nullptr) app->SetEngineContextWindow(this);
  m_timers.SetOwner(this);
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  PlaceFromSettings();
  EnableDocking(CBRS_ALIGN_ANY);
  DockBars();
  RestoreBarPlacement();
  if (app != nullptr) {
    for (const LONG code : kFollowedCodes) app->m_notifier.Register(this, code);
  }
  return 0;
}

// Applies the stored position but hides the window and hands the stored show state to m_nCmdShow,
// so that it first appears in InitialUpdateFrame. A frame last closed maximized, for example, is
// placed with SW_HIDE and m_nCmdShow becomes SW_SHOWMAXIMIZED. With nothing stored it opens
// maximized, unless a minimized start was asked for.
void bxCMainWnd::PlaceFromSettings() {
  CWinApp* app = AfxGetApp();
  const int started = app != nullptr ? app->m_nCmdShow : SW_SHOWNORMAL;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (bxLoadWindowSettings(kPlacementKey, &placement)) {
    if (started != SW_SHOWMINIMIZED) {
      if (app != nullptr) app->m_nCmdShow = static_cast<int>(placement.showCmd);
      placement.showCmd = SW_HIDE;
    }
    ::SetWindowPlacement(m_hWnd, &placement);
  } else if (started != SW_SHOWMINIMIZED && app != nullptr) {
    app->m_nCmdShow = SW_SHOWMAXIMIZED;
  }
}

// A failure here makes OnCreateClient fail, and with it the creation of the frame.
BOOL bxCMainWnd::CreateBars() {
  if (!m_wndSlideBar.Create(this)) return FALSE;
  qndCStandInBar* const bars[] = {&m_wndToolsBar, &m_wndFormatBar, &m_wndOutlineBar, m_pSorterBar.get(),
                                  m_pComponentBar.get(), &m_wndStandardBar};
  for (qndCStandInBar* bar : bars) {
    if (!bar->Create(this)) return FALSE;
  }
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
  if (!m_wndStatusBar.Create(this, 0x50008200, 59393) || !m_wndStatusBar.SetIndicators(indicators, 3)) return FALSE;
  // The application borrows this pointer; OnDestroy takes it back before the status bar goes.
  if (bxCQndApp* app = qndGetApp()) app->m_pProgressSink = m_wndStatusBar.GetProgressSink();
  return TRUE;
}

BOOL bxCMainWnd::CreatePanes(CCreateContext* context) {
  bxCQndApp* app = qndGetApp();
  // Without the extension library the assistant's slot stays empty, which is why users of
  // m_pFloating test for null.
  const BOOL assistant = app != nullptr && app->m_hExtensionLibrary != 0;
  // The view does not exist yet at this point, so this is the frame's whole client area. The
  // rectangles are provisional: PlacePanesInWorkArea sets them again once the bars are laid out.
  const RECT area = PaneWorkArea();
  for (const PaneSpec& spec : kPanes) {
    if (spec.slot == QND_PANE_ASSISTANT && !assistant) continue;
    const CRuntimeClass* viewClass = GetPaneViewClass(spec.slot);
    if (viewClass == nullptr) return FALSE;
    auto pane = std::make_unique<bxCQndPopupView>(viewClass);
    const RECT rect = DefaultRectOfSlot(spec.slot, area);
    if (!pane->Create(qndLoadString(spec.caption), rect, this, context, PaneFrameStyle(spec.style))) return FALSE;
    pane->SetToolBarOwner(this);
    if (app != nullptr) pane->SetNotifier(&app->m_notifier);
    // Stored only after it was created, so a pane whose creation fails is deleted on return and
    // leaves no half-made entry behind.
    m_pFloating[spec.slot] = std::move(pane);
    // The pane's view now takes the commands the frame passes on.
    AfxCommandRoutesChanged();
  }
  return TRUE;
}

// The result is in screen coordinates either way, as the popup panes need. The view's rectangle is
// preferred because it already leaves out the docked bars.
RECT bxCMainWnd::PaneWorkArea() const {
  CRect area;
  if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST)) {
    view->GetWindowRect(&area);
  } else {
    GetClientRect(&area);
    ClientToScreen(&area);
  }
  return area;
}

void bxCMainWnd::PlacePanesInWorkArea() {
  const RECT area = PaneWorkArea();
  for (const PaneSpec& spec : kPanes) {
    bxCQndPopupView* pane = m_pFloating[spec.slot].get();
    if (pane == nullptr || pane->m_hWnd == 0) continue;
    const RECT rect = DefaultRectOfSlot(spec.slot, area);
    // Neither the activation nor the stacking order changes, so moving several panes in a row does
    // not take the focus from the frame.
    pane->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

const CRuntimeClass* bxCMainWnd::GetPaneViewClass(int slot) { return bxGetPaneViewClass(slot); }

BOOL bxCMainWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
  // Bars and panes come before the base call, which creates the view. Returning FALSE from either
  // step abandons the frame.
  if (!CreateBars()) return FALSE;
  if (!CreatePanes(context)) return FALSE;
  bxCQndApp* app = qndGetApp();
  const BOOL tips = app != nullptr && (app->GetPreference(4) & QND_BARS_TOOLTIPS) != 0;
  bxCToolBar* const tipBars[] = {&m_wndSlideBar,  &m_wndToolsBar, &m_wndFormatBar,
                                 &m_wndOutlineBar, m_pSorterBar.get(), &m_wndStandardBar};
  for (bxCToolBar* bar : tipBars) {
    bar->SetBarStyle(tips ? bar->GetBarStyle() | CBRS_TOOLTIPS : bar->GetBarStyle() & ~CBRS_TOOLTIPS);
  }
  return CFrameWnd::OnCreateClient(cs, context);
}

void bxCMainWnd::DockBars() {
  // Beside another bar: its window rectangle one pixel on, on its side.
  const auto dockBeside = [this](CControlBar* bar, CControlBar* other) {
    CRect place;
    other->GetWindowRect(&place);
    place.OffsetRect(1, 0);
    // The new bar goes to the edge its neighbour is docked to, so the pair stays together if the
    // neighbour's default side changes.
    const DWORD side = other->GetBarStyle() & CBRS_ALIGN_ANY;
    const UINT dockBar = side & CBRS_ALIGN_TOP      ? AFX_IDW_DOCKBAR_TOP
                         : side & CBRS_ALIGN_BOTTOM ? AFX_IDW_DOCKBAR_BOTTOM
                         : side & CBRS_ALIGN_LEFT   ? AFX_IDW_DOCKBAR_LEFT
                                                    : AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(bar, dockBar, &place);
  };
  // At the top: a row of its own below the bars docked there, each bar its
  // own length.
  const auto dockTop = [this](CControlBar* bar) {
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // Starts at the top of the client area and moves down to the lowest edge of the bars docked
    // there. With bars ending 26 and 52 pixels down, the new one is dropped at 52 and opens a
    // third row.
    LONG below = client.top;
    for (const int bit : kBarBits) {
      // The bar itself is passed over, and so are bars that are not created, hidden, floating or
      // on another edge: they take no room at the top.
      CControlBar* other = GetControlBar(bit);
      if (other == bar || other->m_hWnd == 0 || !other->IsVisible() || other->IsFloating() ||
          (other->GetBarStyle() & CBRS_ALIGN_ANY) != CBRS_ALIGN_TOP)
        continue;
      CRect at;
      other->GetWindowRect(&at);
      below = std::max(below, at.bottom);
    }
    const CRect place(client.left, below, client.left + 1, below + 1);
    DockControlBar(bar, AFX_IDW_DOCKBAR_TOP, &place);
  };
  // The order of these calls sets the rows, because dockTop measures the bars already in place and
  // dockBeside needs its neighbour docked first.
  dockTop(&m_wndStandardBar);
  dockBeside(&m_wndSlideBar, &m_wndStandardBar);
  dockTop(&m_wndFormatBar);
  DockControlBar(&m_wndToolsBar, AFX_IDW_DOCKBAR_LEFT);
  dockTop(&m_wndOutlineBar);
  dockTop(m_pSorterBar.get());
  // A component bar with nothing in it is hidden; RestoreBarPlacement and ShowControlBarsByMask
  // pass over it for the same reason.
  if (m_pComponentBar->HasComponents()) {
    dockBeside(m_pComponentBar.get(), &m_wndFormatBar);
  } else {
    ShowControlBar(m_pComponentBar.get(), FALSE, FALSE);
  }
}

void bxCMainWnd::SaveBarPlacement() {
  qndBarPlaces places;
  for (int i = 0; i < kQndBarCount; ++i) {
    CControlBar* bar = GetControlBar(kBarBits[i]);
    qndBarPlace& place = places[static_cast<size_t>(i)];
    if (bar->m_hWnd == 0) continue;
    // A floating bar stores just the screen corner of the window that holds it and no side;
    // RestoreBarPlacement takes a side of 0 to mean floating.
    if (bar->IsFloating()) {
      CRect at;
      ::GetWindowRect(::GetParent(bar->m_hWnd), &at);
      place.at = at.TopLeft();
      continue;
    }
    place.side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    place.dockedAt = bar->m_bDockedAt;
    if (place.dockedAt) {
      CRect at;
      bar->GetWindowRect(&at);
      // Docked corners are kept relative to the client area, so they still hold when the frame
      // opens elsewhere on the screen. RestoreBarPlacement turns them back.
      ScreenToClient(&at);
      place.at = at.TopLeft();
    }
  }
  const std::vector<BYTE> record = qndWriteBarPlaces(places);
  bxCUserRegSettings settings;
  settings.WriteBinary(kSettingsSection, kBarsKey, record.data(), static_cast<UINT>(record.size()));
}

void bxCMainWnd::RestoreBarPlacement() {
  // Writing an empty set of places gives the length of a record, and so the size of the buffer to
  // read into.
  std::vector<BYTE> record(qndWriteBarPlaces(qndBarPlaces{}).size());
  bxCUserRegSettings settings;
  qndBarPlaces places;
  // If the record is missing or cannot be read, the arrangement made by DockBars stands.
  if (!settings.GetBinary(kSettingsSection, kBarsKey, record.data(), static_cast<UINT>(record.size())) ||
      !qndReadBarPlaces(record.data(), record.size(), places))
    return;
  for (int i = 0; i < kQndBarCount; ++i) {
    CControlBar* bar = GetControlBar(kBarBits[i]);
    const qndBarPlace& place = places[static_cast<size_t>(i)];
    if (bar->m_hWnd == 0 || (kBarBits[i] == QND_BAR_COMPONENT && !m_pComponentBar->HasComponents())) continue;
    if (place.side == 0) {
      FloatControlBar(bar, CPoint(place.at));
      continue;
    }
    // A side the bar may not dock to leaves it where it is.
    if ((bar->m_dwDockStyle & place.side) == 0) continue;
    const UINT dockBar = place.side == CBRS_ALIGN_TOP      ? AFX_IDW_DOCKBAR_TOP
                         : place.side == CBRS_ALIGN_BOTTOM ? AFX_IDW_DOCKBAR_BOTTOM
                         : place.side == CBRS_ALIGN_LEFT   ? AFX_IDW_DOCKBAR_LEFT
                                                           : AFX_IDW_DOCKBAR_RIGHT;
    if (place.dockedAt) {
      // One pixel at the stored corner is enough to tell the docking code which row and position
      // the bar belongs to.
      CRect at(place.at, CSize(1, 1));
      ClientToScreen(&at);
      DockControlBar(bar, dockBar, &at);
    } else {
      DockControlBar(bar, dockBar);
    }
  }
}

// Default rectangles ----------------------------------------------------------

namespace {

// Gives the default rectangles an area of at least 400 by 300. The whole shortfall is added on
// both sides: 300 wide is 100 short and becomes 500. The area is then shifted, without resizing,
// back from a negative left or top edge.
RECT FitClient(RECT client, SIZE screen) {
  const LONG width = client.right - client.left;
  if (width < 400) {
    const LONG grow = 400 - width;
    client.left -= grow;
    client.right += grow;
  }
  const LONG height = client.bottom - client.top;
  if (height < 300) {
    const LONG grow = 300 - height;
    client.top -= grow;
    client.bottom += grow;
  }
  if (client.left < 0) {
    client.right -= client.left;
    client.left = 0;
  }
  if (client.top < 0) {
    client.bottom -= client.top;
    client.top = 0;
  }
  // The right and bottom edges are corrected last, so they win if the area is larger than the
  // screen: 0 to 700 on a screen 640 wide becomes -60 to 640.
  if (client.right > screen.cx) {
    const LONG over = client.right - screen.cx;
    client.left -= over;
    client.right -= over;
  }
  if (client.bottom > screen.cy) {
    const LONG over = client.bottom - screen.cy;
    client.top -= over;
    client.bottom -= over;
  }
  return client;
}

}  // namespace

// Offsets are measured from the fitted area, whose least size keeps the rectangles from turning
// inside out: the timeline is at least 300 - 20 = 280 high.
RECT bxCMainWnd::DefaultPaneRect(int index, RECT client, SIZE screen) {
  const RECT r = FitClient(client, screen);
  const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
  switch (index) {
    case QND_PANE_RESOURCES: return RECT{L + 10, T + 10, L + 410, T + 210};
    case QND_PANE_TIMELINE: return RECT{L + 10, T + 10, L + 410, B - 10};
    case QND_PANE_TUNEPAD: return RECT{R - 210, T + 10, R - 10, T + 210};
    case QND_PANE_NOTES: return RECT{R - 310, B - 210, R - 10, B - 10};
    case QND_PANE_PREVIEW:
    case QND_PANE_ASSISTANT: {
      // Centres a 300 by 200 window: in an area of 1024 by 768 at the origin its corner is at 362,
      // 284.
      const LONG x = (L + R) / 2 - 150;
      const LONG y = (T + B) / 2 - 100;
      return RECT{x, y, x + 300, y + 200};
    }
    // Slots without a case of their own, such as the links pane, open 200 by 200 in the top left
    // corner.
    default: return RECT{L, T, L + 200, T + 200};
  }
}

RECT bxCMainWnd::DefaultSetsRect(RECT client, SIZE screen) {
  const RECT r = FitClient(client, screen);
  return RECT{r.left + 10, r.top + 20, r.left + 410, r.bottom - 10};
}

// Initial update --------------------------------------------------------------

bxCQndView* bxCMainWnd::ActiveQndView() const {
  CView* view = GetActiveView();
  // The active view may be the slide view itself or the tabbed view around it; in the second case
  // its current tab counts. Null means that neither leads to a bxCQndView.
  if (auto* own = dynamic_cast<bxCQndView*>(view)) return own;
  if (auto* tabs = dynamic_cast<bxCTabView*>(view)) return dynamic_cast<bxCQndView*>(tabs->GetCurrentView());
  return nullptr;
}

bxCQndDoc* bxCMainWnd::ActiveQndDoc() {
  CDocument* doc = GetActiveDocument();
  const UINT routes = AfxGetCommandRouteGeneration();
  // Keeps the result of the cast, as this is asked on every idle update. The document pointer
  // alone is not a sufficient key, since a new document can be allocated at the address of a
  // destroyed one; the route count is compared as well.
  if (doc != m_pDocCastFrom || routes != m_nDocCastRoutes) {
    m_pDocCastFrom = doc;
    m_pDocCast = dynamic_cast<bxCQndDoc*>(doc);
    m_nDocCastRoutes = routes;
  }
  return m_pDocCast;
}

void bxCMainWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  if (GetActiveView() == nullptr) {
    // The tabbed view holds the pane; it is the frame's view.
    if (auto* view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(view, FALSE);
  }
  bxCQndApp* app = qndGetApp();
  if (makeVisible) {
    // Notices still queued are dropped before the view starts afresh; the slide, format and
    // outline bars are filled directly just below.
    if (app != nullptr) app->m_notifier.ClearQueue();
    if (CView* view = GetActiveView()) view->SendMessage(WM_INITIALUPDATE, 0, 0);
    RefreshSlideBar();
    if (bxCQndDoc* qndDoc = ActiveQndDoc()) {
      m_wndFormatBar.FillLists(qndDoc->GetPresentation());
      m_wndFormatBar.ShowFontControls(qndDoc->GetCurrentTextFormat());
      m_wndOutlineBar.FillStyleList(qndDoc->GetPresentation());
    }
    int show = -1;
    if (app != nullptr && app->m_pMainWnd == this) {
      // The start-up show state is used up by the first call. After that m_nCmdShow is -1, with
      // which ActivateFrame keeps a maximized or normal window as it is when another document
      // opens.
      show = app->m_nCmdShow;
      app->m_nCmdShow = -1;
    }
    ActivateFrame(show);
  }
  (void)doc;
  OnUpdateFrameTitle(TRUE);
  if (!makeVisible) return;
  if (app != nullptr) app->RefreshFrameCommandUI(this);
  if (m_bFirstActivation) {
    if (bxCQndView* view = ActiveQndView()) view->SetZoom(0);
    RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The bars are laid out only now: the panes open in the work area they
    // leave, unless a placement of their own was kept.
    PlacePanesInWorkArea();
    for (const auto& pane : m_pFloating) {
      if (pane != nullptr && pane->GetPositionKey() != nullptr) pane->RestorePlacement();
    }
    m_bFirstActivation = FALSE;
  }
  for (const int bit : {QND_BAR_SLIDE, QND_BAR_TEXT, QND_BAR_TOOLS, QND_BAR_STANDARD, QND_BAR_SORTER, QND_BAR_OUTLINE})
    RepaintBarButtons(bit);
  // Comes last because it may run a modal dialog, by which time the frame is shown and its bars
  // are filled.
  ReplaceUnavailableFonts();
}

void bxCMainWnd::ReplaceUnavailableFonts() {
  bxCQndDoc* doc = ActiveQndDoc();
  // Only an opened file can carry fonts this system lacks.
  if (doc == nullptr || doc->GetPresentation() == nullptr || doc->GetPathName().IsEmpty()) return;
  bxCReplaceFontsDlg dialog(doc->GetPresentation(), this);
  // No dialog appears when Collect finds nothing to replace, and cancelling it leaves the
  // presentation unchanged.
  if (!dialog.Collect() || dialog.DoModal() != IDOK) return;
  dialog.Apply();
}

void bxCMainWnd::OnIdleFrame(LONG count) {
  if (bxCQndPopupView* timeline = GetFloatingWindow(QND_PANE_TIMELINE); timeline && timeline->GetView() &&
      timeline->GetView()->m_hWnd)
    timeline->GetView()->SendMessage(QND_WM_IDLE_UPDATE, static_cast<WPARAM>(count));
  m_wndStandardBar.InvalidateButtons(40102);
  m_wndStandardBar.InvalidateButtons(40101);
}

void bxCMainWnd::OnUpdateFrameTitle(BOOL) {
  // The caption is the program's and the document's as the document sets
  // it; the framework appends nothing.
  CFrameWnd::OnUpdateFrameTitle(FALSE);
}

// Bars ------------------------------------------------------------------------

CControlBar* bxCMainWnd::GetControlBar(int bit) {
  // Loops over kBarBits use the result without testing it, so a bit added to that table needs a
  // case here too.
  switch (bit) {
    case QND_BAR_SLIDE: return &m_wndSlideBar;
    case QND_BAR_TOOLS: return &m_wndToolsBar;
    case QND_BAR_TEXT: return &m_wndFormatBar;
    case QND_BAR_OUTLINE: return &m_wndOutlineBar;
    case QND_BAR_SORTER: return m_pSorterBar.get();
    case QND_BAR_COMPONENT: return m_pComponentBar.get();
    case QND_BAR_STANDARD: return &m_wndStandardBar;
    default: return nullptr;
  }
}

// The mask selects the bars to change; bars outside it are left as they are, not hidden.
void bxCMainWnd::ShowControlBarsByMask(int mask, BOOL show) {
  for (const int bit : {QND_BAR_SLIDE, QND_BAR_TOOLS, QND_BAR_TEXT, QND_BAR_SORTER, QND_BAR_OUTLINE,
                        QND_BAR_COMPONENT, QND_BAR_STANDARD}) {
    if ((mask & bit) == 0) continue;
    if (bit == QND_BAR_COMPONENT && !m_pComponentBar->HasComponents()) continue;
    auto* bar = static_cast<bxCToolBar*>(GetControlBar(bit));
    if (bar->m_hWnd == 0) continue;
    // A docked bar that is already shown or hidden as asked leaves the
    // frame's layout as it stands: only a change lays the frame out again.
    if (bar->IsFloating() || ((bar->GetStyle() & WS_VISIBLE) != 0) != (show != FALSE)) ShowControlBar(bar, show, TRUE);
    if (show) bar->InvalidateButtons();
  }
}

// Bars the current view does not offer keep their old bit, the others take what is on the screen,
// and the tooltip flag survives. With old 3, view mask 6 and visible 4 the result is 5: bit 1 is
// kept, bit 2 cleared and bit 4 set.
DWORD bxCMainWnd::ToolbarState(DWORD old, DWORD viewMask, DWORD visibleBars) {
  return (old & ~viewMask) | (old & QND_BARS_TOOLTIPS) | (visibleBars & 0x7F);
}

void bxCMainWnd::SaveToolbarState() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  DWORD visible = 0;
  for (const int bit : kBarBits) {
    CControlBar* bar = GetControlBar(bit);
    if (bar->m_hWnd != 0 && bar->IsVisible()) visible |= static_cast<DWORD>(bit);
  }
  const bxCQndView* view = ActiveQndView();
  // With no view the mask is 0, so no stored bit is cleared and visible bars are merely added.
  const DWORD mask = view != nullptr ? static_cast<DWORD>(const_cast<bxCQndView*>(view)->GetControlBarMask()) : 0;
  app->SetPreference(4, ToolbarState(static_cast<DWORD>(app->GetPreference(4)), mask, visible));
}

void bxCMainWnd::SetBarToolTips(BOOL on) {
  std::vector<CControlBar*> bars;
  for (const int bit : kBarBits) bars.push_back(GetControlBar(bit));
  // The resources and timeline panes have toolbars of their own that follow the same setting;
  // either may be missing.
  for (const int pane : {QND_PANE_RESOURCES, QND_PANE_TIMELINE}) {
    bxCQndPopupView* window = m_pFloating[pane].get();
    auto* view = window != nullptr ? dynamic_cast<bxCFloatingView*>(window->GetView()) : nullptr;
    if (view != nullptr) bars.push_back(view->GetPaneToolBar());
  }
  for (CControlBar* bar : bars) {
    if (bar == nullptr || bar->m_hWnd == 0) continue;
    const DWORD style = bar->GetBarStyle();
    bar->SetBarStyle(on ? style | CBRS_TOOLTIPS : style & ~static_cast<DWORD>(CBRS_TOOLTIPS));
  }
}

void bxCMainWnd::RepaintBarButtons(int bit) {
  if (bit == QND_BAR_COMPONENT && !m_pComponentBar->HasComponents()) return;
  if (auto* bar = dynamic_cast<bxCToolBar*>(GetControlBar(bit)); bar != nullptr && bar->m_hWnd != 0)
    bar->InvalidateButtons();
}

void bxCMainWnd::RefreshSlideBar() {
  bxCQndDoc* doc = ActiveQndDoc();
  bxCQndView* view = ActiveQndView();
  // Without a document or view the bar is still updated, with null, so it does not go on showing
  // the slides of a document that is gone.
  UpdateSlideList(m_wndSlideBar, doc != nullptr ? doc->GetPresentation() : nullptr, view);
  m_wndSlideBar.FillZoomList();
  ShowViewZoom(m_wndSlideBar, view);
}

// Direction -2 is the first slide, 2 the last, -1 and 1 one step back or on. The choice is made by
// selecting the page through the view's port; the bars are not touched here.
void bxCMainWnd::NavigateSlide(int direction) {
  bxCQndView* view = ActiveQndView();
  bxCQndDoc* doc = ActiveQndDoc();
  if (view == nullptr || doc == nullptr || doc->GetPresentation() == nullptr || view->GetPort() == nullptr) return;
  qxObject* presentation = doc->GetPresentation();
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* found = nullptr;
  if (direction == -2) {
    qxGetFirst(presentation, &walk, &found);
  } else if (direction == 2) {
    qxGetLast(presentation, &walk, &found);
  } else {
    qxObject* current = view->GetCurrentPage();
    if (current == nullptr) return;
    // Walk to the current page, then one step on.
    qxObject* page = nullptr;
    // The iterator steps only from where it stands, so it is first brought to the current page.
    // From slide 3 with direction -1 it visits 1, 2 and 3 and then steps back to 2.
    for (LONG status = qxGetFirst(presentation, &walk, &page); status == qxOK && page != nullptr;
         status = qxGetNext(&walk, &page)) {
      if (page == current) break;
    }
    // The current page is not among the slides walked, so there is no position to step from.
    if (page != current) return;
    found = page;
    // At either end the step fails and the selection stays; there is no wrapping round.
    if ((direction < 0 ? qxGetPrev(&walk, &found) : qxGetNext(&walk, &found)) != qxOK) return;
  }
  if (found == nullptr || found == view->GetCurrentPage()) return;
  qxSelect(view->GetPort(), presentation, found, 0);
}

void bxCMainWnd::OnNavigateCommand(UINT id) {
  // Previous, next, first, last: the steps of NavigateSlide in command order.
  static constexpr int kDirections[] = {-1, 1, -2, 2};
  static_assert(std::size(kDirections) == BX_ID_LAST_SLIDE - BX_ID_PREVIOUS_SLIDE + 1);
  // The message map sends only ids of this range here, so the index stays in the table; the
  // assertion ties the table's length to the range.
  NavigateSlide(kDirections[id - BX_ID_PREVIOUS_SLIDE]);
}

void bxCMainWnd::UpdateToolButtonsForView(CView* view) {
  if (m_wndToolsBar.m_hWnd == 0) return;
  auto* qndView = dynamic_cast<bxCQndView*>(view);
  // Exactly one of the buttons 41001 and 41011 is meant to show: 41011 on the print masters, 41001
  // everywhere else.
  const BOOL printMaster = qndView != nullptr && qndView->GetPageKind() == qndPagePrintMasters;
  BOOL changed = FALSE;
  const auto hide = [this, &changed](UINT command, BOOL hidden) {
    const int index = m_wndToolsBar.CommandToIndex(command);
    if (index < 0) return;
    const UINT style = m_wndToolsBar.GetButtonStyle(index);
    const UINT wanted = hidden ? style | TBBS_HIDDEN : style & ~static_cast<UINT>(TBBS_HIDDEN);
    // An unchanged button does not count as a change, so switching between like views costs no new
    // layout.
    if (wanted == style) return;
    m_wndToolsBar.SetButtonStyle(index, wanted);
    changed = TRUE;
  };
  hide(41001, printMaster);
  hide(41011, !printMaster);
  // The bar's rows are laid out again without the hidden button.
  if (changed) RecalcLayout();
}

void bxCMainWnd::SetFollowSelection(BOOL on) {
  // Reduced to 0 or 1 before the comparison; otherwise a caller passing 2 would look like a change
  // from TRUE.
  on = on ? TRUE : FALSE;
  if (on == m_bFollowSelection) return;
  m_bFollowSelection = on;
  FollowSelection(GetFocusObject(nullptr));
}

qxObject* bxCMainWnd::GetFocusObject(bxCQndView* view) {
  if (view == nullptr) view = ActiveQndView();
  return view != nullptr ? view->GetItemSelection() : nullptr;
}

void bxCMainWnd::SetFocusQuiet() {
  MSG msg;
  // Removes requests that OnSetFocus has posted to any window of this thread; handled later, they
  // would move the focus away again.
  while (::PeekMessageA(&msg, 0, BX_TABM_FOCUSCHILD, BX_TABM_FOCUSCHILD, PM_REMOVE)) {
  }
  // SetFocus sends WM_SETFOCUS before it returns, so OnSetFocus sees the flag and does nothing.
  // The old value is put back, not FALSE, so that a nested call does not clear the flag for the
  // outer one.
  const BOOL before = m_bSettingFocus;
  m_bSettingFocus = TRUE;
  SetFocus();
  m_bSettingFocus = before;
}

// Floating windows --------------------------------------------------------------

bxCQndPopupView* bxCMainWnd::GetFloatingWindow(int index) {
  // Sets is refused here although it is stored in the same array; ShowFloatingWindow reaches it
  // through GetSetsWindow.
  return index >= 0 && index < QND_PANE_COUNT ? m_pFloating[index].get() : nullptr;
}

void bxCMainWnd::ShowFloatingWindow(int index, BOOL unroll, const BOOL* state) {
  bxCQndPopupView* pane = index == QND_PANE_COUNT ? GetSetsWindow() : GetFloatingWindow(index);
  if (pane == nullptr || pane->m_hWnd == 0) return;
  // A null state toggles the pane; otherwise the value pointed to decides.
  const BOOL show = state != nullptr ? *state : !pane->IsShown();
  pane->Show(show);
  if (show && unroll && pane->IsRolled()) pane->Unroll();
}

void bxCMainWnd::NotifyViewModeChange(int viewMode, int layer) {
  for (int slot = 0; slot <= QND_PANE_COUNT; ++slot) {
    // The links pane and Sets are not told of the view mode, so their availability does not change
    // with it.
    if (slot == QND_PANE_LINKS || slot == QND_PANE_COUNT) continue;
    if (bxCQndPopupView* pane = m_pFloating[slot].get(); pane != nullptr && pane->m_hWnd != 0)
      pane->UpdateAvailability(viewMode, layer);
  }
  // Sent after the loop, so that whoever follows this notice finds the new availability.
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(this, bxNotifyFloatingWindows, 0, 0);
}

int bxCMainWnd::PaneSlotOfCommand(UINT id) {
  for (const PaneSpec& spec : kPanes) {
    if (spec.command == id) return spec.slot;
  }
  // Slot 0 is a real pane, so callers test for a negative result, not for zero.
  return -1;
}

void bxCMainWnd::OnTogglePane(UINT id) {
  const int slot = PaneSlotOfCommand(id);
  if (slot < 0) return;
  ShowFloatingWindow(slot, TRUE);
}

// These handlers come from ON_COMMAND entries, which pass no id, so each supplies its own to the
// shared toggle.
void bxCMainWnd::OnSets() { OnTogglePane(42197); }
void bxCMainWnd::OnPreview() { OnTogglePane(42098); }
void bxCMainWnd::OnAssistant() { OnTogglePane(40804); }

void bxCMainWnd::OnUpdateTogglePane(CCmdUI* ui) {
  const int slot = PaneSlotOfCommand(ui->m_nID);
  bxCQndPopupView* pane = slot >= 0 ? m_pFloating[slot].get() : nullptr;
  // A pane that was not created, like the assistant without its library, leaves its command greyed
  // and unchecked.
  if (pane == nullptr || pane->m_hWnd == 0) {
    ui->Enable(FALSE);
    ui->SetCheck(0);
    return;
  }
  ui->Enable(pane->IsAvailable());
  ui->SetCheck(pane->IsShown() && pane->IsAvailable() ? 1 : 0);
}

// Commands ----------------------------------------------------------------------

void bxCMainWnd::OnToolbars() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // Bars may have been shown or hidden since the preference was last written, so what is on the
  // screen is stored first and the dialog starts from that.
  SaveToolbarState();
  DWORD toolbars = static_cast<DWORD>(app->GetPreference(4));
  if (app->m_neighbours.textFormatting->RunToolbarsDialog(this, &toolbars) != IDOK) return;
  app->SetPreference(4, toolbars);
  if (bxCQndView* view = ActiveQndView()) view->ShowControlBars();
}

void bxCMainWnd::OnToggleBar(UINT id) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // The command ids run in the order of the mask bits: 40290 is bit 1, 40293 is 1 << 3 = 8, 40296
  // is 64.
  const DWORD bit = 1u << (id - 40290);
  const DWORD toolbars = static_cast<DWORD>(app->GetPreference(4));
  bxCQndView* view = ActiveQndView();
  // A bar the active view does not use is not shown now; only its preference flips, for the views
  // that do use it.
  if (view != nullptr && (static_cast<DWORD>(view->GetControlBarMask()) & bit) != 0)
    ShowControlBarsByMask(static_cast<int>(bit), (toolbars & bit) == 0);
  app->SetPreference(4, toolbars ^ bit);
}

void bxCMainWnd::OnUpdateToggleBar(CCmdUI* ui) {
  bxCQndApp* app = qndGetApp();
  const DWORD bit = 1u << (ui->m_nID - 40290);
  ui->SetCheck(app != nullptr && (app->GetPreference(4) & bit) != 0 ? 1 : 0);
}

void bxCMainWnd::OnMagnification() {
  bxCQndView* view = ActiveQndView();
  if (view == nullptr) return;
  bxCMagnificationDlg dialog(this);
  dialog.SetZoomPerMille(view->GetZoom());
  if (dialog.DoModal() != IDOK) return;
  view->SetZoom(static_cast<WORD>(dialog.GetZoomPerMille()));
}

void bxCMainWnd::OnOptions() {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = ActiveQndDoc();
  if (app == nullptr || doc == nullptr || doc->GetPresentation() == nullptr) return;
  qxOptionsAttrs options{};
  // Asks the engine for all the options. The sheet then edits this local copy, so cancelling it
  // needs no undoing.
  options.all = 1;
  if (qxGetPresentationOptions(doc->GetPresentation(), &options) != qxOK) return;
  qndOptionSheetResult result;
  if (app->m_neighbours.options->RunOptionsSheet(this, doc, &options, qndOptionServices::kAllPages, &result) == IDOK) {
    // The engine records every write as a change of the presentation: an
    // OK that changed nothing leaves the document unmodified.
    if (result.optionsChanged) qxSetPresentationOptions(doc->GetPresentation(), &options);
    if (result.displayChanged) doc->UpdateAllViews(nullptr);
    // Posted, so the command runs after this handler has returned and not from inside it.
    if (result.startShow) PostMessage(WM_COMMAND, 40090);
  }
}

void bxCMainWnd::OnAbout() {
  bxCAboutInfo about;
  about.m_nNameId = 57344;
  about.m_nIconId = 2;
  about.m_nBitmapId = 222;
  about.m_nLine2Id = 49200;
  about.m_strVersion = "5.03.26";
  about.m_strPanelTemplate.Format("#%d", 621);
  about.m_pOwner = this;
  about.DoModal();
}

BOOL bxCMainWnd::GridProperty(UINT id) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr || doc->GetPresentation() == nullptr) return FALSE;
  // Every idle update asks: only the one setting is read.
  qxPresentationProps fields{};
  (id == 42133 ? fields.showGridState : fields.snapState) = qxStateValid;
  if (qxGetObjectProperties(doc->GetPresentation(), &fields) != qxOK) return FALSE;
  return (id == 42133 ? fields.showGrid : fields.snapToGrid) != 0;
}

void bxCMainWnd::FlipGridProperty(UINT id) {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc == nullptr || doc->GetPresentation() == nullptr) return;
  qxPresentationProps fields{};
  fields.all = 1;
  if (qxGetObjectProperties(doc->GetPresentation(), &fields) != qxOK) return;
  // Marks just the one setting as given, so the write does not carry the other values read above
  // back into the presentation.
  qxPresentationProps change{};
  if (id == 42133) {
    change.showGridState = 1;
    change.showGrid = fields.showGrid ? 0 : 1;
  } else {
    change.snapState = 1;
    change.snapToGrid = fields.snapToGrid ? 0 : 1;
  }
  if (qxSetObjectProperties(doc->GetPresentation(), &change) != qxOK) return;
  doc->UpdateAllViews(nullptr);
}

void bxCMainWnd::OnShowGrid() { FlipGridProperty(42133); }
void bxCMainWnd::OnUpdateShowGrid(CCmdUI* ui) { ui->SetCheck(GridProperty(42133) ? 1 : 0); }
void bxCMainWnd::OnSnapToGrid() { FlipGridProperty(42134); }
void bxCMainWnd::OnUpdateSnapToGrid(CCmdUI* ui) { ui->SetCheck(GridProperty(42134) ? 1 : 0); }

// Reached only when no view serves the popup: it is greyed; the items are
// the slide editor's to answer.
void bxCMainWnd::OnUpdateMenuPopup(CCmdUI* ui) {
  // Set only when the popup itself is being updated; a plain item with the same id is left alone.
  if (ui->m_pSubMenu != nullptr) qndEnableCommand(ui, FALSE);
}

void bxCMainWnd::OnHelpFinder() {
  // A modal dialog disables the frame while it is open; help is then not opened from here.
  if (!IsWindowEnabled()) return;
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_FINDER);
}

void bxCMainWnd::OnHelp() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_CONTENTS);
}

void bxCMainWnd::OnContextHelp() {
  CWinApp* app = AfxGetApp();
  CString dialogHelp;
  bxCDialog::GetHelpFile(dialogHelp);
  // The help path is a borrowed pointer. It points into dialogHelp while help mode runs, which
  // CFrameWnd::OnContextHelp does in a loop of its own, and has to be put back before that string
  // is destroyed on return.
  const LPCSTR previous = app != nullptr ? app->m_pszHelpFilePath : nullptr;
  if (app != nullptr && !dialogHelp.IsEmpty()) app->m_pszHelpFilePath = dialogHelp;
  CFrameWnd::OnContextHelp();
  if (app != nullptr) app->m_pszHelpFilePath = previous;
  m_wndSlideBar.InvalidateButtons(57669);
}

void bxCMainWnd::OnCommonQuestions() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(1000, HELP_CONTEXT);
}

void bxCMainWnd::OnTechnicalSupport() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(2000, HELP_CONTEXT);
}

void bxCMainWnd::OnWebSite() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  CString address;
  app->GetProfileText(bxCQndAppSettings::kMachineStore, "Directories", "QuendarURL", "", address);
  // Without a configured address the command does nothing.
  if (address.IsEmpty()) return;
  bxUrlRequest request{};
  request.size = sizeof request;
  request.kind = BXURL_DEFAULT;
  request.flags = BXURL_ASK_RUNNING;
  // The request carries a pointer to the text, so the string has to outlive the call below.
  request.indexOrAddress = reinterpret_cast<LONG_PTR>(static_cast<LPCSTR>(address));
  bxOpenUrlInBrowser(&request);
}

// Routing -----------------------------------------------------------------------

BOOL bxCMainWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // Ids 100 to 200 are offered to the component bar before the frame, its view and its document;
  // one it does not handle goes on along the normal route.
  if (nID >= 100 && nID <= 200 && m_pComponentBar->m_hWnd != 0 &&
      m_pComponentBar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The floating panes are separate popup windows outside the framework's command route, so these
  // four are asked by hand once the rest has declined. The first that handles the command ends the
  // search.
  for (const int slot : {QND_PANE_RESOURCES, QND_PANE_TIMELINE, QND_PANE_LINKS, QND_PANE_COUNT}) {
    bxCQndPopupView* pane = m_pFloating[slot].get();
    CWnd* view = pane != nullptr ? pane->GetView() : nullptr;
    if (view != nullptr && view->m_hWnd != 0 && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  return FALSE;
}

LRESULT bxCMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The Outline bar's style list shares its id with the Text bar's format
  // list; the view the bar serves answers it.
  if (message == WM_COMMAND && LOWORD(wParam) == 1012 && lParam != 0 &&
      static_cast<HWND>(lParam) == m_wndOutlineBar.GetStyleCombo().m_hWnd) {
    if (bxCQndView* view = ActiveQndView()) return view->SendMessage(message, wParam, lParam);
    return 0;
  }
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    bxCNotesView* notes = GetNotesView();
    // An open notes edit is written back before the command runs, so the command works on the
    // current text. The listed commands act on the edit itself and must leave it open.
    if (notes != nullptr && notes->IsEditPending() && std::ranges::find(kNotesKeepingCommands, id) == std::end(kNotesKeepingCommands))
      notes->CommitText(FALSE);
  }
  const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam);
    // For these control notices the keyboard goes back to the view after their handler has run.
    // The focus first passes quietly through the frame, which also discards pending focus
    // requests; setting the frame's focus plainly would have OnSetFocus post another one.
    if (code == 8 || code == 255 || code == 410) {
      SetFocusQuiet();
      if (CView* view = GetActiveView()) view->SetFocus();
    }
  }
  return result;
}

// Messages ----------------------------------------------------------------------

void bxCMainWnd::OnSetFocus(CWnd* oldWnd) {
  if (m_bSettingFocus) return;
  // The notes editor keeps the keyboard while its text is being typed.
  if (bxCNotesView* notes = GetNotesView(); notes != nullptr && notes->IsEditPending() && !notes->IsTextChanged()) return;
  if (CView* view = GetActiveView()) {
    // Posted, not sent: the focus change in progress is completed before the view moves the focus
    // to its child.
    view->PostMessage(BX_TABM_FOCUSCHILD);
    return;
  }
  CFrameWnd::OnSetFocus(oldWnd);
}

void bxCMainWnd::OnClose() {
  bxCQndDoc* doc = ActiveQndDoc();
  if (doc != nullptr) {
    // Cancelling the question about saving stops the close before anything has been stored or
    // shut.
    if (!doc->SaveModified()) return;
    doc->CloseAllItems();
    // The question has been answered above; with the flag still set, the base class would ask it
    // again as it closes the frame.
    doc->SetModifiedFlag(FALSE);
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (::GetWindowPlacement(m_hWnd, &placement)) {
    // A frame closed while minimized is stored as normal, so that the next start does not come up
    // as an icon.
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE) placement.showCmd = SW_SHOWNORMAL;
    bxSaveWindowSettings(kPlacementKey, &placement);
  }
  // This and the two steps after it read live windows, so they have to come before the base call,
  // which destroys the frame.
  SaveToolbarState();
  SaveBarPlacement();
  for (const auto& pane : m_pFloating) {
    if (pane != nullptr && pane->m_hWnd != 0) pane->SavePlacement();
  }
  if (bxCQndApp* app = qndGetApp(); app != nullptr && app->m_pMainWnd == this) app->m_bClosing = TRUE;
  CFrameWnd::OnClose();
}

void bxCMainWnd::OnDestroy() {
  bxCQndApp* app = qndGetApp();
  if (app != nullptr) {
    app->m_notifier.Unregister(this, -1);
    // Taken back only if it is still this status bar's; a sink that another window has set since
    // then stays.
    if (app->m_pProgressSink == m_wndStatusBar.GetProgressSink()) app->m_pProgressSink = nullptr;
  }
  CFrameWnd::OnDestroy();
  m_timers.RemoveAll();
}

void bxCMainWnd::OnTimer(UINT_PTR id) { m_timers.OnTimer(id); }

void bxCMainWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  // Items 0 to 9 are measured by the sorter bar once its window exists, whatever control id came
  // with them; larger item ids go to the framework.
  if (item != nullptr && item->itemID <= 9 && m_pSorterBar->m_hWnd != 0) {
    m_pSorterBar->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(item));
    return;
  }
  CFrameWnd::OnMeasureItem(id, item);
}

LRESULT bxCMainWnd::OnSetMessageString(WPARAM id, LPARAM text) { return CFrameWnd::OnSetMessageString(id, text); }

LRESULT bxCMainWnd::OnNotification(WPARAM code, LPARAM record) {
  const auto* notification = reinterpret_cast<const bxCNotification*>(record);
  // What data holds depends on the code: a page, a view or an object, cast in the case that uses
  // it. A missing record gives 0, and so a null pointer in those cases.
  const DWORD_PTR data = notification != nullptr ? notification->m_data : 0;
  switch (code) {
    case bxNotifyPageSelection:
      m_wndSlideBar.SelectPages(reinterpret_cast<qxObject*>(data));
      break;
    case bxNotifyActiveView: {
      bxCQndDoc* doc = ActiveQndDoc();
      UpdateSlideList(m_wndSlideBar, doc != nullptr ? doc->GetPresentation() : nullptr, ActiveQndView());
      break;
    }
    case bxNotifyViewActivated:
      ShowViewZoom(m_wndSlideBar, reinterpret_cast<CView*>(data));
      break;
    case bxNotifyItemSelection:
      FollowSelection(reinterpret_cast<qxObject*>(data));
      break;
    case bxNotifyTextChanged:
      if (bxCQndDoc* doc = ActiveQndDoc()) m_wndFormatBar.ShowFontControls(doc->GetCurrentTextFormat());
      break;
    case bxNotifyTextLayout:
      ShowTextFormatOf(reinterpret_cast<qxObject*>(data));
      break;
    case bxNotifyFloatingWindows:
      // These are toggle commands of the panes in kPanes; their buttons are repainted because
      // their checked look follows the panes.
      m_wndSlideBar.InvalidateButtons(40210, 40212);
      m_wndSlideBar.InvalidateButtons(40213);
      m_wndOutlineBar.InvalidateButtons(42098);
      break;
    default:
      break;
  }
  return 0;
}

// Palette -----------------------------------------------------------------------

BOOL bxCMainWnd::OnQueryNewPalette() {
  bxCQndApp* app = qndGetApp();
  // While a slide show runs, the palette is left alone.
  if (app != nullptr && app->IsShowRunning()) return FALSE;
  HPALETTE halftone = bxCreateHalftonePalette();
  if (halftone == 0) return FALSE;
  CClientDC dc(this);
  // The palette is selected just long enough to realize it. The old one goes back before the
  // delete, because a palette still selected into a device context must not be deleted.
  HPALETTE previous = ::SelectPalette(dc.m_hDC, halftone, FALSE);
  const UINT changed = ::RealizePalette(dc.m_hDC);
  ::SelectPalette(dc.m_hDC, previous, FALSE);
  ::DeleteObject(halftone);
  // No entry changed, so what is on the screen still has the right colours and nothing is
  // repainted.
  if (changed == 0) return FALSE;
  InvalidateRect(nullptr, FALSE);
  return TRUE;
}

// Repaints only if the system palette now differs from the halftone colours. It realizes no
// palette here; doing so could send this message round again.
void bxCMainWnd::OnPaletteChanged(CWnd*) {
  bxCQndApp* app = qndGetApp();
  if (app != nullptr && app->IsShowRunning()) return;
  HPALETTE halftone = bxCreateHalftonePalette();
  if (halftone == 0) return;
  PALETTEENTRY ours[256]{};
  PALETTEENTRY system[256]{};
  ::GetPaletteEntries(halftone, 0, 256, ours);
  ::DeleteObject(halftone);
  CClientDC dc(this);
  // A display without a palette returns 0 entries, and there is nothing to compare.
  if (::GetSystemPaletteEntries(dc.m_hDC, 0, 256, system) == 0) return;
  for (int i = 0; i < 256; ++i) {
    // Entries are compared place by place, colour only; the first difference settles it, as the
    // whole client is redrawn anyway.
    if (ours[i].peRed != system[i].peRed || ours[i].peGreen != system[i].peGreen ||
        ours[i].peBlue != system[i].peBlue) {
      InvalidateRect(nullptr, FALSE);
      return;
    }
  }
}

// Dropped files -----------------------------------------------------------------

void bxCMainWnd::OnDropFiles(HDROP drop) {
  // The drop handle is released by this handler and not by ImportDroppedFiles, so another caller
  // of that method keeps control of its own handle.
  ImportDroppedFiles(drop, nullptr);
  ::DragFinish(drop);
}

// viewPoint is in the view's client coordinates. When it is null, the drop point is taken from the
// handle, where it is relative to the frame that received the drop, and is converted by way of the
// screen.
void bxCMainWnd::ImportDroppedFiles(HDROP drop, const POINT* viewPoint) {
  bxCQndView* view = ActiveQndView();
  if (view == nullptr || drop == 0) return;
  POINT point{0, 0};
  if (viewPoint != nullptr) {
    point = *viewPoint;
  } else {
    ::DragQueryPoint(drop, &point);
    ClientToScreen(&point);
    view->ScreenToClient(&point);
  }
  HCURSOR before = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  try {
    const CString importing = qndLoadString(IDS_IMPORTING);
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    // The files are inserted only once the progress display has started; if the text is missing or
    // the display does not start, the drop inserts nothing.
    if (!importing.IsEmpty() && m_wndStatusBar.m_hWnd != 0 &&
        m_wndStatusBar.BeginProgress(0, static_cast<LONG>(count), 0, "", 200)) {
      ::GetAsyncKeyState(VK_ESCAPE);
      for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH]{};
        ::DragQueryFileA(drop, i, name, sizeof name);
        bxShowFileProgress(m_wndStatusBar, importing, name, static_cast<LONG>(i));
        const LONG result = view->InsertFile(name, FALSE, &point, 1);
        // One failed file is reported and the loop goes on with the next.
        if (result != 0) AfxMessageBox(InsertErrorText(result, name), MB_ICONERROR);
        // The low bit tells whether Esc was pressed since the last query; the query before the
        // loop discards an earlier press. Confirming stops the remaining files, and those already
        // inserted stay.
        if ((::GetAsyncKeyState(VK_ESCAPE) & 1) != 0 &&
            AfxMessageBox(qndLoadString(IDS_CONFIRM_ABORT), MB_YESNO | MB_ICONQUESTION) == IDYES)
          break;
      }
      m_wndStatusBar.EndProgress();
    }
  } catch (const CException&) {
    // An exception can come from before or during the progress display, so it is ended only if it
    // is running. Control then reaches the line that restores the cursor, as on the normal path.
    if (m_wndStatusBar.IsRunning()) m_wndStatusBar.EndProgress();
  }
  ::SetCursor(before);
}
