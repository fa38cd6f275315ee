#include "sndport/playback_service.h"

#include "model/seam.h"
#include "sndport/sndport.h"

namespace engine {

namespace {

Seam<PlaybackService> g_playback;

}  // namespace

// Stored MCI scripts run in the MCI layer's restricted mode.
LONG PlaybackService::mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND window) {
  return static_cast<LONG>(platform::mm::SendStringRestricted(command, returnString, size, window));
}
BOOL PlaybackService::mciGetErrorString(LONG error, CHAR* text, UINT size) {
  return ::mciGetErrorStringA(static_cast<MCIERROR>(error), text, size);
}

LONG PlaybackService::sndCreatePort(qxSound* sound, WORD deviceKind, LONG) { return ::sndCreatePort(sound, deviceKind); }
void PlaybackService::sndReleasePort(qxSound* sound) {
  sndReleaseSound(static_cast<sndObject*>(sound->port));
  sound->port = nullptr;
}
LONG PlaybackService::sndPortLength(qxSound* sound) {
  auto* object = static_cast<sndObject*>(sound->port);
  if (object == nullptr || (object->flags & kSndValid) == 0) return 0;
  // A port already open (playing) answers as it is.
  const bool open = object->port != 0;
  if (!open && !sndOpenPort(0, object)) return 0;
  LONG length = 0;
  const BOOL known = sndPortCall(object, &length, nullptr, nullptr, nullptr);
  if (!open) sndClosePort(object);
  return known && length > 0 ? length : 0;
}
BOOL PlaybackService::sndWaveFormat(qxSound* sound, LONG format[3]) {
  const auto* object = static_cast<const sndObject*>(sound->port);
  if (object == nullptr || object->format.deviceKind != kSndWaveform || object->format.rate == 0) return FALSE;
  format[0] = object->format.channels;
  format[1] = object->format.bits;
  format[2] = static_cast<LONG>(object->format.rate);
  return TRUE;
}
const char* PlaybackService::sndSourceName(qxSound* sound, BOOL wantAddress) {
  return ::sndSourceFileName(sound, wantAddress);
}

PlaybackService& playback() { return g_playback.get(); }
void InstallPlayback(PlaybackService* service) { g_playback.install(service); }

}  // namespace engine
