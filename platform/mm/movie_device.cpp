// The window movie devices "AviVideo", "MPEGVideo" and "QTWVideo": a movie
// decoded by FFmpeg, shown in a window of the device's own (a child of the
// opener's window, or a hidden pop-up) or drawn into any DC on "update",
// with its sound track played through the waveform output. Time runs on the
// platform clock; a window timer moves the picture on while it plays.
#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/gdi/rows_in_place.h>
#include <platform/mm.h>
#include <platform/mmio.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mm/mci_words.h"
#include "mm/movie_decoder.h"

namespace platform::mm {

namespace {

constexpr const char* kWindowClass = "QndMovieDevice";
constexpr UINT_PTR kTimer = 1;

// The whole word must be a decimal number: "12" passes, while "12x", an empty word or a missing
// one fails and leaves value untouched.
bool Number(const std::vector<std::string>& words, size_t i, LONG& value) {
  if (i >= words.size()) return false;
  char* end = nullptr;
  const long v = std::strtol(words[i].c_str(), &end, 10);
  if (end == words[i].c_str() || *end != 0) return false;
  value = static_cast<LONG>(v);
  return true;
}

bool Handle(const std::vector<std::string>& words, size_t i, HANDLE& value) {
  if (i >= words.size()) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(words[i].c_str(), &end, 10);
  if (end == words[i].c_str() || *end != 0 || v > 0xFFFFFFFFul) return false;
  value = static_cast<HANDLE>(v);
  return true;
}

// "at x y w h" from position i: the rectangle as left, top, right, bottom.
bool Rectangle(const std::vector<std::string>& words, size_t i, RECT& r) {
  LONG v[4];
  for (int k = 0; k < 4; ++k) {
    if (!Number(words, i + k, v[k])) return false;
  }
  // The words give a size, the RECT holds edges: "10 20 30 40" becomes left 10, top 20, right 40,
  // bottom 60. RectText turns it back.
  r = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  return true;
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
         std::to_string(r.bottom - r.top);
}

void Put16(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v) {
  Put16(out, static_cast<WORD>(v));
  Put16(out, static_cast<WORD>(v >> 16));
}

// A frame as a BMP file: file header, 40-byte information header and the 32-bit bottom-up rows.
bool WriteBitmapFile(const std::string& path, const MovieFrame& frame) {
  // 32-bit rows need no padding, so the file size is just the offset plus the bits: a 320 by 240
  // frame gives 54 + 307200 = 307254 bytes.
  constexpr DWORD kBitsOffset = 14 + 40;
  const auto size = static_cast<DWORD>(frame.bits.size());
  std::vector<BYTE> out;
  out.reserve(kBitsOffset + size);
  Put16(out, 0x4D42);
  Put32(out, kBitsOffset + size);
  Put32(out, 0);
  Put32(out, kBitsOffset);
  Put32(out, 40);
  Put32(out, static_cast<DWORD>(frame.header.biWidth));
  Put32(out, static_cast<DWORD>(frame.header.biHeight));
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, BI_RGB);
  Put32(out, size);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.insert(out.end(), frame.bits.begin(), frame.bits.end());
  std::string name = path;
  HMMIO file = mmioOpenA(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  if (file == 0) return false;
  const LONG wanted = static_cast<LONG>(out.size());
  const bool written = mmioWrite(file, reinterpret_cast<const char*>(out.data()), wanted) == wanted;
  // The close stands first in the expression so that the file is closed even after a short write;
  // a failing close also counts as failure.
  return mmioClose(file, 0) == 0 && written;
}

class MovieDevice;
// Pointers to the devices that exist now; the list does not own them. The constructor adds and the
// destructor removes, so a device is listed even before open has given it a movie.
std::vector<MovieDevice*>& LiveDevices() {
  static std::vector<MovieDevice*> devices;
  return devices;
}

LRESULT CALLBACK MovieWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = MovieWindowProc;
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

// One open movie. While it plays, the position is not stored but worked out in position() from
// anchor_, anchorTime_ and speed_; while it is stopped or paused, position_ holds it. Code that
// changes the speed or leaves the playing state must therefore take position() first and store it.
// Commands, the window timer and AdvanceMovieDevices all go through advance(), which ends a play
// that has reached to_ and asks for a repaint when the frame has changed.
class MovieDevice : public Device {
 public:
  explicit MovieDevice(const char* type) : type_(type) { LiveDevices().push_back(this); }
  // The sound goes first because header_ points into the PCM that movie_ owns, and movie_ dies
  // after this body. Clearing the user data before DestroyWindow keeps messages sent during
  // destruction from reaching a device that is going away. The window may already be gone, for
  // example with its parent, hence IsWindow.
  ~MovieDevice() override {
    stopSound();
    std::erase(LiveDevices(), this);
    Notify(pending_, MCI_NOTIFY_ABORTED, id());
    if (IsWindow(window_)) {
      SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
      DestroyWindow(window_);
    }
    if (palette_ != 0) DeleteObject(palette_);
  }

  // The words are checked before the movie is opened, so a bad option costs no decoding. After a
  // failure the members set so far are left to the destructor.
  MCIERROR open(const std::string& element, const std::vector<std::string>& words) override {
    if (element.empty()) return MCIERR_DEVICE_TYPE_REQUIRED;
    HWND parent = 0;
    bool child = false;
    for (size_t i = 0; i < words.size(); ++i) {
      if (SameWord(words[i], "parent")) {
        if (!Handle(words, ++i, parent)) return MCIERR_BAD_INTEGER;
      } else if (SameWord(words[i], "style")) {
        if (i + 1 >= words.size()) return MCIERR_MISSING_PARAMETER;
        child = SameWord(words[++i], "child");
      } else if (!SameWord(words[i], "shareable")) {
        return MCIERR_UNRECOGNIZED_KEYWORD;
      }
    }
    if (parent != 0 && !IsWindow(parent)) return MCIERR_NO_WINDOW;
    movie_ = MovieDecoder::Open(element);
    if (movie_ == nullptr) return MCIERR_INVALID_FILE;
    element_ = element;
    to_ = movie_->length();
    destination_ = {0, 0, movie_->width(), movie_->height()};
    RegisterWindowClass();
    const DWORD style = child && parent != 0 ? WS_CHILD : WS_OVERLAPPEDWINDOW;
    window_ = CreateWindowExA(0, kWindowClass, "", style, 0, 0, movie_->width(), movie_->height(), parent, 0, 0, nullptr);
    if (window_ == 0) return MCIERR_OUT_OF_MEMORY;
    // Messages sent while the window is being created find no device here yet and are handled
    // without one.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return 0;
  }

  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    // Brings the state up to date first, so that status after the end of a play answers "stopped"
    // even if no timer message has been handled.
    advance();
    if (verb == "play") return play(words);
    if (verb == "pause") return pause();
    if (verb == "resume") return resume();
    if (verb == "stop") return halt(MCI_NOTIFY_ABORTED), 0;
    if (verb == "seek") return seek(words);
    if (verb == "step") return step(words);
    if (verb == "set") return set(words);
    if (verb == "setaudio") return setaudio(words);
    if (verb == "setvideo") return MCIERR_UNSUPPORTED_FUNCTION;
    if (verb == "status") return status(words, reply);
    if (verb == "where") return where(words, reply);
    if (verb == "put") return put(words);
    if (verb == "window") return windowCommand(words);
    if (verb == "update") return update(words);
    if (verb == "capture") return capture(words);
    if (verb == "capability") return capability(words, reply);
    if (verb == "info") return info(words, reply);
    if (verb == "realize" || verb == "cue") return 0;
    return MCIERR_UNRECOGNIZED_COMMAND;
  }

  // Moves the play position on: repaints when the frame changed, notifies at the end.
  void advance() {
    if (playing_ && !paused_) {
      const DWORD now = position();
      // Forwards the end is at or past to_, backwards at or below it. Without repeat, position()
      // does not go beyond to_, so the two come out equal there.
      if (!repeat_ && (reverse_ ? now <= to_ : now >= to_)) {
        position_ = to_;
        playing_ = false;
        stopSound();
        KillTimer(window_, kTimer);
        Notify(pending_, MCI_NOTIFY_SUCCESSFUL, id());
        pending_ = 0;
      } else if (repeat_ && sound_ != 0 && now < soundFrom_) {
        startSound(now);  // the loop went round: the sound starts again with it
      }
    }
    showFrame();
  }

  // A frame shown at its own size is converted straight into the DC's
  // pixels where they take it as they are; otherwise it is blitted.
  void paint(HDC dc) {
    const DWORD at = position();
    const RECT& r = destination_;
    // drawPartAt copies pixels one to one and cannot stretch, so the sizes must match. If
    // DrawRowsInPlace answers false, the blit below draws the frame instead.
    const bool inPlace = r.right - r.left == movie_->width() && r.bottom - r.top == movie_->height() &&
                         platform::gdi::DrawRowsInPlace(dc, r.left, r.top, movie_->width(), movie_->height(),
                                                        [&](uint8_t* pixels, ptrdiff_t pitch, const RECT& part) {
                                                          return movie_->drawPartAt(at, pixels, pitch, part);
                                                        });
    if (!inPlace) {
      if (const MovieFrame* frame = movie_->frameAt(at)) draw(dc, r, *frame);
    }
    shown_ = position();
  }

 private:
  // The play position in milliseconds.
  DWORD position() const {
    // Outside a running play the stored value is the position, so code about to set paused_ or
    // clear playing_ has to call this before.
    if (!playing_ || paused_) return position_;
    // Real time scaled by the speed in thousandths: 2000 ms at speed 500 count as 1000 ms. The
    // unsigned subtraction stays right when timeGetTime wraps round to zero.
    const long long elapsed = static_cast<long long>(timeGetTime() - anchorTime_) * speed_ / 1000;
    const long long from = from_;
    const long long to = to_;
    if (reverse_) {
      long long p = static_cast<long long>(anchor_) - elapsed;
      if (p > to) return static_cast<DWORD>(p);
      // Without repeat the position stops at to_. The second test also keeps the modulus below
      // from being zero.
      if (!repeat_ || from <= to) return to_;
      const long long span = from - to;
      // Backwards from 1000 to 0 with p at -300, the overshoot is 300 and the result 1000 - 300 =
      // 700.
      return static_cast<DWORD>(from - ((to - p) % span));
    }
    long long p = static_cast<long long>(anchor_) + elapsed;
    if (p < to) return static_cast<DWORD>(p);
    if (!repeat_ || to <= from) return to_;
    // With from 2000, to 5000 and p 5600 this gives 2000 + 3600 % 3000 = 2600. p is at least to
    // here, so p - from is positive.
    return static_cast<DWORD>(from + (p - from) % (to - from));
  }

  void showFrame() {
    if (movie_ == nullptr) return;
    const DWORD now = position();
    // Compares frame numbers, not times: with 40 ms a frame, 83 and 110 are both in frame 2 and
    // nothing is redrawn, while 120 starts frame 3. The starting value of shown_ lies beyond the
    // longest movie, so the first call asks for a picture.
    if (now / movie_->frameTime() == shown_ / movie_->frameTime()) return;
    // A window given by the opener does not run MovieWindowProc for this device, so the frame is
    // drawn into it at once; the device's own window is only marked and gets painted on WM_PAINT.
    if (drawWindow_ != 0 && IsWindow(drawWindow_)) {
      HDC dc = GetDC(drawWindow_);
      paint(dc);
      ReleaseDC(drawWindow_, dc);
    } else if (IsWindow(window_)) {
      InvalidateRect(window_, nullptr, FALSE);
    }
  }

  // Frames drawn smaller drop whole rows and columns: the DC's default
  // mode would AND the dropped pixels into the kept ones.
  static void draw(HDC dc, const RECT& r, const MovieFrame& frame) {
    BITMAPINFO info{};
    info.bmiHeader = frame.header;
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, frame.header.biWidth,
                  frame.header.biHeight, frame.bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // The DC belongs to the caller, so its mode is put back.
    if (mode != 0) SetStretchBltMode(dc, mode);
  }

  DWORD toTime(LONG value) const {
    // With 40 ms a frame, frame 25 becomes 1000 ms. Values outside the movie are pulled to its
    // start or length rather than refused.
    const long long ms = frames_ ? static_cast<long long>(value) * movie_->frameTime() : value;
    return static_cast<DWORD>(std::clamp<long long>(ms, 0, movie_->length()));
  }
  DWORD fromTime(DWORD ms) const { return frames_ ? ms / movie_->frameTime() : ms; }

  // The words are read to the end before halt is called, so a bad one leaves the current play
  // running. Without "from" the play starts at the present position.
  MCIERROR play(const std::vector<std::string>& words) {
    bool reverse = false;
    bool repeat = false;
    DWORD from = position();
    bool fromGiven = false;
    bool toGiven = false;
    DWORD to = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      LONG v = 0;
      if (SameWord(words[i], "from") || SameWord(words[i], "to")) {
        if (!Number(words, i + 1, v)) return MCIERR_BAD_INTEGER;
        if (SameWord(words[i], "from")) from = toTime(v), fromGiven = true;
        else to = toTime(v), toGiven = true;
        ++i;
      } else if (SameWord(words[i], "reverse")) {
        reverse = true;
      } else if (SameWord(words[i], "repeat")) {
        repeat = true;
      } else if (!SameWord(words[i], "window")) {
        return MCIERR_UNRECOGNIZED_KEYWORD;
      }
    }
    if (!toGiven) to = reverse ? 0 : movie_->length();
    halt(MCI_NOTIFY_SUPERSEDED);
    // A loop goes round to the movie's start unless a start was given.
    from_ = fromGiven || !repeat ? from : (reverse ? movie_->length() : 0);
    // A loop started at its own end, such as "play repeat" with a 5000 ms movie standing at 5000,
    // begins at from_ instead, here 0.
    if (repeat && from == to) from = from_;
    to_ = to;
    reverse_ = reverse;
    repeat_ = repeat;
    position_ = anchor_ = from;
    anchorTime_ = timeGetTime();
    playing_ = true;
    paused_ = false;
    // Has to be set before advance() below, which may already finish the play.
    pending_ = takeNotify();
    if (IsWindow(window_) && drawWindow_ == 0) ShowWindow(window_, SW_SHOWNA);
    startSound(from);
    // Two ticks a frame keep the picture close to the clock, 20 ms for 40 ms frames, but no tick
    // is asked for sooner than 10 ms. Late ticks skip pictures without slowing the movie, as the
    // position comes from the clock.
    SetTimer(window_, kTimer, std::max<DWORD>(movie_->frameTime() / 2, 10), nullptr);
    // Shows the starting frame if it is not up yet; a play that starts at its end finishes and
    // notifies here.
    advance();
    return 0;
  }

  MCIERROR pause() {
    if (playing_ && !paused_) {
      // Taken before paused_ is set, since position() then returns the stored value.
      position_ = position();
      paused_ = true;
      if (sound_ != 0) waveOutPause(sound_);
      KillTimer(window_, kTimer);
    }
    return 0;
  }

  MCIERROR resume() {
    if (playing_ && paused_) {
      // A fresh anchor leaves the pause out of the elapsed time.
      anchor_ = position_;
      anchorTime_ = timeGetTime();
      paused_ = false;
      if (sound_ != 0) waveOutRestart(sound_);
      SetTimer(window_, kTimer, std::max<DWORD>(movie_->frameTime() / 2, 10), nullptr);
    }
    return 0;
  }

  // Stops playing where it is.
  void halt(UINT status) {
    if (playing_) {
      position_ = position();
      playing_ = paused_ = false;
      KillTimer(window_, kTimer);
    }
    stopSound();
    Notify(pending_, status, id());
    pending_ = 0;
  }

  MCIERROR seek(const std::vector<std::string>& words) {
    if (words.size() < 2 || !SameWord(words[0], "to")) return MCIERR_MISSING_PARAMETER;
    LONG v = 0;
    DWORD target = 0;
    if (SameWord(words[1], "start")) target = 0;
    else if (SameWord(words[1], "end")) target = movie_->length();
    else if (Number(words, 1, v)) target = toTime(v);
    else return MCIERR_BAD_INTEGER;
    // The target is settled by now, so a bad seek does not interrupt a play; a good one ends it
    // and leaves the movie stopped at the target.
    halt(MCI_NOTIFY_ABORTED);
    position_ = target;
    showFrame();
    return 0;
  }

  // "step [by n] [reverse]": pauses and moves by whole frames.
  MCIERROR step(const std::vector<std::string>& words) {
    LONG count = 1;
    bool reverse = false;
    for (size_t i = 0; i < words.size(); ++i) {
      if (SameWord(words[i], "by")) {
        if (!Number(words, ++i, count)) return MCIERR_BAD_INTEGER;
      } else if (SameWord(words[i], "reverse")) {
        reverse = true;
      } else {
        return MCIERR_UNRECOGNIZED_KEYWORD;
      }
    }
    if (reverse) count = -count;
    const DWORD here = playing_ ? position() : position_;
    // playing_ stays set, so mode answers "paused" and resume moves the position on from the frame
    // stepped to.
    if (playing_) pause();
    const long long frame = here / movie_->frameTime() + static_cast<long long>(count);
    // The last frame starts before the length: 1000 ms at 40 ms a frame end with frame 999 / 40 =
    // 24. Stepping beyond either end stays at the first or last frame, and the signed 64-bit sum
    // lets a backward step go below zero before it is clamped.
    const long long last = movie_->length() > 0 ? (movie_->length() - 1) / movie_->frameTime() : 0;
    position_ = static_cast<DWORD>(std::clamp<long long>(frame, 0, last) * movie_->frameTime());
    if (playing_) anchor_ = position_;
    showFrame();
    return 0;
  }

  MCIERROR set(const std::vector<std::string>& words) {
    if (words.size() >= 3 && SameWord(words[0], "time") && SameWord(words[1], "format")) {
      if (SameWord(words[2], "milliseconds") || SameWord(words[2], "ms")) frames_ = false;
      else if (SameWord(words[2], "frames")) frames_ = true;
      else return MCIERR_UNSUPPORTED_FUNCTION;
      return 0;
    }
    if (words.size() >= 2 && SameWord(words[0], "speed")) {
      LONG v = 0;
      if (!Number(words, 1, v) || v < 0) return MCIERR_BAD_INTEGER;
      // The time so far ran at the old speed, so it is fixed before the change. Otherwise 2000 ms
      // played at 1000 would turn into 1000 ms on setting 500. Speed 0 is accepted and holds the
      // position still.
      if (playing_ && !paused_) {
        anchor_ = position_ = position();
        anchorTime_ = timeGetTime();
      }
      speed_ = static_cast<DWORD>(v);
      if (sound_ != 0 && speed_ != 1000) stopSound();
      return 0;
    }
    if (words.size() >= 2 && SameWord(words[0], "audio")) {
      const std::string& state = words.back();
      if (!SameWord(state, "on") && !SameWord(state, "off")) return MCIERR_MISSING_PARAMETER;
      muted_ = SameWord(state, "off");
      applyVolume();
      return 0;
    }
    if (words.size() >= 2 && SameWord(words[0], "video")) return 0;
    return MCIERR_UNSUPPORTED_FUNCTION;
  }

  // "setaudio volume to n", n from 0 to 1000.
  MCIERROR setaudio(const std::vector<std::string>& words) {
    LONG level = 0;
    if (words.size() < 3 || !SameWord(words[0], "volume") || !SameWord(words[1], "to") || !Number(words, 2, level) ||
        level < 0) {
      return MCIERR_MISSING_PARAMETER;
    }
    // Kept even while no sound is open; startSound applies it to the next one.
    volume_ = static_cast<DWORD>(std::min<LONG>(level, 1000));
    applyVolume();
    return 0;
  }

  std::string mode() const {
    if (!playing_) return "stopped";
    return paused_ ? "paused" : "playing";
  }

  MCIERROR status(const std::vector<std::string>& words, std::string& reply) {
    // Joins the words with single blanks, so that items of several words such as "nominal frame
    // rate" compare as one string.
    std::string item;
    for (const std::string& w : words) item += (item.empty() ? "" : " ") + w;
    auto is = [&](const char* text) { return SameWord(item, text); };
    if (is("length")) reply = std::to_string(fromTime(movie_->length()));
    else if (is("position")) reply = std::to_string(fromTime(position()));
    else if (is("start position")) reply = "0";
    else if (is("mode")) reply = mode();
    else if (is("ready") || is("media present")) reply = "true";
    else if (is("window handle")) reply = std::to_string(window_);
    else if (is("speed")) reply = std::to_string(speed_);
    else if (is("volume")) reply = std::to_string(volume_);
    else if (is("forward")) reply = reverse_ && playing_ ? "false" : "true";
    else if (is("audio")) reply = muted_ ? "off" : "on";
    else if (is("frame rate") || is("nominal frame rate")) reply = std::to_string(movie_->frameRate());
    else if (is("time format")) reply = frames_ ? "frames" : "milliseconds";
    else if (is("palette handle")) {
      // True-colour pictures come with the halftone palette.
      if (palette_ == 0) palette_ = CreateHalftonePalette(0);
      if (palette_ == 0) return MCIERR_OUT_OF_MEMORY;
      // The palette is made at the first question, kept for later ones and deleted by the
      // destructor, so the asker must not delete it.
      reply = std::to_string(palette_);
    } else {
      return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return 0;
  }

  MCIERROR where(const std::vector<std::string>& words, std::string& reply) {
    if (words.empty()) return MCIERR_MISSING_PARAMETER;
    if (SameWord(words[0], "source")) {
      reply = RectText({0, 0, movie_->width(), movie_->height()});
    } else if (SameWord(words[0], "destination")) {
      reply = RectText(destination_);
    } else if (SameWord(words[0], "window")) {
      RECT r{};
      GetWindowRect(window_, &r);
      reply = RectText(r);
    } else {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
    return 0;
  }

  MCIERROR put(const std::vector<std::string>& words) {
    if (words.empty()) return MCIERR_MISSING_PARAMETER;
    RECT r{};
    const bool at = words.size() >= 2 && SameWord(words[1], "at");
    if (at && !Rectangle(words, 2, r)) return MCIERR_BAD_INTEGER;
    if (SameWord(words[0], "destination")) {
      // Without a rectangle the picture is stretched over the whole client area.
      if (!at) GetClientRect(window_, &r);
      destination_ = r;
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    if (SameWord(words[0], "window")) {
      if (!at) return MCIERR_MISSING_PARAMETER;
      MoveWindow(window_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      return 0;
    }
    // The whole picture is always the source; video placement follows the destination.
    if (SameWord(words[0], "source") || SameWord(words[0], "video")) return 0;
    return MCIERR_UNRECOGNIZED_KEYWORD;
  }

  MCIERROR windowCommand(const std::vector<std::string>& words) {
    if (words.size() >= 2 && SameWord(words[0], "handle")) {
      HWND target = 0;
      // Zero sends the frames back to the device's own window, see showFrame.
      if (SameWord(words[1], "default")) target = 0;
      else if (!Handle(words, 1, target) || !IsWindow(target)) return MCIERR_BAD_INTEGER;
      drawWindow_ = target;
      size_t i = 2;
      if (i + 1 < words.size() && SameWord(words[i], "state")) return windowState(words[i + 1]);
      return 0;
    }
    if (words.size() >= 2 && SameWord(words[0], "state")) return windowState(words[1]);
    if (words.size() >= 2 && SameWord(words[0], "text")) {
      SetWindowTextA(window_, words[1].c_str());
      return 0;
    }
    return MCIERR_UNSUPPORTED_FUNCTION;
  }

  MCIERROR windowState(const std::string& state) {
    if (SameWord(state, "hide")) ShowWindow(window_, SW_HIDE);
    else if (SameWord(state, "show")) ShowWindow(window_, SW_SHOWNA);
    else if (!SameWord(state, "no")) return MCIERR_UNRECOGNIZED_KEYWORD;  // "no action"
    return 0;
  }

  // "update hdc n [at x y w h] [paint]": the current frame into a DC.
  MCIERROR update(const std::vector<std::string>& words) {
    HDC dc = 0;
    RECT r = destination_;
    for (size_t i = 0; i < words.size(); ++i) {
      if (SameWord(words[i], "hdc")) {
        if (!Handle(words, ++i, dc)) return MCIERR_BAD_INTEGER;
      } else if (SameWord(words[i], "at")) {
        if (!Rectangle(words, i + 1, r)) return MCIERR_BAD_INTEGER;
        i += 4;
      } else if (!SameWord(words[i], "paint")) {
        return MCIERR_UNRECOGNIZED_KEYWORD;
      }
    }
    if (dc == 0) return MCIERR_MISSING_PARAMETER;
    // Takes the converted frame rather than the in-place way of paint, since r may have another
    // size than the movie.
    const MovieFrame* frame = movie_->frameAt(position());
    if (frame == nullptr) return MCIERR_HARDWARE;
    draw(dc, r, *frame);
    return 0;
  }

  // "capture as file": the current frame into a BMP file; "test" only answers that it can.
  MCIERROR capture(const std::vector<std::string>& words) {
    std::string file;
    bool test = false;
    for (size_t i = 0; i < words.size(); ++i) {
      if (SameWord(words[i], "as")) {
        if (i + 1 >= words.size()) return MCIERR_MISSING_STRING_ARGUMENT;
        file = words[++i];
      } else if (SameWord(words[i], "test")) {
        test = true;
      } else {
        return MCIERR_UNRECOGNIZED_KEYWORD;
      }
    }
    // Comes before the name check, so a test without a file name succeeds too.
    if (test) return 0;
    if (file.empty()) return MCIERR_MISSING_PARAMETER;
    const MovieFrame* frame = movie_->frameAt(position());
    if (frame == nullptr || !WriteBitmapFile(file, *frame)) return MCIERR_HARDWARE;
    return 0;
  }

  MCIERROR capability(const std::vector<std::string>& words, std::string& reply) {
    std::string item;
    for (const std::string& w : words) item += (item.empty() ? "" : " ") + w;
    auto is = [&](const char* text) { return SameWord(item, text); };
    if (is("can play") || is("can stretch") || is("can reverse") || is("has video") || is("uses files") ||
        is("compound device") || is("uses palettes") || is("windows")) {
      reply = is("windows") ? "1" : "true";
    } else if (is("has audio")) {
      reply = movie_->hasAudio() ? "true" : "false";
    } else if (is("can record") || is("can save") || is("can eject") || is("can freeze") || is("can lock") ||
               is("can test")) {
      reply = "false";
    } else if (is("device type")) {
      reply = "digitalvideo";
    } else {
      return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return 0;
  }

  MCIERROR info(const std::vector<std::string>& words, std::string& reply) {
    if (words.empty()) return MCIERR_MISSING_PARAMETER;
    // Answers the name handed over by the factory, the one thing in which the three device types
    // differ inside this class.
    if (SameWord(words[0], "product")) reply = type_;
    else if (SameWord(words[0], "file")) reply = element_;
    else return MCIERR_UNSUPPORTED_FUNCTION;
    return 0;
  }

  // The sound track plays only forwards at normal speed.
  void startSound(DWORD from) {
    stopSound();
    if (!movie_->hasAudio() || reverse_ || speed_ != 1000 || paused_) return;
    const WAVEFORMATEX& f = movie_->audioFormat();
    const std::vector<char>& pcm = movie_->audio();
    size_t start = static_cast<size_t>(static_cast<unsigned long long>(from) * f.nAvgBytesPerSec / 1000);
    // Playback has to begin on a whole sample block, or the bytes of one channel would be taken
    // for another's: 333 ms at 176400 bytes a second is byte 58741, which goes back to 58740 for
    // blocks of 4.
    start -= start % f.nBlockAlign;
    size_t end = static_cast<size_t>(static_cast<unsigned long long>(to_) * f.nAvgBytesPerSec / 1000);
    end = std::min(end - end % f.nBlockAlign, pcm.size());
    // A sound track shorter than the picture may have nothing left at this point.
    if (start >= end) return;
    if (waveOutOpen(&sound_, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL) != 0) {
      sound_ = 0;
      return;
    }
    header_ = {};
    // The PCM is not copied. It stays in the movie and, like header_, must remain in place until
    // stopSound has taken the buffer back.
    header_.lpData = const_cast<char*>(pcm.data()) + start;
    header_.dwBufferLength = static_cast<DWORD>(end - start);
    waveOutPrepareHeader(sound_, &header_, sizeof header_);
    waveOutWrite(sound_, &header_, sizeof header_);
    soundFrom_ = from;
    applyVolume();
  }

  void stopSound() {
    if (sound_ == 0) return;
    // The order counts: the reset hands the queued buffer back, only then can its header be
    // unprepared, and closing fails while a buffer is still queued.
    waveOutReset(sound_);
    waveOutUnprepareHeader(sound_, &header_, sizeof header_);
    waveOutClose(sound_);
    sound_ = 0;
  }

  void applyVolume() {
    if (sound_ == 0) return;
    // The scale of 0 to 1000 becomes 0 to 0xFFFF, so 500 gives 32767. The low word is the left
    // channel and the high word the right, and both get the same level.
    const DWORD level = muted_ ? 0 : volume_ * 0xFFFF / 1000;
    waveOutSetVolume(sound_, level | (level << 16));
  }

  const char* type_;
  std::string element_;
  std::unique_ptr<MovieDecoder> movie_;
  HWND window_ = 0;
  HWND drawWindow_ = 0;  // a window given with "window handle"
  RECT destination_{};
  HPALETTE palette_ = 0;
  bool frames_ = false;
  // paused_ is true only together with playing_: a paused play is still a play, and halt clears
  // both.
  bool playing_ = false;
  bool paused_ = false;
  bool reverse_ = false;
  bool repeat_ = false;
  bool muted_ = false;
  // Where a loop goes back to, which may differ from where the play began.
  DWORD from_ = 0;
  DWORD to_ = 0;
  DWORD anchor_ = 0;      // the position when the clock was last read
  DWORD anchorTime_ = 0;  // timeGetTime then
  DWORD position_ = 0;
  DWORD shown_ = 0xFFFFFFFF;
  DWORD speed_ = 1000;
  DWORD volume_ = 1000;
  HWND pending_ = 0;
  HWAVEOUT sound_ = 0;
  WAVEHDR header_{};
  DWORD soundFrom_ = 0;
};

LRESULT CALLBACK MovieWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until open has stored the device and again once the destructor has cleared it; the paint
  // and timer cases are then passed by.
  auto* device = reinterpret_cast<MovieDevice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (device != nullptr && message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    device->paint(dc);
    EndPaint(window, &ps);
    return 0;
  }
  if (device != nullptr && message == WM_TIMER && wParam == kTimer) {
    device->advance();
    return 0;
  }
  // Reports the background as erased, so it is not filled before each frame and the picture does
  // not flicker.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Gives each type name a factory function of its own that takes no arguments, so a plain function
// pointer is enough to register it.
template <const char* Type>
std::unique_ptr<Device> MakeMovieDevice() {
  return std::make_unique<MovieDevice>(Type);
}

// Named arrays because a string literal cannot be a template argument; they last for the whole
// run, so type_ may keep the bare pointer.
constexpr char kAvi[] = "AviVideo";
constexpr char kMpeg[] = "MPEGVideo";
constexpr char kQuickTime[] = "QTWVideo";

// Registered with the core when the library loads.
const bool kRegistered = [] {
  RegisterDeviceType(kAvi, &MakeMovieDevice<kAvi>, {"avi"});
  RegisterDeviceType(kMpeg, &MakeMovieDevice<kMpeg>, {"mpg", "mpeg", "m1v", "mp4"});
  RegisterDeviceType(kQuickTime, &MakeMovieDevice<kQuickTime>, {"mov", "qt"});
  return true;
}();

}  // namespace

// Does for the live devices what their window timers do, so a play can move on, end and notify
// without a WM_TIMER being dispatched.
void AdvanceMovieDevices() {
  for (MovieDevice* device : std::vector<MovieDevice*>(LiveDevices())) device->advance();
}

}  // namespace platform::mm
