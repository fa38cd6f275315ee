// Frame navigation and playback timing of the animation player.
#include "animplayer/kp_frames.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_sequence.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/user/input.h>

#include <algorithm>

namespace kp {
namespace {

// Keeps the current frame, the events in force and the display list in step by moving one frame at
// a time, so a distant frame is reached by walking there. PlayStep is driven from outside. It lets
// Tick end a wait, steps once the current frame has been drawn, then has Tick draw. While playing,
// StepForward first runs the frame's flow events, which may move play through Jump. Jump sets
// navigating so that flow events passed on the way stay inert. Everything shares one Context,
// whose phase runs from ready through drawing to waiting.
constexpr LONG kEndMode = 1, kStopMode = 2;

const PlayEvent* Flow(const PlayerEvent* e) { return e ? std::get_if<PlayEvent>(&e->body) : nullptr; }

// The current event of `kind` when it sits at the current frame.
PlayerEvent* AtFrame(Context& c, LONG kind) {
  // An event stays current after its own frame has passed, so the frame comparison is what makes
  // it act once on arrival.
  PlayerEvent* e = c.current[kind];
  return e && e->frame == c.frame ? e : nullptr;
}

LONG EndMode(const PlayEvent& e) { return e.kind == 'e' ? kEndMode : e.kind == 's' ? kStopMode : 0; }

LONG Notify(Context& c, LONG code, LONG_PTR argument) { return c.notify ? c.notify(code, argument) : -1; }

// A range-return event's first and last frames.
std::pair<int, int> RangeOf(Context& c, const PlayerEvent* e) {
  const PlayEvent& body = *Flow(e);
  int start = body.targetFrame ? body.targetFrame : MarkerFrame(c, body.targetMarker);
  // The length counts the first frame: start 10 with length 5 ends at 14. Without a length the end
  // marker decides.
  int end = body.rangeLength ? start + body.rangeLength - 1 : MarkerFrame(c, body.rangeEndMarker);
  return {start, end};
}

void TrimReturnStack(Context& c) {
  // Drops the innermost calls first and stops at a range that still holds the current frame, so a
  // loop or go-to inside a range keeps its way back.
  while (!c.returnStack.empty()) {
    auto [start, end] = RangeOf(c, c.returnStack.back());
    if (c.frame >= start && c.frame <= end) break;
    c.returnStack.pop_back();
  }
}

// Goes to `frame` without letting flow events act on the way.
bool Jump(Context& c, int frame) {
  // The old value is put back rather than false, so a jump made during another jump leaves the
  // outer one guarded.
  const bool guard = c.navigating;
  c.navigating = true;
  bool reached = GotoFrame(c, frame);
  c.navigating = guard;
  return reached;
}

// Puts a placement on the display list after the entries of its depth.
void Show(Context& c, PlayerPlacement* p, size_t point) {
  DisplayEntry entry{p, point};
  // Needs a list already sorted by depth; upper_bound puts a newcomer after entries of equal
  // depth.
  auto at = std::upper_bound(c.displayList.begin(), c.displayList.end(), DepthOf(entry),
                             [](LONG depth, const DisplayEntry& d) { return depth < DepthOf(d); });
  c.displayList.insert(at, entry);
}

void SortDisplayList(Context& c) {
  std::stable_sort(c.displayList.begin(), c.displayList.end(),
                   [](const DisplayEntry& a, const DisplayEntry& b) { return DepthOf(a) < DepthOf(b); });
}

void ApplyCelSound(Context& c) {
  const SoundEvent* found = nullptr;
  for (const DisplayEntry& d : c.displayList) {
    const PlayerPoint& point = d.placement->path[d.point];
    const auto& cels = d.placement->actor->cels;
    // Cel numbers start at 1, so 0 or a number past the list has no sound. The first sound found
    // in display order wins.
    if (point.cel >= 1 && static_cast<size_t>(point.cel) <= cels.size() && !cels[point.cel - 1].sound.empty()) {
      found = &cels[point.cel - 1].sound.front();
      break;
    }
  }
  if (!found) return;
  // The same sound on the same frame keeps its done flag; on another frame it starts afresh.
  if (found != c.celSound.event || c.celSound.frame != c.frame) {
    c.celSound = {found, c.frame, false};
  }
}

void ClearDoneFlags(Context& c) {
  for (LONG kind : {kSoundKind, kMediaKind, kDisplayEffectKind})
    if (c.current[kind]) c.current[kind]->done = false;
  c.celSound.done = false;
}

// The flow events of the current frame; true when one of them moved play
// or ended the step.
bool RunFlowEvents(Context& c, bool& refused) {
  if (PlayerEvent* range = AtFrame(c, kRangeReturnKind)) {
    // Finding the event on the stack means play has come back from its range, so the call and
    // those above it are dropped and play moves on instead of calling again.
    auto on = std::find(c.returnStack.begin(), c.returnStack.end(), range);
    if (on != c.returnStack.end()) {
      c.returnStack.erase(on, c.returnStack.end());
    } else {
      c.returnStack.push_back(range);
      Jump(c, RangeOf(c, range).first);
      return true;
    }
  } else if (!c.returnStack.empty() && c.frame == RangeOf(c, c.returnStack.back()).second) {
    PlayerEvent* top = c.returnStack.back();
    Jump(c, top->frame);
    // With returns set, the calling frame is shown again and the next step drops the call.
    // Otherwise it is popped here and this step goes on past the calling frame.
    if (Flow(top)->returns) return true;
    c.returnStack.pop_back();
  }
  // A remaining of -1 means the loop is not counting. A count of 2 goes 2, 1, 0 with two jumps
  // back; the third arrival finds 0, resets to -1 and passes. Other negative values are not
  // decremented, so they loop without end.
  if (PlayerEvent* loop = AtFrame(c, kLoopKind); loop && loop->remaining != -1) {
    if (loop->remaining != 0) {
      if (loop->remaining > 0) --loop->remaining;
      int target = MarkerFrame(c, Flow(loop)->targetMarker);
      if (target != c.frame && target > 0) Jump(c, target);
      c.stageDirty = true;
      TrimReturnStack(c);
      return true;
    }
    loop->remaining = -1;
  }
  if (PlayerEvent* go = AtFrame(c, kGoToKind)) {
    const PlayEvent& body = *Flow(go);
    int target = body.targetFrame ? body.targetFrame : MarkerFrame(c, body.targetMarker);
    // A missing marker gives 0. Such a target, or the frame itself, holds play here.
    if (target <= 0 || target == c.frame) {
      c.stageDirty = true;
      return true;
    }
    Jump(c, target);
    TrimReturnStack(c);
    return true;
  }
  if (PlayerEvent* end = AtFrame(c, kEndKind)) {
    const PlayEvent& body = *Flow(end);
    switch (EndMode(body)) {
      case kEndMode:
        c.atLast = true;
        // Refusing makes StepForward return false, which PlayStep takes as the end: it starts over
        // or stops.
        refused = true;
        return true;
      case kStopMode:
        Stop(c);
        return true;
      default: {
        LONG code = body.alternateNotify ? kNotifyMovieMessageAlternate : kNotifyMovieMessage;
        // Play is held only if the host answers with the same code; with no host the answer is -1
        // and play goes on.
        if (Notify(c, code, reinterpret_cast<LONG_PTR>(body.movieFile.c_str())) == code) return true;
      }
    }
  }
  return false;
}

bool EscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

// The wait ends early: a loop waiting on a sound or video that stopped, or
// the Escape key while playing.
bool EscapeRule(Context& c) {
  PlayerEvent* loop = c.current[kLoopKind];
  if (loop && c.playing && c.direction > 0) {
    const PlayEvent& body = *Flow(loop);
    int target = MarkerFrame(c, body.targetMarker);
    if (c.frame >= target && c.frame <= loop->frame &&
        ((body.loopWhileSound && !c.soundPlaying) || (body.loopWhileVideo && !c.videoPlaying))) {
      Jump(c, loop->frame);
      // Must precede the step, or the flow events would send play back to the loop's target.
      loop->remaining = -1;
      if (!StepForward(c) && c.loopAtEnd) Jump(c, 1);
      return true;
    }
  }
  return c.playing && EscapeDown();
}

bool PauseEnded(Context& c, DWORD now) {
  PlayEvent& e = c.pause.event;
  // With input off, the key and click triggers can't end the pause, so a pause with no time, sound
  // or video condition ends at once.
  if (c.interactionsDisabled || c.windowDisabled) {
    e.key = 0;
    e.anyKey = e.leftClick = e.rightClick = false;
    if (e.pauseTenths == 0 && !e.whileSound && !e.whileVideo) return true;
  }
  if (EscapeRule(c)) return true;
  // Tenths are scaled and rounded before becoming milliseconds: 25 at scale 50 gives 13, so 1300
  // ms. The unsigned difference stays right when the tick count wraps.
  if (e.pauseTenths && now - c.lastFrameTime >= static_cast<DWORD>(MulDiv(e.pauseTenths, c.pauseScale, 100)) * 100)
    return true;
  if (e.whileSound && !c.soundPlaying) return true;
  return e.whileVideo && !c.videoPlaying;
}

}  // namespace

// More than a test: when a loop's wait ends, this moves the current frame past the loop.
bool EscapeFires(Context& c) { return EscapeRule(c); }

int MarkerFrame(Context& c, const std::string& name) {
  // Frames start at 1, so 0 can stand for no marker. With duplicate names the first in event order
  // wins.
  if (name.empty()) return 0;
  for (const auto& e : c.scene.events)
    if (e->kind == kMarkerKind && std::get<MarkerEvent>(e->body).name == name) return e->frame;
  return 0;
}

void kpApplySegmentEvents(Context& c, Segment& segment, bool forward) {
  if (!forward) {
    // A loop stays in force while play runs back through it, so that its
    // wait and click rules know it.
    for (PlayerEvent* e : segment.events)
      if (e->kind != kMarkerKind && e->kind != kLoopKind) c.current[e->kind] = segment.restore[e->kind];
    return;
  }
  for (PlayerEvent* e : segment.events) {
    PlayerEvent*& slot = c.current[e->kind];
    switch (e->kind) {
      case kMarkerKind:
        break;
      case kWipeKind:
        // The background is looked up one frame before the wipe, the scroll at the wipe's own
        // frame.
        e->fromBackground = EventInForce(c, kBackgroundKind, e->frame - 1);
        e->scroll = EventInForce(c, kScrollKind, e->frame);
        slot = e;
        break;
      case kSoundKind:
      case kMediaKind:
      case kDisplayEffectKind:
      case kVideoKind:
        // Applying the event already in force leaves its done flag alone, so it isn't started
        // over.
        if (slot && slot != e) {
          slot->done = true;
          e->done = false;
        }
        slot = e;
        break;
      case kLoopKind:
        slot = e;
        // Arms only a loop that isn't counting, so a jump back keeps its count; frames crossed
        // while navigating arm nothing.
        if (!c.navigating && e->remaining == -1) e->remaining = static_cast<int16_t>(Flow(e)->loopCount);
        break;
      default:
        slot = e;
    }
  }
}

void Rewind(Context& c) {
  c.atLast = c.atFirst = false;
  c.returnStack.clear();
  c.displayList.clear();
  c.current = {};
  if (c.stage) c.stage->wipeRegions.clear();
  c.frame = 1;
  // Loops are reset before frame 1 is applied, so that a loop there can be armed again.
  for (auto& e : c.scene.events)
    if (e->kind == kLoopKind) e->remaining = -1;
  auto first = c.scene.segments.find(1);
  if (first != c.scene.segments.end()) {
    kpApplySegmentEvents(c, first->second, true);
    for (PlayerPlacement* p : first->second.entering) Show(c, p, 0);
  }
  ApplyCelSound(c);
}

bool StepForward(Context& c) {
  if (c.playing && !c.navigating) {
    bool refused = false;
    // A flow event that acted replaces the ordinary step; adding one more frame would skip its
    // target.
    if (RunFlowEvents(c, refused)) {
      ApplyCelSound(c);
      return !refused;
    }
  }
  if (c.atLast) return false;
  if (c.frame >= c.frameCount) {
    c.atLast = true;
    return false;
  }
  ++c.frame;
  c.atLast = c.atFirst = false;
  // Existing entries advance before new ones enter, so newcomers stay at point 0. A path of 3
  // points shows 0, 1 and 2, then goes.
  std::erase_if(c.displayList, [](DisplayEntry& d) { return ++d.point >= d.placement->path.size(); });
  SortDisplayList(c);
  auto at = c.scene.segments.find(c.frame);
  if (at != c.scene.segments.end()) {
    kpApplySegmentEvents(c, at->second, true);
    for (PlayerPlacement* p : at->second.entering) Show(c, p, 0);
  }
  ApplyCelSound(c);
  return true;
}

bool StepBack(Context& c) {
  if (c.frame <= 1) {
    c.atFirst = true;
    return false;
  }
  const int left = c.frame;
  --c.frame;
  c.atLast = c.atFirst = false;
  std::erase_if(c.displayList, [](DisplayEntry& d) {
    // Point 0 means the placement entered on the frame being left.
    if (d.point == 0) return true;
    --d.point;
    return false;
  });
  SortDisplayList(c);
  // Going from 12 to 11 undoes the events of frame 12, then brings back placements that leave
  // after 11, at their last point.
  auto from = c.scene.segments.find(left);
  if (from != c.scene.segments.end()) kpApplySegmentEvents(c, from->second, false);
  auto at = c.scene.segments.find(c.frame);
  if (at != c.scene.segments.end())
    for (PlayerPlacement* p : at->second.leaving) Show(c, p, p->path.size() - 1);
  ApplyCelSound(c);
  return true;
}

bool GotoFrame(Context& c, int frame) {
  bool outside = frame < 1 || frame > c.frameCount;
  // A target outside the movie otherwise walks to the nearer end and still returns false.
  if (outside && c.atLast) return false;
  while (c.frame != frame) {
    bool moved = frame > c.frame ? StepForward(c) : StepBack(c);
    if (!moved) break;
  }
  if (c.frame == frame && !outside) return true;
  ClearDoneFlags(c);
  CloseVideos(c);
  return false;
}

DWORD FramePeriod(const Context& c) {
  const PlayerEvent* tempo = c.current[kTempoKind];
  int perSecond = tempo ? std::get<TempoEvent>(tempo->body).framesPerSecond : 12;
  if (perSecond == 0) perSecond = 1;
  // With no tempo event, 1000 / 12 gives 83 ms; a scale of 150 makes it 125.
  return static_cast<DWORD>(MulDiv(1000 / perSecond, c.periodScale, 100));
}

uint32_t MovieDuration(Context& c) {
  if (c.durationMs) return c.durationMs;
  uint64_t total = 0;
  int perSecond = 12, from = 1;
  for (auto& [frame, segment] : c.scene.segments) {
    for (PlayerEvent* e : segment.events) {
      if (e->kind == kTempoKind) {
        // Closes the stretch at the old tempo. With 100 frames and a tempo of 20 from frame 41, 40
        // * 83 + 60 * 50 gives 6320 ms. Segments must come in frame order; loops and jumps aren't
        // counted.
        total += static_cast<uint64_t>(frame - from) * (1000 / perSecond);
        from = frame;
        perSecond = std::max<int>(1, std::get<TempoEvent>(e->body).framesPerSecond);
      } else if (e->kind == kPauseKind) {
        total += Flow(e)->pauseTenths * 100u;
      }
    }
  }
  total += static_cast<uint64_t>(c.frameCount + 1 - from) * (1000 / perSecond);
  c.durationMs = static_cast<uint32_t>(std::min<uint64_t>(total, 0xFFFFFFFFu));
  return c.durationMs;
}

void Tick(Context& c) {
  // The drawing phase also keeps a nested call from drawing again.
  if (c.loading || c.phase == kDrawing) return;
  kpWatchSystemPalette(c);
  WatchMedia(c);
  const DWORD now = GetTickCount();
  // An interaction stores its pause with frame -1; it is tied here to the frame now showing.
  if (c.pause.frame == -1) {
    c.phase = kWaiting;
    c.pause.frame = c.frame;
  }
  if (c.phase == kWaiting) {
    bool ended = c.frame != c.pause.frame ? EscapeRule(c) || now - c.lastFrameTime > FramePeriod(c)
                                          : PauseEnded(c, now);
    // The next play step moves on and draws; meanwhile frames ahead are read.
    if (ended) c.phase = kReady;
    else kpReadAhead(c);
    return;
  }
  // Taken before drawing, so drawing time counts toward the frame's period.
  c.lastFrameTime = now;
  c.pause = {};
  if (PlayerEvent* pause = AtFrame(c, kPauseKind)) c.pause = {c.frame, *Flow(pause)};
  c.phase = kDrawing;
  RenderFrame(c, true);
  c.lastDrawn = c.frame;
  c.phase = c.playing ? kWaiting : kReady;
}

void PlayStep(Context& c) {
  if (!c.playing) return;
  // An open range call may pass over the end frame, so play stops there only with an empty return
  // stack.
  if (c.lastDrawn == c.playEnd && c.returnStack.empty()) {
    Stop(c);
    return;
  }
  if (c.visible && c.pendingStart) {
    GotoFrame(c, c.pendingStart);
    c.pendingStart = 0;
  } else {
    // A wait that ends lets this step move on at once.
    if (c.phase == kWaiting && c.visible) Tick(c);
    // If ending the wait already moved the frame, it differs from lastDrawn and is drawn before
    // another step.
    if (c.phase != kWaiting && c.lastDrawn == c.frame) {
      const bool moved = c.direction > 0 ? StepForward(c) : StepBack(c);
      // A stop event inside the step may already have ended play.
      if (!c.playing) return;
      if (!moved) {
        if (!c.loopAtEnd) {
          Stop(c);
          return;
        }
        // Cleared by hand because a jump to the frame already current takes no step and would
        // leave them set.
        c.atLast = c.atFirst = false;
        Jump(c, c.direction > 0 ? 1 : c.frameCount);
      }
    }
  }
  if (c.visible && c.phase != kWaiting) Tick(c);
}

bool Play(Context& c, int from, int count) {
  if (from != 0 && !GotoFrame(c, from)) return false;
  const int start = c.frame;
  int end;
  if (count == 0) {
    // One past the last frame is never drawn, so the refused step ends play instead.
    end = c.frameCount + 1;
  } else if (c.direction > 0) {
    end = start + count;
    if (end > c.frameCount + 1) return false;
  } else {
    end = start - count;
    if (end <= 0) return false;
  }
  if (!c.visible) return false;
  StopAllSounds(c);
  c.soundPlaying = false;
  c.phase = kReady;
  // No frame is 0, so the starting frame is drawn before play first steps.
  c.lastDrawn = 0;
  c.playStart = static_cast<int16_t>(start);
  c.playEnd = static_cast<int16_t>(end);
  c.playing = true;
  return true;
}

void Stop(Context& c) {
  if (c.current[kLoopKind]) c.current[kLoopKind]->remaining = -1;
  ClearDoneFlags(c);
  c.atLast = c.atFirst = false;
  c.pause = {};
  c.returnStack.clear();
  c.phase = kReady;
  FreeFrameCache(c);
  CloseVideos(c);
  if (c.playing) {
    StopAllSounds(c);
    c.soundPlaying = false;
    // Cleared before the host is told, so a Stop made from the notification doesn't notify again.
    c.playing = false;
    Notify(c, kNotifyStopped, 0);
  }
}

}  // namespace kp

extern "C" {
// The exports act on the player's working context. During play, going to a frame or stepping
// forward here can set off flow events.
LONG kpGotoFrame(LONG frame) { return kp::GotoFrame(kp::ThePlayer().working(), frame) ? 1 : 0; }
LONG kpStepForward() { return kp::StepForward(kp::ThePlayer().working()) ? 1 : 0; }
LONG kpStepBack() { return kp::StepBack(kp::ThePlayer().working()) ? 1 : 0; }
void kpRewind() { kp::Rewind(kp::ThePlayer().working()); }
void kpPlayStep() { kp::PlayStep(kp::ThePlayer().working()); }
void kpTick() { kp::Tick(kp::ThePlayer().working()); }
}
