/*
 * Fills one shared command record and passes it to the installed dispatcher; a built-in one that
 * answers 0 is in place until another is installed, so the pointer is not null.
 */
#include "scene/page_effects.h"

namespace {

class InertDispatcher : public EffectDispatcher {
 public:
  int Dispatch(EffectCommandRecord*) override { return 0; }
};

InertDispatcher inertDispatcher;
EffectDispatcher* installed = &inertDispatcher;
EffectCommandRecord commandRecord{};

}  // namespace

void InstallEffectDispatcher(EffectDispatcher* dispatcher) {
  installed = dispatcher != nullptr ? dispatcher : &inertDispatcher;
}

EffectDispatcher& InstalledEffectDispatcher() { return *installed; }

int ApplyPageEffect(const void*, std::int16_t object, const PageEffectParameters* parameters, double amount) {
  PageEffectBuildArgs args{object, parameters, amount};
  // args lives on this stack frame, so the record's pointer is valid only until Dispatch returns.
  commandRecord = {kEffectBuildPage, 0, &args};
  return installed->Dispatch(&commandRecord);
}

void SetPageEffectFromTexts(const void*, std::int16_t object, char (*texts)[kEffectTextSlot]) {
  PageEffectTextArgs args{object, texts};
  commandRecord = {kEffectReadTexts, 0, &args};
  installed->Dispatch(&commandRecord);
}
