// The waveform port: sounds played from memory in one block or streamed
// from their file in two alternating blocks, recordings into a growing
// block through two input buffers, and WAVE files written.
#include <platform/core.h>
#include <platform/memory.h>

#include <algorithm>
#include <array>

#include "library/strings.h"
#include "sndport/sndport.h"
#include "sndport/sound_errors.h"

namespace {

constexpr DWORD kDefaultBlock = 44100;
constexpr DWORD kEndless = 0x7FFF;
constexpr size_t kDeviceSlots = 255;
constexpr LONG kLevelBytes = 16;

struct WaveModule {
  BOOL mapper = FALSE;
  UINT inputs = 0;
  UINT outputs = 0;
  std::array<bool, kDeviceSlots> outputInUse{};
  std::array<bool, kDeviceSlots> inputInUse{};
};

WaveModule& wave() {
  static WaveModule m;
  return m;
}

DWORD Bps(const sndObject* o) { return std::max<DWORD>(o->format.unitsPerSecond, 1); }
DWORD Align(const sndObject* o) { return std::max<WORD>(o->format.blockAlign, 1); }

bool Streamed(const sndObject* o) { return (o->flags & (kSndReadThroughSource | kSndOwnsBlock)) == kSndReadThroughSource; }

LONG Source(sndObject* o, LONG operation, void* argument = nullptr) {
  return o->callback != nullptr ? o->callback(o->callbackUser, operation, o, argument) : FALSE;
}

WAVEFORMATEX FormatOf(const sndObject* o) {
  const sndFormatBlock& f = o->waveArea.format;
  return {f.tag, f.channels, f.rate, f.bytesPerSecond, f.blockAlign, f.bits, 0};
}

void LockData(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (w.data == nullptr && o->wave != 0) w.data = static_cast<BYTE*>(GlobalLock(o->wave));
}

void UnlockData(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (w.data != nullptr && o->wave != 0) GlobalUnlock(o->wave);
  w.data = nullptr;
}

void SendDone(sndObject* o, int which) {
  if (o->notify != 0) SendMessageA(o->notify, WM_COMMAND, o->commandIds[which], 0);
}

// Hands the device's notifications to the object until none is waiting.
void Pump(sndObject* o, UINT first, UINT last) {
  if (o->notify == 0) return;
  platform::mm::AdvanceWaveDevices();
  MSG msg;
  while (PeekMessageA(&msg, o->notify, first, last, PM_REMOVE)) DispatchMessageA(&msg);
}

DWORD BlockSize(const sndObject* o) {
  const DWORD size = o->streamBufferSize > 0 ? static_cast<DWORD>(o->streamBufferSize) : kDefaultBlock;
  return std::max(size - size % Align(o), Align(o));
}

BOOL Report(sndObject* o, LONG code) {
  sndErrorBox(2, o->notify, code, 0);
  return FALSE;
}

// Output --------------------------------------------------------------------

bool WriteBlock(sndObject* o, int i, DWORD loops) {
  sndWaveArea& w = o->waveArea;
  WAVEHDR& h = w.headers[i];
  h = {};
  h.lpData = reinterpret_cast<LPSTR>(w.blocks[i].buffer);
  h.dwBufferLength = w.blocks[i].size;
  h.dwUser = static_cast<DWORD_PTR>(i);
  if (loops > 1) {
    h.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    h.dwLoops = loops;
  }
  if (waveOutPrepareHeader(w.out, &h, sizeof h) != 0 || waveOutWrite(w.out, &h, sizeof h) != 0) return false;
  ++w.queued;
  return true;
}

// Fills block i from `position`; false when nothing was left.
bool FillBlock(sndObject* o, int i, DWORD position) {
  sndWaveArea& w = o->waveArea;
  const DWORD block = static_cast<DWORD>(w.doubleBuffer.size() / 2);
  sndSourceBlock b{w.doubleBuffer.data() + i * block, block, position, nullptr, 0};
  if (!Source(o, kSourceFill, &b) || b.data == nullptr || b.length == 0) return false;
  w.blocks[i] = {position, b.data, b.length};
  return true;
}

void CloseOutput(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  waveOutClose(w.out);
  w.state = (w.state & ~(kWavePlaying | kWavePaused)) | kWaveIdle | kWaveClosed;
}

void OnOutputOpen(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  w.queued = 0;
  if (!Streamed(o)) {
    const DWORD from = std::min(w.position, w.dataLength > 0 ? w.dataLength - 1 : 0);
    w.blocks[0] = {from, w.data + from, w.dataLength - from};
    if (!WriteBlock(o, 0, o->loop ? kEndless : 1)) {
      CloseOutput(o);
      Report(o, MMSYSERR_NOMEM);
    }
    return;
  }
  const DWORD block = static_cast<DWORD>(w.doubleBuffer.size() / 2);
  const DWORD from = std::min(w.position, w.dataLength > 0 ? w.dataLength - 1 : 0);
  const bool first = FillBlock(o, 0, from);
  const bool second = first && from + block < w.dataLength && FillBlock(o, 1, from + block);
  if (first && !second && o->loop) {
    // A looping sound within one block loops in the device, without refills.
    w.state |= kWaveLastBlock;
    WriteBlock(o, 0, kEndless);
    return;
  }
  if (first) WriteBlock(o, 0, 1);
  if (second) WriteBlock(o, 1, 1);
  if (w.queued == 0) CloseOutput(o);
}

void OnOutputDone(sndObject* o, WAVEHDR* h) {
  sndWaveArea& w = o->waveArea;
  waveOutUnprepareHeader(w.out, h, sizeof *h);
  --w.queued;
  if (!Streamed(o)) {
    // A stop keeps the position where it stopped; an end keeps the start.
    CloseOutput(o);
    return;
  }
  Source(o, kSourceReleaseBlock);
  const int i = static_cast<int>(h->dwUser);
  const bool stopped = (w.state & kWaveIdle) != 0;
  if (!stopped && (w.state & kWaveLastBlock) == 0) {
    const sndWaveBlock& other = w.blocks[1 - i];
    DWORD next = std::max(other.position + other.size, w.blocks[i].position + w.blocks[i].size);
    if (next >= w.dataLength && o->loop) {
      Source(o, kSourceSeek);
      next = 0;
    }
    if (next < w.dataLength && FillBlock(o, i, next)) WriteBlock(o, i, 1);
  }
  if (w.queued == 0) CloseOutput(o);
}

void OnOutputClose(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  w.out = 0;
  w.state = (w.state & ~(kWavePlaying | kWavePaused)) | kWaveIdle | kWaveClosed;
  if (Streamed(o)) {
    Source(o, kSourceClose);
    w.doubleBuffer.clear();
    w.doubleBuffer.shrink_to_fit();
  }
  SendDone(o, 0);
}

// Input ---------------------------------------------------------------------

void AddInput(sndObject* o, int i) {
  sndWaveArea& w = o->waveArea;
  const DWORD block = static_cast<DWORD>(w.doubleBuffer.size() / 2);
  WAVEHDR& h = w.headers[i];
  h = {};
  h.lpData = reinterpret_cast<LPSTR>(w.doubleBuffer.data() + i * block);
  h.dwBufferLength = block;
  h.dwUser = static_cast<DWORD_PTR>(i);
  if (waveInPrepareHeader(w.in, &h, sizeof h) == 0 && waveInAddBuffer(w.in, &h, sizeof h) == 0) ++w.queued;
}

void OnInputOpen(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  UnlockData(o);
  if (HGLOBAL shrunk = engine::soundMemory().grow(o->wave, 1)) o->wave = shrunk;
  w.dataLength = 0;
  w.recordOffset = 0;
  w.queued = 0;
  AddInput(o, 0);
  AddInput(o, 1);
  waveInStart(w.in);
}

void OnInputData(sndObject* o, WAVEHDR* h) {
  sndWaveArea& w = o->waveArea;
  waveInUnprepareHeader(w.in, h, sizeof *h);
  --w.queued;
  // What a stop returns is kept too; after a failure nothing more is.
  if ((w.state & kWaveRecordFailed) == 0 && h->dwBytesRecorded > 0) {
    UnlockData(o);
    HGLOBAL grown = engine::soundMemory().grow(o->wave, w.dataLength + h->dwBytesRecorded);
    if (grown == 0) {
      // The block cannot grow: the recording ends with what it holds.
      w.state = (w.state & ~kWaveRecording) | kWaveRecordFailed | kWaveIdle;
      waveInReset(w.in);
      Report(o, kSndNoMemory);
    } else {
      o->wave = grown;
      LockData(o);
      std::copy_n(reinterpret_cast<const BYTE*>(h->lpData), h->dwBytesRecorded, w.data + w.dataLength);
      w.dataLength += h->dwBytesRecorded;
      w.recordOffset = w.dataLength;
      UnlockData(o);
    }
  }
  if ((w.state & kWaveRecording) != 0 && (w.state & kWaveRecordFailed) == 0) AddInput(o, static_cast<int>(h->dwUser));
  if (w.queued == 0) waveInClose(w.in);
}

void OnInputClose(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  w.in = 0;
  w.doubleBuffer.clear();
  w.doubleBuffer.shrink_to_fit();
  w.position = w.dataLength;
  o->format.length = w.dataLength;
  w.state = (w.state & ~kWaveRecording) | kWaveIdle;
  SendDone(o, 0);
}

// The sixteen operations -----------------------------------------------------

BOOL wavInit(HINSTANCE) {
  WaveModule& m = wave();
  m.outputs = std::min<UINT>(waveOutGetNumDevs(), kDeviceSlots);
  m.inputs = std::min<UINT>(waveInGetNumDevs(), kDeviceSlots);
  m.mapper = m.outputs > 0;
  m.outputInUse.fill(false);
  m.inputInUse.fill(false);
  return TRUE;
}

// The first free device that takes the format; -1 when none.
LONG FindDevice(bool output, const WAVEFORMATEX& f) {
  WaveModule& m = wave();
  const UINT count = output ? m.outputs : m.inputs;
  auto& inUse = output ? m.outputInUse : m.inputInUse;
  for (UINT d = 0; d < count; ++d) {
    if (inUse[d]) continue;
    const UINT id = output && d == 0 && m.mapper ? WAVE_MAPPER : d;
    const MMRESULT r = output ? waveOutOpen(nullptr, id, &f, 0, 0, WAVE_FORMAT_QUERY)
                              : waveInOpen(nullptr, id, &f, 0, 0, WAVE_FORMAT_QUERY);
    if (r == 0) {
      inUse[d] = true;
      return static_cast<LONG>(d);
    }
  }
  return -1;
}

void ReleaseDevices(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (!w.noOutput) wave().outputInUse[w.outputDevice] = false;
  if (!w.noInput) wave().inputInUse[w.inputDevice] = false;
  w.noOutput = w.noInput = TRUE;
}

BOOL wavOpen(LONG mode, sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (!w.hasFormat) {
    w.format = {kWaveFormatPcm, o->format.channels, o->format.rate, o->format.unitsPerSecond, o->format.blockAlign,
                o->format.bits, {}};
    w.hasFormat = true;
  }
  if (o->callback == nullptr) o->flags &= ~kSndReadThroughSource;
  w.noOutput = w.noInput = TRUE;
  w.inputDevice = w.outputDevice = 0;
  w.state = kWaveIdle;
  w.volumeReadable = TRUE;
  w.scaling = FALSE;
  w.headers = {};
  LONG failure = 0;
  if (o->flags & kSndNewSound) {
    const DWORD size = o->streamBufferSize > 0 ? static_cast<DWORD>(o->streamBufferSize) : kDefaultBlock;
    o->wave = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (o->wave == 0) failure = kSndNoMemory;
    o->flags |= kSndOwnsBlock;
    w.dataLength = 0;
    o->format.length = 0;
    w.sampleCount = 0;
  } else if (Streamed(o)) {
    if (!Source(o, kSourceParse)) {
      failure = kSndCannotLoad;
    } else if (w.dataLength <= Bps(o) / 2) {
      // A short sound is read whole at once and kept in memory.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<DWORD>(w.dataLength, 1));
      void* bytes = block != 0 ? GlobalLock(block) : nullptr;
      const bool read = bytes != nullptr && Source(o, kSourceReadAll, bytes);
      if (bytes != nullptr) GlobalUnlock(block);
      Source(o, kSourceFree);
      if (!read) {
        if (block != 0) GlobalFree(block);
        failure = bytes == nullptr ? kSndNoMemory : kSndCannotLoad;
      } else {
        o->wave = block;
        o->callback = nullptr;
        o->flags = (o->flags & ~kSndReadThroughSource) | kSndOwnsBlock;
      }
    }
  } else if ((o->flags & kSndOwnsBlock) == 0 || o->wave == 0) {
    LONG offset = 0;
    const LONG error = sndReadSoundFile(o, 0, &offset, TRUE, FALSE);
    if (error != 0) failure = error == kSndNoMemory ? kSndNoMemory : kSndCannotLoad;
  }
  if (failure != 0) {
    w.headers = {};
    if (mode == 1) sndShowError(o->notify, failure);
    return FALSE;
  }
  w.headers[0].dwFlags = w.headers[1].dwFlags = WHDR_DONE;
  if (!Streamed(o)) LockData(o);
  const WAVEFORMATEX f = FormatOf(o);
  if (const LONG d = FindDevice(true, f); d >= 0) {
    w.noOutput = FALSE;
    w.outputDevice = static_cast<UINT>(d);
  }
  if (const LONG d = FindDevice(false, f); d >= 0) {
    w.noInput = FALSE;
    w.inputDevice = static_cast<UINT>(d);
  }
  return TRUE;
}

BOOL wavPlay(sndObject* o, LONG from, LONG) {
  sndWaveArea& w = o->waveArea;
  if (from != -1) {
    DWORD at = static_cast<DWORD>(MulDiv(from, static_cast<int>(Bps(o)), 1000)) + Align(o) / 2;
    w.position = at - at % Align(o);
  }
  if (w.noOutput) return Report(o, kSndNoOutput);
  if (w.state & kWavePaused) {
    waveOutRestart(w.out);
    w.state = (w.state & ~kWavePaused) | kWavePlaying;
    return TRUE;
  }
  if (w.state & kWavePlaying) return TRUE;
  if (Streamed(o)) {
    DWORD block = BlockSize(o);
    if (w.dataLength < block) block = (w.dataLength + Align(o) - 1) / Align(o) * Align(o);
    w.doubleBuffer.assign(size_t{block} * 2, 0);
    if (!Source(o, kSourceOpen)) return Report(o, kSndCannotLoad);
  } else {
    LockData(o);
    if (w.data == nullptr || w.dataLength == 0) return FALSE;
  }
  const WAVEFORMATEX f = FormatOf(o);
  const UINT device = w.outputDevice == 0 && wave().mapper ? WAVE_MAPPER : w.outputDevice;
  const DWORD flags = o->notify != 0 ? CALLBACK_WINDOW : CALLBACK_NULL;
  if (const MMRESULT r = waveOutOpen(&w.out, device, &f, o->notify, 0, flags)) {
    if (Streamed(o)) Source(o, kSourceClose);
    return Report(o, static_cast<LONG>(r));
  }
  w.state = kWavePlaying;
  if (o->notify != 0) {
    MSG msg;
    if (PeekMessageA(&msg, o->notify, MM_WOM_OPEN, MM_WOM_OPEN, PM_REMOVE)) DispatchMessageA(&msg);
  } else {
    OnOutputOpen(o);
  }
  return TRUE;
}

BOOL wavRecord(sndObject* o, LONG, LONG) {
  sndWaveArea& w = o->waveArea;
  if (w.noInput || (w.state & kWaveIdle) == 0) return Report(o, kSndNoDevices);
  if (Streamed(o)) {
    LONG offset = 0;
    if (sndReadSoundFile(o, 0, &offset, TRUE, FALSE) != 0) return FALSE;
    o->flags &= ~kSndReadThroughSource;
  }
  UnlockData(o);
  w.doubleBuffer.assign(size_t{BlockSize(o)} * 2, 0);
  const WAVEFORMATEX f = FormatOf(o);
  if (const MMRESULT r = waveInOpen(&w.in, w.inputDevice, &f, o->notify, 0, CALLBACK_WINDOW)) {
    w.doubleBuffer.clear();
    return Report(o, static_cast<LONG>(r));
  }
  w.state = kWaveRecording;
  MSG msg;
  if (PeekMessageA(&msg, o->notify, MM_WIM_OPEN, MM_WIM_OPEN, PM_REMOVE)) {
    DispatchMessageA(&msg);
  } else {
    OnInputOpen(o);
  }
  return TRUE;
}

BOOL wavStop(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (w.state & kWaveRecording) {
    w.state = (w.state & ~kWaveRecording) | kWaveIdle;
    waveInStop(w.in);
    MMTIME t{TIME_SAMPLES, {0}};
    if (waveInGetPosition(w.in, &t, sizeof t) == 0) w.sampleCount = static_cast<LONG>(t.u.sample);
    waveInReset(w.in);
    Pump(o, MM_WIM_OPEN, MM_WIM_DATA);
    return TRUE;
  }
  if (w.state & (kWavePlaying | kWavePaused)) {
    MMTIME t{TIME_BYTES, {0}};
    waveOutGetPosition(w.out, &t, sizeof t);
    const DWORD start = Streamed(o) ? w.blocks[0].position : w.blocks[0].position;
    DWORD at = start + t.u.cb;
    if (w.dataLength > 0) at %= w.dataLength;
    w.position = at - at % Align(o);
    w.state = (w.state & ~(kWavePlaying | kWavePaused)) | kWaveIdle;
    waveOutReset(w.out);
    Pump(o, MM_WOM_OPEN, MM_WOM_DONE);
  }
  return TRUE;
}

BOOL wavPause(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if ((w.state & kWavePlaying) == 0 || (w.state & kWavePaused) != 0) return FALSE;
  waveOutPause(w.out);
  w.state |= kWavePaused;
  return TRUE;
}

BOOL wavClose(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if ((w.state & kWaveIdle) == 0) return FALSE;
  Source(o, kSourceFree);
  if (w.scaling && w.out != 0) waveOutSetVolume(w.out, 0xFFFFFFFF);
  w.headers = {};
  UnlockData(o);
  ReleaseDevices(o);
  return TRUE;
}

BOOL wavReset(sndObject* o) {
  o->flags &= ~kSndReadThroughSource;
  o->format.length = 0;
  o->waveArea.dataLength = 0;
  o->waveArea.position = 0;
  return TRUE;
}

BOOL wavStatus(sndObject* o, LONG* length, LONG* position, LONG* reserved, LONG* level) {
  sndWaveArea& w = o->waveArea;
  const int bps = static_cast<int>(Bps(o));
  if (length) *length = MulDiv(static_cast<int>(w.dataLength), 1000, bps);
  if (reserved) *reserved = 0;
  LONG at = MulDiv(static_cast<int>(w.position), 1000, bps);
  MMTIME t{TIME_MS, {0}};
  if ((w.state & (kWavePlaying | kWavePaused)) && waveOutGetPosition(w.out, &t, sizeof t) == 0) {
    at = static_cast<LONG>(t.u.ms) + MulDiv(static_cast<int>(w.blocks[0].position), 1000, bps);
  } else if ((w.state & kWaveRecording) && waveInGetPosition(w.in, &t, sizeof t) == 0) {
    at = static_cast<LONG>(t.u.ms);
  }
  if (position) *position = at;
  if (level) {
    // The newest recorded bytes, read as unsigned 8-bit samples.
    LONG sum = 0;
    if ((w.state & kWaveRecording) && w.format.tag == kWaveFormatPcm) {
      for (const WAVEHDR& h : w.headers) {
        const auto* bytes = reinterpret_cast<const BYTE*>(h.lpData);
        for (LONG i = static_cast<LONG>(h.dwBytesRecorded) - 1, n = 0; bytes && i >= 0 && n < kLevelBytes; --i, ++n) {
          sum += bytes[i] >= 128 ? bytes[i] - 127 : 127 - bytes[i];
        }
      }
    }
    *level = sum;
  }
  return TRUE;
}

BOOL wavCaps(sndObject* o, sndCapsRecord* caps) {
  *caps = {!o->waveArea.noOutput, wave().inputs > 0, TRUE, TRUE, o->waveArea.volumeReadable};
  return TRUE;
}

void wavErrorBox(HWND window, LONG code, UINT stringId) {
  if (!sndErrorBoxesEnabled() || window == static_cast<HWND>(-1)) return;
  UINT text = 3022;
  switch (code) {
    case 2: case 4: case 5: case 10: case 11: text = 3023; break;
    case 3: case 8: case 33: case kSndNoDevices: text = 3020; break;
    case 7: case 34: text = 3021; break;
    case 32: text = 3024; break;
    case -1: text = 0; break;
    case kSndNoMemory: case kSndNoOutput: case kSndCannotLoad: case kSndCannotRecord: case kSndNotWave:
    case kSndBadChunk: case kSndNoSamples: case kSndWriteError: text = static_cast<UINT>(code); break;
    default: break;
  }
  std::string message = text != 0 ? engLoadString(text) : std::string();
  if (stringId != 0) message += engLoadString(stringId);
  MessageBeep(MB_ICONWARNING);
  MessageBoxA(window, message.c_str(), nullptr, MB_ICONWARNING | MB_TASKMODAL);
}

BOOL wavNotify(sndObject* o, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  sndWaveArea& w = o->waveArea;
  auto* header = reinterpret_cast<WAVEHDR*>(lParam);
  const HANDLE device = static_cast<HANDLE>(wParam);
  switch (message) {
    case MM_WOM_OPEN: if (device != w.out) return FALSE; OnOutputOpen(o); return TRUE;
    case MM_WOM_DONE: if (device != w.out) return FALSE; OnOutputDone(o, header); return TRUE;
    case MM_WOM_CLOSE: if (device != w.out) return FALSE; OnOutputClose(o); return TRUE;
    case MM_WIM_OPEN: if (device != w.in) return FALSE; OnInputOpen(o); return TRUE;
    case MM_WIM_DATA: if (device != w.in) return FALSE; OnInputData(o, header); return TRUE;
    case MM_WIM_CLOSE: if (device != w.in) return FALSE; OnInputClose(o); return TRUE;
    default: return FALSE;
  }
}

BOOL wavPrepare(sndObject* o) {
  sndWaveArea& w = o->waveArea;
  if (w.noInput && w.noOutput) return Report(o, kSndNoDevices);
  if (w.format.tag == kWaveFormatPcm) {
    w.format.channels = o->format.channels;
    w.format.rate = o->format.rate;
    w.format.bytesPerSecond = o->format.unitsPerSecond;
    w.format.blockAlign = o->format.blockAlign;
    w.format.bits = o->format.bits;
  }
  return TRUE;
}

void wavVolume(sndObject* o, DWORD left, DWORD right) {
  sndWaveArea& w = o->waveArea;
  if (w.out == 0) return;
  DWORD current = 0;
  if (waveOutGetVolume(w.out, &current) == 0 && current != w.lastVolume) {
    w.baseVolume = current;
    w.scaling = TRUE;
  }
  if (w.scaling) {
    left = static_cast<DWORD>(MulDiv(static_cast<int>(left), static_cast<int>(w.baseVolume & 0xFFFF), 0xFFFF));
    right = static_cast<DWORD>(MulDiv(static_cast<int>(right), static_cast<int>(w.baseVolume >> 16), 0xFFFF));
  }
  left = left > 0xFFFE ? 0xFFFF : left;
  right = right > 0xFFFE ? 0xFFFF : right;
  const DWORD packed = left | (right << 16);
  if (waveOutSetVolume(w.out, packed) == 0) w.lastVolume = packed;
}

void wavRelease(sndObject* o) {
  Source(o, kSourceFree, o);
  o->waveArea.hasFormat = false;
  o->waveArea.format = {};
}

BOOL wavSave(sndObject* o, HMMIO stream) {
  sndWaveArea& w = o->waveArea;
  if (!w.hasFormat) return FALSE;
  const bool own = stream == static_cast<HMMIO>(-1) || stream == 0;
  HMMIO mmio = own ? mmioOpenA(o->fileName, nullptr, MMIO_CREATE | MMIO_WRITE | MMIO_ALLOCBUF) : stream;
  std::vector<BYTE> temporary;
  const BYTE* data = nullptr;
  if (Streamed(o)) {
    temporary.resize(w.dataLength);
    if (Source(o, kSourceReadAll, temporary.data())) data = temporary.data();
  } else {
    LockData(o);
    data = w.data;
  }
  const bool ok = mmio != 0 && (data != nullptr || w.dataLength == 0) &&
                  sndWriteWaveFile(mmio, w.format, w.sampleCount, data, w.dataLength) == 0;
  if (own && mmio != 0) mmioClose(mmio, 0);
  if (!ok) {
    sndErrorBox(2, o->notify, kSndWriteError, 0);
    return FALSE;
  }
  if (own) {
    o->flags |= kSndValid;
    o->dataOffset = 0;
  }
  return TRUE;
}

constexpr sndPortDriver kWaveDriver{kSndWaveform, wavInit,  wavOpen,   wavPlay,   wavRecord,   wavStop,
                                    wavPause,     wavSave,  wavClose,  wavReset,  wavStatus,   wavCaps,
                                    wavErrorBox,  wavNotify, wavPrepare, wavVolume, wavRelease};

}  // namespace

const sndPortDriver& sndWaveDriver() { return kWaveDriver; }
