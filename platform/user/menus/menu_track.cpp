// The menu-tracking loop: popups shown in windows of their own, the
// selection moved by keys and the mouse, messages taken from the queue
// until a choice or a cancel. A script set by a test answers one loop
// without input; without input coming (the headless display) the loop
// cancels instead of waiting forever.
#include "user/menus/menu_track.h"

#include "user/menus/menu_bar.h"
#include "user/menus/menu_draw.h"
#include "user/system_classes.h"
#include "user/window.h"

#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/sync.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace platform::user {

namespace {

constexpr const char* kPopupClass = "#32768";

// The next loop's script: positions to open one after another.
thread_local std::optional<std::vector<int>> script;
thread_local std::optional<UINT> script_command;
// The last popup a loop showed, for tests to read.
thread_local std::optional<TrackedPopup> last_popup;

TrackedPopup Snapshot(HMENU menu, HWND owner, UINT flags, POINT at) {
  TrackedPopup shown{owner, flags, at, {}};
  if (const Menu* m = Menus().get(menu)) {
    for (const MenuItem& item : m->items) {
      const bool separator = (item.type & MFT_SEPARATOR) != 0;
      shown.items.push_back({separator ? std::string() : item.text, item.submenu || separator ? 0u : item.id,
                             item.state & static_cast<UINT>(MF_GRAYED | MF_CHECKED), item.submenu != 0});
    }
  }
  return shown;
}

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const auto menu = static_cast<HMENU>(GetWindowLongPtrA(hwnd, 0));
      if (Menu* m = Menus().get(menu); dc && m) DrawPopup(dc, menu, m->owner);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar popup_class(WNDCLASSEXA{sizeof(WNDCLASSEXA), CS_SAVEBITS, PopupMenuProc, 0,
                                                   sizeof(LONG_PTR), 0, 0, 0, 0, nullptr, kPopupClass, 0});

bool IsButtonDown(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDBLCLK:
      return true;
  }
  return false;
}

bool IsMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// The path of positions to the item with a command, depth first.
bool PathTo(HMENU menu, UINT command, std::vector<int>& path, int depth = 0) {
  Menu* m = Menus().get(menu);
  if (!m || depth > 32) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    path.push_back(static_cast<int>(i));
    const MenuItem& item = m->items[i];
    if (item.submenu ? PathTo(item.submenu, command, path, depth + 1) : item.id == command) return true;
    path.pop_back();
  }
  return false;
}

class Tracker;
thread_local Tracker* active = nullptr;

class Tracker {
 public:
  Tracker(HWND owner, UINT flags, bool bar) : owner_(owner), flags_(flags), bar_(bar) {}

  // Tracks until a choice or a cancel; the chosen item's command, 0 for
  // none.
  UINT Run(HMENU top, POINT at, const RECT* exclude, std::optional<POINT> mouse, char key) {
    Tracker* outer = active;
    active = this;
    const HWND old_capture = GetCapture();
    SetCapture(owner_);
    if (Notify()) {
      SendMessageA(owner_, WM_ENTERMENULOOP, bar_ ? FALSE : TRUE, 0);
      SendMessageA(owner_, WM_INITMENU, static_cast<WPARAM>(top), 0);
    }
    if (bar_) {
      levels_.push_back(Level{top, 0, -1, -1});
      StartBar(mouse, key);
    } else if (Menus().contains(top)) {
      OpenPopup(top, -1, at, exclude);
      last_popup = Snapshot(top, owner_, flags_, at);
    }
    if (script || script_command) {
      RunScript(top);
    } else {
      Loop();
    }
    const UINT chosen = chosen_;
    const bool system = chosen_system_;
    CloseAll();
    if (GetCapture() == owner_) ReleaseCapture();
    if (old_capture && IsWindow(old_capture) && old_capture != owner_) SetCapture(old_capture);
    if (Notify() && IsWindow(owner_)) {
      SendMessageA(owner_, WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
      SendMessageA(owner_, WM_EXITMENULOOP, bar_ ? FALSE : TRUE, 0);
    }
    active = outer;
    if (chosen && !(flags_ & (TPM_RETURNCMD | TPM_NONOTIFY)) && IsWindow(owner_)) {
      POINT cursor;
      GetCursorPos(&cursor);
      if (system)
        PostMessageA(owner_, WM_SYSCOMMAND, chosen, MAKELONG(cursor.x, cursor.y));
      else
        PostMessageA(owner_, WM_COMMAND, MAKELONG(chosen, 0), 0);
    }
    return chosen;
  }

  void Cancel() { done_ = true; }

 private:
  struct Level {
    HMENU menu = 0;
    HWND window = 0;  // 0 for the bar
    int selected = -1;
    int parent_position = -1;
  };

  bool Notify() const { return !(flags_ & TPM_NONOTIFY); }
  bool PopupOpen() const { return levels_.size() > 1 || !bar_; }
  Level& Innermost() { return levels_.back(); }

  MenuItem* ItemOf(const Level& level, int position) {
    Menu* m = Menus().get(level.menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    return &m->items[static_cast<size_t>(position)];
  }

  bool IsSystem(HMENU menu) {
    Menu* m = Menus().get(menu);
    return m && m->system;
  }

  void Redraw(const Level& level, int position) {
    if (level.window) {
      if (!IsWindow(level.window)) return;
      HDC dc = GetDC(level.window);
      DrawItem(dc, level.menu, owner_, position, false);
      ReleaseDC(level.window, dc);
    } else if (IsWindow(owner_)) {
      HDC dc = GetWindowDC(owner_);
      LayoutBar(level.menu, owner_, MenuBarRect(owner_));
      DrawItem(dc, level.menu, owner_, position, true);
      ReleaseDC(owner_, dc);
    }
  }

  void Select(size_t depth, int position, bool by_mouse) {
    if (depth >= levels_.size()) return;
    if (levels_[depth].selected == position) return;
    if (MenuItem* old = ItemOf(levels_[depth], levels_[depth].selected)) {
      old->state &= ~MFS_HILITE;
      Redraw(levels_[depth], levels_[depth].selected);
    }
    levels_[depth].selected = position;
    MenuItem* item = ItemOf(levels_[depth], position);
    if (!item) return;
    item->state |= MFS_HILITE;
    Redraw(levels_[depth], position);
    if (!Notify()) return;
    item = ItemOf(levels_[depth], position);
    if (!item) return;
    UINT flags = (item->type | item->state) & 0xFFFF;
    if (item->submenu) flags |= MF_POPUP;
    if (by_mouse) flags |= MF_MOUSESELECT;
    if (IsSystem(levels_[depth].menu)) flags |= MF_SYSMENU;
    const UINT id = item->submenu ? static_cast<UINT>(position) : item->id;
    SendMessageA(owner_, WM_MENUSELECT, MAKELONG(id, flags), static_cast<LPARAM>(levels_[depth].menu));
  }

  // Places a popup of this size at a point as the flags ask, on the
  // screen and off the excluded rectangle.
  POINT Place(POINT at, SIZE size, const RECT* exclude) const {
    if (flags_ & TPM_CENTERALIGN) at.x -= size.cx / 2;
    else if (flags_ & TPM_RIGHTALIGN) at.x -= size.cx;
    if (flags_ & TPM_VCENTERALIGN) at.y -= size.cy / 2;
    else if (flags_ & TPM_BOTTOMALIGN) at.y -= size.cy;
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    if (exclude) {
      RECT placed{at.x, at.y, at.x + size.cx, at.y + size.cy}, overlap;
      if (IntersectRect(&overlap, &placed, exclude)) {
        if (flags_ & TPM_VERTICAL)
          at.y = exclude->bottom + size.cy <= screen_h ? exclude->bottom : exclude->top - size.cy;
        else
          at.x = exclude->right + size.cx <= screen_w ? exclude->right : exclude->left - size.cx;
      }
    }
    at.x = std::clamp<LONG>(at.x, 0, std::max<LONG>(0, screen_w - size.cx));
    at.y = std::clamp<LONG>(at.y, 0, std::max<LONG>(0, screen_h - size.cy));
    return at;
  }

  // Opens a submenu as the next level: WM_INITMENUPOPUP, then its window.
  bool OpenPopup(HMENU menu, int parent_position, POINT at, const RECT* exclude) {
    if (Notify()) {
      const bool system = IsSystem(menu);
      SendMessageA(owner_, WM_INITMENUPOPUP, static_cast<WPARAM>(menu),
                   MAKELONG(parent_position < 0 ? 0 : parent_position, system));
    }
    Menu* m = Menus().get(menu);
    if (!m || done_) return false;
    m->owner = owner_;
    LayoutPopup(menu, owner_);
    if (!(m = Menus().get(menu))) return false;
    const POINT place = Place(at, m->size, exclude);
    const HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP, place.x,
                                        place.y, m->size.cx, m->size.cy, owner_, 0, 0, nullptr);
    if (!window) return false;
    SetWindowLongPtrA(window, 0, static_cast<LONG_PTR>(menu));
    if ((m = Menus().get(menu))) m->window = window;
    levels_.push_back(Level{menu, window, -1, parent_position});
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return true;
  }

  // Opens the submenu of the innermost level's selected item.
  bool OpenSelected(bool select_first) {
    const size_t depth = levels_.size() - 1;
    Level& level = levels_[depth];
    MenuItem* item = ItemOf(level, level.selected);
    if (!item || !item->submenu || (item->state & MF_GRAYED)) return false;
    const HMENU submenu = item->submenu;
    const RECT r = item->rect;
    POINT at;
    UINT saved = flags_;
    flags_ &= ~(TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL);
    std::optional<RECT> avoid;
    if (!level.window) {
      const POINT origin = ScreenOrigin(owner_);
      at = POINT{origin.x + r.left, origin.y + r.bottom};
      flags_ |= TPM_VERTICAL;
      avoid = RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
    } else {
      const POINT origin = ClientScreenOrigin(level.window);
      at = POINT{origin.x + r.right - kPopupFrame, origin.y + r.top - kPopupFrame};
      avoid = RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
    }
    const bool opened = OpenPopup(submenu, level.selected, at, &*avoid);
    flags_ = saved;
    if (opened && select_first) SelectNext(levels_.size() - 1, -1, 1);
    return opened;
  }

  void CloseInnermost() {
    Level level = levels_.back();
    levels_.pop_back();
    if (MenuItem* item = ItemOf(level, level.selected)) item->state &= ~MFS_HILITE;
    if (Menu* m = Menus().get(level.menu)) m->window = 0;
    if (level.window && IsWindow(level.window)) DestroyWindow(level.window);
  }

  void CloseTo(size_t depth) {
    while (levels_.size() > depth + 1) CloseInnermost();
  }

  void CloseAll() {
    while (levels_.size() > (bar_ ? 1 : 0)) CloseInnermost();
    if (bar_ && !levels_.empty()) {
      Level& bar = levels_.back();
      if (MenuItem* item = ItemOf(bar, bar.selected)) {
        item->state &= ~MFS_HILITE;
        Redraw(bar, bar.selected);
      }
      levels_.clear();
    }
  }

  // Moves the selection of a level by step (+1/-1) from a position,
  // wrapping and skipping separators.
  void SelectNext(size_t depth, int from, int step) {
    Menu* m = Menus().get(levels_[depth].menu);
    if (!m || m->items.empty()) return;
    const int count = static_cast<int>(m->items.size());
    int position = from < 0 && step < 0 ? count : from;
    for (int tries = 0; tries < count; ++tries) {
      position = ((position + step) % count + count) % count;
      if (Selectable(m->items[static_cast<size_t>(position)])) {
        Select(depth, position, false);
        return;
      }
    }
  }

  // Acts on the innermost level's selected item: opens its submenu or
  // chooses it.
  void Activate() {
    Level& level = Innermost();
    MenuItem* item = ItemOf(level, level.selected);
    if (!item) return;
    if (item->submenu) {
      OpenSelected(true);
      return;
    }
    if (!Executable(*item)) return;
    chosen_ = item->id;
    chosen_system_ = IsSystem(level.menu);
    done_ = true;
  }

  void StartBar(std::optional<POINT> mouse, char key) {
    if (mouse) {
      const POINT origin = ScreenOrigin(owner_);
      LayoutBar(levels_[0].menu, owner_, MenuBarRect(owner_));
      const int position = ItemAt(levels_[0].menu, POINT{mouse->x - origin.x, mouse->y - origin.y});
      if (position < 0) {
        done_ = true;
        return;
      }
      Select(0, position, true);
      OpenSelected(false);
      return;
    }
    if (key) {
      if (!Mnemonic(key)) done_ = true;
      return;
    }
    SelectNext(0, -1, 1);
  }

  // The item of the innermost level with this mnemonic; WM_MENUCHAR when
  // there is none. False when nothing took the key.
  bool Mnemonic(char key) {
    const size_t depth = levels_.size() - 1;
    Menu* m = Menus().get(levels_[depth].menu);
    if (!m) return false;
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    std::vector<int> matches;
    for (size_t i = 0; i < m->items.size(); ++i)
      if (Selectable(m->items[i]) && MnemonicOf(LabelOf(m->items[i])) == wanted) matches.push_back(static_cast<int>(i));
    if (matches.size() == 1) {
      Select(depth, matches[0], false);
      Activate();
      return true;
    }
    if (matches.size() > 1) {
      auto next = std::upper_bound(matches.begin(), matches.end(), levels_[depth].selected);
      Select(depth, next == matches.end() ? matches[0] : *next, false);
      return true;
    }
    if (!Notify()) return false;
    const bool popup = levels_[depth].window != 0;
    const LRESULT answer = SendMessageA(owner_, WM_MENUCHAR, MAKELONG(static_cast<BYTE>(key), popup ? MF_POPUP : 0),
                                        static_cast<LPARAM>(levels_[depth].menu));
    if (done_ || depth >= levels_.size()) return true;
    switch (HIWORD(answer)) {
      case MNC_CLOSE:
        done_ = true;
        return true;
      case MNC_EXECUTE:
        Select(depth, LOWORD(answer), false);
        Activate();
        return true;
      case MNC_SELECT:
        Select(depth, LOWORD(answer), false);
        return true;
    }
    return false;
  }

  void Key(UINT vk, bool repeat) {
    const size_t depth = levels_.size() - 1;
    const bool on_bar = bar_ && depth == 0;
    switch (vk) {
      case VK_UP:
      case VK_DOWN:
        if (on_bar)
          OpenSelected(true);
        else
          SelectNext(depth, levels_[depth].selected, vk == VK_DOWN ? 1 : -1);
        break;
      case VK_RIGHT:
        if (!on_bar && OpenSelected(true)) break;
        if (bar_) StepBar(1);
        break;
      case VK_LEFT:
        if (levels_.size() > (bar_ ? 2u : 1u))
          CloseInnermost();
        else if (bar_)
          StepBar(-1);
        break;
      case VK_RETURN:
        Activate();
        break;
      case VK_ESCAPE:
        if (levels_.size() > 1)
          CloseInnermost();
        else
          done_ = true;
        break;
      // Alt or F10 pressed again closes the menu; Alt held down repeats
      // while a menu it opened with a letter is in use.
      case VK_MENU:
      case VK_F10:
        if (!repeat) done_ = true;
        break;
    }
  }

  // Moves along the bar, keeping a popup open when one was.
  void StepBar(int step) {
    const bool reopen = levels_.size() > 1;
    CloseTo(0);
    SelectNext(0, levels_[0].selected, step);
    if (reopen) OpenSelected(true);
  }

  // The level and item under a screen point, innermost level first.
  std::optional<std::pair<size_t, int>> Hit(POINT screen) {
    for (size_t depth = levels_.size(); depth-- > 0;) {
      const Level& level = levels_[depth];
      POINT local = screen;
      if (level.window) {
        RECT r;
        GetWindowRect(level.window, &r);
        if (!PtInRect(&r, screen)) continue;
        ScreenToClient(level.window, &local);
      } else {
        const POINT origin = ScreenOrigin(owner_);
        local = POINT{screen.x - origin.x, screen.y - origin.y};
        const RECT bar = MenuBarRect(owner_);
        if (!PtInRect(&bar, local)) continue;
      }
      return std::make_pair(depth, ItemAt(level.menu, local));
    }
    return std::nullopt;
  }

  void Mouse(const MSG& msg) {
    const auto hit = Hit(msg.pt);
    const bool down = IsButtonDown(msg.message);
    const UINT m = msg.message;
    const bool up = m == WM_LBUTTONUP || m == WM_NCLBUTTONUP ||
                    ((flags_ & TPM_RIGHTBUTTON) && (m == WM_RBUTTONUP || m == WM_NCRBUTTONUP));
    if (!hit) {
      if (down) done_ = true;
      return;
    }
    const auto [depth, position] = *hit;
    if (position < 0) return;
    const bool on_bar = bar_ && depth == 0;
    if (on_bar && down && levels_[0].selected == position && levels_.size() > 1) {
      CloseTo(0);
      return;
    }
    if (levels_[depth].selected != position) {
      CloseTo(depth);
      Select(depth, position, true);
      if (!on_bar || levels_.size() > 1 || down || bar_opened_by_mouse_) OpenSelected(false);
    } else if (levels_.size() == depth + 1 && (down || !on_bar)) {
      OpenSelected(false);
    }
    if (on_bar && down) bar_opened_by_mouse_ = true;
    if (up && !on_bar) {
      CloseTo(depth);
      MenuItem* item = ItemOf(levels_[depth], position);
      if (item && !item->submenu) Activate();
    }
  }

  // Nothing more can come when the display brings no outside events.
  static bool InputCanArrive() { return platform::display::Current().outside_input(); }

  void Loop() {
    bool idle_sent = false;
    while (!done_ && !levels_.empty()) {
      MSG msg;
      if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (!idle_sent && Notify()) {
          idle_sent = true;
          SendMessageA(owner_, WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(Innermost().window));
          continue;
        }
        if (!InputCanArrive()) break;
        WaitMessage();
        continue;
      }
      idle_sent = false;
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (CallMsgFilterA(&msg, MSGF_MENU)) continue;
      if (!IsWindow(owner_)) break;
      switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          Key(static_cast<UINT>(msg.wParam), (msg.lParam & (1L << 30)) != 0);
          TranslateMessage(&msg);
          continue;
        case WM_CHAR:
        case WM_SYSCHAR:
          if (msg.wParam >= ' ' && !Mnemonic(static_cast<char>(msg.wParam))) MessageBeep(0);
          continue;
        case WM_KEYUP:
        case WM_SYSKEYUP:
          continue;
      }
      if (IsMouse(msg.message)) {
        Mouse(msg);
        continue;
      }
      DispatchMessageA(&msg);
    }
  }

  void RunScript(HMENU top) {
    std::vector<int> path;
    if (script_command) {
      if (*script_command) PathTo(top, *script_command, path);
    } else {
      path = *script;
    }
    script.reset();
    script_command.reset();
    for (size_t step = 0; step < path.size() && !done_; ++step) {
      const size_t depth = levels_.size() - 1;
      if (!ItemOf(levels_[depth], path[step])) break;
      Select(depth, path[step], false);
      MenuItem* item = ItemOf(levels_[depth], path[step]);
      if (!item) break;
      if (step + 1 == path.size()) {
        if (!item->submenu) Activate();
      } else if (!OpenSelected(false)) {
        break;
      }
    }
    done_ = true;
  }

  HWND owner_;
  UINT flags_;
  bool bar_;
  bool done_ = false;
  bool bar_opened_by_mouse_ = false;
  std::vector<Level> levels_;
  UINT chosen_ = 0;
  bool chosen_system_ = false;
};

HWND Owner(HWND hwnd) { return TopLevelOf(hwnd); }

}  // namespace

void SetMenuTrackScript(std::vector<int> positions) {
  script = std::move(positions);
  script_command.reset();
}

void SetMenuTrackCommand(UINT command) {
  script_command = command;
  script.reset();
}

std::optional<TrackedPopup> TakeTrackedPopup() { return std::exchange(last_popup, std::nullopt); }

void TrackMenuBarByKey(HWND hwnd, char key) {
  const HWND owner = Owner(hwnd);
  if (key == ' ') {
    TrackSystemMenu(owner);
    return;
  }
  const HMENU bar = GetMenu(owner);
  if (!Menus().contains(bar) || active) return;
  Tracker(owner, 0, true).Run(bar, POINT{0, 0}, nullptr, std::nullopt, key);
}

void TrackMenuBarByMouse(HWND hwnd, POINT screen) {
  const HWND owner = Owner(hwnd);
  const HMENU bar = GetMenu(owner);
  if (!Menus().contains(bar) || active) return;
  Tracker(owner, 0, true).Run(bar, POINT{0, 0}, nullptr, screen, 0);
}

void TrackSystemMenu(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !(w->style & WS_SYSMENU) || active) return;
  const HMENU menu = SystemMenuOf(hwnd);
  if (!menu) return;
  const POINT origin = ClientScreenOrigin(hwnd);
  const RECT bar = MenuBarRect(hwnd);
  const POINT corner = ScreenOrigin(hwnd);
  const POINT at{corner.x, bar.bottom > bar.top ? corner.y + bar.top : origin.y};
  Tracker(hwnd, 0, false).Run(menu, at, nullptr, std::nullopt, 0);
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  if (!MenuOf(menu) || !WindowOf(owner)) return FALSE;
  if (active && !(flags & TPM_RECURSE)) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  const RECT* exclude = params && params->cbSize >= sizeof(TPMPARAMS) ? &params->rcExclude : nullptr;
  const UINT chosen = Tracker(owner, flags, false).Run(menu, POINT{x, y}, exclude, std::nullopt, 0);
  return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(chosen) : TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
  if (!active) return FALSE;
  active->Cancel();
  return TRUE;
}

}  // extern "C"
