// The player's context: the movie being played with its scene, frame
// segments, events and placements, the resource lists and the playing
// state. The player works on one context at a time (see kp_instances.h).
#pragma once

#include "animplayer/kp_format.h"

#include <platform/gdi/records.h>
#include <platform/types.h>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp {

// Event kinds of the player.
enum EventKind : LONG {
  kBackgroundKind = 0, kWipeKind, kSoundKind, kScrollKind, kTempoKind, kPaletteKind, kMarkerKind,
  kRangeReturnKind, kGoToKind, kLoopKind, kPauseKind, kEndKind, kMediaKind, kCursorKind, kLaunchKind,
  kDisplayEffectKind, kVideoKind,
};
constexpr LONG kEventKinds = 17;

// A palette handle deleted with its owner.
class OwnedPalette {
 public:
  OwnedPalette() = default;
  explicit OwnedPalette(HPALETTE palette) : palette_(palette) {}
  OwnedPalette(OwnedPalette&& other) noexcept : palette_(other.release()) {}
  OwnedPalette& operator=(OwnedPalette&& other) noexcept;
  OwnedPalette(const OwnedPalette&) = delete;
  OwnedPalette& operator=(const OwnedPalette&) = delete;
  ~OwnedPalette();
  HPALETTE get() const { return palette_; }
  HPALETTE release() {
    HPALETTE p = palette_;
    palette_ = 0;
    return p;
  }

 private:
  HPALETTE palette_ = 0;
};

struct PaletteResource {
  std::string name, file;
  LONG useCount = 0;
  OwnedPalette palette;
  bool builtIn = false;
};

struct BackgroundResource {
  std::string name, file;
  LONG useCount = 0;
  PaletteResource* palette = nullptr;  // its use count is held
  bool missingFile = false;
  LONG kind = 0;    // 0 bitmap, 1 DIB, 2 frame sequence, 5 screen snapshot
  LONG source = 0;  // 2 frame records, 3 gradient picture
  Background record;
};

struct SoundResource {
  std::string name, file;
  LONG kind = 0;  // 0 silence, 1 wave, 2 MIDI, 3 CD
  std::vector<uint8_t> data;
  uint16_t startTrack = 0, endTrack = 0;
  uint32_t startPosition = 0, endPosition = 0;
  LONG useCount = 0;
  bool embedded = false;
};

struct ActorResource {
  std::string name, file;
  LONG useCount = 0;
  std::vector<Cel> cels;
  LONG kind = 0;
  bool changed = false;
  PaletteResource* palette = nullptr;
};

struct WipeResource {
  std::string name, file;
  Wipe shape;
  LONG useCount = 0;
};

// One resource kind's list with the folders its files are looked up in.
template <typename T>
struct ResourceList {
  std::list<T> entries;
  T* current = nullptr;
  std::string lastFolder, defaultFolder;

  T* find(const std::string& name) {
    for (T& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }
};

struct PlayerEvent {
  LONG kind = 0;
  int16_t frame = 0;
  bool placeholder = false;
  bool done = false;
  Event body;
  LONG remaining = -1;  // loops: repeats left, -1 when not looping
  // Wipes: the background they wipe from and the scroll in force.
  PlayerEvent* fromBackground = nullptr;
  PlayerEvent* scroll = nullptr;
};

struct PlayerPlacement;

// Path points carry their frame once the placement is finished.
struct PlayerPoint {
  LONG cel = 0;  // 1-based cel number
  int32_t x = 0, y = 0;
  LONG depth = 0;
  int16_t frame = 0;
};

struct PlayerPlacement {
  std::string name;
  ActorResource* actor = nullptr;  // its use count is held
  int32_t baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
  PlayerPlacement* parent = nullptr;
  std::vector<PlayerPlacement*> children;
  bool follow = false;
  LONG trailBack = 0, trailForward = 0;
  bool fadeBack = false, fadeForward = false;
  bool overrideColour = false;
  uint32_t colour = 0;
  std::vector<PlayerPoint> path;
  Placement source;  // interaction, build and display effects, hold record as read
};

// Everything that starts, ends or changes at one frame.
struct Segment {
  int16_t frame = 0;
  std::vector<PlayerPlacement*> entering, leaving;
  std::vector<PlayerEvent*> events;
  // For stepping backward: per kind, the event in force before this frame.
  std::array<PlayerEvent*, kEventKinds> restore{};
};

struct SceneRecord {
  std::string name, file;
  std::map<int, Segment> segments;
  std::list<std::unique_ptr<PlayerEvent>> events;
  std::list<std::unique_ptr<PlayerPlacement>> placements;
  int16_t savedFrame = 1, savedCount = 1;
  bool changed = false;
};

// A placement on the stage at the current frame and the path point it is at.
struct DisplayEntry {
  PlayerPlacement* placement = nullptr;
  size_t point = 0;
};

inline LONG DepthOf(const DisplayEntry& d) { return d.placement->path[d.point].depth; }

// The pause being waited on: frame 0 none, -1 one to start at the current frame.
struct PauseRecord {
  int16_t frame = 0;
  PlayEvent event;
};

// A cel's sound at the frame it was reached.
struct CelSound {
  const SoundEvent* event = nullptr;
  int16_t frame = 0;
  bool done = true;
};

enum TickPhase : int16_t { kReady = 0, kWaiting = 1, kDrawing = 2 };

struct StageSurfaces;
struct FrameCache;
struct Snapshot;
struct MediaState;

struct Context {
  Context();
  ~Context();
  Context(Context&&) noexcept;
  Context& operator=(Context&&) noexcept;

  SceneRecord scene;
  bool atLast = false, atFirst = true;
  ResourceList<BackgroundResource> backgrounds;
  ResourceList<PaletteResource> palettes;
  ResourceList<SoundResource> sounds;
  ResourceList<ActorResource> actors;
  ResourceList<WipeResource> wipes;
  std::array<PlayerEvent*, kEventKinds> current{};
  int16_t frame = 1, frameCount = 1;
  uint16_t tempo = 12;
  int16_t lastDrawn = 0;
  uint16_t displayMode = 1;
  uint32_t version = 0x20000;
  uint16_t mode = 0;  // the movie's mode word
  bool stageDirty = false;
  PaletteResource* palette = nullptr;
  LONG stageWidth = 0, stageHeight = 0;
  bool loading = false;
  bool playing = false;
  LONG direction = 1;
  bool loopAtEnd = false;
  int16_t playStart = 1, playEnd = 1;
  uint16_t pauseScale = 100, periodScale = 100;
  std::string sourcePath, streamName, clickText;
  std::string movieLastFolder, movieDefaultFolder;
  uint32_t durationMs = 0;  // 0 until computed for the movie

  std::vector<DisplayEntry> displayList;  // lowest depth first
  std::vector<PlayerEvent*> returnStack;  // range-return events, the top last
  bool navigating = false;                // moving on the player's own account
  int16_t phase = kReady;
  PauseRecord pause;
  DWORD lastFrameTime = 0;
  CelSound celSound;
  int16_t pendingStart = 0;
  bool visible = true;
  bool interactionsDisabled = false, windowDisabled = false;
  // What the media layer says is playing.
  bool soundPlaying = false, videoPlaying = false;
  // The host's answer to a notification (code, argument).
  std::function<LONG(LONG, LONG_PTR)> notify;
  // Settings of the info record.
  HWND window = 0;
  HDC windowDC = 0;  // the window's own or class DC, kept while attached
  RECT stageRect{};
  bool soundOn = true;
  uint16_t notifyMessage = 0;
  LONG inputLock = 0;
  bool interacting = false;  // an interaction is being carried out
  bool cursorShown = true;
  std::array<PlayerEvent, 2> standIns;  // the go-to and range call of an interaction
  DWORD lastLeftPress = 0, lastRightPress = 0;
  LONG (*callback)(HWND, LONG, LONG_PTR) = nullptr;
  LONG movieStart = 0;
  std::array<PALETTEENTRY, 256> systemPalette{};  // as last seen
  DWORD lastPaletteCheck = 0;
  bool realizeWindowPalette = false;  // stream position frame-data offsets count from
  std::unique_ptr<FrameCache> frameCache;
  std::unique_ptr<StageSurfaces> stage;
  std::unique_ptr<Snapshot> snapshot;
  std::unique_ptr<MediaState> media;
};

// The segment at `frame`, inserted when there is none.
Segment& SegmentAt(SceneRecord& scene, int frame);
// The event of `kind` at the context's current frame: an existing one is
// reused (its placeholder flag cleared); markers are always new.
PlayerEvent* kpNewEvent(Context& context, LONG kind);
// Takes the event out of the scene; what it restored passes to the next
// change of its kind.
void RemoveEvent(Context& context, PlayerEvent* event);
// The event of `kind` in force at `frame` (the latest at or before it).
PlayerEvent* EventInForce(Context& context, LONG kind, int frame);

// The five built-in palettes that open every palette list.
void AddBuiltInPalettes(Context& context);

}  // namespace kp
