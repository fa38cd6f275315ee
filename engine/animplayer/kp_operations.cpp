// The player's operations: each enters its instance first and leaves it
// last, so that instances never share state; playback runs from a 50 ms
// thread timer per instance.
#include "animplayer/kp_operations.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_loader.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_poster.h"
#include "animplayer/kp_sequence.h"
#include "animplayer/kp_window.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>

namespace kp {
namespace {

constexpr UINT kPlayPeriod = 50;

// Runs `work` inside the instance; `missing` when the handle names none.
template <typename Work>
LONG Inside(HGLOBAL instance, LONG missing, Work work) {
  Player& player = ThePlayer();
  if (!player.enter(instance)) return missing;
  const LONG result = work(player.working(), *player.find(instance));
  player.leave(instance);
  return result;
}

void Fill(Context& c, kpInfoRecord& r) {
  std::memset(&r, 0, sizeof r);
  r.version = 0x20000;
  std::strncpy(r.moviePath, c.sourcePath.c_str(), sizeof r.moviePath - 1);
  r.window = c.window;
  r.stageWidth = c.stageWidth;
  r.stageHeight = c.stageHeight;
  r.stageRect = c.stageRect;
  r.frame = c.frame;
  r.frameCount = c.frameCount;
  r.soundOn = c.soundOn;
  r.playing = c.playing;
  r.direction = c.direction > 0 ? 1 : 0;
  r.loopAtEnd = c.loopAtEnd;
  r.interactions = !c.interactionsDisabled;
  r.displayMode = c.displayMode;
  r.notifyMessage = c.notifyMessage;
  r.inputLock = c.inputLock;
  const PaletteResource* palette = CurrentPalette(c);
  r.palette = palette ? palette->palette.get() : 0;
  const PlayerEvent* tempo = c.current[kTempoKind];
  r.tempo = tempo ? std::get<TempoEvent>(tempo->body).framesPerSecond : 12;
  r.callback = c.callback;
  r.pauseScale = c.pauseScale;
  r.periodScale = c.periodScale;
  r.duration = c.durationMs;
}

// New surfaces at the stage size; at the old one, or 4 x 4, when they cannot be made.
bool Resurface(Context& c, LONG oldWidth, LONG oldHeight) {
  if (MakeStageSurfaces(c, c.stageWidth, c.stageHeight)) return true;
  c.stageWidth = oldWidth;
  c.stageHeight = oldHeight;
  if (!MakeStageSurfaces(c, oldWidth, oldHeight)) MakeStageSurfaces(c, 4, 4);
  return false;
}

void CALLBACK PlayTimer(HWND, UINT, UINT_PTR id, DWORD) {
  Player& player = ThePlayer();
  const HGLOBAL instance = player.byTimer(id);
  Inside(instance, 0, [&](Context& c, InstanceRecord& r) {
    PlayStep(c);
    if (!c.playing && r.timer) {
      KillTimer(0, r.timer);
      r.timer = 0;
    }
    return 0;
  });
}

void StopTimer(InstanceRecord& r) {
  if (r.timer) KillTimer(0, r.timer);
  r.timer = 0;
}

}  // namespace

LONG kpNotify(Context& c, LONG code, LONG_PTR value) {
  if (c.callback) return c.callback(c.window, code, value);
  if (c.notifyMessage && c.window && IsWindow(c.window))
    return static_cast<LONG>(SendMessageA(c.window, c.notifyMessage, static_cast<WPARAM>(code), value));
  return 1;
}

}  // namespace kp

using namespace kp;

extern "C" {

HGLOBAL kpCreate(LONG_PTR hostValue) {
  Player& player = ThePlayer();
  HGLOBAL instance = player.create(hostValue);
  if (!instance) return 0;
  Inside(instance, 0, [](Context& c, InstanceRecord&) {
    MakeStageSurfaces(c, 4, 4);
    ResetMovie(c, {});
    c.loading = false;
    c.notify = [context = &c](LONG code, LONG_PTR value) { return kpNotify(*context, code, value); };
    Rewind(c);
    return 0;
  });
  return instance;
}

LONG kpClose(HGLOBAL instance) {
  Player& player = ThePlayer();
  if (!player.find(instance)) return 0;
  Inside(instance, 0, [](Context& c, InstanceRecord& r) {
    Stop(c);
    StopTimer(r);
    CloseMedia(c);
    kpAttachWindow(0);
    FreeFrameCache(c);
    FreeStageSurfaces(c);
    return 0;
  });
  return player.close(instance) ? 1 : 0;
}

LONG kpLoad(HGLOBAL instance, LONG stream, LONG flags) {
  Player& player = ThePlayer();
  if (!player.enter(instance)) return 0;
  Context& c = player.working();
  const LONG position = bxGetPos(stream);
  LONG result = 0;
  const bool headerOnly = (flags & KPLOAD_HEADER) != 0;
  if (flags & KPLOAD_ACTOR) {
    const LONG frames = ImportActorFile(c, stream, headerOnly);
    if (frames > 0) {
      Resurface(c, 4, 4);
      Rewind(c);
      result = frames;
    }
  } else {
    LoadOptions options;
    options.headerOnly = headerOnly;
    options.notify = c.notify;
    if (LoadMovie(c, stream, options)) {
      Resurface(c, 4, 4);
      Rewind(c);
      c.stageDirty = true;
      result = std::max<LONG>(1, c.frame);
    }
  }
  bxSetPos(stream, position, 0);
  const bool left = player.leave(instance);
  return (result & 0xFFFF) | (left ? 0x10000 : 0);
}

LONG kpGetInfo(HGLOBAL instance, kpInfoRecord* info, LONG size) {
  Player& player = ThePlayer();
  if (!info) {
    return Inside(instance, 0, [](Context& c, InstanceRecord&) {
      PlayStep(c);
      return c.playing ? 0 : 1;
    });
  }
  kpInfoRecord record{};
  const InstanceRecord* r = player.find(instance);
  if (r) {
    MovieDuration(*r->saved);
    Fill(*r->saved, record);
  } else {
    record.version = 0x20000;
  }
  const size_t bytes = std::min<size_t>(static_cast<uint16_t>(size), sizeof record);
  std::memcpy(info, &record, bytes);
  return r ? 1 : 0;
}

LONG kpSetInfo(HGLOBAL instance, const kpInfoRecord* info, LONG size) {
  if (!info) return 0;
  return Inside(instance, 0, [&](Context& c, InstanceRecord&) -> LONG {
    kpInfoRecord was, r;
    Fill(c, was);
    r = was;
    std::memcpy(&r, info, std::min<size_t>(static_cast<uint16_t>(size), sizeof r));
    LONG changed = 0;
    if (r.window != was.window) {
      changed = 1;
      if (!kpAttachWindow(r.window)) return changed;
    }
    if ((r.stageWidth || r.stageHeight) && (r.stageWidth != was.stageWidth || r.stageHeight != was.stageHeight)) {
      c.stageWidth = r.stageWidth;
      c.stageHeight = r.stageHeight;
      changed = 1;
      if (!Resurface(c, was.stageWidth, was.stageHeight)) return changed;
    }
    if (!EqualRect(&r.stageRect, &was.stageRect)) {
      c.stageRect = r.stageRect;
      changed = 1;
    }
    if (r.frame != was.frame) {
      changed = 1;
      if (!GotoFrame(c, r.frame)) return changed;
    }
    auto set = [&](auto& field, auto value) {
      if (field != value) {
        field = value;
        changed = 1;
      }
    };
    if (!r.soundOn && c.soundOn) {
      StopAllSounds(c);
      c.soundPlaying = false;
    }
    set(c.soundOn, r.soundOn != 0);
    set(c.direction, r.direction ? LONG{1} : LONG{-1});
    set(c.loopAtEnd, r.loopAtEnd != 0);
    set(c.interactionsDisabled, r.interactions == 0);
    if ((r.displayMode == 1 || r.displayMode == 2) && r.displayMode != was.displayMode) {
      c.displayMode = static_cast<uint16_t>(r.displayMode);
      changed = 1;
      if (!Resurface(c, c.stageWidth, c.stageHeight)) return changed;
    }
    set(c.notifyMessage, r.notifyMessage);
    set(c.inputLock, r.inputLock);
    set(c.callback, r.callback);
    set(c.pauseScale, r.pauseScale);
    set(c.periodScale, r.periodScale);
    return changed;
  });
}

LONG kpPlay(HGLOBAL instance, LONG from, LONG count) {
  return Inside(instance, 0, [&](Context& c, InstanceRecord& r) -> LONG {
    if (!Play(c, from, count)) return 0;
    if (!r.timer) r.timer = SetTimer(0, 0, kPlayPeriod, PlayTimer);
    if (!r.timer) {
      c.playing = false;
      return 0;
    }
    return 1;
  });
}

LONG kpStop(HGLOBAL instance) {
  return Inside(instance, 0, [](Context& c, InstanceRecord& r) -> LONG {
    const bool was = c.playing;
    Stop(c);
    StopTimer(r);
    return was ? 1 : 0;
  });
}

LONG kpSeek(HGLOBAL instance, LONG frame) {
  return Inside(instance, 0, [&](Context& c, InstanceRecord&) -> LONG {
    const bool playing = c.playing;
    c.playing = false;
    const bool reached = GotoFrame(c, frame);
    c.playing = playing;
    if (reached && c.phase == kWaiting) c.phase = kReady;
    return reached ? 1 : 0;
  });
}

void* kpFramePicture(HGLOBAL instance) {
  void* picture = nullptr;
  Inside(instance, 0, [&](Context& c, InstanceRecord&) {
    if (!c.stage) return 0;
    const bool playing = c.playing;
    c.playing = false;
    if (c.stageDirty || !c.snapshot) RenderFrame(c, false);
    c.playing = playing;
    const PaletteResource* current = CurrentPalette(c);
    HPALETTE palette = current ? current->palette.get() : 0;
    const PlayerEvent* background = c.current[kBackgroundKind];
    if (background && std::get<BackgroundEvent>(background->body).placement == kSequence) {
      bxPackedDib frame = nullptr;
      if (kpGetSequenceFrame(c, c.frame, c.frame, &frame, true) != kNoFrame) {
        bxPackedDib whole = bxCreateCompatibleDIB(frame, c.stageWidth, c.stageHeight);
        if (whole && dibPlayRLEDib(whole, frame, TRUE)) picture = whole;
        else bxFreeDibBlock(whole);
      }
      return 0;
    }
    picture = bxDibFromBitmap(c.stage->stageBitmap, 0, 24, palette, DIB_RGB_COLORS);
    return 0;
  });
  return picture;
}

LONG kpModuleInit(HINSTANCE, BOOL attach) {
  if (attach) return 1;
  for (HGLOBAL instance : ThePlayer().all()) kpClose(instance);
  FreeDitherBrushes();
  ReleaseVideoCalls();
  return 1;
}

}  // extern "C"
