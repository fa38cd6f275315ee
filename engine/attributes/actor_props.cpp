// The actor resource's properties (0x0402): its frame count, and a rebuild
// of its frames turned and scaled step by step by playback's actor rebuild.
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "model/model.h"
#include "objects/actor_transform.h"
#include "services/services.h"
#include "views/notice_sink.h"

namespace {

// Indexes into the record's state words, one for each field that can be asked for or set.
enum ActorState : int { kCount, kCycle, kStartAngle, kEndAngle, kDirection, kOpenEnd, kStartScale, kEndScale };

// Only a valid state counts as given, so a field left mixed by a get over a list falls back to its
// default in a set.
bool Given(WORD state) { return attrState(state) == kStateValid; }

LONG FrameCount(const qxActor* actor) {
  LONG n = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++n;
  return n;
}

// The new actor's frames, name and size go to the resource; the new record goes.
void TakeOver(qxActor* actor, qxActor* made) {
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr;) {
    // The link is read before the frame that holds it is freed.
    qxMediaInstance* next = f->next;
    objFreeMediaInstance(f);
    f = next;
  }
  actor->firstFrame = made->firstFrame;
  // The frames now belong to the actor; left in the new record, they would be freed with it below.
  made->firstFrame = nullptr;
  // Each frame points back to its resource and would otherwise still name the record about to go.
  // The actor itself stays at its address, so pointers to it hold.
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) f->actor = &actor->head;
  std::memcpy(actor->name, made->name, sizeof actor->name);
  actor->rect = made->rect;
  std::copy(std::begin(made->values), std::end(made->values), std::begin(actor->values));
  made->head.presentation = nullptr;
  objFreeResource(&made->head);
}

}  // namespace

LONG propGetActor(LONG index, qxActor* actor, qxActorProps* a) {
  const LONG all = a->all;
  a->newActor = nullptr;
  const auto mergeShort = [&](int state, SHORT* slot, SHORT value) {
    if (attrWanted(all, a->states[state])) attrMergeShort(index, &a->states[state], slot, value);
  };
  const auto mergeInt = [&](int state, LONG* slot, LONG value) {
    if (attrWanted(all, a->states[state])) attrMergeInt(index, &a->states[state], slot, value);
  };
  // The one value read from the actor. The rest describe a rebuild and are not stored, so they
  // report the values that change nothing, and over a list only the count can come out as mixed.
  mergeShort(kCount, &a->frameCount, static_cast<SHORT>(FrameCount(actor)));
  mergeInt(kCycle, &a->cycleFrames, 0);
  mergeShort(kStartAngle, &a->startAngle, 0);
  mergeShort(kEndAngle, &a->endAngle, 0);
  mergeInt(kDirection, &a->direction, 0);
  mergeInt(kOpenEnd, &a->openEnd, 1);
  if (attrWanted(all, a->states[kStartScale])) {
    const LONG identity[2] = {100, 100};
    attrMergeBytes(index, &a->states[kStartScale], a->startScale, identity, sizeof identity);
  }
  if (attrWanted(all, a->states[kEndScale])) {
    const LONG identity[2] = {100, 100};
    attrMergeBytes(index, &a->states[kEndScale], a->endScale, identity, sizeof identity);
  }
  return qxOK;
}

propActorRebuild propActorRebuildFor(const qxActor* actor, const qxActorProps* a) {
  propActorRebuild r{};
  r.count = FrameCount(actor);
  // A count of 0 keeps the present number of frames.
  r.newCount = Given(a->states[kCount]) && a->frameCount != 0 ? a->frameCount : r.count;
  r.cycle = Given(a->states[kCycle]) && a->cycleFrames != 0;
  r.startAngle = Given(a->states[kStartAngle]) ? a->startAngle : 0;
  // Without an end angle every step turns alike: a start of 90 alone gives 90 to 90. The end
  // scales follow the start scales in the same way.
  r.endAngle = Given(a->states[kEndAngle]) ? a->endAngle : r.startAngle;
  // Both a missing direction and direction 0 negate.
  r.negate = !Given(a->states[kDirection]) || a->direction == 0;
  r.openEnd = !Given(a->states[kOpenEnd]) || a->openEnd != 0;
  r.startScaleX = Given(a->states[kStartScale]) ? a->startScale[0] : 100;
  r.startScaleY = Given(a->states[kStartScale]) ? a->startScale[1] : 100;
  r.endScaleX = Given(a->states[kEndScale]) ? a->endScale[0] : r.startScaleX;
  r.endScaleY = Given(a->states[kEndScale]) ? a->endScale[1] : r.startScaleY;
  return r;
}

LONG propSetActor(qxActor* actor, qxActorProps* a) {
  const propActorRebuild r = propActorRebuildFor(actor, a);
  qxMediaResource* made = actTransform(&actor->head, r.count, r.newCount, r.startScaleX, r.startScaleY, r.endScaleX,
                                       r.endScaleY, r.startAngle, r.endAngle, r.negate, r.openEnd, r.cycle);
  // Nothing has been changed yet, so the actor is still whole when memory runs out.
  if (made == nullptr) return qxOutOfMemory;
  // A preview leaves the actor as it was and hands the new resource to the caller.
  if (Given(a->previewState)) {
    a->newActor = reinterpret_cast<qxObject*>(made);
    return qxOK;
  }
  TakeOver(actor, reinterpret_cast<qxActor*>(made));
  if (a->notifyPort != nullptr) {
    // Sent after the takeover, so whoever receives it finds the new frames in place.
    engine::notices().vwChangeNotice(static_cast<qxObject*>(a->notifyPort), nullptr, reinterpret_cast<qxObject*>(actor),
                                       0);
  }
  return qxOK;
}
