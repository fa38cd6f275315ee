// The actor resource's properties (0x0402): its frame count, and a rebuild
// of its frames turned and scaled step by step by playback's actor rebuild.
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "model/model.h"
#include "services/services.h"
#include "views/notice_sink.h"

namespace {

enum ActorState : int { kCount, kCycle, kStartAngle, kEndAngle, kDirection, kOpenEnd, kStartScale, kEndScale };

bool Given(WORD state) { return attrState(state) == kStateValid; }

LONG FrameCount(const qxActor* actor) {
  LONG n = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++n;
  return n;
}

// The new actor's frames, name and size go to the resource; the new record goes.
void TakeOver(qxActor* actor, qxActor* made) {
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr;) {
    qxMediaInstance* next = f->next;
    objFreeMediaInstance(f);
    f = next;
  }
  actor->firstFrame = made->firstFrame;
  made->firstFrame = nullptr;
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

LONG propSetActor(qxActor* actor, qxActorProps* a) {
  const LONG current = FrameCount(actor);
  const LONG count = Given(a->states[kCount]) && a->frameCount != 0 ? a->frameCount : current;
  const LONG cycle = Given(a->states[kCycle]) ? (a->cycleFrames != 0 ? 1 : 0) : 0;
  const LONG startAngle = Given(a->states[kStartAngle]) ? a->startAngle : 0;
  const LONG endAngle = Given(a->states[kEndAngle]) ? a->endAngle : startAngle;
  const LONG direction = Given(a->states[kDirection]) ? a->direction : 0;
  const LONG openEnd = Given(a->states[kOpenEnd]) ? a->openEnd : 1;
  const LONG startX = Given(a->states[kStartScale]) ? a->startScale[0] : 100;
  const LONG startY = Given(a->states[kStartScale]) ? a->startScale[1] : 100;
  const LONG endX = Given(a->states[kEndScale]) ? a->endScale[0] : startX;
  const LONG endY = Given(a->states[kEndScale]) ? a->endScale[1] : startY;
  qxMediaResource* made = engine::playback().actTransform(&actor->head, current, count, startX, startY, endX, endY,
                                                                startAngle, endAngle, direction == 0, openEnd != 0,
                                                                cycle != 0);
  if (made == nullptr) return qxOutOfMemory;
  if (Given(a->previewState)) {
    a->newActor = reinterpret_cast<qxObject*>(made);
    return qxOK;
  }
  TakeOver(actor, reinterpret_cast<qxActor*>(made));
  if (a->notifyPort != nullptr) {
    engine::notices().vwChangeNotice(static_cast<qxObject*>(a->notifyPort), nullptr, reinterpret_cast<qxObject*>(actor),
                                       0);
  }
  return qxOK;
}
