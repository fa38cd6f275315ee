/*
 * Packs the fields of a text build into two words and unpacks them again. The effect code keeps
 * all 16 bits, unit and direction only their low byte, and each colour channel only five bits.
 */
#include "render/fill_style.h"

namespace {

constexpr DWORD kWithColor = 1u << 16;
constexpr DWORD kInteraction = 1u << 8;
constexpr DWORD kAfterColor = 1u << 24;

// Five bits a channel; values above 250 keep the top step.
DWORD Quantise(BYTE c) { return c > 250 ? 31u : (c + 4u) >> 3; }
// Step 31 gives 248, so 255 comes back as 248, and 100, packed as 13, comes back as 104. Packing
// such a result again gives the same step.
BYTE Expand(DWORD v) { return static_cast<BYTE>((v & 31u) * 8u); }

}  // namespace

void objConvertFillStyle(qxBuildParams* params, LONG direction) {
  if (params == nullptr) return;
  if (direction == 1) {
    DWORD w0 = params->effect;
    if (params->withColor != 0) w0 |= kWithColor;
    w0 |= Quantise(params->color.blue) << 17 | Quantise(params->color.green) << 22 | Quantise(params->color.red) << 27;
    DWORD w1 = (params->unit & 0xFFu) | (static_cast<DWORD>(params->direction & 0xFF) << 16);
    if (params->interaction != 0) w1 |= kInteraction;
    // withColor wins: with both set, only its bit is stored, and unpacking applies the same order.
    if (params->afterColor != 0 && params->withColor == 0) w1 |= kAfterColor;
    params->packed[0] = w0;
    params->packed[1] = w1;
    return;
  }
  const DWORD w0 = params->packed[0];
  const DWORD w1 = params->packed[1];
  params->effect = static_cast<WORD>(w0 & 0xFFFF);
  params->withColor = (w0 & kWithColor) != 0 ? 1 : 0;
  params->color = {Expand(w0 >> 27), Expand(w0 >> 22), Expand(w0 >> 17), 0};
  params->unit = static_cast<WORD>(w1 & 0xFF);
  params->interaction = (w1 & kInteraction) != 0 ? 1 : 0;
  params->direction = static_cast<WORD>((w1 >> 16) & 0xFF);
  // Any bit of the top byte counts here, though packing sets only bit 24.
  params->afterColor = params->withColor == 0 && (w1 & 0xFF000000u) != 0 ? 1 : 0;
}
