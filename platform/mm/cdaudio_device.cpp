// The "cdaudio" MCI device: the disc in the CD drive, its tracks, and play
// from and to positions in milliseconds from the start of the disc, in
// minutes, seconds and frames ("msf") or in tracks, minutes, seconds and
// frames ("tmsf"), with a notification when the drive has played the
// range, and the drive's door opened and closed. It opens only where
// there is a drive; a drive without a disc is not ready. While it is open
// the drive is watched, and every top-level window hears WM_DEVICECHANGE
// when a disc arrives or goes.
#include <platform/mm.h>
#include <platform/user/device_change.h>
#include <platform/user/messages.h>
#include <platform/user/queue.h>
#include <platform/user/timers.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mm/cd_drive.h"
#include "mm/mci_words.h"

namespace platform::mm {

namespace {

// Inside the device a position is a frame number; the time format matters only when a word is read
// or a reply is written. A play with a notification keeps the window in pending_ and a timer
// running, and that timer or the next command asks the drive whether the range is over and then
// posts the result. A second timer rereads the disc for as long as the device is open. Status,
// play, seek and the disc identity look at the disc first, because they index a track list that is
// empty when no disc was read.
constexpr DWORD kFramesPerSecond = 75;

// The product is formed in 64 bits, since 32 bits would overflow from frame 4294968 on. The
// division rounds down: frame 1 is 13 ms, frame 75 is 1000 ms.
DWORD ToMs(DWORD frame) { return static_cast<DWORD>(static_cast<unsigned long long>(frame) * 1000 / kFramesPerSecond); }
DWORD ToFrame(DWORD ms) { return static_cast<DWORD>(static_cast<unsigned long long>(ms) * kFramesPerSecond / 1000); }

// The whole word has to be used up, so "12x" is refused and value stays untouched. An empty word
// needs its own test: strtoul stops on the terminator at once, which would pass as 0.
bool Number(const std::string& word, DWORD& value) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 10);
  if (word.empty() || *end != 0) return false;
  value = static_cast<DWORD>(v);
  return true;
}

enum class CdFormat { Milliseconds, Msf, Tmsf };

// "mm:ss:ff" from frames.
std::string MsfText(DWORD frames) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lu:%02lu:%02lu", static_cast<unsigned long>(frames / (60 * kFramesPerSecond)),
                static_cast<unsigned long>(frames / kFramesPerSecond % 60),
                static_cast<unsigned long>(frames % kFramesPerSecond));
  return text;
}

// Up to four numbers separated by colons; the rest are 0.
bool Fields(const std::string& word, std::vector<DWORD>& fields, size_t most) {
  fields.clear();
  size_t at = 0;
  while (at <= word.size()) {
    const size_t colon = std::min(word.find(':', at), word.size());
    DWORD v = 0;
    if (!Number(word.substr(at, colon - at), v) || fields.size() == most) return false;
    fields.push_back(v);
    at = colon + 1;
  }
  // Missing fields are filled on the right: with three fields "5" becomes 5, 0, 0, which is five
  // minutes and not five frames.
  fields.resize(most, 0);
  return true;
}

class CdAudioDevice;
std::vector<CdAudioDevice*>& LiveCds() {
  static std::vector<CdAudioDevice*> devices;
  return devices;
}

class CdAudioDevice : public Device {
 public:
  CdAudioDevice() { LiveCds().push_back(this); }
  ~CdAudioDevice() override {
    end(MCI_NOTIFY_ABORTED);
    if (watch_ != 0) KillTimer(0, watch_);
    std::erase(LiveCds(), this);
  }

  MCIERROR open(const std::string& element, const std::vector<std::string>&) override {
    if (!element.empty()) return MCIERR_UNSUPPORTED_FUNCTION;
    drive_ = OpenCdDrive();
    if (!drive_) return MCIERR_HARDWARE;
    // A drive without a disc still opens. This first look is stored without a broadcast, so a disc
    // already in the drive is not announced as an arrival.
    present_ = readDisc();
    watch_ = SetTimer(0, 0, kWatchMs, &CdAudioDevice::Watch);
    return 0;
  }

  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    // A range that has finished by now is reported as successful before the new command can end it
    // as aborted or superseded.
    reap();
    if (verb == "close") return end(MCI_NOTIFY_ABORTED), 0;  // the disc plays on, as the drive plays it
    if (verb == "set") return set(words);
    if (verb == "status") return status(words, reply);
    if (verb == "play") return play(words);
    if (verb == "stop") return stop(false);
    if (verb == "pause") return stop(true);
    if (verb == "resume") return resume();
    if (verb == "seek") return seek(words);
    if (verb == "info") return info(words, reply);
    return MCIERR_UNRECOGNIZED_COMMAND;
  }

  // Posts the pending notification once the drive has played its range.
  void reap() {
    // A paused drive is not playing either, so without the paused_ test a pause would be reported
    // as the end of the range.
    if (pending_ == 0 || paused_) return;
    DWORD at = 0;
    if (!drive_->playing(at)) end(MCI_NOTIFY_SUCCESSFUL);
  }

  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    for (CdAudioDevice* d : std::vector<CdAudioDevice*>(LiveCds())) d->reap();
  }

  static void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
    for (CdAudioDevice* d : std::vector<CdAudioDevice*>(LiveCds())) d->disc();
  }

 private:
  bool readDisc() {
    // A disc counts as present only with a first track and a lead-out after it. Other methods rely
    // on both: they index trackStarts[0], and the clamp in seek() needs its bounds in order.
    return drive_->readDisc(disc_) && !disc_.trackStarts.empty() && disc_.leadOut > disc_.trackStarts[0];
  }

  // The disc now; a disc that came or went since the last look is told to
  // every top-level window, as the system tells of media.
  bool disc() {
    const std::vector<DWORD> before = disc_.trackStarts;
    const DWORD leadOut = disc_.leadOut;
    const bool present = readDisc();
    // Comparing the starts and the lead-out catches a disc swapped between two looks; that is
    // posted as an arrival with no removal before it.
    if (present != present_ || (present && (disc_.trackStarts != before || disc_.leadOut != leadOut))) {
      present_ = present;
      PostMessageA(HWND_BROADCAST, WM_DEVICECHANGE, present ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, 0);
    }
    return present;
  }

  DWORD now() {
    DWORD at = position_;
    if (drive_->playing(at)) position_ = at;
    return position_;
  }

  // Clearing pending_ makes a notification go out once, so a repeated call posts nothing.
  // position_ and to_ keep their values for a later play or resume.
  void end(UINT status) {
    if (timer_ != 0) KillTimer(0, timer_);
    timer_ = 0;
    if (pending_ != 0) Notify(pending_, status, id());
    pending_ = 0;
    paused_ = false;
  }

  // The track word after "track": 1 to the number of tracks.
  MCIERROR track(const std::vector<std::string>& words, size_t at, size_t& index) const {
    DWORD n = 0;
    if (at + 1 >= words.size() || !SameWord(words[at], "track") || !Number(words[at + 1], n)) return MCIERR_MISSING_PARAMETER;
    if (n < 1 || n > disc_.trackStarts.size()) return MCIERR_OUTOFRANGE;
    index = n - 1;
    return 0;
  }

  DWORD trackEnd(size_t index) const {
    return index + 1 < disc_.trackStarts.size() ? disc_.trackStarts[index + 1] : disc_.leadOut;
  }

  // Finds the last track starting at or before the frame, relying on ascending starts. With starts
  // 150, 10000 and 20000, frame 10000 gives index 1 and frame 9999 gives 0.
  size_t trackAt(DWORD frame) const {
    size_t n = 0;
    while (n + 1 < disc_.trackStarts.size() && disc_.trackStarts[n + 1] <= frame) ++n;
    return n;
  }

  // A position of the disc in the current format, as a frame.
  MCIERROR frameOf(const std::string& word, DWORD& frame) const {
    std::vector<DWORD> f;
    switch (format_) {
      case CdFormat::Milliseconds: {
        DWORD ms = 0;
        if (!Number(word, ms)) return MCIERR_BAD_INTEGER;
        frame = ToFrame(ms);
        return 0;
      }
      case CdFormat::Msf:
        if (!Fields(word, f, 3)) return MCIERR_BAD_INTEGER;
        frame = (f[0] * 60 + f[1]) * kFramesPerSecond + f[2];
        return 0;
      case CdFormat::Tmsf:
        if (!Fields(word, f, 4)) return MCIERR_BAD_INTEGER;
        if (f[0] < 1 || f[0] > disc_.trackStarts.size()) return MCIERR_OUTOFRANGE;
        // The time counts from the start of the track: with track 2 at frame 10000, "2:01:02:03"
        // is 10000 + 62 * 75 + 3 = 14653. A bare "2" is where track 2 starts.
        frame = disc_.trackStarts[f[0] - 1] + (f[1] * 60 + f[2]) * kFramesPerSecond + f[3];
        return 0;
    }
    return MCIERR_BAD_INTEGER;
  }

  // A position, or with `length` a length, in the current format.
  std::string textOf(DWORD frames, bool length) const {
    if (format_ == CdFormat::Milliseconds) return std::to_string(ToMs(frames));
    if (format_ == CdFormat::Msf || length) return MsfText(frames);
    const size_t t = trackAt(frames);
    char text[8];
    std::snprintf(text, sizeof text, "%02u:", static_cast<unsigned>(t + 1));
    // The frame must not lie before the first track, or this unsigned subtraction would wrap.
    return text + MsfText(frames - disc_.trackStarts[t]);
  }

  MCIERROR set(const std::vector<std::string>& words) {
    if (words.size() >= 3 && SameWord(words[0], "time") && SameWord(words[1], "format")) {
      if (SameWord(words[2], "milliseconds") || SameWord(words[2], "ms")) format_ = CdFormat::Milliseconds;
      else if (SameWord(words[2], "msf")) format_ = CdFormat::Msf;
      else if (SameWord(words[2], "tmsf")) format_ = CdFormat::Tmsf;
      else return MCIERR_UNSUPPORTED_FUNCTION;
      return 0;
    }
    if (words.size() == 2 && SameWord(words[0], "door")) {
      const bool open = SameWord(words[1], "open");
      if (!open && !SameWord(words[1], "closed")) return MCIERR_UNSUPPORTED_FUNCTION;
      if (open) stop(false);
      if (!drive_->setDoor(open)) return MCIERR_HARDWARE;
      doorOpen_ = open;
      return 0;
    }
    return MCIERR_UNSUPPORTED_FUNCTION;
  }

  MCIERROR status(const std::vector<std::string>& words, std::string& reply) {
    std::string item;
    for (const std::string& w : words) item += (item.empty() ? "" : " ") + w;
    auto is = [&](const char* text) { return SameWord(item, text); };
    if (is("time format")) {
      reply = format_ == CdFormat::Milliseconds ? "milliseconds" : format_ == CdFormat::Msf ? "msf" : "tmsf";
      return 0;
    }
    // The time format is answered without the drive; every other item rereads the disc and may
    // therefore broadcast a change.
    const bool present = disc();
    if (is("media present") || is("ready")) {
      reply = present ? "true" : "false";
      return 0;
    }
    if (is("mode")) {
      DWORD at = 0;
      reply = doorOpen_ ? "open" : !present ? "not ready" : drive_->playing(at) ? "playing" : paused_ ? "paused" : "stopped";
      return 0;
    }
    if (!present) return MCIERR_HARDWARE;
    size_t index = 0;
    if (is("number of tracks")) {
      reply = std::to_string(disc_.trackStarts.size());
    } else if (is("length")) {
      reply = textOf(disc_.leadOut - disc_.trackStarts[0], true);
    } else if (is("position")) {
      reply = textOf(std::max(now(), disc_.trackStarts[0]), false);
    } else if (words.size() == 3 && (SameWord(words[0], "length") || SameWord(words[0], "position"))) {
      if (const MCIERROR e = track(words, 1, index)) return e;
      const DWORD start = disc_.trackStarts[index];
      // In milliseconds both ends are converted before subtracting, so a track's position plus its
      // length is exactly the next track's position. Frames 1 and 3 give 40 - 13 = 27, while 2
      // frames converted alone would give 26.
      if (SameWord(words[0], "length")) reply = format_ == CdFormat::Milliseconds ? std::to_string(ToMs(trackEnd(index)) - ToMs(start))
                                                                                     : MsfText(trackEnd(index) - start);
      else reply = textOf(start, false);
    } else if (is("current track")) {
      reply = std::to_string(trackAt(now()) + 1);
    } else {
      return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return 0;
  }

  MCIERROR play(const std::vector<std::string>& words) {
    if (!disc()) return MCIERR_HARDWARE;
    DWORD from = std::max(now(), disc_.trackStarts[0]);
    DWORD to = disc_.leadOut;
    for (size_t i = 0; i < words.size(); ++i) {
      if (!SameWord(words[i], "from") && !SameWord(words[i], "to")) continue;
      if (i + 1 >= words.size()) return MCIERR_BAD_INTEGER;
      if (const MCIERROR e = frameOf(words[i + 1], SameWord(words[i], "from") ? from : to)) return e;
      ++i;
    }
    if (from < disc_.trackStarts[0] || from >= disc_.leadOut) return MCIERR_OUTOFRANGE;
    // An end beyond the disc is cut to the lead-out, while a start outside the disc is an error.
    // These checks come before the drive is touched, so a refused play leaves the current one
    // running.
    to = std::min(to, disc_.leadOut);
    if (to <= from) return MCIERR_OUTOFRANGE;
    return start(from, to);
  }

  // The drive is asked first, so if it refuses, the earlier range keeps its notification. end()
  // has to come before takeNotify(), or it would post the new window's notification as superseded
  // and clear it.
  MCIERROR start(DWORD from, DWORD to) {
    if (!drive_->play(from, to)) return MCIERR_HARDWARE;
    end(MCI_NOTIFY_SUPERSEDED);
    position_ = from;
    to_ = to;
    pending_ = takeNotify();
    if (pending_ != 0) timer_ = SetTimer(0, 0, kPollMs, &CdAudioDevice::Poll);
    return 0;
  }

  MCIERROR resume() {
    if (!paused_) return play({});
    // The window is hidden from start(), whose end() would otherwise report the paused range as
    // superseded.
    const HWND pending = pending_;
    pending_ = 0;
    paused_ = false;
    if (const MCIERROR e = start(std::max(now(), disc_.trackStarts[0]), to_)) return e;
    // A resume with its own notification keeps that one; otherwise the paused play's window is put
    // back. It then needs a new timer, because end() killed the old one and start() saw no window.
    if (pending_ == 0) pending_ = pending;
    if (pending_ != 0 && timer_ == 0) timer_ = SetTimer(0, 0, kPollMs, &CdAudioDevice::Poll);
    return 0;
  }

  // A pause keeps the range to play on; a stop ends it.
  MCIERROR stop(bool pause) {
    // Stores the position while the drive can still report it; once stopped, now() returns this
    // stored value.
    now();
    if (!drive_->stop()) return MCIERR_HARDWARE;
    if (pause) paused_ = pending_ != 0 || to_ != 0;
    else end(MCI_NOTIFY_ABORTED);
    return 0;
  }

  // "info identity": a number made from the disc's table of contents, the
  // same for every copy of a disc; "info product".
  MCIERROR info(const std::vector<std::string>& words, std::string& reply) {
    if (words.size() != 1) return MCIERR_MISSING_PARAMETER;
    if (SameWord(words[0], "product")) {
      reply = "CD Audio";
      return 0;
    }
    if (!SameWord(words[0], "identity")) return MCIERR_UNSUPPORTED_FUNCTION;
    if (!disc()) return MCIERR_HARDWARE;
    uint32_t identity = 2166136261u;
    // Takes the four bytes of a number from the lowest up by shifting, so the result does not
    // depend on the machine's byte order; the unsigned product wraps at 32 bits. Changing the
    // constants or the order of the numbers would change the identity of discs already known by
    // it.
    auto mix = [&identity](DWORD value) {
      for (int i = 0; i < 4; ++i) identity = (identity ^ ((value >> (8 * i)) & 0xFF)) * 16777619u;
    };
    for (DWORD start : disc_.trackStarts) mix(start);
    mix(disc_.leadOut);
    reply = std::to_string(identity);
    return 0;
  }

  MCIERROR seek(const std::vector<std::string>& words) {
    if (!disc()) return MCIERR_HARDWARE;
    if (words.size() < 2 || !SameWord(words[0], "to")) return MCIERR_MISSING_PARAMETER;
    DWORD frame = 0;
    if (SameWord(words[1], "start")) frame = disc_.trackStarts[0];
    else if (SameWord(words[1], "end")) frame = disc_.leadOut;
    else if (const MCIERROR e = frameOf(words[1], frame)) return e;
    // Reached only with a readable target, so a bad position leaves play undisturbed. This also
    // clears a pause, so a later resume plays from the new position to the end of the disc.
    end(MCI_NOTIFY_ABORTED);
    // A target outside the disc moves to the nearer edge. After "seek to end" a play without
    // "from" is out of range, since it would start at the lead-out.
    position_ = std::clamp(frame, disc_.trackStarts[0], disc_.leadOut);
    drive_->stop();
    return 0;
  }

  static constexpr UINT kPollMs = 250;
  static constexpr UINT kWatchMs = 1000;
  std::unique_ptr<CdDrive> drive_;
  CdDisc disc_;
  CdFormat format_ = CdFormat::Milliseconds;
  DWORD position_ = 0;
  // End frame of the range last started, up to which a resume plays.
  DWORD to_ = 0;
  HWND pending_ = 0;
  bool paused_ = false;
  bool doorOpen_ = false;
  bool present_ = false;
  UINT_PTR timer_ = 0;
  UINT_PTR watch_ = 0;
};

// Registered with the core when the library loads.
const bool kRegistered = [] {
  RegisterDeviceType("cdaudio", [] { return std::unique_ptr<Device>(new CdAudioDevice); }, {"cda"});
  return true;
}();

}  // namespace

}  // namespace platform::mm
