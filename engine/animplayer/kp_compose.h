// Frame composition: the off-screen stage, the region a frame changes, and
// how a placement's cel is drawn with transparency, ghost trails and
// dithered fading.
#pragma once

#include "animplayer/kp_context.h"
#include "animplayer/kp_effects.h"
#include "animplayer/kp_wipes.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace kp {

// A cel's device pictures, made when first drawn.
struct CelImage {
  HBITMAP picture = 0;
  HBITMAP mask = 0;  // 1 where the stage shows through
  bool monochrome = false;
};

struct StageSurfaces {
  StageSurfaces() = default;
  StageSurfaces(const StageSurfaces&) = delete;
  StageSurfaces& operator=(const StageSurfaces&) = delete;
  ~StageSurfaces();

  HDC stage = 0, scratch = 0;
  HBITMAP stageBitmap = 0, scratchBitmap = 0;
  HGDIOBJ oldStage = 0, oldScratch = 0;
  HRGN update = 0;  // stage coordinates: what this frame redraws
  HRGN paint = 0;   // what goes to the window
  LONG width = 0, height = 0;
  std::map<const Cel*, CelImage> cels;
  // Pictures of cels drawn with another transparent colour.
  std::map<std::pair<const Cel*, uint32_t>, CelImage> overridden;
  std::map<const BackgroundResource*, HBITMAP> backgrounds;
  // Screen-snapshot backgrounds: the frame each picture was captured at.
  std::map<const BackgroundResource*, int16_t> captured;
  WipeRegions wipeRegions;
  // Directions drawn at random for text-build units: (placement, build-out,
  // unit, path point or -1 for the whole build).
  std::map<std::tuple<const PlayerPlacement*, bool, int, int>, int> buildDirections;
  // Entry and exit effects of placements, started once each.
  std::map<const PlayerPlacement*, EffectRecord> placementEffects;
};

// One placement as the last frame showed it.
struct SnapshotEntry {
  PlayerPlacement* placement = nullptr;
  size_t point = 0;
  const Cel* cel = nullptr;
  RECT rect{};  // where its cel lay on the stage
  LONG depth = 0;
  LONG state = 0;
};

struct Snapshot {
  int16_t frame = 0;
  PlayerEvent *background = nullptr, *wipe = nullptr, *scroll = nullptr, *video = nullptr;
  POINT scrollOffset{};
  bool wiping = false;
  bool playing = false;
  std::vector<SnapshotEntry> entries;
};

// What to draw: the cel with its registration point at x, y on the stage.
// Without a DC its rectangle joins the update region instead.
struct DrawRequest {
  HDC dc = 0;
  const Cel* cel = nullptr;
  int32_t x = 0, y = 0;
  LONG fade = 0;  // 0 solid, 1..10 dithered
  RECT source{};  // inside the cel; empty for all of it
  // The placement's colour in place of the cel's transparent (text) colour.
  bool overrideColour = false;
  uint32_t colour = 0;
};

// The stage buffer and scratch DC at the given size; false when a bitmap
// cannot be made.
bool MakeStageSurfaces(Context& context, LONG width, LONG height);
void FreeStageSurfaces(Context& context);

// The 8 x 8 pattern of fade level 1..10: rows top down, bit 7 the left pixel;
// set pixels leave the stage untouched.
std::array<uint8_t, 8> DitherPattern(LONG level);
HBRUSH DitherBrush(LONG level);
void FreeDitherBrushes();

// Fade levels of a trail of `ghosts` points with room for `count`, from the
// farthest ghost to the nearest; without fading every ghost is solid (0).
std::vector<LONG> GhostLevels(LONG count, LONG ghosts, bool fade);

// Where a placement's registration point is at a point of its path.
POINT PlacementPosition(const PlayerPlacement& placement, size_t point);
const Cel* CelAt(const PlayerPlacement& placement, size_t point);
RECT CelRect(const Cel& cel, POINT at);

void kpDrawCel(Context& context, const DrawRequest& request);
// Makes a text cel's monochrome picture from its text, font and rectangle.
bool kpRenderTextCel(Cel& cel);
void kpDrawPlacement(Context& context, HDC dc, const DisplayEntry& entry, bool ghosts);
// How much of a placement its entry or exit effect shows at a path point,
// out of 10000; 10000 when no effect runs there.
LONG EffectProgress(const PlayerPlacement& placement, size_t point);
// A text build at one path point: the part of the cel each unit shows and
// where its top-left corner lies on the stage.
struct ShownUnit {
  RECT source{};
  POINT at{};
};
struct BuildLayout {
  bool active = false, out = false;
  std::vector<ShownUnit> shown;
  // The build-in unit that arrives at this point, -1 none, and where it ends.
  int completed = -1;
  bool endsWord = false, endsLine = false, last = false;
};
// The placement's build at the point; not active outside its first "fi"
// and last "fo" frames.
BuildLayout LayoutBuild(Context& context, const PlayerPlacement& placement, size_t point);
RECT BuildCovered(const BuildLayout& layout);
// Draws the units; a build-in played forward sets the frame's pause where
// its pause points say.
void DrawBuild(Context& context, HDC dc, const PlayerPlacement& placement, size_t point, const BuildLayout& layout);
// Fills the stage's update region for the current frame from the snapshot.
void ComputeUpdateRegion(Context& context);
// Composes the current frame into the stage buffer; with `media` it also
// reports the frame to the host.
void RenderFrame(Context& context, bool media);
// Forgets the last frame so that the next one is composed whole.
void TakeSnapshot(Context& context);

// Placement codes of background pictures.
constexpr int32_t kTile = 0, kTopLeft = 1, kCentred = 2, kSequence = 256;

// A background event's picture tiled from the offset (stage coordinates),
// or its colour where it has none.
void kpDrawBackground(Context& context, HDC dc, const PlayerEvent* event, LONG x, LONG y);
// Background kind of screen snapshots.
constexpr LONG kScreenSnapshot = 5;
// The screen under the window's client area becomes the snapshot
// background's picture (not in display mode 2); false when nothing was
// captured.
bool kpCaptureScreen(Context& context, const BackgroundResource& background);
// A background's picture read from its own picture file as a packed DIB;
// empty when the file holds no picture the image reader knows.
std::vector<uint8_t> ReadBackgroundPicture(const std::string& file);
// The background of the current frame, scrolled.
void kpDrawStageBackground(Context& context, HDC dc);
// The picture of a gradient background as a packed 24-bit DIB; empty when
// its size or colours are unusable.
std::vector<uint8_t> kpMakeGradient(const Gradient& gradient);
// Where a scroll event has moved the background by the current frame.
POINT kpScrollOffset(const Context& context, const PlayerEvent* scroll);

}  // namespace kp

extern "C" {
BOOL kpMakeStageSurfaces(LONG width, LONG height);
void kpFreeStageSurfaces();
void kpRenderFrame(BOOL media);
}
