// Waveform output and input: blocks are played and buffers filled at the
// format's byte rate as the platform clock moves; the bytes go to SDL's
// device when there is one, else the null device keeps them.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/user/queue.h>
#include <platform/user/timers.h>
#include <platform/wave.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <type_traits>

#include "internal/handle_table.h"
#include "mm/audio_sdl.h"

namespace {

// Once this much is kept, further bytes are dropped while playing goes on as before.
constexpr size_t kPlayedLimit = 64u << 20;  // what the null output keeps
// The midpoint of unsigned 8-bit samples.
constexpr BYTE kSilence = 0x80;
// The period only sets how often devices catch up. How much they move follows from the time
// elapsed, so a late tick loses nothing.
constexpr UINT kTickMs = 10;
// Devices mix into one output: each open gets its own stream.
constexpr UINT kDevices = 8;

// Bytes due after `ms` of a run at the format's rate, less those already moved.
struct RateClock {
  DWORD last = 0;
  unsigned long long runMs = 0;
  // due() only reads this; the caller has to add what it moved, or the same bytes fall due again.
  unsigned long long runBytes = 0;
  void start() {
    last = timeGetTime();
    runMs = runBytes = 0;
  }
  // The total is worked out over the whole run, so fractions aren't lost at each tick: at 11025
  // bytes a second, ticks of 10 ms give 110, 110, 110 and 111 bytes, 441 after 40 ms.
  unsigned long long due(DWORD bytesPerSecond) {
    const DWORD now = timeGetTime();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFFB to 5 is
    // 10.
    runMs += now - last;
    last = now;
    return runMs * bytesPerSecond / 1000 - runBytes;
  }
};

// What playing and recording share: the format, the way to report, and the queue of blocks with
// the clock that paces it.
struct Device {
  WAVEFORMATEX format{};
  HWND window = 0;
  bool notify = false;
  LPWAVECALLBACK function = nullptr;
  DWORD_PTR instance = 0;
  // These are the caller's own headers, not copies, so they have to stay valid until Finish hands
  // them back. The front one is in progress.
  std::deque<WAVEHDR*> queue;
  RateClock clock;
  unsigned long long position = 0;  // bytes since open or the last reset
  // A callback function runs at once, inside the call that caused it, while a window gets its
  // message when its thread next fetches messages. Open and close pass no header.
  void post(HANDLE self, UINT message, WAVEHDR* header = nullptr) const {
    if (function != nullptr) function(self, message, instance, reinterpret_cast<DWORD_PTR>(header), 0);
    if (notify && window != 0) PostMessageA(window, message, self, reinterpret_cast<LPARAM>(header));
  }
};

struct OutputDevice : Device {
  std::unique_ptr<platform::mm::AudioSink> sink;  // null: the null device
  DWORD offset = 0;    // into the front block
  DWORD loopsLeft = 0;  // plays of the front block still to come
  bool paused = false;
  DWORD volume = 0xFFFFFFFF;
};

struct InputDevice : Device {
  std::unique_ptr<platform::mm::AudioSource> source;  // null: scripted input
  bool started = false;
};

// Every standard format: the devices convert what they record.
constexpr DWORD kAllStandardFormats = 0x00000FFF;

// The mutex guards the played bytes, the script and the input settings. The timer id is non-zero
// just while the timer is set.
struct State {
  std::mutex mutex;
  std::vector<BYTE> played;
  std::deque<BYTE> script;
  UINT_PTR timer = 0;
  bool inputPresent = true;
  DWORD inputFormats = kAllStandardFormats;
};

State& state() {
  static State s;
  return s;
}

platform::HandleTable<OutputDevice>& outputs() {
  static platform::HandleTable<OutputDevice> table(platform::HandleKind::WaveOut);
  return table;
}

platform::HandleTable<InputDevice>& inputs() {
  static platform::HandleTable<InputDevice> table(platform::HandleKind::WaveIn);
  return table;
}

// The open handles in order of opening, for the loops that visit every device. OpenDevice and
// CloseDevice keep this list in step with the table.
std::vector<HANDLE>& openOutputs() {
  static std::vector<HANDLE> v;
  return v;
}

std::vector<HANDLE>& openInputs() {
  static std::vector<HANDLE> v;
  return v;
}

// Only mono or stereo PCM of 8 or 16 bits passes, and the derived fields have to agree: 11025 Hz
// stereo at 16 bits needs a block of 4 and 44100 bytes a second. This also keeps both divisors in
// Position above zero.
bool Supported(LPCWAVEFORMATEX f) {
  if (f == nullptr || f->wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f->nChannels < 1 || f->nChannels > 2 || (f->wBitsPerSample != 8 && f->wBitsPerSample != 16)) return false;
  if (f->nSamplesPerSec < 1000 || f->nSamplesPerSec > 192000) return false;
  const DWORD align = f->nChannels * f->wBitsPerSample / 8u;
  return f->nBlockAlign == align && f->nAvgBytesPerSec == f->nSamplesPerSec * align;
}

// Makes the front block ready to play from its start. It has to run whenever a different block
// comes to the front.
void StartHeader(OutputDevice& d) {
  d.offset = 0;
  if (d.queue.empty()) return;
  const WAVEHDR* h = d.queue.front();
  const bool loops = (h->dwFlags & (WHDR_BEGINLOOP | WHDR_ENDLOOP)) == (WHDR_BEGINLOOP | WHDR_ENDLOOP);
  // A loop count of zero plays once. Zero must not be stored, since AdvanceOutput decrements
  // before it compares and the unsigned count would wrap.
  d.loopsLeft = loops ? std::max<DWORD>(h->dwLoops, 1) : 1;
}

// Hands the front block back to its owner; the queue must not be empty. The block leaves the queue
// and its flags change before the report, so a callback function that writes the same header again
// isn't refused as still playing.
void Finish(Device& d, HANDLE self, UINT message) {
  WAVEHDR* h = d.queue.front();
  d.queue.pop_front();
  h->dwFlags = (h->dwFlags | WHDR_DONE) & ~static_cast<DWORD>(WHDR_INQUEUE);
  d.post(self, message, h);
}

// Plays as many bytes as the elapsed time allows, across block ends if need be: 150 ms at 8000
// bytes a second finish a block of 800 bytes and the one of 400 behind it in a single call.
void AdvanceOutput(HANDLE self, OutputDevice& d) {
  if (d.paused) return;
  if (d.queue.empty()) {
    // Idle time is thrown away, or the next block would be played in part the moment it was
    // written.
    d.clock.start();
    return;
  }
  unsigned long long budget = d.clock.due(d.format.nAvgBytesPerSec);
  State& s = state();
  while (budget > 0 && !d.queue.empty()) {
    WAVEHDR* h = d.queue.front();
    const DWORD take = static_cast<DWORD>(std::min<unsigned long long>(budget, h->dwBufferLength - d.offset));
    const auto* from = reinterpret_cast<const BYTE*>(h->lpData) + d.offset;
    if (d.sink) {
      d.sink->play(from, take);
    } else {
      std::lock_guard lock(s.mutex);
      // The inner minimum keeps the subtraction from going below zero.
      const size_t room = kPlayedLimit - std::min(kPlayedLimit, s.played.size());
      s.played.insert(s.played.end(), from, from + std::min<size_t>(room, take));
    }
    d.offset += take;
    budget -= take;
    d.clock.runBytes += take;
    d.position += take;
    // The block isn't done, so the budget is used up.
    if (d.offset < h->dwBufferLength) break;
    if (--d.loopsLeft > 0) {
      d.offset = 0;
      continue;
    }
    // Finish removes the old front block, and only then can StartHeader set up the one that
    // follows.
    Finish(d, self, MM_WOM_DONE);
    StartHeader(d);
  }
  // The queue ran dry, so the time left over isn't owed to a later block.
  if (d.queue.empty()) d.clock.start();
}

// Fills queued buffers with the bytes due since the last call. Bytes come from the audio source
// first, then from the script, then as silence, so a buffer fills at the format's rate even with
// no source.
void AdvanceInput(HANDLE self, InputDevice& d) {
  if (!d.started) return;
  unsigned long long budget = d.clock.due(d.format.nAvgBytesPerSec);
  State& s = state();
  // The whole amount is booked up front, unlike in AdvanceOutput: input that finds no buffer is
  // gone and must not turn up in one added later.
  d.clock.runBytes += budget;
  while (budget > 0) {
    if (d.queue.empty()) break;  // no buffer: the input is lost
    WAVEHDR* h = d.queue.front();
    const DWORD take = static_cast<DWORD>(std::min<unsigned long long>(budget, h->dwBufferLength - h->dwBytesRecorded));
    auto* into = reinterpret_cast<BYTE*>(h->lpData) + h->dwBytesRecorded;
    const size_t real = d.source ? d.source->take(into, take) : 0;
    {
      // The lock ends before Finish, which may run a callback function. That function may call
      // something here that takes the same mutex, and a std::mutex can't be locked twice by one
      // thread.
      std::lock_guard lock(s.mutex);
      for (DWORD i = static_cast<DWORD>(real); i < take; ++i) {
        into[i] = s.script.empty() ? kSilence : s.script.front();
        if (!s.script.empty()) s.script.pop_front();
      }
    }
    h->dwBytesRecorded += take;
    d.position += take;
    budget -= take;
    if (h->dwBytesRecorded == h->dwBufferLength) Finish(d, self, MM_WIM_DATA);
  }
}

void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) { platform::mm::AdvanceWaveDevices(); }

// The timer runs while a device has work.
void UpdateTimer() {
  bool busy = false;
  for (HANDLE h : openOutputs()) {
    // A paused output doesn't count as work, even with blocks waiting.
    if (OutputDevice* d = outputs().get(h)) busy = busy || (!d->queue.empty() && !d->paused);
  }
  for (HANDLE h : openInputs()) {
    if (InputDevice* d = inputs().get(h)) busy = busy || d->started;
  }
  State& s = state();
  // With no window SetTimer chooses the id, so it is kept for KillTimer. Testing it first means
  // that repeated calls don't start a second timer.
  if (busy && s.timer == 0) s.timer = SetTimer(0, 0, kTickMs, TimerProc);
  if (!busy && s.timer != 0) {
    KillTimer(0, s.timer);
    s.timer = 0;
  }
}

// Shared by waveOutOpen and waveInOpen. The checks run in a fixed order, device number, format,
// query, then the handle pointer, and the first that fails decides the result.
template <class T>
MMRESULT OpenDevice(platform::HandleTable<T>& table, std::vector<HANDLE>& open, HANDLE* out, UINT device,
                    LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance, DWORD flags,
                    UINT openMessage) {
  if (device != WAVE_MAPPER && device >= kDevices) return MMSYSERR_BADDEVICEID;
  if (!Supported(format)) return WAVERR_BADFORMAT;
  // A query ends here, before the handle pointer is looked at, so that pointer may be null.
  if (flags & WAVE_FORMAT_QUERY) return MMSYSERR_NOERROR;
  if (out == nullptr) return MMSYSERR_INVALPARAM;
  auto d = std::make_unique<T>();
  d->format = *format;
  // PCM carries no extra bytes after the structure.
  d->format.cbSize = 0;
  // The value of CALLBACK_FUNCTION includes the CALLBACK_WINDOW bit, so it has to be compared in
  // full and tested first; otherwise a function pointer would be taken for a window.
  if ((flags & CALLBACK_FUNCTION) == CALLBACK_FUNCTION) {
    d->function = reinterpret_cast<LPWAVECALLBACK>(callback);
    d->instance = instance;
  } else if (flags & CALLBACK_WINDOW) {
    d->notify = true;
    d->window = static_cast<HWND>(callback);
  }
  d->clock.start();
  if constexpr (std::is_same_v<T, OutputDevice>) d->sink = platform::mm::OpenAudioSink(d->format);
  else d->source = platform::mm::OpenAudioSource(d->format);
  // The table owns the device from here on, so it is reached through the handle below.
  const HANDLE h = table.add(std::move(d));
  if (h == 0) return MMSYSERR_NOMEM;
  open.push_back(h);
  *out = h;
  // The handle is already stored for the caller when the open report goes out, so a callback
  // function can find it there.
  table.get(h)->post(h, openMessage);
  return MMSYSERR_NOERROR;
}

// Refuses while blocks are queued; the caller has to reset the device or let them finish. The
// close report goes out before the table drops the device, because the report reads the device's
// fields.
template <class T>
MMRESULT CloseDevice(platform::HandleTable<T>& table, std::vector<HANDLE>& open, HANDLE h, UINT closeMessage) {
  T* d = table.get(h);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  if (!d->queue.empty()) return WAVERR_STILLPLAYING;
  d->post(h, closeMessage);
  table.remove(h);
  open.erase(std::remove(open.begin(), open.end(), h), open.end());
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

// Marks the header as usable; waveOutWrite and waveInAddBuffer refuse one without this flag.
MMRESULT Prepare(LPWAVEHDR header, UINT size) {
  if (header == nullptr || size < sizeof(WAVEHDR) || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  header->dwFlags |= WHDR_PREPARED;
  header->dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  return MMSYSERR_NOERROR;
}

MMRESULT Unprepare(LPWAVEHDR header, UINT size) {
  if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  // A queued header is still referenced by the device, so it can't be given up yet.
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

// Converts the byte count to the unit asked for: 8820 bytes at 44100 a second are 200 ms, or 2205
// samples with a block of 4.
MMRESULT Position(const Device& d, LPMMTIME time, UINT size) {
  if (time == nullptr || size < sizeof(MMTIME)) return MMSYSERR_INVALPARAM;
  const unsigned long long bytes = d.position;
  switch (time->wType) {
    case TIME_MS: time->u.ms = static_cast<DWORD>(bytes * 1000 / d.format.nAvgBytesPerSec); break;
    case TIME_SAMPLES: time->u.sample = static_cast<DWORD>(bytes / d.format.nBlockAlign); break;
    default:
      // Other units aren't offered, so the type is rewritten to tell the caller that the answer is
      // in bytes.
      time->wType = TIME_BYTES;
      time->u.cb = static_cast<DWORD>(bytes);
      break;
  }
  return MMSYSERR_NOERROR;
}

}  // namespace

namespace platform::mm {

// Brings every open device up to the current time. The timer calls it, and so do many of the
// functions below before they change or report a device's state.
void AdvanceWaveDevices() {
  // The loop walks a copy of the list and looks each handle up afresh, because a callback function
  // may open or close devices on the way.
  for (HANDLE h : std::vector<HANDLE>(openOutputs())) {
    if (OutputDevice* d = outputs().get(h)) AdvanceOutput(h, *d);
  }
  for (HANDLE h : std::vector<HANDLE>(openInputs())) {
    if (InputDevice* d = inputs().get(h)) AdvanceInput(h, *d);
  }
  UpdateTimer();
}

std::vector<BYTE> NullWavePlayed() {
  std::lock_guard lock(state().mutex);
  return state().played;
}

void ResetNullWavePlayed() {
  std::lock_guard lock(state().mutex);
  state().played.clear();
}

// Replaces whatever was left of an earlier script.
void ScriptNullWaveInput(const std::vector<BYTE>& bytes) {
  std::lock_guard lock(state().mutex);
  state().script.assign(bytes.begin(), bytes.end());
}

void SetWaveInputCaps(bool present, DWORD formats) {
  std::lock_guard lock(state().mutex);
  state().inputPresent = present;
  state().inputFormats = formats & kAllStandardFormats;
}

}  // namespace platform::mm

extern "C" {

UINT waveOutGetNumDevs() { return kDevices; }

MMRESULT waveOutOpen(HWAVEOUT* out, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance,
                     DWORD flags) {
  return OpenDevice(outputs(), openOutputs(), out, device, format, callback, instance, flags, MM_WOM_OPEN);
}

MMRESULT waveOutClose(HWAVEOUT out) {
  // Blocks whose time has passed are finished first, so they don't make the close fail as still
  // playing.
  platform::mm::AdvanceWaveDevices();
  return CloseDevice(outputs(), openOutputs(), out, MM_WOM_CLOSE);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT out, LPWAVEHDR header, UINT size) {
  return outputs().get(out) == nullptr ? MMSYSERR_INVALHANDLE : Prepare(header, size);
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT out, LPWAVEHDR header, UINT size) {
  return outputs().get(out) == nullptr ? MMSYSERR_INVALHANDLE : Unprepare(header, size);
}

MMRESULT waveOutWrite(HWAVEOUT out, LPWAVEHDR header, UINT size) {
  OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  // Time up to now is charged to the blocks already queued, or dropped if there are none, before
  // the new one joins them.
  platform::mm::AdvanceWaveDevices();
  header->dwFlags = (header->dwFlags | WHDR_INQUEUE) & ~static_cast<DWORD>(WHDR_DONE);
  d->queue.push_back(header);
  // Only a block that goes straight to the front is set up here; the others are set up when the
  // one before them finishes.
  if (d->queue.size() == 1) StartHeader(*d);
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT out) {
  OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  // What was due before the pause has to be played first, since a paused device is skipped.
  platform::mm::AdvanceWaveDevices();
  d->paused = true;
  if (d->sink) d->sink->pause(true);
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT out) {
  OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  // Restarting the clock on a running device would drop time not yet turned into bytes, so this
  // happens only after a pause.
  if (d->paused) {
    d->paused = false;
    d->clock.start();
    if (d->sink) d->sink->pause(false);
  }
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

// Returns every queued block as done, played or not, and sets the position to zero. A paused
// device comes out of this running.
MMRESULT waveOutReset(HWAVEOUT out) {
  OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  platform::mm::AdvanceWaveDevices();
  while (!d->queue.empty()) Finish(*d, out, MM_WOM_DONE);
  // The sink may hold sound already handed to it, so it is cleared separately from the queue.
  if (d->sink) {
    d->sink->clear();
    d->sink->pause(false);
  }
  d->offset = 0;
  d->paused = false;
  d->position = 0;
  d->clock.start();
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetPosition(HWAVEOUT out, LPMMTIME time, UINT size) {
  platform::mm::AdvanceWaveDevices();
  // The handle is looked up after the devices have caught up, since a callback function run by
  // that step may have closed it.
  const OutputDevice* d = outputs().get(out);
  return d == nullptr ? MMSYSERR_INVALHANDLE : Position(*d, time, size);
}

MMRESULT waveOutGetVolume(HWAVEOUT out, LPDWORD volume) {
  const OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  if (volume == nullptr) return MMSYSERR_INVALPARAM;
  *volume = d->volume;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutSetVolume(HWAVEOUT out, DWORD volume) {
  OutputDevice* d = outputs().get(out);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  d->volume = volume;
  return MMSYSERR_NOERROR;
}

UINT waveInGetNumDevs() {
  std::lock_guard lock(state().mutex);
  return state().inputPresent ? kDevices : 0;
}

// A missing input is reported before a bad device number, and that before a bad structure or size.
MMRESULT waveInGetDevCapsA(UINT_PTR device, LPWAVEINCAPSA caps, UINT size) {
  std::lock_guard lock(state().mutex);
  if (!state().inputPresent) return MMSYSERR_NODRIVER;
  if (device != WAVE_MAPPER && device >= kDevices) return MMSYSERR_BADDEVICEID;
  if (caps == nullptr || size < sizeof(WAVEINCAPSA)) return MMSYSERR_INVALPARAM;
  *caps = WAVEINCAPSA{};
  lstrcpynA(caps->szPname, "Wave Input", MAXPNAMELEN);
  caps->dwFormats = state().inputFormats;
  caps->wChannels = 2;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInOpen(HWAVEIN* in, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance,
                    DWORD flags) {
  return OpenDevice(inputs(), openInputs(), in, device, format, callback, instance, flags, MM_WIM_OPEN);
}

MMRESULT waveInClose(HWAVEIN in) { return CloseDevice(inputs(), openInputs(), in, MM_WIM_CLOSE); }

MMRESULT waveInPrepareHeader(HWAVEIN in, LPWAVEHDR header, UINT size) {
  return inputs().get(in) == nullptr ? MMSYSERR_INVALHANDLE : Prepare(header, size);
}

MMRESULT waveInUnprepareHeader(HWAVEIN in, LPWAVEHDR header, UINT size) {
  return inputs().get(in) == nullptr ? MMSYSERR_INVALHANDLE : Unprepare(header, size);
}

MMRESULT waveInAddBuffer(HWAVEIN in, LPWAVEHDR header, UINT size) {
  InputDevice* d = inputs().get(in);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  // Time that passed without a buffer is used up first, so it doesn't count towards this one.
  platform::mm::AdvanceWaveDevices();
  // A buffer used before still holds its old count; if that were full, it would come back at once
  // without new data.
  header->dwBytesRecorded = 0;
  header->dwFlags = (header->dwFlags | WHDR_INQUEUE) & ~static_cast<DWORD>(WHDR_DONE);
  d->queue.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT waveInStart(HWAVEIN in) {
  InputDevice* d = inputs().get(in);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  // A second start must leave the clock alone, or time not yet recorded would be lost.
  if (!d->started) {
    d->started = true;
    d->clock.start();
  }
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

MMRESULT waveInStop(HWAVEIN in) {
  InputDevice* d = inputs().get(in);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  // Input up to this moment is recorded before the device stops.
  platform::mm::AdvanceWaveDevices();
  d->started = false;
  // A buffer partly filled is returned with what it holds.
  if (!d->queue.empty() && d->queue.front()->dwBytesRecorded > 0) Finish(*d, in, MM_WIM_DATA);
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

// Returns all queued buffers, even empty ones, and sets the position to zero, whereas waveInStop
// returns at most the one partly filled.
MMRESULT waveInReset(HWAVEIN in) {
  InputDevice* d = inputs().get(in);
  if (d == nullptr) return MMSYSERR_INVALHANDLE;
  platform::mm::AdvanceWaveDevices();
  d->started = false;
  while (!d->queue.empty()) Finish(*d, in, MM_WIM_DATA);
  d->position = 0;
  UpdateTimer();
  return MMSYSERR_NOERROR;
}

MMRESULT waveInGetPosition(HWAVEIN in, LPMMTIME time, UINT size) {
  platform::mm::AdvanceWaveDevices();
  const InputDevice* d = inputs().get(in);
  return d == nullptr ? MMSYSERR_INVALHANDLE : Position(*d, time, size);
}

}  // extern "C"
