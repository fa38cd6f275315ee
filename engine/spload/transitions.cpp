#include "spload/transitions.h"

#include <qndul50/memory.h>

namespace {

spTransitionConverters g_standIn;
spTransitionConverters* g_installed = nullptr;

}  // namespace

// Until playback converts them, an earlier version's codes are kept as the effect.
void spTransitionConverters::shwConvertPageTransition(LONG effect, LONG, qxPage* page) { page->code = effect; }
void spTransitionConverters::shwConvertItemTransition(const CHAR*, LONG number, qxFillRecord* block, LONG, LONG,
                                                      LONG) {
  block->flags = (block->flags & 0xFFFF0000u) | static_cast<DWORD>(number & 0xFFFF);
}
void spTransitionConverters::shwNormalizeEffect(spEffectDescription* effect, LONG mode, LONG values[2]) {
  if (mode == 8) *effect = {};
  if (values != nullptr) {
    values[0] = effect->effect;
    values[1] = effect->axisMask;
  }
}
void spTransitionConverters::shwConvertTransitionTiming(qxFillRecord*, LONG, LONG, LONG, LONG) {}

qxTransitionParams* spTransitionParams(qxFillRecord* record) {
  if (record->pattern == nullptr) record->pattern = bxNewPtrN(sizeof(qxTransitionParams));
  return static_cast<qxTransitionParams*>(record->pattern);
}

spTransitionConverters& spConverters() { return g_installed != nullptr ? *g_installed : g_standIn; }
void spInstallConverters(spTransitionConverters* converters) { g_installed = converters; }
