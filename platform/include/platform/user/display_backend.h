// The display backend: where top-level windows show and where input comes
// from.
//
// The windowing layer talks to one backend through the small interface
// below: it asks for a surface per top-level window, tells the backend when
// such a window moves, shows, is retitled or changes its stacking, and hands
// it the rectangles that were drawn. The backend feeds outside input back through
// the layer's input path (user/raw_input.h inside the library). An idle
// message loop waits inside the backend where it can, so that outside input
// wakes it the moment it comes, as messages from other threads do.
//
// The backend is chosen at first use: QND_DISPLAY=headless (as in all
// tests) or no display gives `headless`, the windowing layer's own;
// otherwise a registered `sdl` backend (platform/display) when there is
// one. `headless` keeps every window in memory and composes the virtual
// screen on demand (GetDC(0), snapshots).
#pragma once

#include <platform/types.h>

#include <memory>
#include <span>

namespace platform::gdi {
class Surface;
}

namespace platform::display {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;

  // The screen size in pixels and its bits per pixel.
  virtual SIZE screen_size() const = 0;
  virtual int screen_depth() const = 0;

  // The surface a top-level window paints into, sized to its window
  // rectangle (screen coordinates). The surface keeps its address until
  // destroy_surface; move_surface to a new size keeps the pixels that still
  // fit. Hidden until show_surface.
  virtual gdi::Surface* create_surface(HWND window, const RECT& screen_rect) = 0;
  virtual void destroy_surface(HWND window) = 0;
  virtual void move_surface(HWND window, const RECT& screen_rect) = 0;
  virtual void show_surface(HWND window, bool visible) = 0;
  // A top-level window's text (its caption, in the ANSI code page) changed.
  virtual void retitle(HWND /*window*/, const char* /*text*/) {}
  // A top-level window became the active one: keyboard input should follow.
  virtual void activate(HWND /*window*/) {}
  // The top-level windows front to back, after every change of stacking.
  virtual void restack(std::span<const HWND> front_to_back) = 0;
  // Parts of a window's surface (surface coordinates) were drawn; handed
  // over together so that the display takes them in one update.
  virtual void present(HWND window, std::span<const RECT> dirty) = 0;

  // Moves outside events into the windowing layer; whether any came.
  virtual bool pump_events() = 0;
  // Moves only the outside key presses and releases in, so that a loop that
  // handles no messages still reads the keyboard as it is now.
  virtual void pump_keys() {}
  // Whether outside events can come at all (headless: only injected input).
  virtual bool outside_input() const = 0;
  // Whether this thread's idle queue waits in wait_events, which wakes at
  // once for outside events; otherwise it waits for its own arrivals alone.
  virtual bool can_wait_events() const { return false; }
  // Waits up to `timeout` ms (INFINITE: no limit) for an outside event or a
  // wake(); a wake() that came before it ends it at once.
  virtual void wait_events(DWORD /*timeout*/) {}
  // Ends the wait_events under way; callable from any thread.
  virtual void wake() {}

  // The whole screen with every visible window composed on the desktop.
  virtual gdi::Surface& compose_screen() = 0;
};

// The active backend, chosen at first use.
PLATFORM_API Backend& Current();
// Replaces the active backend (null: choose again by the environment).
// Only while no top-level window exists.
PLATFORM_API bool SetBackend(std::unique_ptr<Backend> backend);
using BackendFactory = std::unique_ptr<Backend> (*)();
// Makes a backend available by name ("sdl") for the choice at start.
PLATFORM_API void RegisterBackend(const char* name, BackendFactory factory);
PLATFORM_API std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace platform::display
