// The player's ten operations as the movie module reaches them through the
// kind-5 library call table, and the info record that carries its settings.
#pragma once

#include <platform/types.h>

#include <cstdint>

// The host's notification callback: (window, code, value) -> answer.
typedef LONG (*kpNotifyProc)(HWND window, LONG code, LONG_PTR value);

struct kpInfoRecord {
  DWORD version;  // 0x20000
  char moviePath[256];
  HWND window;
  LONG stageWidth, stageHeight;
  RECT stageRect;  // in the window
  int16_t frame, frameCount;
  LONG soundOn, playing;
  LONG direction;  // 1 forward, 0 backward
  LONG loopAtEnd, interactions;
  LONG displayMode;  // 1 or 2
  uint16_t notifyMessage, reserved;
  LONG inputLock;
  HPALETTE palette;
  LONG tempo;
  kpNotifyProc callback;
  uint16_t pauseScale, periodScale;
  DWORD duration;  // milliseconds
};
constexpr LONG kpInfoRecordSize = static_cast<LONG>(sizeof(kpInfoRecord));

// Load flags.
constexpr LONG KPLOAD_ACTOR = 1, KPLOAD_HEADER = 2;

extern "C" {
HGLOBAL kpCreate(LONG_PTR hostValue);
LONG kpClose(HGLOBAL instance);
LONG kpLoad(HGLOBAL instance, LONG stream, LONG flags);
LONG kpGetInfo(HGLOBAL instance, kpInfoRecord* info, LONG size);
LONG kpSetInfo(HGLOBAL instance, const kpInfoRecord* info, LONG size);
LONG kpPlay(HGLOBAL instance, LONG from, LONG count);
LONG kpStop(HGLOBAL instance);
LONG kpSeek(HGLOBAL instance, LONG frame);
void* kpFramePicture(HGLOBAL instance);
// The player library's start (TRUE) and end: the end closes every instance
// and frees the dither brushes.
LONG kpModuleInit(HINSTANCE instance, BOOL attach);
}

namespace kp {
struct Context;
// The host's answer to a notification of the current movie.
LONG kpNotify(Context& context, LONG code, LONG_PTR value);
}  // namespace kp
