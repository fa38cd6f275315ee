// The renderer's process-wide state: the frame state, the option word, the
// four render quality flags and the mode that set them last. Every pass puts
// back what it changes; ResetRendererGlobals puts everything back at once.
#pragma once

#include <cstdint>

// The frame's status: the scene context's cancel byte, so that a stop by the
// user and a failure of the frame are one flag (0 go on, 1 stopped, other
// codes of the frame renderer).
extern std::uint8_t& RenderStatus;

// Why the scene is drawn: 0 a still picture or a view, 1 movie frames, 7 an
// environment-map face.
extern int RenderPurpose;
inline constexpr int kPurposeStill = 0;
inline constexpr int kPurposeMovie = 1;
inline constexpr int kPurposeEnvironmentFace = 7;

// Set while one frame runs; a frame asked for meanwhile is refused.
extern std::uint8_t FrameInProgress;

struct RegionRect {
  int left;
  int top;
  int right;
  int bottom;
};
// The inclusive pixel rectangle that the frame renders.
extern RegionRect RenderRegion;
// Nearest and farthest depth key met in the frame.
extern double DepthRange[2];

// The project's anti-aliasing filter value, which projects keep: File New
// sets 16, artwork brought in through the filters 0.
extern std::uint16_t AntiAliasFilterValue;
inline constexpr std::uint16_t kNewProjectAntiAliasFilter = 16;

// Render option bits (0x516 at start): 0x2 environment maps, 0x4 and 0x8 let
// map pass A start, 0x1000 the output rectangle restricts the render.
extern std::uint32_t RenderOptions;
inline constexpr std::uint32_t kRenderOptionsDefault = 0x516;
inline constexpr std::uint32_t kOptionEnvironmentMaps = 0x2;
inline constexpr std::uint32_t kOptionMapPassA = 0x8;
inline constexpr std::uint32_t kOptionOutputRect = 0x1000;

// The reduced view zoom: the middle third of the output is rendered.
extern int ReducedZoomActive;
// Set by the standard-view set-up for view kind 0.
extern int StandardViewFlag;

// The four quality flags: screen coordinates rounded at conversion (and the
// wire preview draws outlines), 4 x 4 sub-pixel coordinates, the further
// quality switch of the passes, and highlights of the vertex light model.
extern std::uint8_t RoundAtConversion;
extern std::uint8_t SubPixelMode;
extern std::uint8_t HighQualityFlag;
extern std::uint8_t HighlightsFlag;

// Mode 0 clears the four flags, 1 sets only the first, 2 sets all four;
// other modes are stored and leave the flags. Answers 0. The mode itself is
// the program's RenderFlagsMode.
int SetRenderFlagsMode(int mode);

// The render setting "shadows on": lights with the shadow bit cast shadows.
extern std::uint8_t ShadowsOn;
// Tested with a light's own shadow bit before the light is looked up for
// blockers: 0 blocks no light (1 at start; a template may turn it off).
extern int LightShadowSwitch;
// The second shadow switch: 0 keeps even the shadow wall and floor, which
// take shadows without ShadowsOn, free of them (1 at start).
extern std::uint8_t PlainShadowsOn;

// Set by the normal routines when a normal cannot be formed.
extern std::uint8_t GeometryErrorFlag;

// The scene context's interrupt poll; 1 when the render is to stop.
int PollRenderAbort(int row);

// Puts every process-wide renderer variable back to its start-up value.
void ResetRendererGlobals();
