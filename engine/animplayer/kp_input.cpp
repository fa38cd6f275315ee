// Input on the stage: a pause ends by its key or click; otherwise the hit
// placement's interaction acts. A click hits a placement only where its
// cel is opaque, so transparent pixels let it through to the one below.
#include "animplayer/kp_input.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_names.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cctype>

namespace kp {
namespace {

constexpr LONG kPauseAction = 4, kGoToAction = 5, kRangeAction = 6, kStopAction = 7, kMovieAction = 8;

const Interaction* InteractionOf(const PlayerPlacement& p) {
  return p.source.interaction.empty() ? nullptr : &p.source.interaction.front();
}

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Whether the cel's pixel at the stage point is opaque as the placement
// draws it (a colour override is its transparent colour): drawn over black
// and over white, it changes one of them.
bool Opaque(Context& c, const PlayerPlacement& placement, const Cel& cel, POINT at, POINT point) {
  HDC screen = GetDC(0);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP probe = CreateCompatibleBitmap(screen, 1, 1);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(dc, probe);
  bool opaque = false;
  for (DWORD rop : {BLACKNESS, WHITENESS}) {
    PatBlt(dc, 0, 0, 1, 1, rop);
    kpDrawCel(c, {dc, &cel, at.x - point.x, at.y - point.y, 0, {}, placement.overrideColour, placement.colour});
    const COLORREF p = GetPixel(dc, 0, 0);
    opaque = opaque || p != (rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
  SelectObject(dc, old);
  DeleteObject(probe);
  DeleteDC(dc);
  return opaque;
}

// Runs `work` with the body standing in for the current event of its kind
// at this frame; the event in force is put back afterwards.
template <typename Work>
void StandIn(Context& c, PlayerEvent& standIn, LONG kind, const Event& body, Work work) {
  standIn.kind = kind;
  standIn.frame = c.frame;
  standIn.body = body;
  standIn.done = false;
  PlayerEvent* inForce = c.current[kind];
  c.current[kind] = &standIn;
  work();
  c.current[kind] = inForce;
}

// Carries out an interaction's action at the current frame.
void Act(Context& c, const Interaction& it) {
  if (c.interactionsDisabled || c.interacting || it.action.empty()) return;
  c.interacting = true;
  const Event& body = it.action.front();
  const PlayEvent* flow = std::get_if<PlayEvent>(&body);
  switch (it.kind) {
    case kPauseAction:
      if (flow) c.pause = {-1, *flow};
      break;
    case kGoToAction:
    case kRangeAction: {
      if (!flow) break;
      const LONG kind = it.kind == kGoToAction ? kGoToKind : kRangeReturnKind;
      // A range call's stand-in stays on the return stack until play comes back.
      PlayerEvent* standIn = &c.standIns[kind == kGoToKind ? 0 : 1];
      if (!c.returnStack.empty() && c.returnStack.front() == standIn) c.returnStack.erase(c.returnStack.begin());
      *standIn = PlayerEvent{};
      StandIn(c, *standIn, kind, body, [&] { StepForward(c); });
      break;
    }
    case kStopAction:
      if (c.loopAtEnd && flow && flow->kind == 'e') {
        c.atLast = c.atFirst = false;
        GotoFrame(c, 1);
      } else {
        Stop(c);
      }
      break;
    case kMovieAction:
      if (flow && c.notify)
        c.notify(flow->alternateNotify ? kNotifyMovieMessageAlternate : kNotifyMovieMessage,
                 reinterpret_cast<LONG_PTR>(flow->movieFile.c_str()));
      break;
    default: {
      // Sounds, media commands and launches stand in for the frame's own event.
      const LONG kind = std::holds_alternative<SoundEvent>(body) ? kSoundKind
                        : std::holds_alternative<MediaEvent>(body) ? kMediaKind
                        : std::holds_alternative<LaunchEvent>(body) ? kLaunchKind : -1;
      if (kind < 0) break;
      PlayerEvent standIn;
      StandIn(c, standIn, kind, body, [&] { EventAct(c, kind); });
    }
  }
  c.interacting = false;
}

// A click on no placement leaves a loop that lets clicks leave it.
bool LeaveLoop(Context& c) {
  PlayerEvent* loop = c.current[kLoopKind];
  if (!loop) return false;
  const PlayEvent& body = std::get<PlayEvent>(loop->body);
  if (!body.clickLeavesLoop || c.frame < MarkerFrame(c, body.targetMarker) || c.frame > loop->frame) return false;
  const bool playing = c.playing;
  c.playing = false;
  GotoFrame(c, loop->frame);
  c.playing = playing;
  loop->remaining = -1;
  if (!StepForward(c) && c.loopAtEnd) {
    c.atLast = c.atFirst = false;
    GotoFrame(c, 1);
  }
  return true;
}

// A press acts with its single-click trigger, or as the second press of a
// double click within the double-click time.
bool Press(Context& c, PlayerPlacement* hit, uint16_t single, uint16_t twice, DWORD& lastPress) {
  const Interaction* it = hit ? InteractionOf(*hit) : nullptr;
  if (!it || !(it->triggers & (single | twice))) return false;
  const DWORD now = GetTickCount();
  if (!(it->triggers & single)) {
    const bool second = lastPress && now - lastPress <= GetDoubleClickTime();
    lastPress = second ? 0 : now;
    if (!second) return false;
  }
  Act(c, *it);
  return true;
}

}  // namespace

std::string UnlockChord(LONG lock) {
  return lock == 1 ? Setting("Input", "UnlockFirst", "QNDK") : Setting("Input", "UnlockSecond", "PLAY");
}

LONG AdvanceInputLock(LONG lock, const std::string& chord, const std::function<bool(int)>& down) {
  if ((lock != 1 && lock != 2) || chord.empty()) return lock;
  for (char letter : chord) {
    const int key = std::toupper(static_cast<unsigned char>(letter));
    if (key < 'A' || key > 'Z' || !down(key)) return lock;
  }
  return lock == 1 ? 2 : 0;
}

PlayerPlacement* kpHitTest(Context& c, POINT window) {
  // An own or class DC keeps the origin the host gave it, and the stage is
  // painted through it there.
  POINT origin{};
  if (c.windowDC) GetWindowOrgEx(c.windowDC, &origin);
  const POINT point{window.x - c.stageRect.left + origin.x, window.y - c.stageRect.top + origin.y};
  PlayerPlacement *byRectangle = nullptr, *byPixel = nullptr;
  LONG rectangleDepth = 0, pixelDepth = 0;
  for (const DisplayEntry& d : c.displayList) {
    const Cel* cel = CelAt(*d.placement, d.point);
    if (!cel) continue;
    const POINT at = PlacementPosition(*d.placement, d.point);
    const RECT r = CelRect(*cel, at);
    if (!PtInRect(&r, point)) continue;
    const Interaction* it = InteractionOf(*d.placement);
    if (!byRectangle && it && (it->triggers & kByRectangle)) {
      byRectangle = d.placement;
      rectangleDepth = DepthOf(d);
    }
    if (!byPixel && Opaque(c, *d.placement, *cel, at, point)) {
      byPixel = d.placement;
      pixelDepth = DepthOf(d);
    }
  }
  PlayerPlacement* hit = byRectangle && (!byPixel || rectangleDepth < pixelDepth) ? byRectangle : byPixel;
  if (hit && hit->overrideColour && hit->follow && hit->parent) hit = hit->parent;
  return hit;
}

bool kpInput(Context& c, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!c.playing || c.direction <= 0) return false;
  const bool key = message == WM_KEYDOWN;
  if (c.pause.frame == c.frame && c.pause.frame != 0) {
    const PlayEvent& p = c.pause.event;
    const UINT vk = static_cast<UINT>(wParam);
    const bool keyMatches = p.key && vk == (p.key & 0x3FFFu) && Down(VK_SHIFT) == ((p.key & 0x8000) != 0) &&
                            Down(VK_CONTROL) == ((p.key & 0x4000) != 0);
    const bool acts = (key && (p.anyKey || keyMatches)) || (message == WM_LBUTTONDOWN && p.leftClick) ||
                      (message == WM_RBUTTONDOWN && p.rightClick);
    if (acts) {
      c.pause = {};
      return true;
    }
  }
  if (key && wParam == VK_CONTROL && (c.inputLock == 1 || c.inputLock == 2)) {
    const LONG lock = AdvanceInputLock(c.inputLock, UnlockChord(c.inputLock), Down);
    const bool moved = lock != c.inputLock;
    c.inputLock = lock;
    if (moved) return true;
  }
  if (c.interacting) return false;
  const POINT at{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
  switch (message) {
    case WM_KEYDOWN:
      for (const DisplayEntry& d : c.displayList) {
        const Interaction* it = InteractionOf(*d.placement);
        if (!it || !(it->triggers & kKeyTrigger) || it->key != wParam) continue;
        if ((it->triggers & kWithCtrl) && !Down(VK_CONTROL)) continue;
        if ((it->triggers & kWithShift) && !Down(VK_SHIFT)) continue;
        Act(c, *it);
        return true;
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const bool left = message == WM_LBUTTONDOWN;
      PlayerPlacement* hit = kpHitTest(c, at);
      if (!hit) return LeaveLoop(c);
      return left ? Press(c, hit, kLeftClick, kLeftDouble, c.lastLeftPress)
                  : Press(c, hit, kRightClick, kRightDouble, c.lastRightPress);
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      PlayerPlacement* hit = kpHitTest(c, at);
      const Interaction* it = hit ? InteractionOf(*hit) : nullptr;
      const uint16_t twice = message == WM_LBUTTONDBLCLK ? kLeftDouble : kRightDouble;
      if (!it || !(it->triggers & twice)) return false;
      Act(c, *it);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kp
