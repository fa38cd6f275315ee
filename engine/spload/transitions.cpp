/*
 * Gives the default behaviour of the transition converters and the switch that replaces them.
 * Callers go through spConverters(), which answers the installed object or, when there is none, a
 * static default. The default keeps old page and item codes as read, passes rotation effects to
 * the show engine's normalizer and leaves timing alone. Parameter blocks are made on demand in a
 * record's pattern buffer.
 */
#include "spload/transitions.h"

#include <qndul50/memory.h>

#include "show/effects.h"

namespace {

spTransitionConverters g_standIn;
spTransitionConverters* g_installed = nullptr;

}  // namespace

// Until playback converts them, an earlier version's codes are kept as the effect.
void spTransitionConverters::shwConvertPageTransition(LONG effect, LONG, qxPage* page) { page->code = effect; }
void spTransitionConverters::shwConvertItemTransition(const CHAR*, LONG number, qxFillRecord* block, LONG, LONG,
                                                      LONG) {
  // Only the low 16 bits take the number: flags 0x12340007 with number 5 become 0x12340005.
  block->flags = (block->flags & 0xFFFF0000u) | static_cast<DWORD>(number & 0xFFFF);
}
// The record's fields are the Rotate effect's expanded form: the motion code,
// the pivot, the three angles of the axes in the mask and their order bits.
void spTransitionConverters::shwNormalizeEffect(spEffectDescription* effect, LONG mode, LONG values[2]) {
  shwRotateEffect r{};
  r.motionCode = effect->effect;
  r.pivot = effect->cr;
  r.rotationX = effect->angles[0];
  r.rotationY = effect->angles[1];
  r.rotationZ = effect->angles[2];
  r.orderX = effect->flags & 1;
  r.orderY = (effect->flags >> 1) & 1;
  r.orderZ = (effect->flags >> 2) & 1;
  // The packed values are input only when unpacking, that is with bit 0 clear and a mode other
  // than 8; otherwise they start at zero.
  if (mode != 8 && (mode & 1) == 0 && values != nullptr) {
    r.packed[0] = static_cast<DWORD>(values[0]);
    r.packed[1] = static_cast<DWORD>(values[1]);
  }
  ::shwNormalizeEffect(&r, mode);
  effect->effect = r.motionCode;
  effect->cr = r.pivot;
  effect->angles[0] = r.rotationX;
  effect->angles[1] = r.rotationY;
  effect->angles[2] = r.rotationZ;
  // The mask is rebuilt from the resulting angles: 90, 0 and 45 give 1 | 4 = 5.
  effect->axisMask = (r.rotationX != 0 ? 1 : 0) | (r.rotationY != 0 ? 2 : 0) | (r.rotationZ != 0 ? 4 : 0);
  effect->flags = (r.orderX != 0 ? 1 : 0) | (r.orderY != 0 ? 2 : 0) | (r.orderZ != 0 ? 4 : 0);
  if (values != nullptr) {
    values[0] = static_cast<LONG>(r.packed[0]);
    values[1] = static_cast<LONG>(r.packed[1]);
  }
}
void spTransitionConverters::shwConvertTransitionTiming(qxFillRecord*, LONG, LONG, LONG, LONG) {}

qxTransitionParams* spTransitionParams(qxFillRecord* record) {
  if (record->pattern == nullptr) record->pattern = bxNewPtrN(sizeof(qxTransitionParams));
  return static_cast<qxTransitionParams*>(record->pattern);
}

spTransitionConverters& spConverters() { return g_installed != nullptr ? *g_installed : g_standIn; }
// Only the pointer is kept, so the converters must outlive their installation.
void spInstallConverters(spTransitionConverters* converters) { g_installed = converters; }
