// The "cdaudio" MCI device: the disc in the CD drive, its tracks, and play
// from and to positions in milliseconds from the start of the disc. It
// opens only where there is a drive; a drive without a disc is not ready.
#include <platform/mm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "mm/cd_drive.h"
#include "mm/mci_words.h"

namespace platform::mm {

namespace {

constexpr DWORD kFramesPerSecond = 75;

DWORD ToMs(DWORD frame) { return static_cast<DWORD>(static_cast<unsigned long long>(frame) * 1000 / kFramesPerSecond); }
DWORD ToFrame(DWORD ms) { return static_cast<DWORD>(static_cast<unsigned long long>(ms) * kFramesPerSecond / 1000); }

bool Number(const std::string& word, DWORD& value) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 10);
  if (word.empty() || *end != 0) return false;
  value = static_cast<DWORD>(v);
  return true;
}

class CdAudioDevice : public Device {
 public:
  MCIERROR open(const std::string& element, const std::vector<std::string>&) override {
    if (!element.empty()) return MCIERR_UNSUPPORTED_FUNCTION;
    drive_ = OpenCdDrive();
    return drive_ ? 0 : MCIERR_HARDWARE;
  }

  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    if (verb == "close") return 0;  // the disc plays on, as the drive plays it
    if (verb == "set") return set(words);
    if (verb == "status") return status(words, reply);
    if (verb == "play") return play(words);
    if (verb == "stop" || verb == "pause") return stop();
    if (verb == "resume") return play({});
    if (verb == "seek") return seek(words);
    return MCIERR_UNRECOGNIZED_COMMAND;
  }

 private:
  bool disc() { return drive_->readDisc(disc_) && !disc_.trackStarts.empty() && disc_.leadOut > disc_.trackStarts[0]; }

  DWORD now() {
    DWORD at = position_;
    if (drive_->playing(at)) position_ = at;
    return position_;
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

  MCIERROR set(const std::vector<std::string>& words) {
    if (words.size() >= 3 && SameWord(words[0], "time") && SameWord(words[1], "format")) {
      return SameWord(words[2], "milliseconds") || SameWord(words[2], "ms") ? 0 : MCIERR_UNSUPPORTED_FUNCTION;
    }
    return MCIERR_UNSUPPORTED_FUNCTION;
  }

  MCIERROR status(const std::vector<std::string>& words, std::string& reply) {
    std::string item;
    for (const std::string& w : words) item += (item.empty() ? "" : " ") + w;
    auto is = [&](const char* text) { return SameWord(item, text); };
    if (is("time format")) {
      reply = "milliseconds";
      return 0;
    }
    const bool present = disc();
    if (is("media present") || is("ready")) {
      reply = present ? "true" : "false";
      return 0;
    }
    if (is("mode")) {
      DWORD at = 0;
      reply = !present ? "not ready" : drive_->playing(at) ? "playing" : "stopped";
      return 0;
    }
    if (!present) return MCIERR_HARDWARE;
    size_t index = 0;
    if (is("number of tracks")) {
      reply = std::to_string(disc_.trackStarts.size());
    } else if (is("length")) {
      reply = std::to_string(ToMs(disc_.leadOut) - ToMs(disc_.trackStarts[0]));
    } else if (is("position")) {
      reply = std::to_string(ToMs(std::max(now(), disc_.trackStarts[0])));
    } else if (words.size() == 3 && (SameWord(words[0], "length") || SameWord(words[0], "position"))) {
      if (const MCIERROR e = track(words, 1, index)) return e;
      const DWORD start = disc_.trackStarts[index];
      reply = std::to_string(SameWord(words[0], "length") ? ToMs(trackEnd(index)) - ToMs(start) : ToMs(start));
    } else if (is("current track")) {
      const DWORD at = now();
      size_t n = 0;
      while (n + 1 < disc_.trackStarts.size() && disc_.trackStarts[n + 1] <= at) ++n;
      reply = std::to_string(n + 1);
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
      DWORD ms = 0;
      if (i + 1 >= words.size() || !Number(words[i + 1], ms)) return MCIERR_BAD_INTEGER;
      (SameWord(words[i], "from") ? from : to) = ToFrame(ms);
      ++i;
    }
    if (from < disc_.trackStarts[0] || from >= disc_.leadOut) return MCIERR_OUTOFRANGE;
    to = std::min(to, disc_.leadOut);
    if (to <= from) return MCIERR_OUTOFRANGE;
    if (!drive_->play(from, to)) return MCIERR_HARDWARE;
    position_ = from;
    return 0;
  }

  MCIERROR stop() {
    now();
    return drive_->stop() ? 0 : MCIERR_HARDWARE;
  }

  MCIERROR seek(const std::vector<std::string>& words) {
    if (!disc()) return MCIERR_HARDWARE;
    DWORD ms = 0;
    if (words.size() < 2 || !SameWord(words[0], "to")) return MCIERR_MISSING_PARAMETER;
    if (SameWord(words[1], "start")) position_ = disc_.trackStarts[0];
    else if (SameWord(words[1], "end")) position_ = disc_.leadOut;
    else if (Number(words[1], ms)) position_ = std::clamp(ToFrame(ms), disc_.trackStarts[0], disc_.leadOut);
    else return MCIERR_BAD_INTEGER;
    drive_->stop();
    return 0;
  }

  std::unique_ptr<CdDrive> drive_;
  CdDisc disc_;
  DWORD position_ = 0;
};

// Registered with the core when the library loads.
const bool kRegistered = [] {
  RegisterDeviceType("cdaudio", [] { return std::unique_ptr<Device>(new CdAudioDevice); }, {"cda"});
  return true;
}();

}  // namespace

}  // namespace platform::mm
