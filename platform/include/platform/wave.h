// Waveform audio output and input. Devices play and record at the format's
// rate on the platform clock and report to a window (MM_WOM_*, MM_WIM_*).
// The null device (QND_AUDIO=null, or when no sound device exists) keeps
// what it played and records from scripted input.
#pragma once

#include <platform/mmio.h>
#include <platform/types.h>

#include <string>
#include <vector>

typedef HANDLE HWAVEOUT;
typedef HANDLE HWAVEIN;
typedef UINT MMRESULT;
// CALLBACK_FUNCTION: (device, message, instance, header or 0, 0), called
// while the devices advance; it may post but not close its device.
typedef void(CALLBACK* LPWAVECALLBACK)(HANDLE device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                        DWORD_PTR param2);

#define WAVE_MAPPER (static_cast<UINT>(-1))
#define WAVE_FORMAT_PCM 1
#define WAVE_FORMAT_QUERY 0x0001
#define CALLBACK_NULL 0x00000000
#define CALLBACK_WINDOW 0x00010000
#define CALLBACK_FUNCTION 0x00030000

#define MM_WOM_OPEN 0x3BB
#define MM_WOM_CLOSE 0x3BC
#define MM_WOM_DONE 0x3BD
#define MM_WIM_OPEN 0x3BE
#define MM_WIM_CLOSE 0x3BF
#define MM_WIM_DATA 0x3C0

#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_ALLOCATED 4
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11
#define WAVERR_BADFORMAT 32
#define WAVERR_STILLPLAYING 33
#define WAVERR_UNPREPARED 34

#define WHDR_DONE 0x00000001
#define WHDR_PREPARED 0x00000002
#define WHDR_BEGINLOOP 0x00000004
#define WHDR_ENDLOOP 0x00000008
#define WHDR_INQUEUE 0x00000010

#define TIME_MS 0x0001
#define TIME_SAMPLES 0x0002
#define TIME_BYTES 0x0004

struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

// The standard PCM formats a device takes, as WAVEINCAPS.dwFormats flags:
// rate (1 11025, 2 22050, 4 44100 Hz), M mono or S stereo, 08 or 16 bits.
#define WAVE_FORMAT_1M08 0x00000001
#define WAVE_FORMAT_1S08 0x00000002
#define WAVE_FORMAT_1M16 0x00000004
#define WAVE_FORMAT_1S16 0x00000008
#define WAVE_FORMAT_2M08 0x00000010
#define WAVE_FORMAT_2S08 0x00000020
#define WAVE_FORMAT_2M16 0x00000040
#define WAVE_FORMAT_2S16 0x00000080
#define WAVE_FORMAT_4M08 0x00000100
#define WAVE_FORMAT_4S08 0x00000200
#define WAVE_FORMAT_4M16 0x00000400
#define WAVE_FORMAT_4S16 0x00000800

#define MAXPNAMELEN 32

struct WAVEINCAPSA {
  WORD wMid;
  WORD wPid;
  UINT vDriverVersion;
  CHAR szPname[MAXPNAMELEN];
  DWORD dwFormats;
  WORD wChannels;
  WORD wReserved1;
};
typedef WAVEINCAPSA WAVEINCAPS;
typedef WAVEINCAPSA* LPWAVEINCAPSA;

struct WAVEHDR {
  LPSTR lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  DWORD_PTR dwUser;
  DWORD dwFlags;
  DWORD dwLoops;
  WAVEHDR* lpNext;
  DWORD_PTR reserved;
};
typedef WAVEHDR* LPWAVEHDR;

struct MMTIME {
  UINT wType;
  union {
    DWORD ms;
    DWORD sample;
    DWORD cb;
  } u;
};
typedef MMTIME* LPMMTIME;

extern "C" {

PLATFORM_API UINT waveOutGetNumDevs();
// Opens device `device` (or the mapper) for the format; with
// WAVE_FORMAT_QUERY only answers whether it would. CALLBACK_WINDOW posts
// MM_WOM_OPEN now and MM_WOM_DONE / MM_WOM_CLOSE later to `callback`.
PLATFORM_API MMRESULT waveOutOpen(HWAVEOUT* out, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
                                  DWORD_PTR instance, DWORD flags);
PLATFORM_API MMRESULT waveOutClose(HWAVEOUT out);
PLATFORM_API MMRESULT waveOutPrepareHeader(HWAVEOUT out, LPWAVEHDR header, UINT size);
PLATFORM_API MMRESULT waveOutUnprepareHeader(HWAVEOUT out, LPWAVEHDR header, UINT size);
// Queues a prepared block; a block with WHDR_BEGINLOOP and WHDR_ENDLOOP plays dwLoops times.
PLATFORM_API MMRESULT waveOutWrite(HWAVEOUT out, LPWAVEHDR header, UINT size);
PLATFORM_API MMRESULT waveOutPause(HWAVEOUT out);
PLATFORM_API MMRESULT waveOutRestart(HWAVEOUT out);
// Stops, returns every queued block as done and sets the position to 0.
PLATFORM_API MMRESULT waveOutReset(HWAVEOUT out);
PLATFORM_API MMRESULT waveOutGetPosition(HWAVEOUT out, LPMMTIME time, UINT size);
PLATFORM_API MMRESULT waveOutGetVolume(HWAVEOUT out, LPDWORD volume);
PLATFORM_API MMRESULT waveOutSetVolume(HWAVEOUT out, DWORD volume);

PLATFORM_API UINT waveInGetNumDevs();
// What input device `device` (or the mapper) records: its name, the
// standard formats it takes and its channels. MMSYSERR_NODRIVER when there
// is no input device.
PLATFORM_API MMRESULT waveInGetDevCapsA(UINT_PTR device, LPWAVEINCAPSA caps, UINT size);
PLATFORM_API MMRESULT waveInOpen(HWAVEIN* in, UINT device, LPCWAVEFORMATEX format, DWORD_PTR callback,
                                 DWORD_PTR instance, DWORD flags);
PLATFORM_API MMRESULT waveInClose(HWAVEIN in);
PLATFORM_API MMRESULT waveInPrepareHeader(HWAVEIN in, LPWAVEHDR header, UINT size);
PLATFORM_API MMRESULT waveInUnprepareHeader(HWAVEIN in, LPWAVEHDR header, UINT size);
PLATFORM_API MMRESULT waveInAddBuffer(HWAVEIN in, LPWAVEHDR header, UINT size);
PLATFORM_API MMRESULT waveInStart(HWAVEIN in);
PLATFORM_API MMRESULT waveInStop(HWAVEIN in);
// Stops and returns every queued buffer with what it holds.
PLATFORM_API MMRESULT waveInReset(HWAVEIN in);
PLATFORM_API MMRESULT waveInGetPosition(HWAVEIN in, LPMMTIME time, UINT size);

// The MIDI output the sequencer plays through and the auxiliary output:
// their volumes (left in the low word, right in the high word), by device id.
PLATFORM_API UINT midiOutGetNumDevs();
PLATFORM_API UINT midiInGetNumDevs();
PLATFORM_API MMRESULT midiOutGetVolume(UINT device, LPDWORD volume);
PLATFORM_API MMRESULT midiOutSetVolume(UINT device, DWORD volume);
PLATFORM_API UINT auxGetNumDevs();
PLATFORM_API MMRESULT auxGetVolume(UINT device, LPDWORD volume);
PLATFORM_API MMRESULT auxSetVolume(UINT device, DWORD volume);

}  // extern "C"

#define waveInGetDevCaps waveInGetDevCapsA

namespace platform::mm {

// A WAVEFORMATEX block of a file: the fixed fields and the bytes after them.
struct WaveFileFormat {
  WORD tag = WAVE_FORMAT_PCM;
  WORD channels = 1;
  DWORD rate = 11025;
  DWORD bytesPerSecond = 11025;
  WORD blockAlign = 1;
  WORD bits = 8;
  std::vector<BYTE> extra;
};

struct WaveFileInfo {
  WaveFileFormat format;
  LONG dataOffset = 0;    // file offset of the first sample byte
  DWORD length = 0;       // data bytes
  LONG sampleCount = -1;  // -1 until a "fact" chunk gives it
  std::string name;       // the INFO list's INAM entry, empty when none
};

enum class WaveFileResult { Ok, NotWave, BadChunk, NoSamples };

// Reads the RIFF WAVE file that starts at the current position: the first
// "fmt ", "data" and "fact" chunks and the INFO name. Every chunk and the
// data must lie inside the file.
PLATFORM_API WaveFileResult ReadWaveFile(HMMIO mmio, WaveFileInfo* out);
// Reads a PCM WAVE file at the current position whole: its format and
// samples. False for another format or a damaged file.
PLATFORM_API bool ReadWavePcm(HMMIO mmio, WAVEFORMATEX* format, std::vector<char>* samples);
// Writes RIFF, "fmt ", "fact" (for other than PCM) and "data" at the current position.
PLATFORM_API bool WriteWaveFile(HMMIO mmio, const WaveFileFormat& format, LONG sampleCount, const BYTE* data,
                                DWORD length);

// Moves every open device on to the clock's present time, posting the
// notifications that are due. The devices also advance on a 10 ms timer
// and in each of their calls.
PLATFORM_API void AdvanceWaveDevices();
// The bytes the null output device has played since the last reset.
PLATFORM_API std::vector<BYTE> NullWavePlayed();
PLATFORM_API void ResetNullWavePlayed();
// Bytes the null input device records, in order; silence (0x80) after them.
PLATFORM_API void ScriptNullWaveInput(const std::vector<BYTE>& bytes);
// What the input devices report to waveInGetDevCaps: the standard formats
// they take (every one until a test says otherwise), or, with `present`
// false, that there is no input device at all.
PLATFORM_API void SetWaveInputCaps(bool present, DWORD formats);

}  // namespace platform::mm
