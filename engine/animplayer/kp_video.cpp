// Videos of animation frames: each video event gets a movie player record
// that the engine's movie dispatcher opens, places on the stage in the
// player window and plays. The dispatcher is bound through the movie
// library's call table on first use.
#include "animplayer/kp_media.h"

#include "animplayer/kp_instances.h"
#include "movies/vid_player.h"

#include <platform/modules.h>
#include <qndul50/libload.h>

#include <cstdio>
#include <cstring>

namespace kp {
namespace {

using MovieDispatch = LONG (*)(LONG, void*);

struct VideoCalls {
  bxLibraryCalls table{sizeof(bxLibraryCalls), 0, BXLIB_MOVIE, 0, {}};
  bool bound = false;
};

VideoCalls& Calls() {
  static VideoCalls calls;
  return calls;
}

LONG Dispatch(LONG operation, vidPlayer& p) {
  VideoCalls& v = Calls();
  if (!v.bound) v.bound = bxLoadLibraryCalls(BXLC_BIND, &v.table) != 0 && v.table.calls[0] != nullptr;
  if (!v.bound) return operation == kVidMode ? kVidModeNotReady : 0;
  return platform::ProcAs<MovieDispatch>(v.table.calls[0])(operation, &p);
}

// The record as the event describes it, before it opens.
void Fill(vidPlayer& p, const VideoEvent& v) {
  std::memset(&p, 0, sizeof p);
  p.deviceKind = v.device;
  std::snprintf(p.deviceName, sizeof p.deviceName, "%s", v.deviceName.c_str());
  std::snprintf(p.file, sizeof p.file, "%s", v.file.c_str());
  p.keyMode = v.keyMode;
  p.keyColor = v.keyColour;
  p.shown = v.keyFlag ? 1 : 0;
  p.length = -1;
  p.volumeScale = 0x8000;
}

void CloseOne(vidPlayer& p) {
  if (p.opened) Dispatch(kVidClose, p);
  p.opened = 0;
}

// Opened when the play call succeeds; closed again otherwise.
bool OpenAndPlay(Context& c, vidPlayer& p, const VideoEvent& v) {
  for (int attempt = 0; attempt < 2 && !p.opened; ++attempt) {
    // A record of unknown kind is only classified by its first open.
    p.args[0] = 0;
    p.args[2] = 1;
    if (!Dispatch(kVidOpen, p)) break;
  }
  if (!p.opened) return false;
  const LONG x = c.stageRect.left, y = c.stageRect.top;
  p.args[0] = static_cast<LONG>(c.window);
  p.args[1] = v.window.left + x;
  p.args[2] = v.window.top + y;
  p.args[3] = v.window.right + x;
  p.args[4] = v.window.bottom + y;
  p.args[5] = 0;
  Dispatch(kVidPlace, p);
  if (Dispatch(kVidPlay, p)) return true;
  CloseOne(p);
  return false;
}

}  // namespace

void CloseVideoPlayers(MediaState& m) {
  for (auto& [event, player] : m.videos) CloseOne(*player);
  m.videos.clear();
  m.videoInForce = nullptr;
}

void CloseVideos(Context& c) {
  if (c.media) CloseVideoPlayers(*c.media);
}

void VideoAct(Context& c, bool closeAll) {
  if (closeAll) CloseVideos(c);
  const PlayerEvent* e = c.current[kVideoKind];
  if (!e || e->frame != c.frame) return;
  const VideoEvent& v = std::get<VideoEvent>(e->body);
  if (v.closeVideos) {
    CloseVideos(c);
    return;
  }
  if (!c.playing) return;
  MediaState& m = Media(c);
  m.videoInForce = e;
  std::unique_ptr<vidPlayer>& p = m.videos[e];
  if (!p) p = std::make_unique<vidPlayer>();
  if (p->opened) {
    Dispatch(kVidPlay, *p);
    return;
  }
  for (auto& [other, player] : m.videos)
    if (other != e) CloseOne(*player);
  Fill(*p, v);
  OpenAndPlay(c, *p, v);
}

bool VideoPlaying(Context& c) {
  const PlayerEvent* e = c.current[kVideoKind];
  if (!c.media || !e || e != c.media->videoInForce || !std::get<VideoEvent>(e->body).userFlag) return false;
  auto found = c.media->videos.find(e);
  if (found == c.media->videos.end() || !found->second->opened) return false;
  return Dispatch(kVidMode, *found->second) == kVidModePlaying;
}

void ReleaseVideoCalls() {
  VideoCalls& v = Calls();
  if (v.bound) bxLoadLibraryCalls(BXLC_UNBIND, &v.table);
  v = VideoCalls{};
}

}  // namespace kp

extern "C" {
void kpVideoAct(BOOL closeAll) { kp::VideoAct(kp::ThePlayer().working(), closeAll != FALSE); }
BOOL kpVideoPlaying() { return kp::VideoPlaying(kp::ThePlayer().working()) ? TRUE : FALSE; }
}
