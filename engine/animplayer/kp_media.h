// What a frame starts once it is drawn in forward playback: the cel's sound,
// the frame's sound event, media-control commands, program launches and
// videos; and the sound and video devices each instance keeps.
#pragma once

#include "animplayer/kp_context.h"

#include <map>
#include <memory>
#include <string>

struct vidPlayer;

namespace kp {

// An MCI device the player opened under its own alias.
struct MciElement {
  std::string alias;
  bool open = false;
};

// The instance's sound and video devices.
struct MediaState {
  MediaState();
  ~MediaState();
  MediaState(const MediaState&) = delete;
  MediaState& operator=(const MediaState&) = delete;

  // Audio devices present when the movie was made.
  UINT waveOut = 0, waveIn = 0, midiOut = 0, midiIn = 0;
  MciElement waveElement;  // the external waveform file playing
  MciElement waveDriver;   // "waveaudio" without an element, kept to keep the driver loaded
  MciElement sequencer;
  MciElement cd;
  std::string midiTempFile;  // made for MIDI data in memory, deleted with its element
  bool cdFailed = false;     // a CD that would not open is not asked again
  enum class Wave { None, Memory, Element } wave = Wave::None;  // the waveform sound started last
  // The players of the movie's video events, made when an event first plays.
  std::map<const PlayerEvent*, std::unique_ptr<vidPlayer>> videos;
  const PlayerEvent* videoInForce = nullptr;
};

// The context's media state, made on first use.
MediaState& Media(Context& context);
// Counts the audio devices, as a new movie does.
void CountAudioDevices(Context& context);
// A sound of this kind can play here (1 waveform, 2 MIDI need an output).
bool CanPlaySoundKind(Context& context, LONG kind);

// The folder of a path, without the separator after it; empty for a bare name.
std::string FileFolder(const std::string& path);
// Every "$moviedir$" (in any case) replaced by the movie file's folder.
std::string WithMovieFolder(const Context& context, const std::string& command);

// Plays a sound resource while the sound-on switch is set.
void StartSound(Context& context, const SoundResource& sound, bool repeat);
// The current sound event, when it is at the current frame and not done.
void SoundEventAct(Context& context);
// The cel's sound, when it was reached at the current frame and not done.
void CelSoundAct(Context& context);
void StopAllSounds(Context& context);
// The waveform sound the player started still plays.
bool SoundPlaying(Context& context);

// The video event at the current frame: opened, placed and played (played
// again when it is open), or with its close flag closing every video;
// closeAll closes every video first. The event stays in force for later
// frames, where its video counts as playing while it plays.
void VideoAct(Context& context, bool closeAll);
void CloseVideos(Context& context);
void CloseVideoPlayers(MediaState& media);
bool VideoPlaying(Context& context);
// What the pause and loop rules see: sound and video playing now.
void WatchMedia(Context& context);
// Everything the instance opened: sounds, the CD, the kept driver, videos.
void CloseMedia(Context& context);
// The player library's end: the video library calls are released.
void ReleaseVideoCalls();

// The current sound event, media commands or launch (by its event kind)
// when it is at the current frame, while playing forward.
void EventAct(Context& context, LONG kind);
// The frame's cel sound, sound event, media commands, launch and video,
// each once while playing forward.
void FrameMedia(Context& context);

}  // namespace kp

extern "C" {
void kpPlaySound(const kp::SoundResource* sound, BOOL repeat);
void kpSoundEventAct();
void kpStopAllSounds();
BOOL kpSoundPlaying();
void kpFrameMedia();
void kpVideoAct(BOOL closeAll);
BOOL kpVideoPlaying();
}
