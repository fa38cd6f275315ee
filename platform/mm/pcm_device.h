// MCI devices that play PCM sound through the waveform output: the file's
// sound is held in memory and played from any position, in milliseconds,
// samples or bytes, with notifications at its end.
#pragma once

#include <platform/mm.h>
#include <platform/wave.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "mm/mci_words.h"

namespace platform::mm {

enum class TimeFormat { Milliseconds, Samples, Bytes };

// A play opens a waveform output, hands it one block that points straight into data_, and returns
// at once. Done() marks the end of that block, and the next command closes the output through
// reap(). Positions are kept in bytes throughout; the time format matters only where numbers enter
// or leave through toBytes() and fromBytes().
class PcmDevice : public Device {
 public:
  // The output must be closed before header_ and data_ go away, because the device reads from both
  // while a block is queued.
  ~PcmDevice() override { halt(MCI_NOTIFY_ABORTED); }

  MCIERROR open(const std::string& element, const std::vector<std::string>&) override {
    // loaded_ stays false on this path, so play and save refuse later.
    if (element.empty()) return opensWithoutElement();  // a device without a file only answers
    if (const MCIERROR e = load(element)) return e;
    loaded_ = true;
    return 0;
  }

  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    // Runs before every verb, so that each one starts without an output left over from a block
    // that has ended.
    reap();
    if (verb == "play") return play(words);
    if (verb == "stop") return halt(MCI_NOTIFY_ABORTED), 0;
    if (verb == "pause") return pause();
    if (verb == "resume") return resume();
    if (verb == "seek") return seek(words);
    if (verb == "set") return set(words);
    if (verb == "status") return status(words, reply);
    if (verb == "capability") return capability(words, reply);
    if (verb == "setaudio") return setaudio(words);
    if (verb == "cue") return 0;
    // For a type that can't save, the verb falls through and is reported as unrecognized.
    if (verb == "save" && canSave()) return save(words);
    return MCIERR_UNRECOGNIZED_COMMAND;
  }

 protected:
  // Fills data_ and format_ (PCM) from the element; 0 or an MCI error.
  virtual MCIERROR load(const std::string& element) = 0;
  virtual MCIERROR opensWithoutElement() { return 0; }
  virtual const char* typeName() const = 0;
  virtual bool canSave() const = 0;

  // header_ points into this buffer during a play, so it must not be resized or replaced while
  // out_ is open.
  std::vector<char> data_;
  // nBlockAlign and nAvgBytesPerSec are divisors in the conversions below, so load() has to set
  // both to nonzero values.
  WAVEFORMATEX format_{};

 private:
  // Wave callback, with the device object passed as the instance value. It only records the end
  // and notifies; closing is left to reap(), since wave functions are not to be called from inside
  // the callback.
  static void CALLBACK Done(HANDLE, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
    if (message != MM_WOM_DONE) return;
    auto* self = reinterpret_cast<PcmDevice*>(instance);
    if (self->closing_) return;  // a stop returns the block: not an end
    self->position_ = self->end_;
    self->finished_ = true;
    Notify(self->pending_, MCI_NOTIFY_SUCCESSFUL, self->id_);
    self->pending_ = 0;
  }

  // Converts from the current time format, rounds down to a whole sample block and caps at the end
  // of the data. With 176400 bytes per second and 4-byte blocks, 5 ms gives 882 bytes, then 880.
  // The product is 64-bit because 30000 ms at that rate already exceeds 32 bits.
  DWORD toBytes(DWORD value) const {
    unsigned long long bytes = value;
    if (timeFormat_ == TimeFormat::Milliseconds) bytes = bytes * format_.nAvgBytesPerSec / 1000;
    if (timeFormat_ == TimeFormat::Samples) bytes = bytes * format_.nBlockAlign;
    bytes -= bytes % format_.nBlockAlign;
    return static_cast<DWORD>(std::min<unsigned long long>(bytes, data_.size()));
  }
  // Division truncates, so a round trip can lose a unit: the 880 bytes from the example above come
  // back as 4 ms.
  DWORD fromBytes(DWORD bytes) const {
    if (timeFormat_ == TimeFormat::Milliseconds) {
      return static_cast<DWORD>(static_cast<unsigned long long>(bytes) * 1000 / format_.nAvgBytesPerSec);
    }
    if (timeFormat_ == TimeFormat::Samples) return bytes / format_.nBlockAlign;
    return bytes;
  }

  // The byte position now: where the block started plus what the device played.
  DWORD current() const {
    if (out_ == 0 || finished_) return position_;
    MMTIME t{TIME_BYTES, {0}};
    waveOutGetPosition(out_, &t, sizeof t);
    // The device counts from the start of its block, not of the sound, hence start_. The cap keeps
    // the result inside the range being played.
    return std::min<DWORD>(start_ + t.u.cb, end_);
  }

  // Closes the output of a block that finished by itself.
  void reap() {
    AdvanceWaveDevices();
    if (out_ != 0 && finished_) closeOutput();
  }

  void closeOutput() {
    // waveOutReset hands the queued block back with a done message, which Done() must not take for
    // a natural end. The reset also has to come first, because a header can't be unprepared, nor
    // the output closed, while the block is queued.
    closing_ = true;
    waveOutReset(out_);
    closing_ = false;
    waveOutUnprepareHeader(out_, &header_, sizeof header_);
    waveOutClose(out_);
    out_ = 0;
    paused_ = false;
  }

  void halt(UINT status) {
    if (out_ != 0) {
      // Read before closing, since current() asks the open output. After a natural end position_
      // already holds end_.
      if (!finished_) position_ = current();
      closeOutput();
    }
    Notify(pending_, status, id_);
    // Cleared so that one play's notification is not sent again by a later halt.
    pending_ = 0;
  }

  // The whole word must be a decimal number: "12" is accepted, while "12ms" and an empty word
  // fail. A missing word fails too, and value is then left unchanged.
  bool Number(const std::vector<std::string>& words, size_t i, DWORD& value) {
    if (i >= words.size()) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(words[i].c_str(), &end, 10);
    if (end == words[i].c_str() || *end != 0) return false;
    value = static_cast<DWORD>(v);
    return true;
  }

  // Without "from" the play continues at the current position, and without "to" it runs to the end
  // of the data. Words other than these two are skipped.
  MCIERROR play(const std::vector<std::string>& words) {
    if (!loaded_) return MCIERR_UNSUPPORTED_FUNCTION;
    DWORD from = current();
    DWORD to = static_cast<DWORD>(data_.size());
    for (size_t i = 0; i < words.size(); ++i) {
      DWORD v = 0;
      if (SameWord(words[i], "from") || SameWord(words[i], "to")) {
        if (!Number(words, i + 1, v)) return MCIERR_BAD_INTEGER;
        (SameWord(words[i], "from") ? from : to) = toBytes(v);
        ++i;
      }
    }
    // Comes after parsing, so a bad number returns an error and leaves a running play undisturbed.
    halt(MCI_NOTIFY_SUPERSEDED);
    // A reversed range becomes empty, as in "from 1000 to 500", and is treated below as a play
    // that succeeds at once without opening an output.
    if (from >= to) from = to;
    pending_ = takeNotify();
    id_ = id();
    start_ = position_ = from;
    end_ = to;
    // This state is set before the block is written, because Done() may run any time after that
    // and uses end_, pending_ and id_.
    finished_ = false;
    if (from == to) {
      finished_ = true;
      Notify(pending_, MCI_NOTIFY_SUCCESSFUL, id_);
      pending_ = 0;
      return 0;
    }
    if (waveOutOpen(&out_, WAVE_MAPPER, &format_, reinterpret_cast<DWORD_PTR>(&Done),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != 0) {
      out_ = 0;
      return MCIERR_HARDWARE;
    }
    // The header is a member because the device keeps using it after play() returns.
    header_ = {};
    header_.lpData = data_.data() + from;
    header_.dwBufferLength = to - from;
    waveOutPrepareHeader(out_, &header_, sizeof header_);
    waveOutWrite(out_, &header_, sizeof header_);
    // Each play opens a new output, so the stored volume has to be applied again.
    waveOutSetVolume(out_, volume_);
    return 0;
  }

  MCIERROR save(const std::vector<std::string>& words) {
    if (words.empty() || !loaded_) return MCIERR_MISSING_PARAMETER;
    // A copy, because mmioOpenA takes a non-const name.
    std::string name = words[0];
    HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE | MMIO_ALLOCBUF);
    if (mmio == 0) return MCIERR_FILE_NOT_FOUND;
    const WaveFileFormat f{format_.wFormatTag, format_.nChannels, format_.nSamplesPerSec, format_.nAvgBytesPerSec,
                           format_.nBlockAlign, format_.wBitsPerSample, {}};
    const bool ok = WriteWaveFile(mmio, f, static_cast<LONG>(data_.size() / format_.nBlockAlign),
                                  reinterpret_cast<const BYTE*>(data_.data()), static_cast<DWORD>(data_.size()));
    // The close stands first in the condition, so the file is closed even when writing failed;
    // either failure gives MCIERR_HARDWARE.
    return mmioClose(mmio, 0) == 0 && ok ? 0 : MCIERR_HARDWARE;
  }

  MCIERROR pause() {
    // An ended block may still have its output open, so out_ alone doesn't mean that sound is
    // playing.
    if (out_ != 0 && !finished_) {
      waveOutPause(out_);
      paused_ = true;
    }
    return 0;
  }

  MCIERROR resume() {
    if (out_ != 0 && paused_) {
      waveOutRestart(out_);
      paused_ = false;
    }
    return 0;
  }

  MCIERROR seek(const std::vector<std::string>& words) {
    // Playback stops before the words are checked, so even a malformed seek ends it. The new
    // position is where the next play without "from" begins.
    halt(MCI_NOTIFY_ABORTED);
    if (words.size() >= 1 && SameWord(words[0], "to") && words.size() >= 2) {
      DWORD v = 0;
      if (SameWord(words[1], "start")) position_ = 0;
      else if (SameWord(words[1], "end")) position_ = static_cast<DWORD>(data_.size());
      else if (Number(words, 1, v)) position_ = toBytes(v);
      else return MCIERR_BAD_INTEGER;
      return 0;
    }
    return MCIERR_MISSING_PARAMETER;
  }

  // Changes only how numbers are read and reported; stored positions are in bytes and need no
  // conversion, even during a play.
  MCIERROR set(const std::vector<std::string>& words) {
    if (words.size() >= 3 && SameWord(words[0], "time") && SameWord(words[1], "format")) {
      if (SameWord(words[2], "milliseconds") || SameWord(words[2], "ms")) timeFormat_ = TimeFormat::Milliseconds;
      else if (SameWord(words[2], "samples")) timeFormat_ = TimeFormat::Samples;
      else if (SameWord(words[2], "bytes")) timeFormat_ = TimeFormat::Bytes;
      else return MCIERR_UNSUPPORTED_FUNCTION;
      return 0;
    }
    return MCIERR_UNSUPPORTED_FUNCTION;
  }

  MCIERROR status(const std::vector<std::string>& words, std::string& reply) {
    if (words.empty()) return MCIERR_MISSING_PARAMETER;
    const std::string& item = words[0];
    // Length and position are given in the current time format.
    if (SameWord(item, "length")) reply = std::to_string(fromBytes(static_cast<DWORD>(data_.size())));
    else if (SameWord(item, "position")) reply = std::to_string(fromBytes(current()));
    else if (SameWord(item, "mode")) reply = out_ != 0 && !finished_ ? (paused_ ? "paused" : "playing") : "stopped";
    else if (SameWord(item, "ready")) reply = "true";
    else if (SameWord(item, "channels")) reply = std::to_string(format_.nChannels);
    else if (SameWord(item, "samplespersec")) reply = std::to_string(format_.nSamplesPerSec);
    else if (SameWord(item, "bitspersample")) reply = std::to_string(format_.wBitsPerSample);
    else if (SameWord(item, "time") && words.size() >= 2 && SameWord(words[1], "format")) {
      reply = timeFormat_ == TimeFormat::Milliseconds ? "milliseconds" : timeFormat_ == TimeFormat::Samples ? "samples" : "bytes";
    } else {
      return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return 0;
  }

  MCIERROR capability(const std::vector<std::string>& words, std::string& reply) {
    std::string item;
    // Joins the words with single spaces, so "can" and "play" compare as "can play".
    for (const std::string& w : words) item += (item.empty() ? "" : " ") + w;
    auto is = [&](const char* text) { return SameWord(item, text); };
    if (is("can play") || is("uses files") || is("has audio") || is("compound device")) {
      reply = "true";
    } else if (is("can save")) {
      reply = canSave() ? "true" : "false";
    } else if (is("can record") || is("can eject") || is("has video")) {
      reply = "false";
    } else if (is("device type")) {
      reply = typeName();
    } else {
      return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return 0;
  }

  // "setaudio [left|right] volume to n", n from 0 to 1000.
  MCIERROR setaudio(const std::vector<std::string>& words) {
    // side is 0 for both channels, 1 for left and 2 for right; i then stands at the word "volume".
    size_t i = 0;
    int side = 0;
    if (i < words.size() && SameWord(words[i], "left")) side = 1, ++i;
    else if (i < words.size() && SameWord(words[i], "right")) side = 2, ++i;
    DWORD level = 0;
    if (i + 2 >= words.size() || !SameWord(words[i], "volume") || !SameWord(words[i + 1], "to") ||
        !Number(words, i + 2, level)) {
      return MCIERR_MISSING_PARAMETER;
    }
    // Scales 0 to 1000 onto 0 to 0xFFFF, so 500 gives 0x7FFF. Larger levels are capped before
    // multiplying, which also keeps the product within 32 bits.
    const DWORD v = std::min<DWORD>(level, 1000) * 0xFFFF / 1000;
    // Left is the low word and right the high word, and the side not named keeps its level: "left
    // volume to 500" from full gives 0xFFFF7FFF.
    if (side != 2) volume_ = (volume_ & 0xFFFF0000) | v;
    if (side != 1) volume_ = (volume_ & 0x0000FFFF) | (v << 16);
    if (out_ != 0) waveOutSetVolume(out_, volume_);
    return 0;
  }

  bool loaded_ = false;
  TimeFormat timeFormat_ = TimeFormat::Milliseconds;
  HWAVEOUT out_ = 0;
  WAVEHDR header_{};
  // Byte offsets into data_. position_ is current only while nothing plays; during a play
  // current() works it out from start_.
  DWORD start_ = 0;
  DWORD end_ = 0;
  DWORD position_ = 0;
  // Can be true while out_ is still open, between Done() and the next reap().
  bool finished_ = false;
  bool paused_ = false;
  bool closing_ = false;
  HWND pending_ = 0;
  // The id taken when the play began, used for that play's notifications.
  MCIDEVICEID id_ = 0;
  DWORD volume_ = 0xFFFFFFFF;
};

}  // namespace platform::mm
