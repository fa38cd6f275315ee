// The devices playback drives: MCI command strings and the ports of sound
// resources. They stand for sound hardware and outside players, so tests
// install fakes of them; the engine calls everything else directly.
#pragma once

#include <platform/mm.h>

#include "model/records.h"

namespace engine {

class PlaybackService {
 public:
  virtual ~PlaybackService() = default;
  // An MCI command string: 0 or an MCI error; the reply goes into the buffer.
  virtual LONG mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND window);
  virtual BOOL mciGetErrorString(LONG error, CHAR* text, UINT size);
  // Makes the sound resource's port for its device kind (flag 1: opened
  // and closed once to check the file); 0 or an engine message.
  virtual LONG sndCreatePort(qxSound* sound, WORD deviceKind, LONG flag);
  // Releases the sound resource's port as the resource is freed.
  virtual void sndReleasePort(qxSound* sound);
  // The sound's length in milliseconds, its port opened and closed once; 0 unknown.
  virtual LONG sndPortLength(qxSound* sound);
  // The wave format the sound's port reports: channels, bits per sample and
  // sample rate in Hz; FALSE when it reports none.
  virtual BOOL sndWaveFormat(qxSound* sound, LONG format[3]);
  // The file the sound's port plays, or with `wantAddress` its stored
  // address form; null for a sound kept in the presentation or without one.
  virtual const char* sndSourceName(qxSound* sound, BOOL wantAddress);
};

PlaybackService& playback();
// Installs an implementation; null restores the engine's own devices.
void InstallPlayback(PlaybackService* service);

}  // namespace engine
