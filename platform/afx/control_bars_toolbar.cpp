// CToolBar: the framework's bar over the layer's toolbar control. Images
// come from one bitmap strip, buttons from a list of command ids; style
// words fold the control's button style and state together; idle updates
// go through CToolCmdUI.
#include <platform/afx/control_bars.h>

#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The layer lays the buttons out itself; the bar places its window.
constexpr DWORD kControlStyles = CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;

TBBUTTONINFOA InfoRecord(DWORD mask) {
  TBBUTTONINFOA info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_BYINDEX | mask;
  return info;
}

// The bar's style word of a button: the control's style, and its state
// with "enabled" turned into "disabled".
UINT StyleWord(BYTE style, BYTE state) { return static_cast<UINT>(MAKELONG(style, state ^ TBSTATE_ENABLED)); }

// The bar's questions about its buttons and the style writes go to the
// control's own procedure, not through the message dispatch and the bar's
// message map, which have nothing to add to them: the idle update asks
// them of every button on every pass.
LRESULT Control(const CToolBar& bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return const_cast<CToolBar&>(bar).DefWindowProc(message, wParam, lParam);
}

// The messages to toolbars being handled, and a count that moves as each
// begins and as it ends: what a bar read of its control before holds only
// while the count stays and no such message is under way. The idle update
// and painting change no button from outside and do not count.
std::atomic<UINT> g_barMessagesUnderWay{0};
std::atomic<UINT> g_barMessageEpoch{1};

bool LeavesButtonsAlone(UINT message) {
  switch (message) {
    case WM_IDLEUPDATECMDUI: case WM_PAINT: case WM_NCPAINT: case WM_ERASEBKGND: case WM_PRINTCLIENT:
      return true;
    default:
      return false;
  }
}

// Counts one message to a toolbar for its handling; it touches no bar, which
// the message may destroy.
class BarMessageScope {
 public:
  explicit BarMessageScope(UINT message) : counts_(!LeavesButtonsAlone(message)) {
    if (!counts_) return;
    ++g_barMessagesUnderWay;
    ++g_barMessageEpoch;
  }
  ~BarMessageScope() {
    if (!counts_) return;
    --g_barMessagesUnderWay;
    ++g_barMessageEpoch;
  }
  BarMessageScope(const BarMessageScope&) = delete;
  BarMessageScope& operator=(const BarMessageScope&) = delete;

 private:
  bool counts_;
};

}  // namespace

CToolBar* CToolCmdUI::Bar() const { return static_cast<CToolBar*>(m_pOther); }

void CToolCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  CToolBar* bar = Bar();
  UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
  if (!on) style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
  bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
}

void CToolCmdUI::SetCheck(int check) {
  CToolBar* bar = Bar();
  UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
  if (check == 1) style |= TBBS_CHECKED;
  if (check == 2) style |= TBBS_INDETERMINATE;
  bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
}

void CToolBar::ShowFlyBy(UINT id) {
  if (id != m_nFlyBy)
    if (CFrameWnd* frame = GetTargetFrame()) frame->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
  m_nFlyBy = id;
}

UINT CToolBar::CommandAt(POINT at) const {
  for (int i = 0; i < GetCount(); ++i) {
    RECT place{};
    GetItemRect(i, &place);
    const UINT id = GetItemID(i);
    if (id != ID_SEPARATOR && ::PtInRect(&place, at)) return id;
  }
  return ID_SEPARATOR;
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const BarMessageScope scope(message);
  // Buttons added, removed, given other commands or enabled by message:
  // what the idle updates learnt of them no longer holds.
  switch (message) {
    case TB_ENABLEBUTTON: case TB_SETSTATE:
      if (!m_bApplying) ForgetButtons();
      break;
    case TB_ADDBUTTONSA: case TB_INSERTBUTTONA: case TB_DELETEBUTTON: case TB_SETBUTTONINFOA:
      ForgetButtons();
      break;
    default: break;
  }
  if (message == WM_HELPHITTEST) {
    const UINT id = CommandAt(at);
    return id == ID_SEPARATOR ? 0 : static_cast<LRESULT>(HID_BASE_COMMAND + id);
  }
  // A press off the buttons picks the bar up.
  if (message == WM_LBUTTONDOWN && m_dwDockStyle && CommandAt(at) == ID_SEPARATOR) {
    TrackDrag(at);
    return 0;
  }
  // Fly-by: the message pane shows the prompt of the button under the
  // mouse, and the idle text again off the buttons; a timer notices the
  // mouse leaving the bar.
  if (message == WM_MOUSEMOVE && (m_dwStyle & CBRS_FLYBY)) {
    ShowFlyBy(CommandAt(at));
    if (m_nFlyBy != ID_SEPARATOR) SetTimer(kFlyByTimer, 200);
  }
  if (message == WM_TIMER && wParam == kFlyByTimer) {
    POINT mouse{};
    ::GetCursorPos(&mouse);
    const bool here = ::WindowFromPoint(mouse) == m_hWnd;
    ::ScreenToClient(m_hWnd, &mouse);
    ShowFlyBy(here ? CommandAt(mouse) : ID_SEPARATOR);
    if (m_nFlyBy == ID_SEPARATOR) KillTimer(kFlyByTimer);
    return 0;
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}

CToolBar::~CToolBar() {
  DestroyWindow();
  if (m_hImages) ImageList_Destroy(m_hImages);
  if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  if (style & CBRS_TOOLTIPS) ctrlStyle |= TBSTYLE_TOOLTIPS;
  const DWORD window = (style & ~CBRS_ALL) | WS_CHILD | kControlStyles | (ctrlStyle & 0xFFFF);
  if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, window, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  m_pDockSite = parent ? dynamic_cast<CFrameWnd*>(parent) : nullptr;
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  SetSizes(m_sizeButton, m_sizeImage);
  return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_sizeButton = CSize(button.cx, button.cy);
  m_sizeImage = CSize(image.cx, image.cy);
  if (!m_hWnd) return;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(button.cx, button.cy));
  RebuildImages();
}

BOOL CToolBar::LoadBitmap(LPCSTR resourceName) {
  const HINSTANCE module = AfxFindResourceHandle(resourceName, RT_BITMAP);
  const HANDLE bitmap = ::LoadImageA(module, resourceName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  return bitmap && SetBitmap(static_cast<HBITMAP>(bitmap));
}

BOOL CToolBar::SetBitmap(HBITMAP bitmap) {
  if (bitmap != m_hbmImageWell) {
    if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = bitmap;
  }
  return RebuildImages();
}

BOOL CToolBar::RebuildImages() {
  if (!m_hbmImageWell || !m_hWnd) return m_hbmImageWell != 0;
  const HIMAGELIST list = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLORDDB | ILC_MASK, 16, 16);
  if (!list) return FALSE;
  if (ImageList_AddMasked(list, m_hbmImageWell, ::GetSysColor(COLOR_BTNFACE)) < 0) {
    ImageList_Destroy(list);
    return FALSE;
  }
  SendMessage(TB_SETIMAGELIST, 0, static_cast<LPARAM>(list));
  if (m_hImages) ImageList_Destroy(m_hImages);
  m_hImages = list;
  Invalidate();
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  if (!m_hWnd || count < 0) return FALSE;
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  int image = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    TBBUTTON& b = buttons[i];
    b.fsState = TBSTATE_ENABLED;
    if (!ids) {
      b.fsStyle = TBSTYLE_SEP;
    } else if (ids[i] == ID_SEPARATOR) {
      b.fsStyle = TBSTYLE_SEP;
    } else {
      b.idCommand = static_cast<int>(ids[i]);
      b.iBitmap = image++;
    }
  }
  if (!buttons.empty() &&
      !SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
    return FALSE;
  return TRUE;
}

inline const std::vector<CToolBar::MirroredButton>* CToolBar::KeptMirror() const {
  if (!m_hWnd || g_barMessagesUnderWay.load() != 0) return nullptr;
  return g_barMessageEpoch.load() == m_nMirrorEpoch && m_hWnd == m_hWndMirrored ? &m_mirror : nullptr;
}

inline const std::vector<CToolBar::MirroredButton>* CToolBar::Mirror() const {
  if (const auto* kept = KeptMirror()) return kept;
  if (!m_hWnd || g_barMessagesUnderWay.load() != 0) return nullptr;
  return ReadMirror();
}

[[gnu::noinline]] const std::vector<CToolBar::MirroredButton>* CToolBar::ReadMirror() const {
  const UINT epoch = g_barMessageEpoch.load();
  const int count = static_cast<int>(Control(*this, TB_BUTTONCOUNT));
  m_mirror.assign(static_cast<size_t>(std::max(count, 0)), MirroredButton{});
  for (int i = 0; i < count; ++i) m_mirror[static_cast<size_t>(i)] = ReadButton(i);
  m_nMirrorEpoch = epoch;
  m_hWndMirrored = m_hWnd;
  return &m_mirror;
}

void CToolBar::RemirrorButton(int index) {
  if (m_nMirrorEpoch != g_barMessageEpoch.load() || m_hWnd != m_hWndMirrored) return;
  if (index < 0 || static_cast<size_t>(index) >= m_mirror.size()) return;
  m_mirror[static_cast<size_t>(index)] = ReadButton(index);
}

CToolBar::MirroredButton CToolBar::ReadButton(int index) const {
  TBBUTTON button{};
  Control(*this, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
  return {static_cast<UINT>(button.idCommand), StyleWord(button.fsStyle, button.fsState)};
}

int CToolBar::GetCount() const {
  if (const auto* mirror = KeptMirror()) return static_cast<int>(mirror->size());
  return m_hWnd ? static_cast<int>(Control(*this, TB_BUTTONCOUNT)) : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
  if (const auto* mirror = KeptMirror()) {
    for (size_t i = 0; i < mirror->size(); ++i)
      if ((*mirror)[i].id == id) return static_cast<int>(i);
    return -1;
  }
  return m_hWnd ? static_cast<int>(Control(*this, TB_COMMANDTOINDEX, id)) : -1;
}

UINT CToolBar::GetItemID(int index) const {
  if (const auto* mirror = KeptMirror())
    return index >= 0 && static_cast<size_t>(index) < mirror->size() ? (*mirror)[static_cast<size_t>(index)].id : 0;
  TBBUTTON button{};
  if (!m_hWnd || !Control(*this, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return 0;
  return static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (m_hWnd) SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

namespace {

// The style word as the control has it, for when the mirror is not kept.
[[gnu::noinline]] UINT AskButtonStyle(const CToolBar& bar, int index) {
  TBBUTTONINFOA info = InfoRecord(TBIF_STYLE | TBIF_STATE);
  if (!bar.m_hWnd || Control(bar, TB_GETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)) < 0)
    return 0;
  return StyleWord(info.fsStyle, info.fsState);
}

}  // namespace

UINT CToolBar::GetButtonStyle(int index) const {
  if (const auto* mirror = KeptMirror())
    return index >= 0 && static_cast<size_t>(index) < mirror->size() ? (*mirror)[static_cast<size_t>(index)].style : 0;
  return AskButtonStyle(*this, index);
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  if (!m_hWnd) return;
  const UINT old = GetButtonStyle(index);
  if (old == style) return;
  // Enabled or disabled from elsewhere: the next idle update applies the
  // handlers' answer again.
  if (!m_bApplying && ((old ^ style) & TBBS_DISABLED)) ForgetButtons();
  TBBUTTONINFOA info = InfoRecord(TBIF_STYLE | TBIF_STATE);
  info.fsStyle = static_cast<BYTE>(LOWORD(style));
  info.fsState = static_cast<BYTE>(HIWORD(style) ^ TBSTATE_ENABLED);
  Control(*this, TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
  RemirrorButton(index);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
  TBBUTTONINFOA info = InfoRecord(TBIF_STYLE | TBIF_STATE | TBIF_COMMAND | TBIF_IMAGE);
  if (!m_hWnd || Control(*this, TB_GETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)) < 0) {
    id = 0, style = 0, image = 0;
    return;
  }
  id = static_cast<UINT>(info.idCommand);
  style = StyleWord(info.fsStyle, info.fsState);
  image = info.iImage;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  if (!m_hWnd) return;
  TBBUTTONINFOA info = InfoRecord(TBIF_STYLE | TBIF_STATE | TBIF_COMMAND | TBIF_IMAGE);
  info.idCommand = static_cast<int>(id);
  info.iImage = image;
  info.fsStyle = static_cast<BYTE>(LOWORD(style));
  info.fsState = static_cast<BYTE>(HIWORD(style) ^ TBSTATE_ENABLED);
  SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

void CToolBar::SetWrapped(int index, BOOL wrapped) {
  const UINT style = GetButtonStyle(index);
  SetButtonStyle(index, wrapped ? (style | TBBS_WRAPPED) : (style & ~TBBS_WRAPPED));
}

CSize CToolBar::ButtonsExtent() const {
  CSize extent;
  for (int i = 0; i < GetCount(); ++i) {
    RECT r{};
    GetItemRect(i, &r);
    if (::IsRectEmpty(&r)) continue;
    // A separator that ends a row divides the rows and adds no width.
    const UINT style = GetButtonStyle(i);
    if (!((style & TBBS_SEPARATOR) && (style & TBBS_WRAPPED))) extent.cx = std::max<LONG>(extent.cx, r.right);
    extent.cy = std::max<LONG>(extent.cy, r.bottom);
  }
  return extent;
}

CSize CToolBar::WrapTo(int width) {
  const int count = GetCount();
  std::vector<int> widths(static_cast<size_t>(count));
  std::vector<bool> separator(static_cast<size_t>(count)), hidden(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    SetWrapped(i, FALSE);
    const UINT style = GetButtonStyle(i);
    separator[static_cast<size_t>(i)] = (style & TBBS_SEPARATOR) != 0;
    hidden[static_cast<size_t>(i)] = (style & TBBS_HIDDEN) != 0;
  }
  for (int i = 0; i < count; ++i) {
    RECT r{};
    GetItemRect(i, &r);
    widths[static_cast<size_t>(i)] = r.right - r.left;
  }
  int x = 0, row_start = 0, last_shown = -1;
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (hidden[at]) continue;
    if (x > 0 && x + widths[at] > width) {
      // Break at this separator, else at the row's last separator, else
      // after the button shown before this one (a hidden button ends no row).
      int wrap = separator[at] ? i : last_shown;
      if (!separator[at])
        for (int j = i - 1; j > row_start; --j)
          if (separator[static_cast<size_t>(j)] && !hidden[static_cast<size_t>(j)]) {
            wrap = j;
            break;
          }
      SetWrapped(wrap, TRUE);
      row_start = wrap + 1;
      x = 0;
      for (int j = row_start; j <= i; ++j)
        if (!hidden[static_cast<size_t>(j)]) x += widths[static_cast<size_t>(j)];
      last_shown = i;
      continue;
    }
    x += widths[at];
    last_shown = i;
  }
  return ButtonsExtent();
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  if (!m_hWnd) return CControlBar::CalcFixedLayout(stretch, horz);
  CSize size;
  if (m_dwStyle & CBRS_SIZE_FIXED) {
    size = ButtonsExtent();
  } else if (horz) {
    size = WrapTo(INT_MAX);
  } else {
    size = WrapTo(1);
  }
  if (stretch) (horz ? size.cx : size.cy) = 32767;
  return size;
}

CSize CToolBar::CalcDynamicLayout(int length, DWORD mode) {
  if (mode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZDOCK) != 0);
  if (!m_hWnd) return CSize(0, 0);
  if (!(mode & LM_LENGTHY)) return WrapTo(std::max(length, 1));
  // A height: the narrowest wrapping whose rows fit it.
  CSize one_row = WrapTo(INT_MAX);
  for (int width = 1; width <= one_row.cx; ++width) {
    const CSize size = WrapTo(width);
    if (size.cy <= length) return size;
  }
  return WrapTo(INT_MAX);
}

CToolBar::KnownButton* CToolBar::KnownButtonAt(int index, UINT count, const CCmdTarget* target,
                                               BOOL disableIfNoHandler) {
  const UINT routes = AfxGetCommandRouteGeneration();
  if (routes != m_nKnownRoutes || target != m_pKnownTarget || disableIfNoHandler != m_bKnownDisable ||
      m_known.size() != count) {
    m_known.assign(count, KnownButton{});
    m_nKnownRoutes = routes;
    m_pKnownTarget = target;
    m_bKnownDisable = disableIfNoHandler;
  }
  if (index < 0 || static_cast<size_t>(index) >= m_known.size()) return nullptr;
  return &m_known[static_cast<size_t>(index)];
}

void CToolBar::UpdateButtonThrough(CToolCmdUI& state, int index, CCmdTarget* target, BOOL disableIfNoHandler) {
  state.m_nIndex = static_cast<UINT>(index);
  KnownButton* known = KnownButtonAt(index, state.m_nIndexMax, target, disableIfNoHandler);
  if (known && known->route.settled) {
    state.m_nID = known->id;
    return;
  }
  // The button's command and whether it is a separator.
  // The buttons are read here when they are not kept; the getters use them.
  Mirror();
  state.m_nID = GetItemID(index);
  const UINT style = GetButtonStyle(index);
  if (style & TBBS_SEPARATOR) {
    if (known) *known = {state.m_nID, {true}};
    return;
  }
  struct Applying {
    CToolBar& bar;
    explicit Applying(CToolBar& b) : bar(b) { bar.m_bApplying = true; }
    ~Applying() { bar.m_bApplying = false; }
  } applying(*this);
  state.m_bHandlerAsked = FALSE;
  if (known && known->route.entry && known->id == state.m_nID) {
    // The bar's own handler answers without the route's rule for commands
    // without a handler, as below.
    CCmdTarget* const route = known->route.handler == this ? nullptr : target;
    if (state.DoUpdateThrough(known->route, route, disableIfNoHandler)) return;
    // It let routing go on this time: the whole route is asked (the
    // handler too, once more) and what it learns replaces the entry.
    state.m_bHandlerAsked = FALSE;
  }
  BOOL handled = CWnd::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
  if (!handled) handled = state.DoUpdate(target, disableIfNoHandler);
  // An answer found while the routes changed under it is not kept; the
  // buttons may have changed too, so the entry is looked up again.
  if (AfxGetCommandRouteGeneration() != m_nKnownRoutes) return;
  KnownButton* again = KnownButtonAt(index, state.m_nIndexMax, target, disableIfNoHandler);
  if (!again) return;
  *again = {state.m_nID, state.LearntRoute(handled)};
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CToolCmdUI state;
  state.m_pOther = this;
  // The pass reads the buttons once when they are not kept; the rest of it uses them.
  const auto* mirror = Mirror();
  state.m_nIndexMax = static_cast<UINT>(mirror ? mirror->size() : GetCount());
  for (int i = 0; i < static_cast<int>(state.m_nIndexMax); ++i) UpdateButtonThrough(state, i, target, disableIfNoHandler);
}
