// The sdl backend: one borderless SDL window per top-level window, showing
// that window's surface. The surfaces themselves, and the composed screen,
// are kept exactly as the headless backend keeps them; SDL adds the real
// windows and the outside input.
#include "display/sdl_ending.h"
#include "display/sdl_exposure.h"
#include "display/sdl_keys.h"
#include "display/sdl_pointer.h"
#include "display/sdl_selection.h"
#include "display/sdl_system_keys.h"
#include "gdi/dc.h"
#include "gdi/surface.h"
#include "internal/text_codec.h"
#include "user/raw_input.h"

#include <platform/clipboard.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/shell.h>
#include <platform/sync.h>
#include <platform/user.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace platform::display {

namespace {

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// 32-bit surfaces in the 8-8-8 layout go to SDL as they are.
bool IsStraight(const gdi::Surface& s) {
  return s.bits_per_pixel() == 32 && !s.bottom_up() &&
         ((s.red_mask() == 0 && s.green_mask() == 0) ||
          (s.red_mask() == 0xFF0000 && s.green_mask() == 0xFF00 && s.blue_mask() == 0xFF));
}

// How long an owner of the desktop's clipboard may take over each piece.
constexpr std::chrono::seconds kSelectionWait{5};

// The desktop's clipboard through SDL: text only, read from the window
// system's selection itself where SDL would miss a large one.
class SdlClipboard : public DesktopClipboard {
  // One of the program's windows; SDL numbers them from 1.
  static SDL_Window* AnyWindow() {
    constexpr Uint32 kFewWindows = 256;
    for (Uint32 id = 1; id <= kFewWindows; ++id)
      if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
  }

 public:
  void SetText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
  std::optional<std::string> GetText() override {
    if (std::string_view(SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "") == "x11") {
      // Another program's text is never left to SDL, not even to ask
      // whether there is one: a large one it would leave half taken, and
      // its owner would answer no one after.
      SelectionText read = ReadSelectionText(SystemWindowOf(AnyWindow()), kSelectionWait);
      if (read.foreign) return std::move(read.text);
    }
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string copy = text;
    SDL_free(text);
    return copy;
  }
};

class SdlBackend : public Backend {
 public:
  SdlBackend() : memory_(MakeHeadlessBackend()), owner_(std::this_thread::get_id()) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
      gdi::SetScreenFormat(mode.w, mode.h, 32);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    system_keys_ = SystemKeysReported();
    SetDesktopClipboard(&clipboard_);
  }

  ~SdlBackend() override {
    SetDesktopClipboard(nullptr);
    windows_.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  const char* name() const override { return "sdl"; }
  SIZE screen_size() const override { return memory_->screen_size(); }
  int screen_depth() const override { return 32; }

  gdi::Surface* create_surface(HWND window, const RECT& rect) override {
    gdi::Surface* surface = memory_->create_surface(window, rect);
    SDL_Window* shown = SDL_CreateWindow("", rect.left, rect.top, std::max<LONG>(1, rect.right - rect.left),
                                         std::max<LONG>(1, rect.bottom - rect.top),
                                         SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    windows_.insert_or_assign(window, Entry{WindowPtr(shown, SDL_DestroyWindow), surface, rect, false});
    return surface;
  }

  void destroy_surface(HWND window) override {
    const bool had_keyboard = HasKeyboard(window);
    windows_.erase(window);
    if (had_keyboard) KeyboardToActive();
    order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
    memory_->destroy_surface(window);
  }

  void move_surface(HWND window, const RECT& rect) override {
    memory_->move_surface(window, rect);
    auto it = windows_.find(window);
    if (it == windows_.end() || SameRect(it->second.rect, rect)) return;
    Entry& entry = it->second;
    const bool resized = rect.right - rect.left != entry.rect.right - entry.rect.left ||
                         rect.bottom - rect.top != entry.rect.bottom - entry.rect.top;
    entry.rect = rect;
    if (!entry.window) return;
    SDL_SetWindowPosition(entry.window.get(), rect.left, rect.top);
    if (resized) {
      SDL_SetWindowSize(entry.window.get(), std::max<LONG>(1, rect.right - rect.left),
                        std::max<LONG>(1, rect.bottom - rect.top));
      UploadAll(entry);
    }
  }

  void show_surface(HWND window, bool visible) override {
    memory_->show_surface(window, visible);
    auto it = windows_.find(window);
    if (it == windows_.end() || it->second.visible == visible) return;
    Entry& entry = it->second;
    entry.visible = visible;
    if (!entry.window) return;
    if (!visible) {
      const bool had_keyboard = HasKeyboard(window);
      SDL_HideWindow(entry.window.get());
      if (had_keyboard) KeyboardToActive();
      return;
    }
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    SDL_SetWindowTitle(entry.window.get(), AnsiToUtf8(title).c_str());
    // Without a window manager SDL gives the X input focus to every window
    // it maps. A window shown without being activated (a menu, a drop-down
    // list, a tip) hands it straight back, or the keyboard would be lost
    // once that window goes.
    const bool keyboard_ours = SDL_GetKeyboardFocus() != nullptr;
    SDL_ShowWindow(entry.window.get());
    RaiseInOrder();
    if (keyboard_ours && window != GetActiveWindow()) KeyboardToActive();
    // A pop-up that covers the whole screen is a full-screen window (a slide
    // show): it takes the keyboard.
    const SIZE screen = memory_->screen_size();
    if ((GetWindowLongA(window, GWL_STYLE) & WS_POPUP) != 0 && entry.rect.left <= 0 && entry.rect.top <= 0 &&
        entry.rect.right >= screen.cx && entry.rect.bottom >= screen.cy) {
      SDL_RaiseWindow(entry.window.get());
      SDL_SetWindowInputFocus(entry.window.get());
    }
    UploadAll(entry);
  }

  void retitle(HWND window, const char* text) override {
    auto it = windows_.find(window);
    if (it != windows_.end() && it->second.window)
      SDL_SetWindowTitle(it->second.window.get(), AnsiToUtf8(text).c_str());
  }

  // Without a window manager nothing else moves the X input focus to the
  // window the layer activated.
  // The windows the layer keeps in front of it (the panes it owns) are
  // raised again after it.
  void activate(HWND window) override {
    auto it = windows_.find(window);
    if (it == windows_.end() || !it->second.window || !it->second.visible) return;
    SDL_RaiseWindow(it->second.window.get());
    RaiseInOrder();
    SDL_SetWindowInputFocus(it->second.window.get());
  }

  void restack(std::span<const HWND> front_to_back) override {
    memory_->restack(front_to_back);
    if (std::equal(front_to_back.begin(), front_to_back.end(), order_.begin(), order_.end())) return;
    order_.assign(front_to_back.begin(), front_to_back.end());
    RaiseInOrder();
  }

  void present(HWND window, std::span<const RECT> dirty) override {
    auto it = windows_.find(window);
    if (it != windows_.end()) Upload(it->second, dirty);
  }

  bool pump_events() override {
    // SDL's queue belongs to the thread that opened the display.
    if (std::this_thread::get_id() != owner_) return false;
    if (const int signal = EndingSignal()) EndForSignal(signal);
    bool any = false;
    std::set<HWND> placed;
    SDL_Event event;
    handling_ = true;
    while (SDL_PollEvent(&event)) {
      any = true;
      Handle(event, placed);
    }
    handling_ = false;
    // An expose event is followed by SDL's own in the same reading.
    exposures_.clear();
    FlushReportedMotion();
    SettleOwnReleases();
    // Only the last place counts: the events of a move made here may still
    // have been queued behind it.
    for (HWND window : placed) ReportPlacement(window);
    return any;
  }

  void pump_keys() override {
    // The key handling itself reads the modifiers: those are as they stand.
    if (std::this_thread::get_id() != owner_ || handling_) return;
    SDL_PumpEvents();
    // The key events leave SDL's queue with the window system's reports of
    // them, which tell a person's key from SDL's own: without its report a
    // release would wait for the keyboard to settle, and come after the
    // keys pressed next (Ctrl still down under an Alt+F4 typed after
    // Ctrl+S). The text a key typed leaves with it, or the key's character
    // would be typed again into whatever the keys after it reach. Everything
    // else waits in the queue for the next full pump.
    KeysTaken taken;
    SDL_FilterEvents(&TakeKey, &taken);
    handling_ = true;
    std::set<HWND> placed;
    for (const auto& [event, reported] : taken.keys) {
      system_key_ = reported;
      Handle(event, placed);
    }
    system_key_ = SystemKey::Other;
    handling_ = false;
  }

  bool outside_input() const override { return true; }

  // SDL wakes its wait through one of its windows; without any it would poll.
  bool can_wait_events() const override {
    return std::this_thread::get_id() == owner_ &&
           std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second.window != nullptr; });
  }

  // Wakes for the window system's next event (SDL watches its connection)
  // or for the event wake() pushes, which the pump passes over; the keys SDL
  // let go while the keyboard was away are settled once it has stayed away
  // its moment.
  void wait_events(DWORD timeout) override {
    if (keyboard_away_since_) {
      const Uint32 away = SDL_GetTicks() - *keyboard_away_since_;
      timeout = std::min<DWORD>(timeout, away < kKeyboardSettles ? kKeyboardSettles - away : 0);
    }
    const DWORD longest = std::numeric_limits<int>::max();
    SDL_WaitEventTimeout(nullptr, timeout == INFINITE ? -1 : static_cast<int>(std::min(timeout, longest)));
  }

  void wake() override {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }

  gdi::Surface& compose_screen() override { return memory_->compose_screen(); }

 private:
  struct Entry {
    WindowPtr window;
    gdi::Surface* surface;
    RECT rect;
    bool visible;
  };

  // Whether the SDL window of this one holds the keyboard, as far as the
  // events read so far tell.
  bool HasKeyboard(HWND window) const {
    auto it = windows_.find(window);
    return it != windows_.end() && it->second.window && SDL_GetKeyboardFocus() == it->second.window.get();
  }

  // The X input focus to the window the layer has active, when it shows.
  void KeyboardToActive() {
    auto it = windows_.find(GetActiveWindow());
    if (it != windows_.end() && it->second.window && it->second.visible)
      SDL_SetWindowInputFocus(it->second.window.get());
  }

  // The front window raised last, so that it ends on top.
  void RaiseInOrder() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      auto found = windows_.find(*it);
      if (found != windows_.end() && found->second.visible && found->second.window)
        SDL_RaiseWindow(found->second.window.get());
    }
  }

  void UploadAll(Entry& entry) {
    const RECT all{0, 0, entry.surface->width(), entry.surface->height()};
    Upload(entry, std::span<const RECT>(&all, 1));
  }

  // What the window system reported uncovered of the window since it last
  // asked, or all of it when it did not say.
  void UploadExposed(Entry& entry) {
    const uint64_t system = entry.window ? SystemWindowOf(entry.window.get()) : 0;
    std::vector<RECT> exposed;
    for (auto it = exposures_.begin(); it != exposures_.end();) {
      if (system == 0 || it->window != system) {
        ++it;
        continue;
      }
      exposed.push_back(RECT{it->x, it->y, it->x + it->width, it->y + it->height});
      it = exposures_.erase(it);
    }
    if (exposed.empty()) UploadAll(entry);
    else Upload(entry, exposed);
  }

  // The pieces copied to the window's surface, then shown in one update:
  // the window system takes them with a single round trip.
  void Upload(Entry& entry, std::span<const RECT> dirty) {
    if (!entry.window || !entry.visible || !entry.surface) return;
    SDL_Surface* target = SDL_GetWindowSurface(entry.window.get());
    if (!target) return;
    std::array<SDL_Rect, 16> shown{};
    int count = 0;
    for (const RECT& piece : dirty) {
      if (count == static_cast<int>(shown.size())) {
        SDL_UpdateWindowSurfaceRects(entry.window.get(), shown.data(), count);
        count = 0;
      }
      if (std::optional<SDL_Rect> to = Copy(entry, target, piece)) shown[static_cast<size_t>(count++)] = *to;
    }
    if (count > 0) SDL_UpdateWindowSurfaceRects(entry.window.get(), shown.data(), count);
  }

  // One piece of the window's drawing copied to its SDL surface; where it went.
  static std::optional<SDL_Rect> Copy(const Entry& entry, SDL_Surface* target, const RECT& dirty) {
    const gdi::Surface& source = *entry.surface;
    const int x0 = std::max<LONG>(0, dirty.left), y0 = std::max<LONG>(0, dirty.top);
    const int x1 = std::min({static_cast<int>(dirty.right), source.width(), target->w});
    const int y1 = std::min({static_cast<int>(dirty.bottom), source.height(), target->h});
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect to = from;
    std::vector<uint32_t> converted;
    SurfacePtr wrapped(nullptr, SDL_FreeSurface);
    if (IsStraight(source)) {
      wrapped.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source.row(0)), source.width(),
                                                       source.height(), 32, source.stride(), SDL_PIXELFORMAT_RGB888));
    } else {
      converted.resize(static_cast<size_t>(from.w) * from.h);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const COLORREF c = source.color_of(source.pixel(x, y));
          converted[static_cast<size_t>(y - y0) * from.w + (x - x0)] =
              (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
        }
      wrapped.reset(SDL_CreateRGBSurfaceWithFormatFrom(converted.data(), from.w, from.h, 32, from.w * 4,
                                                       SDL_PIXELFORMAT_RGB888));
      from.x = from.y = 0;
    }
    if (!wrapped) return std::nullopt;
    SDL_SetSurfaceBlendMode(wrapped.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(wrapped.get(), &from, target, &to) != 0) return std::nullopt;
    return to;
  }

  HWND WindowOf(Uint32 id) const {
    for (const auto& [hwnd, entry] : windows_)
      if (entry.window && SDL_GetWindowID(entry.window.get()) == id) return hwnd;
    return 0;
  }

  // A position inside an SDL window in screen coordinates; false for a
  // window this backend does not show.
  bool ToScreen(Uint32 id, int x, int y, POINT& screen) const {
    const HWND hwnd = WindowOf(id);
    if (!hwnd) return false;
    const RECT& r = windows_.at(hwnd).rect;
    screen = POINT{r.left + x, r.top + y};
    return true;
  }

  // A mouse event's screen position: the one the window system's own event
  // just before it carried, else from its window's place; and the time
  // that event was stamped with (0 when there was none).
  bool PointerAt(Uint32 id, int x, int y, POINT& screen, DWORD* stamped = nullptr) {
    const std::optional<Report> reported = std::exchange(reported_, std::nullopt);
    if (!ToScreen(id, x, y, screen)) return false;
    if (reported) screen = reported->at;
    if (stamped) *stamped = reported ? reported->time : 0;
    return true;
  }

  // The window system reported the pointer. SDL passes over a motion whose
  // position in its window looks unchanged, which it does when the window
  // has just been moved under the pointer (a window dragged by the mouse):
  // a motion that no mouse event of SDL took is the layer's all the same.
  void Reported(POINT at, bool moves, Uint32 time) {
    FlushReportedMotion();
    reported_ = Report{at, moves, time};
  }
  void FlushReportedMotion() {
    const std::optional<Report> reported = std::exchange(reported_, std::nullopt);
    if (reported && reported->moves) user::MouseInput(reported->at, WM_MOUSEMOVE, 0, reported->time);
  }

  // The key events taken out of SDL's queue in its order, each with the
  // window system's report just before it (Other when none came).
  struct KeysTaken {
    std::vector<std::pair<SDL_Event, SystemKey>> keys;
    SystemKey reported = SystemKey::Other;
  };
  static int SDLCALL TakeKey(void* data, SDL_Event* event) {
    auto& taken = *static_cast<KeysTaken*>(data);
    if (event->type == SDL_SYSWMEVENT) {
      taken.reported = event->syswm.msg != nullptr ? SystemKeyOf(*event->syswm.msg) : SystemKey::Other;
      return taken.reported == SystemKey::Other ? 1 : 0;
    }
    if (event->type == SDL_TEXTINPUT) {
      taken.keys.emplace_back(*event, SystemKey::Other);
      return 0;
    }
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 1;
    taken.keys.emplace_back(*event, std::exchange(taken.reported, SystemKey::Other));
    return 0;
  }

  // A key event SDL made itself as the keyboard moved between its windows.
  // Its presses give back keys it had released: a key the layer still holds
  // is no new press. Its releases wait until the keyboard has settled.
  void SdlOwnKey(UINT vk, SDL_Scancode scancode, bool down) {
    if (!down)
      own_releases_.push_back(OwnRelease{vk, scancode});
    else if (!user::KeyHeld(vk))
      user::KeyInput(vk, true);
  }

  // Whether one of the layer's windows holds the keyboard.
  bool KeyboardWithLayer() const {
    SDL_Window* keyboard = SDL_GetKeyboardFocus();
    return keyboard && WindowOf(SDL_GetWindowID(keyboard));
  }

  // Once the keyboard is with one of the layer's windows again, SDL holds
  // again what is still held: a key it let go that it does not hold was
  // released meanwhile, a release SDL kept to itself. Once the keyboard has
  // stayed away a moment (moving between two of the layer's windows leaves
  // it with none for a while), every key it let go is let go.
  void SettleOwnReleases() {
    if (own_releases_.empty()) return;
    const bool with_layer = KeyboardWithLayer();
    if (!with_layer) {
      const Uint32 now = SDL_GetTicks();
      if (!keyboard_away_since_) keyboard_away_since_ = now;
      if (now - *keyboard_away_since_ < kKeyboardSettles) return;
    }
    keyboard_away_since_.reset();
    const Uint8* held = SDL_GetKeyboardState(nullptr);
    for (const OwnRelease& release : own_releases_)
      if (!(with_layer && held[release.scancode]) && user::KeyHeld(release.vk)) user::KeyInput(release.vk, false);
    own_releases_.clear();
  }

  static UINT ButtonEvent(Uint8 button, bool down) {
    switch (button) {
      case SDL_BUTTON_LEFT: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      case SDL_BUTTON_RIGHT: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      case SDL_BUTTON_MIDDLE: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return 0;
  }

  // The character the layer's own key translation makes of a key press
  // (from the layer's key state, as TranslateMessage will see it), so that
  // SDL's text for the same press is not typed twice.
  static int TranslatedChar(UINT vk) {
    BYTE keys[256] = {};
    for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU})
      if (GetAsyncKeyState(modifier) & 0x8000) keys[modifier] = 0x80;
    keys[VK_CAPITAL] = static_cast<BYTE>(GetKeyState(VK_CAPITAL) & 0x01);
    WORD ch = 0;
    return ToAscii(vk, 0, keys, &ch, 0) == 1 ? (ch & 0xFF) : -1;
  }

  void Handle(const SDL_Event& event, std::set<HWND>& placed) {
    POINT at{};
    switch (event.type) {
      case SDL_SYSWMEVENT: {
        int x = 0, y = 0;
        system_key_ = event.syswm.msg != nullptr ? SystemKeyOf(*event.syswm.msg) : SystemKey::Other;
        if (event.syswm.msg != nullptr && PointerScreenPosition(*event.syswm.msg, &x, &y))
          Reported(POINT{x, y}, PointerEventMoves(*event.syswm.msg), PointerEventTime(*event.syswm.msg));
        if (Exposure exposure{}; event.syswm.msg != nullptr && ExposedArea(*event.syswm.msg, &exposure))
          exposures_.push_back(exposure);
        return;
      }
      case SDL_MOUSEMOTION:
        if (PointerAt(event.motion.windowID, event.motion.x, event.motion.y, at)) user::MouseInput(at, WM_MOUSEMOVE);
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        DWORD stamped = 0;
        const bool reported = PointerAt(event.button.windowID, event.button.x, event.button.y, at, &stamped);
        if (const UINT what = ButtonEvent(event.button.button, event.type == SDL_MOUSEBUTTONDOWN))
          if (reported) user::MouseInput(at, what, 0, stamped);
        return;
      }
      case SDL_MOUSEWHEEL: {
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps && ToScreen(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY, at))
          user::MouseInput(at, WM_MOUSEWHEEL, steps * WHEEL_DELTA);
        return;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const UINT vk = VirtualKeyOf(event.key.keysym)) {
          const bool down = event.type == SDL_KEYDOWN;
          const SystemKey reported = std::exchange(system_key_, SystemKey::Other);
          if (system_keys_ && reported != (down ? SystemKey::Press : SystemKey::Release)) {
            SdlOwnKey(vk, event.key.keysym.scancode, down);
            return;
          }
          user::KeyInput(vk, down);
          if (down) typed_ = TranslatedChar(vk);
        }
        return;
      case SDL_TEXTINPUT: {
        const std::string ansi = Utf8ToAnsi(event.text.text);
        const bool already_typed = ansi.size() == 1 && typed_ == static_cast<BYTE>(ansi[0]);
        typed_ = -1;
        if (!already_typed)
          for (char c : ansi) user::CharInput(static_cast<BYTE>(c));
        return;
      }
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, placed);
        return;
      case SDL_QUIT:
        for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT)) PostMessageA(top, WM_CLOSE, 0, 0);
        return;
      case SDL_DROPBEGIN:
        dropped_.clear();
        dropping_ = true;
        return;
      case SDL_DROPFILE:
        if (event.drop.file) {
          dropped_.emplace_back(event.drop.file);
          SDL_free(event.drop.file);
        }
        // Without a begin, each file is a drop of its own.
        if (!dropping_) DeliverDrop(event.drop.windowID);
        return;
      case SDL_DROPCOMPLETE:
        dropping_ = false;
        DeliverDrop(event.drop.windowID);
        return;
    }
  }

  // The files of one drop reach the window under the pointer as one
  // WM_DROPFILES, through the shell's path for dropped files.
  void DeliverDrop(Uint32 window_id) {
    const std::vector<std::string> paths = DesktopDropPaths(dropped_);
    dropped_.clear();
    if (paths.empty()) return;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    POINT at{x, y};
    HWND target = WindowFromPoint(at);
    const HWND dropped_on = WindowOf(window_id);
    if (dropped_on && (!target || GetAncestor(target, GA_ROOT) != dropped_on)) {
      // The pointer left the window the drop was made on: its middle.
      const RECT& r = windows_.at(dropped_on).rect;
      at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      target = WindowFromPoint(at);
      if (!target) target = dropped_on;
    }
    if (!target) return;
    ScreenToClient(target, &at);
    InjectDroppedFiles(target, paths, at);
  }

  void HandleWindowEvent(const SDL_WindowEvent& event, std::set<HWND>& placed) {
    const HWND hwnd = WindowOf(event.windowID);
    if (!hwnd) return;
    switch (event.event) {
      case SDL_WINDOWEVENT_MOVED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: placed.insert(hwnd); return;
      case SDL_WINDOWEVENT_EXPOSED: UploadExposed(windows_.at(hwnd)); return;
      case SDL_WINDOWEVENT_CLOSE: PostMessageA(hwnd, WM_CLOSE, 0, 0); return;
    }
  }

  // A move or resize done outside (by the window manager) becomes the
  // window's own place in the layer.
  void ReportPlacement(HWND hwnd) {
    auto it = windows_.find(hwnd);
    if (it == windows_.end() || !it->second.window) return;
    Entry& entry = it->second;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(entry.window.get(), &x, &y);
    SDL_GetWindowSize(entry.window.get(), &width, &height);
    const RECT now{x, y, x + width, y + height};
    if (SameRect(now, entry.rect)) return;
    entry.rect = now;
    SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (windows_.count(hwnd)) UploadAll(windows_.at(hwnd));
  }

  std::unique_ptr<Backend> memory_;
  std::thread::id owner_;
  // SDL's events are being handled: no nested pump.
  bool handling_ = false;
  std::map<HWND, Entry> windows_;
  std::vector<HWND> order_;
  // Areas the window system reported uncovered, read but not yet sent again.
  std::vector<Exposure> exposures_;
  int typed_ = -1;
  // Whether SDL hands over the window system's key events, and the kind of
  // the last one, until the key event SDL makes of it takes it.
  bool system_keys_ = false;
  SystemKey system_key_ = SystemKey::Other;
  struct OwnRelease {
    UINT vk;
    SDL_Scancode scancode;
  };
  std::vector<OwnRelease> own_releases_;
  static constexpr Uint32 kKeyboardSettles = 100;  // milliseconds
  std::optional<Uint32> keyboard_away_since_;
  // The last pointer event of the window system (its screen position,
  // whether it was a motion, its time stamp), until the mouse event SDL
  // makes of it takes it.
  struct Report {
    POINT at;
    bool moves;
    Uint32 time;
  };
  std::optional<Report> reported_;
  SdlClipboard clipboard_;
  std::vector<std::string> dropped_;
  bool dropping_ = false;
};

// The thread that pumps SDL's events; a signal wakes its message wait, so
// that the pump sees the signal at once.
std::atomic<DWORD> pump_thread{0};

void WakePump() { PostThreadMessageA(pump_thread.load(), WM_NULL, 0, 0); }

std::unique_ptr<Backend> MakeSdlBackend() {
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Window contents go straight to the display server, pixel for pixel,
  // without a GL context per window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would turn SIGTERM into a close of every window, which asks to
  // save; the layer ends the program itself (sdl_ending.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  PassOverWindowsGone();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  pump_thread = GetCurrentThreadId();
  WatchForEnding(&WakePump);
  return std::make_unique<SdlBackend>();
}

// Runs before the library's ordinary initializers, since some of them
// already ask for the backend (a class loading its cursor reads the screen
// size) and the choice is made at that first use.
__attribute__((constructor(101))) void RegisterSdlBackend() { RegisterBackend("sdl", &MakeSdlBackend); }

}  // namespace

}  // namespace platform::display
