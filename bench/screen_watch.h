// Input sent to an X server as a device sends it (XTest) and the screen
// watched for the pixels that answer it (XDamage on the root window, every
// rectangle drawn reported as it is drawn), then read back (XGetImage) to
// confirm that they changed. Needs libxtst-dev and libxdamage-dev.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "latency_figures.h"

namespace latency {

using Clock = std::chrono::steady_clock;

struct Area {
  int left, top, right, bottom;  // right and bottom exclusive
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

// What one input brought: nothing when no damage came, and whether the
// damaged area's pixels differ from what they were before the input.
struct Measured {
  std::optional<Answer> answer;
  bool changed = false;
};

class ScreenWatch {
 public:
  // How long the screen must stay still for an answer to be over, and for
  // the program to count as idle before an input.
  static constexpr double kQuietMs = 120;
  // How long an input may go unanswered.
  static constexpr double kPatienceMs = 3000;
  // Damage this long after the last input is none of its answer.
  static constexpr double kUnaskedMs = 250;
  // Where damage comes unasked, an input goes within this long after the
  // quiet period that follows it, or after a whole idle period without
  // damage, longer than a caret's blink.
  static constexpr double kSoonMs = 120;
  static constexpr double kIdleMs = 600;

  explicit ScreenWatch(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) return;
    int error = 0, testEvent = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
        !XTestQueryExtension(display_, &testEvent, &error, &major, &minor))
      return;
    root_ = DefaultRootWindow(display_);
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XSync(display_, False);
  }
  ~ScreenWatch() {
    if (display_ == nullptr) return;
    if (damage_ != 0) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
  }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Whether the server is there with both extensions.
  bool open() const { return damage_ != 0; }
  int width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
  int height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

  // Requests of a device, sent with the next Flush (Measure flushes them).
  void Move(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Sent();
  }
  void Button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    Sent();
  }
  void Click() {
    Button(true);
    Button(false);
  }
  // A key pressed and let go; `symbol` as XStringToKeysym names it ("a", "Next", "BackSpace").
  void Key(const char* symbol) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(symbol));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Sent();
  }
  void Flush() { XFlush(display_); }
  // Notes input just sent, here or by another client (xdotool).
  void Sent() { lastInput_ = Clock::now(); }

  // Waits until the screen is still: the quiet period after its last
  // damage. Once the screen has shown damage that no input asked for (a
  // caret's blink), or when `watchful`, it waits further: until such damage
  // and the quiet period after it, so that the next blink comes after the
  // answer to an input sent now, or until no damage for a whole idle period.
  // False when the screen still changed after `limitMs`.
  bool Settle(bool watchful = false, double limitMs = 5000) {
    Flush();
    Wait(0);
    const Clock::time_point start = Clock::now();
    while (Since(start) < limitMs) {
      const double quiet = Since(lastDamage_);
      if (quiet >= kQuietMs) {
        if (!watchful && !periodic_) return true;
        if ((lastUnasked_ && quiet < kQuietMs + kSoonMs) || quiet >= kIdleMs) return true;
      }
      Wait(quiet < kQuietMs ? kQuietMs - quiet : kIdleMs - quiet);
    }
    return false;
  }

  // Sends what `send` asks for once the screen is still and times the
  // damage that answers it.
  Measured Measure(const std::function<void()>& send) {
    const Image before = Capture({0, 0, width(), height()});
    Settle();
    send();
    Sent();
    const Clock::time_point sent = lastInput_;
    Flush();
    std::vector<double> arrivals;
    std::optional<Area> damaged;
    while (arrivals.empty() ? Since(sent) < kPatienceMs : Since(sent) - arrivals.back() < kQuietMs) {
      const double left = arrivals.empty() ? kPatienceMs - Since(sent) : kQuietMs - (Since(sent) - arrivals.back());
      std::vector<Area> areas;
      if (!Wait(left, &areas)) continue;
      arrivals.push_back(Since(sent));
      for (const Area& a : areas)
        damaged = damaged ? Area{std::min(damaged->left, a.left), std::min(damaged->top, a.top),
                                 std::max(damaged->right, a.right), std::max(damaged->bottom, a.bottom)}
                          : a;
    }
    Measured measured{AnswerOf(arrivals, kQuietMs), false};
    if (damaged && before) measured.changed = Differs(before, Capture(*damaged), *damaged);
    return measured;
  }

  // The largest patch of the colour 0xRRGGBB that the screen shows inside
  // `within` (a shape rather than its thumbnail); nothing when it shows none.
  std::optional<Area> Find(std::uint32_t colour, const Area& within) {
    const Image image = Capture(within);
    if (!image) return std::nullopt;
    const int w = image->width, h = image->height;
    std::vector<bool> left(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        left[static_cast<size_t>(y) * w + x] = (XGetPixel(image.get(), x, y) & 0xFFFFFF) == colour;
    std::optional<Area> largest;
    size_t largestCount = 0;
    std::vector<size_t> pending;
    for (size_t seed = 0; seed < left.size(); ++seed) {
      if (!left[seed]) continue;
      const int seedX = static_cast<int>(seed % w), seedY = static_cast<int>(seed / w);
      Area patch{seedX, seedY, seedX + 1, seedY + 1};
      size_t count = 0;
      left[seed] = false;
      pending.push_back(seed);
      while (!pending.empty()) {
        const size_t at = pending.back();
        pending.pop_back();
        ++count;
        const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
        patch = {std::min(patch.left, x), std::min(patch.top, y), std::max(patch.right, x + 1),
                 std::max(patch.bottom, y + 1)};
        const std::pair<int, int> around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : around) {
          const size_t n = static_cast<size_t>(ny) * w + nx;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !left[n]) continue;
          left[n] = false;
          pending.push_back(n);
        }
      }
      if (count > largestCount) {
        largestCount = count;
        largest = Area{within.left + patch.left, within.top + patch.top, within.left + patch.right,
                       within.top + patch.bottom};
      }
    }
    return largest;
  }

 private:
  struct ImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
  };
  using Image = std::unique_ptr<XImage, ImageFree>;

  static double Since(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  }

  // Waits up to `ms` for damage; true when some came (its rectangles in `areas`).
  bool Wait(double ms, std::vector<Area>* areas = nullptr) {
    bool damaged = false;
    if (XPending(display_) == 0) {
      pollfd p{ConnectionNumber(display_), POLLIN, 0};
      poll(&p, 1, std::max(0, static_cast<int>(ms + 0.999)));
    }
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damageEvent_ + XDamageNotify) continue;
      damaged = true;
      lastDamage_ = Clock::now();
      lastUnasked_ = Since(lastInput_) >= kUnaskedMs;
      periodic_ = periodic_ || lastUnasked_;
      const XRectangle& r = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
      if (areas != nullptr) areas->push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
    return damaged;
  }

  Image Capture(const Area& a) {
    const int left = std::clamp(a.left, 0, width()), top = std::clamp(a.top, 0, height());
    const int right = std::clamp(a.right, left, width()), bottom = std::clamp(a.bottom, top, height());
    if (right == left || bottom == top) return nullptr;
    return Image(XGetImage(display_, root_, left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap));
  }

  // Whether the area captured `after` differs from the same place of the whole screen `before`.
  static bool Differs(const Image& before, const Image& after, const Area& where) {
    if (!after) return false;
    const int left = std::max(where.left, 0), top = std::max(where.top, 0);
    for (int y = 0; y < after->height; ++y)
      for (int x = 0; x < after->width; ++x)
        if (XGetPixel(after.get(), x, y) != XGetPixel(before.get(), left + x, top + y)) return true;
    return false;
  }

  Display* display_;
  Window root_ = 0;
  Damage damage_ = 0;
  int damageEvent_ = 0;
  Clock::time_point lastDamage_ = Clock::now();
  Clock::time_point lastInput_ = Clock::now();
  bool lastUnasked_ = false;  // whether the last damage came unasked
  bool periodic_ = false;     // whether any did
};

}  // namespace latency
