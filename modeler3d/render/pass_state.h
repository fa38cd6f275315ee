// The render driver's pass state that the renderer's stages read: the
// producer they draw through, the region and marked-pass bits, the override
// switch and the flags that say which kind of map picture is being made.
#pragma once

#include <cstdint>

class ImageProducer;

// The display producer that the renderer and the overlays draw through: the buffer
// being rendered during a driver call, the default display buffer at rest.
extern ImageProducer* ActiveDisplayProducer;
// The display producer's size (its bounds); 0 x 0 without one.
int DisplayProducerWidth();
int DisplayProducerHeight();

// Bit 0x1: the render is restricted to the output rectangle; bit 0x2: a
// marked pass (selected objects only). Nonzero only inside a driver call or
// between PushRegionPass and PopRegionPass.
extern int PassState;
inline constexpr int kPassRegion = 0x1;
inline constexpr int kPassMarked = 0x2;
extern int RenderOverrideSwitch;
// Set while an environment or mirror map picture is rendered or applied.
extern std::uint8_t MapRenderFlag;
extern std::uint8_t MirrorFrameFlag;
extern std::uint8_t MapProjectionFlag;

void PushRegionPass();
int PopRegionPass();
// 1 when PassState has 0x1 and no map picture is being rendered.
std::int16_t IsRegionPass();
int IsMarkedPass();
void ResetPassState();
