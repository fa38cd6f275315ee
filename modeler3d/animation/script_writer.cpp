/*
 * Turns the stored animation node lists of a scene into script text, appended to one
 * ScriptTextWriter. The leading blocks come first, then handle 0, then the object tree depth
 * first. For an object, the node walk emits interval starts, effects and interval ends; effects
 * that depend on the object go through a local helper, the rest straight to the writer. A result
 * of -1 from an object stops the whole script, while -2 means it had nothing to write and the walk
 * goes on. Text already appended stays in the writer when a run stops early.
 */
#include "animation/script_writer.h"

#include <cstring>
#include <string>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/page_effect.h"
#include "animation/rotoscope_sources.h"
#include "animation/timing.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/units.h"

namespace {

// Rounds halves up and clamps before the cast, which would be undefined outside the int32 range:
// 3.5 gives 4, -2.0 gives 0.
std::int32_t RoundFrames(double x) {
  double r = x + 0.5;
  if (r <= 0.0) return 0;
  return r >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(r);
}

// The effects whose written form depends on the object: metamorphoses it
// still has, target metamorphoses, local rotations about the selection's
// centre and page effects. false when the code is none of them.
bool WriteObjectEffect(ScriptTextWriter& writer, std::int16_t handle, const ObjectRecord& object, std::int32_t code,
                       float* value, const EaseRecord& ease, double unitScale) {
  AnimScene& scene = AnimSceneOps();
  if (code == 20) {
    const double record = value[0];
    // The record number is stored as a float, so its range is checked before the cast. A missing
    // record writes nothing but still answers true, which keeps the caller from writing the effect
    // itself.
    const int number = record > -2147483648.0 && record < 2147483647.0 ? static_cast<int>(record) : 0;
    if (scene.MorphRecordExists(handle, number) != 0) writer.Effect(code, value, ease, unitScale);
    return true;
  }
  if (code == 59) {
    float c[3];
    scene.GetSelectionCenter(c);
    // Shifts two points, value[1..3] and value[4..6], to be relative to the centre. This changes
    // the caller's buffer, which is filled anew for each effect.
    for (int i = 0; i < 3; ++i) {
      value[1 + i] -= c[i];
      value[4 + i] -= c[i];
    }
    writer.Effect(code, value, ease, unitScale);
    return true;
  }
  if (code == 51) {
    FilePath target;
    std::memcpy(static_cast<void*>(&target), value, sizeof target);
    char full[kTargetPathSize] = {};
    // A drive of 0 or a failed path lookup leaves an empty quoted target; the block is still
    // written.
    if (target.drive != 0 && target.GetFullPath(full, sizeof full) == nullptr) full[0] = '\0';
    writer.Line("         TMet");
    writer.Format("            target \"%s\"", full);
    writer.Easing(ease);
    return true;
  }
  if (code >= 1000) {
    char name[33] = {};
    // Code 1000 itself gets an empty name and no parameter lines; higher codes carry both.
    if (code > 1000) std::memcpy(name, object.name, 32);
    writer.Format("         Efx  \"%s\"", name);
    if (code > 1000) {
      PageEffectParameters parameters;
      std::memcpy(&parameters, value, sizeof parameters);
      char texts[kEffectTextCount + 1][kEffectTextSlot] = {};
      PageEffectTexts(&parameters, texts);
      for (int i = 0; i < kEffectTextCount + 1 && texts[i][0] != '\0'; ++i)
        writer.Line(std::string("              ") + texts[i]);
    }
    writer.Line("         ENDEFX");
    return true;
  }
  return false;
}

}  // namespace

int WriteObjectAnimation(ScriptTextWriter& writer, std::int16_t handle, double unitScale) {
  const ObjectRecord* object = GetObjectRecord(handle);
  if (object == nullptr || object->animFirst == 0) return -2;
  bool anyEffect = false;
  for (const AnimNode* node = AnimNodeAt(object->animFirst); node != nullptr; node = AnimNodeAt(node->next)) {
    if (!node->IsHeader()) {
      anyEffect = true;
      break;
    }
  }
  // Headers alone do not count as animation, so such an object gets no OBJECT section.
  if (!anyEffect) return -2;
  std::int32_t frames = 0;
  float duration = 0.0f;
  AnimObjectDuration(handle, &frames, &duration);
  char name[33] = {};
  for (int i = 0; i < 32 && object->name[i] != '\0'; ++i) name[i] = object->name[i];
  writer.ObjectStart(name);
  int intervals = 0;
  std::uint16_t written = 0;  // frames written so far, a 16-bit counter as the walk keeps it
  double spent = 0.0;
  bool closing = false;
  for (std::int32_t index = object->animFirst; index != 0;) {
    const AnimNode* node = AnimNodeAt(index);
    if (node == nullptr) return -1;
    if (node->IsHeader()) {
      // A last-interval header with nothing after it opens no interval; it just asks for the
      // closing keyframe.
      if (node->type == kNodeLastInterval && node->next == 0) {
        closing = true;
        break;
      }
      if (intervals > 0) writer.IntervalEnd();
      if (AnimSceneOps().PollAbort() != 0) return -1;
      ++intervals;
      double d = node->Float(5);
      // The rate is taken from the frames and time still left, so rounding errors do not add up.
      // With 10 frames over three intervals of 1 second: 10/3 gives 3, 7/2 gives 4, 3/1 gives 3,
      // in total 10. Once all frames are written the rate is 0, which avoids dividing by a
      // remaining time of zero.
      double rate = written == frames ? 0.0 : (frames - written) / (duration - spent);
      std::int32_t count = RoundFrames(d * rate);
      writer.IntervalStart(intervals, count);
      written = static_cast<std::uint16_t>(static_cast<std::uint32_t>(written) + static_cast<std::uint32_t>(count));
      spent += d;
      index = node->next;
      continue;
    }
    // The 7 spare zeroed floats let value[6] be reached even for an effect without continuation
    // nodes.
    std::vector<float> value(static_cast<std::size_t>(1 + 5 * ContinuationCount(node->size)) + 7, 0.0f);
    EaseRecord ease{};
    std::int32_t last = index;
    if (AnimReadEffect(&last, value.data(), &ease, 0) == 0) return -1;
    if (!WriteObjectEffect(writer, handle, *object, node->type, value.data(), ease, unitScale))
      writer.Effect(node->type, value.data(), ease, unitScale);
    // An effect can span several nodes; the walk resumes behind its last one, so continuations are
    // not taken for effects.
    const AnimNode* end = AnimNodeAt(last);
    if (end == nullptr) return -1;
    index = end->next;
  }
  if (intervals > 0) writer.IntervalEnd();
  writer.ObjectEnd(closing);
  return 0;
}

namespace {

// Each object followed by its subtree, depth first, from the first top-level
// object; handle 0 stands in no list and is left out.
// A damaged list that links back on itself ends once every record was visited.
int WriteHierarchy(ScriptTextWriter& writer, std::int16_t first, std::uint32_t* visits) {
  for (std::int16_t h = first; h >= 0;) {
    const ObjectRecord* object = GetObjectRecord(h);
    // The visit count is shared by all recursion levels. Running past the table size answers 1, so
    // the text written so far still counts as a finished script.
    if (object == nullptr || ++*visits > ObjectTable.count) return 1;
    // An unused object is not written, but its children and siblings are still visited.
    if (h != 0 && ObjectInUse(*object) && WriteObjectAnimation(writer, h, WorldScale) == -1) return 0;
    if (object->firstChild >= 0 && WriteHierarchy(writer, object->firstChild, visits) == 0) return 0;
    h = object->nextSibling;
  }
  return 1;
}

}  // namespace

int ComposeAnimationScript(ScriptTextWriter& writer, const char* modelPath, const MovieSettingsRecord& movie) {
  writer.Header(modelPath);
  // Without animation mode the script is the header alone, and that counts as success.
  if (AnimationModeFlag == 0) return 1;
  std::int32_t frames = 0;
  AnimSecondsToFrameNumber(AnimTimeScale(), &frames, 0);
  writer.IntervalTime(frames);
  writer.MovieSettings(movie);
  writer.Units(UnitIndex, WorldScale);
  RotoscopeSources.Write(writer);
  if (AnimSceneOps().PollAbort() != 0) return 0;
  // Handle 0 is written here because the hierarchy walk skips it.
  if (WriteObjectAnimation(writer, 0, WorldScale) == -1) return 0;
  std::uint32_t visits = 0;
  return WriteHierarchy(writer, FirstRootObject, &visits);
}
