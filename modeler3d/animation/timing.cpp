/*
 * Works out how long objects and the scene run, and which interval holds a given frame, by walking
 * the linked list of animation nodes of an object. The duration in an interval node, times the
 * time scale (a percentage), gives seconds, and times the frame rate gives frames. Locating an
 * interval hands out whole frames header by header, keeps the resulting rows for later calls with
 * the same arguments, and stores the hit in the object record. Step counts are one less than frame
 * counts, hence the ones added and subtracted.
 */
#include "animation/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "animation/anim_services.h"
#include "animation/anim_state.h"
#include "animation/chain_memo.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

// x + 0.5 truncated toward zero, held within 32 bits (NaN gives 0).
std::int32_t Round(double x) {
  // Halves go up: 2.5 gives 3 and -2.5 gives -2, but the cut toward zero also turns -2.7 into -2.
  // The range tests must precede the cast, which is undefined for a value that does not fit. NaN
  // fails the first comparison and is caught there.
  const double r = x + 0.5;
  if (!(r > -2147483648.0)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}

// Round, leaving room for one more frame.
std::int32_t RoundBelowMax(double x) { return std::min(Round(x), INT32_MAX - 1); }

double Fps() { return GetFramesPerSecond(); }

// The record's four fields hold the running state of the walk, so AnimLocateInterval can take it
// up again from the record at each header.
LocatedInterval Located(const ObjectRecord& object) {
  return {object.animCursor, object.animIndexA, object.animIndexB, object.animValue};
}

void SetLocated(ObjectRecord* object, const LocatedInterval& at) {
  object->animCursor = at.cursor;
  object->animIndexA = at.frames;
  object->animIndexB = at.end;
  object->animValue = at.placed;
}

// The interval walk's step at the header at index i.
void PlaceHeader(const AnimNode& node, std::int32_t i, double sceneDuration, std::int32_t sceneSteps,
                 LocatedInterval* at) {
  const double d = node.Float(5);
  const double placed = at->placed;
  const std::int32_t end = at->end;
  // Frames still to place over duration still to place; none when no
  // duration is left (arguments that do not belong together).
  double share = 0.0;
  // Working from what is left keeps rounding errors from adding up. Three durations of 1 in a
  // scene of 3 and 10 steps get 3 (10/3), then 4 (7/2 rounded up), then 3 (3/1), and end exactly
  // at 10.
  if (sceneSteps != end && sceneDuration - placed > 0.0) share = (sceneSteps - end) / (sceneDuration - placed);
  // Frame counts are 16-bit fields of the object record.
  const std::int32_t k = std::clamp(Round(d * share), -32768 - end, 32767 - end);
  at->cursor = i;
  at->frames = static_cast<std::int16_t>(k);
  // The clamp is relative to end so that this sum stays within 16 bits: with end at 32000, k is at
  // most 767.
  at->end = static_cast<std::int16_t>(end + k);
  at->placed = static_cast<float>(placed + d);
}

// Every header's fields over the whole list, kept; nullptr (nothing kept)
// when a node cannot be read or the list runs longer than the store.
const std::vector<LocatedInterval>* KeepHeaderRows(std::int16_t handle, std::int32_t first, double sceneDuration,
                                                   std::int32_t sceneSteps) {
  const AnimNodeReader nodes = AnimNodesForReading();
  std::vector<LocatedInterval> rows;
  LocatedInterval at{0, 0, 0, 0.0f};
  // A sound list cannot visit more nodes than the store holds, so running out means that it loops;
  // without this count the walk would not end.
  std::int32_t left = AnimNodeLimit();
  for (std::int32_t i = first; i != 0; --left) {
    const AnimNode* node = nodes.At(i);
    if (node == nullptr || left == 0) return nullptr;
    if (node->IsHeader()) {
      PlaceHeader(*node, i, sceneDuration, sceneSteps, &at);
      // Pushed after placement, so a row's end and placed include its own interval.
      rows.push_back(at);
    }
    i = node->next;
  }
  return KeepIntervals(handle, first, sceneDuration, sceneSteps, std::move(rows));
}

ObjectRecord* InUse(std::int16_t handle) {
  // Loops in this file cast a 32-bit counter to a 16-bit handle. A counter above 32767 turns
  // negative in the cast and is refused here.
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  ObjectRecord* object = GetObjectRecordRaw(handle);
  return object != nullptr && ObjectInUse(*object) ? object : nullptr;
}

// Sum of the durations of the intervals that have a successor; false when
// an index on the way is invalid.
bool SumIntervals(std::int32_t first, double* sum) {
  *sum = 0.0;
  for (std::int32_t i = first; i != 0;) {
    const AnimNode* node = AnimNodesForReading().At(i);
    // The partial sum is dropped, so the callers, which ignore the result, count a broken list as
    // having no length.
    if (node == nullptr) {
      *sum = 0.0;
      return false;
    }
    if (node->type == kNodeInterval && node->next != 0) *sum += node->Float(5);
    i = node->next;
  }
  return true;
}

}  // namespace

extern "C" {

int AnimGetSceneLength(float* duration, std::int32_t* frames) {
  if (AnimationModeFlag == 0) return 1;
  // Two seconds at 24 frames per second are 48 steps and therefore 49 frames, as both end frames
  // count. With no timed object the answer is duration 0 and 1 frame.
  double longest = 0.0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = InUse(static_cast<std::int16_t>(h));
    if (object == nullptr) continue;
    double sum;
    SumIntervals(object->animFirst, &sum);
    if (static_cast<float>(sum) > longest) longest = static_cast<float>(sum);
  }
  *duration = static_cast<float>(longest);
  *frames = RoundBelowMax(Fps() * (longest * AnimTimeScale() * 0.01)) + 1;
  return 0;
}

// The frame answer here is a number of steps, without the extra one of AnimGetSceneLength. An
// object not in use gives 0 for both outputs.
float AnimObjectDuration(std::int16_t handle, std::int32_t* frames, float* duration) {
  double sum = 0.0;
  if (const ObjectRecord* object = InUse(handle)) SumIntervals(object->animFirst, &sum);
  *duration = static_cast<float>(sum);
  *frames = Round(Fps() * (*duration * AnimTimeScale() * 0.01));
  return *duration;
}

void AnimCountIntervals() {
  std::int32_t largest = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = InUse(static_cast<std::int16_t>(h));
    if (object == nullptr) continue;
    std::int32_t headers = 0;
    const AnimNodeReader nodes = AnimNodesForReading();
    for (const AnimNode* node = nodes.At(object->animFirst); node != nullptr; node = nodes.At(node->next)) {
      if (node->IsHeader()) ++headers;
    }
    if (headers > largest) largest = headers;
  }
  Animation.intervalCount = largest + 1;
}

int AnimLocateInterval(std::int16_t handle, std::int32_t position, double sceneDuration, std::int32_t sceneSteps) {
  ObjectRecord* object = InUse(handle);
  if (object == nullptr) return 0;
  const std::vector<LocatedInterval>* rows = KeptIntervals(handle, object->animFirst, sceneDuration, sceneSteps);
  if (rows == nullptr) rows = KeepHeaderRows(handle, object->animFirst, sceneDuration, sceneSteps);
  if (rows != nullptr) {
    LocatedInterval at{0, 0, 0, 0.0f};
    // Takes the first row that reaches the position. With ends 3, 7 and 10, position 3 picks the
    // first row and 5 the second; 12 runs through and leaves the last. Without rows the fields
    // become zero.
    for (const LocatedInterval& row : *rows) {
      at = row;
      if (row.end >= position) break;
    }
    SetLocated(object, at);
    return 1;
  }
  // With no rows to use, the live list is walked only as far as the wanted header, so an
  // unreadable node beyond it does no harm. The fields are zeroed first because PlaceHeader adds
  // to them.
  SetLocated(object, {0, 0, 0, 0.0f});
  const AnimNodeReader nodes = AnimNodesForReading();
  for (std::int32_t i = object->animFirst; i != 0;) {
    const AnimNode* node = nodes.At(i);
    if (node == nullptr) return 0;
    if (node->IsHeader()) {
      LocatedInterval at = Located(*object);
      PlaceHeader(*node, i, sceneDuration, sceneSteps, &at);
      SetLocated(object, at);
      if (object->animIndexB >= position) break;
    }
    i = node->next;
  }
  return 1;
}

int AnimLocateAll(std::int32_t position, double sceneDuration, std::int32_t sceneSteps) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    if (InUse(static_cast<std::int16_t>(h)) != nullptr) {
      AnimLocateInterval(static_cast<std::int16_t>(h), position, sceneDuration, sceneSteps);
    }
  }
  return 1;
}

int AnimRecomputeTiming(float seconds) {
  if (AnimationModeFlag == 0) {
    AnimServices().RotoscopeRetime(seconds);
    return 1;
  }
  float duration = 0.0f;
  std::int32_t frames = 0;
  // Measured before the time scale is replaced, because the rotoscope call below needs the old
  // step count beside the new one.
  AnimGetSceneLength(&duration, &frames);
  AnimCountIntervals();
  const std::int32_t n = RoundBelowMax(Fps() * seconds) + 1;
  AnimServices().RotoscopeSceneSteps(frames - 1, n - 1);
  // The wanted time is snapped to whole frames first: 2.01 seconds at 24 per second become 48
  // steps, so 2 seconds, and a duration of 4 then gets a scale of 50.
  const double t = (n - 1) / Fps();
  Animation.timeScale = duration == 0.0f ? 1.0 : t / duration * 100.0;
  return 1;
}

double AnimDurationToFramesF(double duration) { return Fps() * (duration * AnimTimeScale() * 0.01); }

// The inverse of AnimDurationToFramesF: 48 frames at 24 per second and a scale of 50 give a
// duration of 4.
int AnimFramesToDuration(std::int32_t frames, float* duration) {
  *duration = static_cast<float>(frames / Fps() / AnimTimeScale() * 100.0);
  return 1;
}

int AnimSecondsToFrameNumber(double seconds, std::int32_t* frame, int addOne) {
  *frame = RoundBelowMax(Fps() * seconds) + (addOne != 0 ? 1 : 0);
  return 1;
}

int AnimFrameToSeconds(std::int32_t frames, double* seconds, int oneDecimal) {
  double x = frames / Fps();
  // Rounds to the nearest tenth, halves up: 35 frames at 24 per second are 1.458, shown as 1.5.
  if (oneDecimal != 0) x = std::floor(x * 10.0 + 0.5) / 10.0;
  *seconds = x;
  return 1;
}

int AnimFitObjectToFrames(std::int16_t handle, int, std::int32_t frames) {
  const ObjectRecord* object = InUse(handle);
  if (object == nullptr || object->animFirst == 0) return 1;
  double sum = 0.0;
  const AnimNodeReader nodes = AnimNodesForReading();
  for (const AnimNode* node = nodes.At(object->animFirst); node != nullptr; node = nodes.At(node->next)) {
    // Unlike SumIntervals, this counts an interval without a successor too, matching the loop
    // below, which stretches the same nodes.
    if (node->type == kNodeInterval) sum += node->Float(5);
  }
  if (sum == 0.0) return 0;  // no timed intervals: nothing to stretch
  float target = 0.0f;
  // N frames span N - 1 steps, so the target length is that of one frame fewer.
  AnimFramesToDuration(frames - 1, &target);
  for (std::int32_t i = object->animFirst; i != 0;) {
    AnimNode* node = AnimNodeAt(i);
    if (node == nullptr) return 1;
    // Proportions are kept: durations 1 and 3 with a target of 8 become 2 and 6.
    if (node->type == kNodeInterval) node->SetFloat(5, static_cast<float>(node->Float(5) / sum * target));
    i = node->next;
  }
  return 0;
}

}  // extern "C"
