// Sound objects and the table of sound port drivers: every sound is an
// object that the driver of its device kind opens, plays, records and
// closes; callers reach the driver through the object's port number.
#pragma once

#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>

#include <array>
#include <string>
#include <vector>

#include "sndport/sound_file.h"

struct sndObject;
struct sndTemplate;

// Device kinds of the port table.
constexpr WORD kSndWaveform = 522;
constexpr WORD kSndMidi = 523;
constexpr WORD kSndCdAudio = 516;
constexpr WORD kSndStreamed = 4176;
constexpr WORD kSndMciFile = 4177;

// Object flags.
constexpr DWORD kSndValid = 0x01;
constexpr DWORD kSndOwnsBlock = 0x02;
constexpr DWORD kSndReadThroughSource = 0x08;
constexpr DWORD kSndNewSound = 0x80;

// Module message numbers.
constexpr LONG kSndNoMemory = 511;        // "Insufficient Memory"
constexpr LONG kSndNoOutput = 517;
constexpr LONG kSndCannotLoad = 518;      // "Cannot load sound. The file may be empty or corrupt."
constexpr LONG kSndCannotRecord = 524;    // "Recording is not available on this device."
constexpr LONG kSndNoDevices = 3020;

// The data source's operations (sndDataSource).
enum sndSourceOperation : LONG {
  kSourceParse = 0,
  kSourceOpen = 1,
  kSourceFill = 2,
  kSourceReleaseBlock = 3,
  kSourceClose = 4,
  kSourceReadAll = 5,
  kSourceSeek = 6,
  kSourceFree = 7,
};

// A block the data source fills: from `position`, at most `size` bytes.
struct sndSourceBlock {
  BYTE* buffer;
  DWORD size;
  DWORD position;
  BYTE* data;     // out: null when nothing was left
  DWORD length;   // out
};

using sndDataCallback = LONG (*)(LONG user, LONG operation, sndObject* object, void* argument);

struct sndFormat {
  DWORD length;          // in units
  DWORD rate;
  DWORD unitsPerSecond;  // bytes per second for waveform data, 1000 for MCI devices
  WORD deviceKind;
  WORD channels;
  WORD blockAlign;
  WORD bits;
};

struct sndStreamState {
  LONG dataStart;
  LONG dataOffset;  // where the samples begin, found by parsing
  HMMIO stream;     // 0 while closed
  BOOL error;
};

// State bits of the waveform driver.
constexpr DWORD kWaveIdle = 0x01;
constexpr DWORD kWavePlaying = 0x02;
constexpr DWORD kWaveRecording = 0x04;
constexpr DWORD kWavePaused = 0x08;
constexpr DWORD kWaveClosed = 0x10;
constexpr DWORD kWaveRecordFailed = 0x20;
constexpr DWORD kWaveLastBlock = 0x40;

struct sndWaveBlock {
  DWORD position;
  BYTE* buffer;
  DWORD size;
};

struct sndWaveArea {
  BOOL noInput;
  BOOL noOutput;
  UINT inputDevice;
  UINT outputDevice;
  BYTE* data;  // the locked wave data block
  std::array<WAVEHDR, 2> headers;
  std::vector<BYTE> doubleBuffer;
  DWORD recordOffset;
  std::array<sndWaveBlock, 2> blocks;
  int current;
  HWAVEOUT out;
  HWAVEIN in;
  bool hasFormat;
  sndFormatBlock format;
  DWORD state;
  LONG queued;
  DWORD dataLength;  // bytes
  DWORD position;    // bytes
  BOOL volumeReadable;
  DWORD lastVolume;
  BOOL scaling;
  DWORD baseVolume;
  DWORD recordBlock;
  LONG sampleCount;
};

struct sndMciArea {
  DWORD aliasNumber;  // names the object's MCI device
  BOOL openFailed;
  MCIDEVICEID device;
  DWORD savedVolume;
  BOOL paused;
  LONG nominalLeft;
  LONG nominalRight;
  DWORD cdStart;
  DWORD cdEnd;
  std::array<BYTE, 28> disc;  // the disc's signature
};

struct sndObject {
  CHAR name[32];
  HGLOBAL wave;  // the sound's data, owned when kSndOwnsBlock is set
  CHAR fileName[261];
  std::string streamName;
  HGLOBAL memory;  // data held in memory instead of a file
  LONG dataOffset;
  sndFormat format;
  sndTemplate* owner;
  HWND notify;
  std::array<UINT, 2> commandIds;  // WM_COMMAND ids sent at the end and on failure
  sndDataCallback callback;
  LONG callbackUser;
  std::unique_ptr<sndStreamState> stream;
  LONG streamBufferSize;  // 0: 44100 bytes
  BOOL loop;
  sndWaveArea waveArea;
  sndMciArea mciArea;
  DWORD flags;
  WORD port;
  WORD release;
  std::string streamAddress;
};

struct sndTemplate {
  HINSTANCE instance;
  WORD defaultPort;
  sndFormat format;
  // The recorder that narration and the authoring program use.
  BOOL recording;
  sndObject* recorded;
  HWND statusWindow;
};

struct sndCapsRecord {
  BOOL canPlay;
  BOOL canRecord;
  BOOL one;
  BOOL two;
  BOOL volumeReadable;
};

// The sixteen operations of a port driver, in slot order.
struct sndPortDriver {
  DWORD kind;
  BOOL (*init)(HINSTANCE instance);
  BOOL (*open)(LONG mode, sndObject* object);
  BOOL (*play)(sndObject* object, LONG from, LONG to);
  BOOL (*record)(sndObject* object, LONG from, LONG to);
  BOOL (*stop)(sndObject* object);
  BOOL (*pause)(sndObject* object);
  BOOL (*save)(sndObject* object, HMMIO stream);
  BOOL (*close)(sndObject* object);
  BOOL (*reset)(sndObject* object);
  BOOL (*status)(sndObject* object, LONG* length, LONG* position, LONG* reserved, LONG* level);
  BOOL (*caps)(sndObject* object, sndCapsRecord* caps);
  void (*errorBox)(HWND owner, LONG code, UINT stringId);
  BOOL (*notify)(sndObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL (*prepare)(sndObject* object);
  void (*volume)(sndObject* object, DWORD left, DWORD right);
  void (*release)(sndObject* object);
};

constexpr size_t kSndPorts = 6;
using sndPortTable = std::array<const sndPortDriver*, kSndPorts>;
// The table in use; tests put recording drivers in it.
sndPortTable& sndPorts();

LONG sndInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
sndTemplate* sndNewTemplate(HINSTANCE instance);
void sndFreeTemplate(sndTemplate* owner);
// The engine's template, made at start-up.
sndTemplate* sndEngineTemplate();
sndObject* sndNewSound(sndTemplate* owner);
void sndReleaseSound(sndObject* object);
BOOL sndOpenPort(LONG mode, sndObject* object);
BOOL sndClosePort(sndObject* object);
BOOL sndPlay(sndObject* object, LONG from, LONG to);
BOOL sndRecord(sndObject* object, LONG from, LONG to);
BOOL sndStop(sndObject* object);
BOOL sndPause(sndObject* object);
BOOL sndSave(sndObject* object, HMMIO stream);
BOOL sndPortCall(sndObject* object, LONG* length, LONG* position, LONG* reserved, LONG* level);
BOOL sndCaps(sndObject* object, sndCapsRecord* caps);
BOOL sndNotify(sndObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL sndPrepare(sndObject* object);
void sndSetVolume(sndObject* object, DWORD left, DWORD right);
void sndErrorBox(WORD port, HWND window, LONG code, UINT stringId);
BOOL sndCanRecord(sndObject* object);

struct qxSound;
// Gives a sound resource its sound object for a device kind; 0, or engine
// error 2204 when no object can be made.
LONG sndCreatePort(qxSound* resource, WORD kind);
// The file (or, when asked, the stream address) the resource's sound comes
// from; null for sounds kept in the presentation's own file or without one.
const char* sndSourceFileName(qxSound* resource, BOOL wantStreamAddress);
void sndEnableErrorBoxes(BOOL on);
BOOL sndErrorBoxesEnabled();

// Reads the object's sound (its memory block, storage stream or file, or
// `stream` at its position when not 0): format, length and name; with
// `readData` the samples too. 0 or 513/514/515.
LONG sndReadSoundFile(sndObject* object, HMMIO stream, LONG* dataOffset, BOOL readData, BOOL foreign);

// The recorder (the engine's template serves as its record): records in
// the format of a narration key (0x001 ... 0x800) until stopped.
BOOL sndStartRecording(sndTemplate* recorder, HWND window, LONG formatKey, WORD port);
sndObject* sndStopRecording(sndTemplate* recorder);

// The drivers of records 1 to 5.
const sndPortDriver& sndWaveDriver();
const sndPortDriver& sndMidiDriver();
const sndPortDriver& sndCdDriver();
const sndPortDriver& sndStreamedDriver();
const sndPortDriver& sndMciFileDriver();

// The sequencer kept open while a show runs, with the show-running flag.
void sndMidiKeepAliveOpen();
void sndMidiKeepAliveClose();
void sndSetShowRunning(BOOL running);
BOOL sndShowRunning();

namespace engine {

// Growth of the sound blocks; tests install a limited one.
class SoundMemory {
 public:
  virtual ~SoundMemory() = default;
  virtual HGLOBAL grow(HGLOBAL block, SIZE_T bytes);
};
SoundMemory& soundMemory();
void InstallSoundMemory(SoundMemory* memory);

}  // namespace engine
