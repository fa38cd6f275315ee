/*
 * Reads animation scripts line by line and turns them into per-object lists of nodes, where a
 * header node opens an interval and effect nodes follow it. ScriptReader::Run passes each
 * top-level line to Top, which handles settings, loads models and groups, binds hierarchy names to
 * object handles and hands OBJECT sections on. Each KEYFRAME there opens an interval through
 * OpenInterval, and Record converts the effects that follow and stores them. Run ends in Finish,
 * which completes the lists and the current frame, or in RollBack. The code works on shared
 * globals such as ObjectTable, Animation and AnimationModeFlag, so the mode must be entered before
 * nodes are stored. The functions at the end load whole scripts or one motion from a library, and
 * fit the durations of object trees.
 */
#include "animation/script_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_services.h"
#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "animation/recording.h"
#include "animation/rotoscope_sources.h"
#include "animation/script_file.h"
#include "animation/script_names.h"
#include "animation/script_rollback.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "animation/whole_numbers.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/byte_stream.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

// Finish fills this from a script whose scene length is not zero; other scripts leave the earlier
// settings in place.
MovieSettingsRecord ScriptMovieSettings{};
// Record adds this to a negative value of effect 45, while other values of that effect are taken
// relative to the object's own fourth colour component.
std::int32_t MotionGalleryTransparency = 0;

namespace {

// With this bit set a script never merges into the present animation, ModelName lines are ignored
// and effects are read without the strict switch.
constexpr std::uint32_t kOptionNeverMerge = 0x4;
constexpr std::uint32_t kListFlags = kObjectAnimState24 | kObjectAnimState25 | kObjectAnimState27;
constexpr int kLibraryHeaderSize = 46;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Is(const char* a, const char* b) { return ScriptKeywordIs(a, b) != 0; }

// Answers null for a negative handle or one past the table, so callers may pass unchecked handles.
// The record may still be a free slot; InUse tests that as well.
ObjectRecord* Live(std::int16_t h) {
  if (h < 0 || static_cast<std::uint32_t>(h) >= ObjectTable.count) return nullptr;
  return GetObjectRecordRaw(h);
}

ObjectRecord* InUse(std::int16_t h) {
  ObjectRecord* o = Live(h);
  return o != nullptr && ObjectInUse(*o) ? o : nullptr;
}

// Looks at the first character alone, so a comment sign must stand in the first column. Callers
// drop other lines without a word when ReadScriptWord answers 0.
bool Skipped(const char* line) { return line[0] == '\n' || line[0] == '#' || line[0] == '\0'; }

// A whole number after the keyword, as "%d" takes it; false when none.
bool WholeNumber(const char* line, int position, std::int32_t* value) {
  const char* at = line + position;
  while (*at == ' ' || *at == '\t' || *at == '\r') ++at;
  char* end = nullptr;
  long n = std::strtol(at, &end, 10);
  // Without digits strtol leaves end at the start; value then stays untouched, which is why
  // callers preset it.
  if (end == at) return false;
  // Where long has 64 bits the number must be cut before the cast: 3000000000 becomes 2147483647.
  // Where it has 32 bits strtol already stops at these limits.
  if (n > 2147483647L) n = 2147483647L;
  if (n < -2147483647L - 1) n = -2147483647L - 1;
  *value = static_cast<std::int32_t>(n);
  return true;
}

// Keeps the low 16 bits, so "-1" becomes 0xFFFF, the id that Hierarchy takes as no link, and 65537
// becomes 1. Text without digits gives 0, with end at the first character that is not blank.
std::uint16_t UnsignedShort(const char* text, const char** end) {
  while (*text == ' ' || *text == '\t') ++text;
  char* stop = nullptr;
  unsigned long n = std::strtoul(text, &stop, 10);
  if (end != nullptr) *end = stop;
  return static_cast<std::uint16_t>(n);
}

// A header node image: type -2, the duration, -1.0 in words 7 to 9.
AnimNode ClosingHeader(float duration) {
  AnimNode node{};
  node.type = kNodeLastInterval;
  node.SetFloat(5, duration);
  for (int w = 7; w <= 9; ++w) node.SetFloat(w, -1.0f);
  return node;
}

// Snapshot entries for one object as a fresh animation gives them.
void TakeSnapshotEntries(std::int16_t h) {
  ObjectRecord* object = Live(h);
  if (object == nullptr) return;
  // The flags go before the two appends, so that the record handed over for both snapshot sets no
  // longer carries them.
  object->flags &= ~kListFlags;
  AnimBufferAppendA(object, h);
  AnimBufferAppendB(object, h);
  if (!ObjectInUse(*object)) return;
  if (ObjectKind(*object) == kKindCamera || ObjectKind(*object) == kKindSystemCamera) {
    CameraRecord camera;
    // The index is tested before the cast, since -1 as an unsigned short would be 65535 and name
    // another record.
    if (object->dataIndex >= 0 && GetCameraRecordCopy(static_cast<std::uint16_t>(object->dataIndex), &camera) == 0) {
      AnimSnapshotSetCamera(kSnapshotA, &camera, object->dataIndex);
      AnimSnapshotSetCamera(kSnapshotB, &camera, object->dataIndex);
    }
  } else if (ObjectKind(*object) == kKindLight) {
    LightRecord light;
    if (object->dataIndex >= 0 && GetLightRecordCopy(static_cast<std::uint16_t>(object->dataIndex), &light) == 0) {
      AnimSnapshotSetLight(kSnapshotA, &light, object->dataIndex);
      AnimSnapshotSetLight(kSnapshotB, &light, object->dataIndex);
    }
  }
}

void ClearListFields(ObjectRecord* object) {
  object->animFirst = 0;
  object->animCursor = 0;
  object->animIndexA = 0;
}

// Frees every node of the object's list.
void ClearObjectList(std::int16_t h) {
  ObjectRecord* object = Live(h);
  if (object == nullptr) return;
  std::int32_t i = object->animFirst;
  // The guard ends the walk after as many steps as there can be nodes, so a list that loops back
  // on itself cannot hang the program.
  for (std::int32_t guard = AnimNodeLimit(); i != 0 && guard-- > 0;) {
    const AnimNode* node = AnimNodeAt(i);
    if (node == nullptr) break;
    // The link is copied before the node is freed, because the node's contents may not be read
    // afterwards.
    const std::int32_t next = node->next;
    AnimNodeFree(i);
    i = next;
  }
  ClearListFields(object);
  object->flags &= ~kListFlags;
}

// Holds the state of one reading. Run must be called once for a whole script; ReadBody, after
// SetFactor, reads a single section without Run's preparation, so the caller then takes care of
// the current frame and of failures.
class ScriptReader {
 public:
  // The path is kept as a pointer and not copied, so it must outlive the reader; null means that
  // the script has no file of its own. The stream too stays the caller's.
  ScriptReader(ByteStream& stream, bool motionFile, const FilePath* path, bool fromGallery)
      : source_(stream), motionFile_(motionFile), path_(path), fromGallery_(fromGallery) {}

  int Run();
  // One OBJECT body for the object, as a motion-library entry gives it.
  int ReadBody(std::int16_t h) { return ReadObjectSection(h); }
  void SetFactor(double f) { factor_ = f; }

 private:
  int RollBack();
  int Finish();
  bool Top(const char* line, const char* word, int position);
  bool ModelName(const char* line, int position);
  bool GroupName(const char* line, int position);
  bool Hierarchy();
  bool ObjectLine(const char* line, int position);
  void SetupLinkedObjectIntervals(int mode);
  std::int16_t Bind(const char* name);
  int ReadObjectSection(std::int16_t h);
  bool OpenInterval(std::int16_t h);
  int ReadIntervalEffects(std::int16_t h);
  bool Record(std::int16_t h, ScriptEffect& effect);
  void RecordOne(std::int16_t h, const ScriptRecordedEffect& r, const EaseRecord& ease);
  bool SkipSection();

  ScriptLineSource source_;
  // Switches name lookup from the scene to links_, and makes Record treat many values as absolute
  // or local and convert them to the object's present state.
  bool motionFile_;
  const FilePath* path_;
  bool fromGallery_;
  // True when an animation existed and may be added to; it decides whether RollBack restores the
  // kept animation or resets everything.
  bool merging_ = false;
  bool wasInactive_ = false;
  // True until the first OBJECT line. ModelName and GroupName have no effect afterwards, and
  // IntTime changes its meaning.
  bool headerPhase_ = true;
  bool groupSeen_ = false;
  bool groupIntoEmpty_ = false;
  std::int16_t root_ = 0;
  // Length and frame count before the reading, filled just when merging; otherwise both stay 0.
  float oldLength_ = 0.0f;
  std::int32_t oldFrames_ = 0;
  std::int32_t savedFrame_ = 0;
  double factor_ = 1.0;
  float version_ = 0.0f;
  // After ENDHIERARCHY the entries point at each other inside this vector, so it must not grow or
  // shrink while those pointers are in use.
  std::vector<ScriptLinkRecord> links_;
  MovieSettingsRecord movie_{};
  // The object's transform as each interval of a motion file begins, kept because effects recorded
  // later in the interval may change the object.
  Matrix4 sectionTransform_{};
  KeptAnimation kept_;
  // The header's IntTime, which entering animation mode must not undo.
  std::optional<double> timeScale_;
};

// Answers 1 through Finish or 0 through RollBack. The order matters: the old state is captured
// before the first line is read, since a line may already load objects or reset the node store.
int ScriptReader::Run() {
  AnimScene& scene = AnimSceneOps();
  wasInactive_ = AnimationModeFlag == 0;
  merging_ = AnimationModeFlag != 0 && (ProgramOptionFlags & kOptionNeverMerge) == 0;
  if (merging_) {
    AnimGetSceneLength(&oldLength_, &oldFrames_);
    kept_.Capture();
  }
  scene.SetRenderFlagsMode(0);
  if (path_ != nullptr) AnimServices().SetRenderOutputBaseName(path_->name);
  AbortState = 0;
  // A HIERARCHY block without a group file binds to the current object.
  root_ = CurrentObjectHandle;
  // Effects land in the interval each KEYFRAME opens, with no inverse.
  savedFrame_ = Animation.currentFrame;
  Animation.currentFrame = 0;
  char line[kTopLineSize];
  char word[kTopLineSize];
  for (;;) {
    // Polled before each line, so a user's abort takes the same way out as a script error and
    // leaves nothing half read.
    if (scene.PollAbort() != 0) return RollBack();
    if (!source_.Next(line, sizeof line)) break;
    if (Skipped(line)) continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    // A false from Top ends the whole reading, unlike an unknown effect name inside an interval,
    // which is passed over.
    if (!Top(line, word, position)) return RollBack();
  }
  return Finish();
}

// False means failure and makes Run roll back; a keyword that is known but has nothing to do
// answers true.
bool ScriptReader::Top(const char* line, const char* word, int position) {
  if (Is(word, "ScriptVersion")) {
    float v = 0.0f;
    // A version line without a number counts as version 0, so Record applies its conversions for
    // versions below 4.
    if (ReadScriptNumbers(line, position, &v, 1) != 1) v = 0.0f;
    // Scripts newer than this reader are refused before their effects could be misread.
    if (v > static_cast<float>(kScriptVersion)) return false;
    version_ = v;
    return true;
  }
  if (Is(word, "SceneTime") || Is(word, "BegPosition") || Is(word, "MetFile")) return true;
  if (Is(word, "IntTime")) {
    float n = 0.0f;
    if (ReadScriptNumbers(line, position, &n, 1) != 1) return true;
    // In the header of a script that does not merge, the value sets the time scale: 60 at 30
    // frames per second gives 2.0. Otherwise it is a frame count and sets the default interval
    // duration, so the scale of an existing animation stays as it is.
    if (headerPhase_ && !merging_) {
      timeScale_ = n / GetFramesPerSecond();
      Animation.timeScale = *timeScale_;
    } else {
      float d = 0.0f;
      AnimFramesToDuration(TruncatedInt32(n), &d);
      Animation.defaultIntervalDuration = d;
    }
    return true;
  }
  if (Is(word, "ModelName")) return ModelName(line, position);
  if (Is(word, "GroupName")) return GroupName(line, position);
  if (Is(word, "HIERARCHY")) return Hierarchy();
  if (Is(word, "UNITS")) {
    // The block's factor is kept for all later effects, where ScriptEffectRecords receives it.
    factor_ = ReadUnitsBlock(source_.Stream(), nullptr);
    return true;
  }
  if (Is(word, "HEADER") || Is(word, "TRAILER")) {
    if (AnimationModeFlag != 0) return true;
    if (EnterAnimationMode() == 0) return false;
    // EnterAnimationMode has just set the scale to 1.0, so an IntTime read earlier must be put
    // back here.
    if (timeScale_) Animation.timeScale = *timeScale_;
    return true;
  }
  if (Is(word, "IMAGE") || Is(word, "BUFFER")) {
    std::int32_t n = 0;
    if (!WholeNumber(line, position, &n)) n = 0;
    return ReadRotoscopeImage(source_, n, TruncatedInt32(version_)) != 0;
  }
  if (Is(word, "OBJECT")) return ObjectLine(line, position);
  // Tried last, after the fixed keywords; a word that is no movie setting either fails the script.
  if (ReadMovieSettingsLine(word, line, position, &movie_)) return true;
  return false;
}

// The line is accepted but ignored after the header, for a gallery script, whose model is loaded
// elsewhere, and when merging is switched off.
bool ScriptReader::ModelName(const char* line, int position) {
  if (!headerPhase_ || fromGallery_ || (ProgramOptionFlags & kOptionNeverMerge) != 0) return true;
  FilePath model{};
  if (ResolveScriptFileName(&model, line, position, TruncatedInt32(version_), kFileKindModel) != 0) return false;
  if (path_ != nullptr) {
    // The script's own drive and folder replace whatever the line gave, so the model is looked for
    // beside the script.
    model.drive = path_->drive;
    std::memcpy(model.directory, path_->directory, sizeof model.directory);
  }
  const std::uint32_t before = ObjectTable.count;
  const std::uint8_t mode = AnimationModeFlag;
  // The mode is off while the model loads and is put back before the result is tested, so a failed
  // load leaves it unchanged as well.
  AnimationModeFlag = 0;
  const int loaded = AnimSceneOps().LoadModelFile(model);
  AnimationModeFlag = mode;
  if (loaded == 0) return false;
  Animation.snapshotFirstObject = FirstRootObject;
  // When merging, handles below the old table size keep their snapshots and lists: with 12 slots
  // before and 20 after, the loop treats 12 to 19.
  const std::uint32_t first = merging_ ? before : 0;
  for (std::uint32_t h = first; h < ObjectTable.count; ++h) {
    if (AnimationModeFlag != 0) TakeSnapshotEntries(static_cast<std::int16_t>(h));
    if (ObjectRecord* o = Live(static_cast<std::int16_t>(h))) ClearListFields(o);
  }
  return true;
}

// Loads the group just when a single object is in use. Otherwise it notes that the line was seen,
// and HIERARCHY binds its names to the current object and its children.
bool ScriptReader::GroupName(const char* line, int position) {
  if (!headerPhase_) return true;
  groupSeen_ = true;
  std::uint32_t used = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (InUse(static_cast<std::int16_t>(h)) != nullptr) ++used;
  groupIntoEmpty_ = used == 1;
  if (!groupIntoEmpty_) return true;
  // The handle is worked out before the load as the first free one above 0: with 0 and 1 in use it
  // is 2. LoadGroupAnimated and the later binding rely on the group's top object landing there.
  std::uint32_t root = 1;
  while (root < ObjectTable.count && InUse(static_cast<std::int16_t>(root)) != nullptr) ++root;
  root_ = static_cast<std::int16_t>(root);
  FilePath group{};
  if (ResolveScriptFileName(&group, line, position, TruncatedInt32(version_), kFileKindGroup) != 0) return false;
  // The answer is not needed: when nothing is found the path keeps the last folder tried, and the
  // load that follows reports the failure.
  LocateScriptFile(&group, kFileKindGroup);
  return LoadGroupAnimated(&group, root_) != 0;
}

// Reads the table of links, ties entries to each other by id and then to objects by walking the
// root's tree in step with the table. ObjectLine finds motion-file names through the handles set
// here.
bool ScriptReader::Hierarchy() {
  if (!groupSeen_) {
    std::uint32_t used = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      if (InUse(static_cast<std::int16_t>(h)) != nullptr) ++used;
    // Without a GroupName line the names can only belong to objects already there, so a scene with
    // at most one object fails.
    if (used <= 1) return false;
  }
  if (!groupIntoEmpty_) {
    AnimSceneOps().SetCurrentObject(root_);
    if (ObjectRecord* o = InUse(root_)) {
      // A pivot at exactly 0, 0, 0 is replaced by the selection's centre; Record later measures
      // the distance from the object's centre to this pivot to scale a motion's axis. The object
      // must be made current first.
      if (o->pivot.x == 0.0f && o->pivot.y == 0.0f && o->pivot.z == 0.0f) {
        float c[3];
        AnimSceneOps().GetSelectionCenter(c);
        o->pivot = {c[0], c[1], c[2]};
      }
    }
  }
  links_.clear();
  std::size_t cursor = 0;
  bool started = false;
  char line[kShortLineSize];
  char word[kShortLineSize];
  while (source_.Next(line, sizeof line)) {
    if (Skipped(line)) continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    if (Is(word, "LINKS")) {
      // The count fixes the table's size. Further LINK lines, and the SON and SUC lines behind
      // them, are dropped by the tests on cursor.
      links_.assign(UnsignedShort(line + position, nullptr), ScriptLinkRecord{});
      started = false;
      cursor = 0;
    } else if (Is(word, "LINK")) {
      // The cursor moves on at each LINK but the first, so SON and SUC lines belong to the latest
      // LINK.
      if (started) ++cursor;
      started = true;
      if (cursor >= links_.size()) continue;
      ScriptLinkRecord& entry = links_[cursor];
      const char* end = nullptr;
      entry.id = UnsignedShort(line + position, &end);
      while (*end == ' ' || *end == '\t') ++end;
      int length = 0;
      for (int i = 0; end[i] != '\0' && end[i] != ' ' && end[i] != '\t' && end[i] != '\r' && end[i] != '\n'; ++i) {
        // The quotes are left out, so LINK 3 "Arm" gives the id 3 and the name Arm.
        if (i < 80 && end[i] == '"') continue;
        if (length < static_cast<int>(sizeof entry.name) - 1) entry.name[length++] = end[i];
      }
      entry.name[length] = '\0';
    } else if (Is(word, "SON") || Is(word, "SUC")) {
      if (!started || cursor >= links_.size()) continue;
      (Is(word, "SON") ? links_[cursor].son : links_[cursor].successor) = UnsignedShort(line + position, nullptr);
    } else if (Is(word, "ENDHIERARCHY")) {
      // Each id names the last entry that carries it.
      std::unordered_map<std::uint16_t, ScriptLinkRecord*> byId;
      for (ScriptLinkRecord& b : links_) byId[b.id] = &b;
      auto named = [&](std::uint16_t id) {
        const auto found = id == 0xFFFF ? byId.end() : byId.find(id);
        return found == byId.end() ? nullptr : found->second;
      };
      for (ScriptLinkRecord& a : links_) {
        a.sonEntry = named(a.son);
        // A successor equal to the son is not tied, so BindLinks does not reach one entry both as
        // child and as sibling.
        if (a.successor != a.son) a.successorEntry = named(a.successor);
      }
      if (links_.empty()) return true;
      // The first entry stands for the root and is bound directly; the rest follow from the root's
      // first child and that child's siblings. A root without children, or an entry without a son,
      // leaves the others unbound and is no error.
      links_[0].handle = static_cast<std::uint16_t>(root_);
      const ObjectRecord* r = InUse(root_);
      if (r != nullptr && r->firstChild >= 0 && links_[0].sonEntry != nullptr &&
          BindLinkHandles(r->firstChild, links_[0].sonEntry, 1) == 0)
        return false;
      // A group loaded into an empty scene is evaluated at frame 0, one already in the scene at
      // its old last frame: with 41 frames that is frame 40.
      const std::int32_t at = groupIntoEmpty_ ? 0 : oldFrames_ - 1;
      AnimEvaluateAll(at, oldLength_, oldFrames_ - 1, 0);
      SetupLinkedObjectIntervals(groupIntoEmpty_ ? 1 : 2);
      return true;
    }
  }
  return true;
}

// The linked objects' lists fitted to the hierarchy: a new group gets no
// intervals of its own (the scene's second frame counter is 0 here); a
// group added to the scene loses the empty intervals behind its objects'
// last effects and is fitted to its longest duration.
void ScriptReader::SetupLinkedObjectIntervals(int mode) {
  if (mode != 2) return;
  for (const ScriptLinkRecord& entry : links_) {
    if (entry.handle == 0xFFFF) continue;
    const std::int16_t h = static_cast<std::int16_t>(entry.handle);
    const ObjectRecord* o = InUse(h);
    if (o == nullptr) continue;
    std::int32_t lastEffect = 0;
    std::int32_t guard = AnimNodeLimit();
    for (std::int32_t i = o->animFirst; i != 0 && guard-- > 0;) {
      const AnimNode* node = AnimNodeAt(i);
      if (node == nullptr) break;
      if (!node->IsHeader()) lastEffect = i;
      i = node->next;
    }
    // Removes the node behind the last effect until none is left. The effect is read anew each
    // time because a removal changes its link. An object without effects keeps its list.
    while (lastEffect != 0) {
      const AnimNode* node = AnimNodeAt(lastEffect);
      if (node == nullptr || node->next == 0 || AnimRemoveNode(h, node->next) == 0) break;
    }
  }
  // The duration is the longest in the root's tree; the root's own siblings are neither measured
  // nor fitted.
  SetHierarchyDuration(root_, GetHierarchyDuration(root_, 0, 1), 0, 1);
}

bool ScriptReader::ObjectLine(const char* line, int position) {
  // A script may come to its first object without a HEADER line, so the mode is entered here too.
  if (AnimationModeFlag == 0) {
    if (EnterAnimationMode() == 0) return false;
    if (timeScale_) Animation.timeScale = *timeScale_;
  }
  headerPhase_ = false;
  char name[kTopLineSize];
  ReadQuotedValue(line, &position, name, sizeof name);
  const std::int16_t h = Bind(name);
  // A name that matches no object is not an error: its section is read past, so that the next line
  // Run sees is a top-level one again.
  if (h < 0) return SkipSection();
  return ReadObjectSection(h) != 0;
}

// Answers -1 unless the handle is in use. A motion file's names are looked up in its hierarchy
// table, because the objects in the scene may be named differently.
std::int16_t ScriptReader::Bind(const char* name) {
  std::int16_t h = -1;
  if (motionFile_) {
    for (const ScriptLinkRecord& entry : links_) {
      // The first entry with the name decides, even if no object was bound to it.
      if (Is(entry.name, name)) {
        h = entry.handle == 0xFFFF ? -1 : static_cast<std::int16_t>(entry.handle);
        break;
      }
    }
  } else if (FindObjectByName(name, &h) != 0) {
    h = -1;
  }
  // The name CAMERA falls back on the main camera, but a link or object of that name comes first.
  if (h < 0 && Is(name, "CAMERA")) h = AnimSceneOps().MainCamera();
  return InUse(h) != nullptr ? h : -1;
}

// The end of the stream counts as the end of the section, so the answer is true either way.
bool ScriptReader::SkipSection() {
  char line[kTopLineSize];
  char word[kTopLineSize];
  while (source_.Next(line, sizeof line)) {
    int position = 0;
    if (!Skipped(line) && ReadScriptWord(line, &position, word, sizeof word) != 0 && Is(word, "ENDOBJECT")) break;
  }
  return true;
}

// Appends a new closing header to the object's list and moves the cursor to it, which is where
// DURATION and the effects then go. The handle must be live, as Bind or the caller has checked.
bool ScriptReader::OpenInterval(std::int16_t h) {
  // A motion is read relative to the object's state, so the scene is first evaluated at the
  // object's last frame; Record and sectionTransform_ then use what the earlier intervals led to.
  if (motionFile_) {
    std::int32_t n = 0;
    float d = 0.0f;
    AnimObjectDuration(h, &n, &d);
    AnimEvaluateAll(n - 1, d, n - 1, 0);
  }
  std::int32_t last = 0;
  std::int32_t guard = AnimNodeLimit();
  for (std::int32_t i = Live(h)->animFirst; i != 0 && guard-- > 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    // Just the final header may have the closing type, so the former one becomes an ordinary
    // interval. The node is a copy and must be written back.
    if (node.type == kNodeLastInterval) {
      node.type = kNodeInterval;
      if (AnimNodeWrite(&node, i) == 0) return false;
    }
    last = i;
    i = node.next;
  }
  const std::int32_t index = AnimNodeAlloc();
  if (index == 0) return false;
  // The 100.0 stands until a DURATION or FRAMES line with a number other than 0 replaces it.
  AnimNode header = ClosingHeader(100.0f);
  header.previous = last;
  if (AnimNodeWrite(&header, index) == 0) return false;
  ObjectRecord* object = Live(h);
  // An empty list starts at the new node; otherwise the old tail gets its forward link, the
  // counterpart of the backward link set above.
  if (last == 0) {
    object->animFirst = index;
  } else {
    AnimNode before;
    if (AnimNodeRead(&before, last) == 0) return false;
    before.next = index;
    if (AnimNodeWrite(&before, last) == 0) return false;
  }
  object->animCursor = index;
  return true;
}

// Answers 0 just for a failure; ENDOBJECT and the end of the stream both give 1. Each KEYFRAME
// opens its interval before the INTERVAL line is looked for, so the header exists when the effects
// arrive.
int ScriptReader::ReadObjectSection(std::int16_t h) {
  char line[kTopLineSize];
  char word[kTopLineSize];
  while (source_.Next(line, sizeof line)) {
    if (Skipped(line)) continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    if (Is(word, "ENDOBJECT")) return 1;
    if (!Is(word, "KEYFRAME")) continue;
    if (!OpenInterval(h)) return 0;
    bool interval = false;
    while (source_.Next(line, kShortLineSize)) {
      if (Skipped(line)) continue;
      position = 0;
      if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
      if (Is(word, "INTERVAL")) {
        interval = true;
        break;
      }
      // A KEYFRAME followed directly by ENDOBJECT carries no effects. It marks the object instead,
      // in the live record, as a recorded value and in snapshot A, so that the three agree.
      if (Is(word, "ENDOBJECT")) {
        ObjectRecord* object = Live(h);
        object->flags |= kObjectAnimState27;
        const std::int32_t one = 1;
        AnimRecordObjectValue(h, 38, &one, 0);
        ObjectRecord entry;
        if (AnimSnapshotGetObject(kSnapshotA, h, &entry) != 0) {
          entry.flags |= kObjectAnimState27;
          AnimSnapshotSetObject(kSnapshotA, &entry, h);
        }
        return 1;
      }
    }
    if (!interval) return 1;
    // Taken after OpenInterval has evaluated the scene and before the first effect is recorded; at
    // any other point the local axes of effects 35 to 37 would turn wrongly.
    if (motionFile_) sectionTransform_ = Live(h)->transform;
    if (ReadIntervalEffects(h) == 0) return 0;
  }
  return 1;
}

// Writes durations into the header at the cursor and passes each known effect to Record. A 0 means
// abort or failure; the end of the stream counts as ENDINTERVAL.
int ScriptReader::ReadIntervalEffects(std::int16_t h) {
  const bool strict = (ProgramOptionFlags & kOptionNeverMerge) == 0;
  char line[kTopLineSize];
  char word[kTopLineSize];
  while (source_.Next(line, sizeof line)) {
    if (AnimSceneOps().PollAbort() != 0) return 0;
    if (Skipped(line)) continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    if (Is(word, "ENDINTERVAL")) return 1;
    if (Is(word, "BEGCMD") || Is(word, "ENDCMD")) continue;
    if (Is(word, "DURATION") || Is(word, "FRAMES")) {
      std::int32_t n = 0;
      // A missing or zero number leaves the header's duration alone.
      if (!WholeNumber(line, position, &n) || n == 0) continue;
      float d = static_cast<float>(n);
      // DURATION is stored as it stands, while FRAMES is converted from a frame count first.
      if (Is(word, "FRAMES")) AnimFramesToDuration(n, &d);
      AnimNode header;
      const std::int32_t c = Live(h)->animCursor;
      if (AnimNodeRead(&header, c) == 0) return 0;
      header.SetFloat(5, d);
      if (AnimNodeWrite(&header, c) == 0) return 0;
      continue;
    }
    char name[kEfxLineSize];
    ScriptEffectName(line, name, sizeof name);
    auto effect = std::make_unique<ScriptEffect>();
    effect->code = FindEffectCode(name);
    // Unknown effect names are passed over, so the remaining effects of the interval are still
    // read.
    if (effect->code == 0) continue;
    if (ReadScriptEffect(source_, line, effect.get(), strict) == 0) return 0;
    if (!Record(h, *effect)) return 0;
  }
  return 1;
}

void ScriptReader::RecordOne(std::int16_t h, const ScriptRecordedEffect& r, const EaseRecord& ease) {
  // Values the effect does not give go out as 0.
  double values[kRecordValues] = {};
  for (int i = 0; i < r.count && i < kRecordValues; ++i) values[i] = r.values[i];
  // AnimRecordChange has no parameter for the ease, so it must be set here before each call.
  Animation.pendingEase = ease;
  AnimRecordChange(r.code, h, values);
}

// Sorts effects by code: target files, text effects and morph numbers have their own ways out, and
// the rest become up to four numeric records, adjusted for script version and motion files. The
// object's record is read as it is at the time of recording.
bool ScriptReader::Record(std::int16_t h, ScriptEffect& effect) {
  AnimScene& scene = AnimSceneOps();
  const ObjectRecord* object = Live(h);
  const int version = TruncatedInt32(version_);
  if (effect.code == 51) {
    FilePath target{};
    if (effect.hasTarget && effect.target[0] != '\0') {
      // The name is put in quotes because the resolver works on script lines, where names stand
      // quoted.
      std::string quoted = std::string("\"") + effect.target + "\"";
      if (ResolveScriptFileName(&target, quoted.c_str(), 0, version, kFileKindObject) == 0) {
        // The drive is the letter before the colon, in upper case: "c:" gives C, and a name
        // without a colon gives 0. The second test keeps a leading colon from reading in front of
        // the text.
        const char* colon = std::strchr(effect.target, ':');
        target.drive = colon != nullptr && colon > effect.target ? Upper(colon[-1]) : 0;
        LocateScriptFile(&target, kFileKindObject);
      }
    }
    Animation.pendingEase = effect.ease;
    AnimRecordEffect(51, h, &target, sizeof target, 1);
    return true;
  }
  if (effect.code >= 1000) {
    if (effect.efxName[0] == '\0') {
      Animation.pendingEase = effect.ease;
      AnimRecordEffect(1000, h, nullptr, 0, 1);
      return true;
    }
    char slots[kEfxLineCount][60] = {};
    // The slots start zeroed and at most 59 characters are copied, so each keeps its closing zero.
    for (int i = 0; i < effect.efxLineCount; ++i) {
      std::strncpy(slots[i], effect.efxLines[i], sizeof slots[i] - 1);
    }
    scene.PageEffectRecordFromText(h, slots);
    return true;
  }
  if (effect.code == 20) {
    const int record = scene.MorphRecordForNumber(h, TruncatedInt32(effect.values[0]));
    // Record 0 means that there is no morph for this number; the effect is dropped and reading
    // goes on.
    if (record == 0) return true;
    ScriptRecordedEffect r;
    r.code = 20;
    r.count = 1;
    r.values[0] = static_cast<float>(record);
    RecordOne(h, r, effect.ease);
    return true;
  }
  ScriptRecordedEffect records[4];
  const int count = ScriptEffectRecords(effect, factor_, records);
  for (int k = 0; k < count; ++k) {
    ScriptRecordedEffect& r = records[k];
    switch (r.code) {
      case 3: case 8: case 17: case 34: case 57: case 59: {
        // The selection must change before GetSelectionCenter is asked below, since the axis is
        // placed around whatever is selected.
        if (effect.hasScale && object != nullptr && ObjectKind(*object) == kKindMesh) scene.SelectOnlyObject(h);
        float* p = r.values;
        // The first value is the amount, followed by the two points of the axis. Before version 4
        // the sign turns when the points differ in the third coordinate and agree in the first: an
        // amount of 90 about (0,0,0) to (0,0,1) becomes -90. This must come before the codes are
        // changed below.
        if (version < 4 && r.code != 3 && r.code != 34 && p[3] != p[6] && p[1] == p[4]) p[0] = -p[0];
        // Code 17 becomes 55 before version 4, 56 in version 4 and stays 17 later; 57 becomes 7 up
        // to version 4.
        if (version < 4 && r.code == 17) r.code = 55;
        if (version == 4 && r.code == 17) r.code = 56;
        if (version <= 4 && r.code == 57) r.code = 7;
        if (r.code == 59 || motionFile_) {
          float c[3];
          scene.GetSelectionCenter(c);
          // Both points move by the same offset, so the axis changes its place and keeps its
          // direction.
          for (int i = 0; i < 3; ++i) {
            p[1 + i] += c[i];
            p[4 + i] += c[i];
          }
        }
        // A motion's axis follows the object's present size: its distance
        // from the object's centre scales by the reference point's distance
        // over the size the motion was made for.
        float centre[3];
        if (motionFile_ && effect.hasScale && effect.scale != 0.0f && object != nullptr &&
            ComputeObjectCenter(h, centre, 0) != 0) {
          const double dx = object->pivot.x - centre[0], dy = object->pivot.y - centre[1], dz = object->pivot.z - centre[2];
          // With the pivot 10 from the centre and a scale of 5 the ratio is 2, so a point 3 away
          // from the centre ends up 6 away. The test for a zero scale above protects this
          // division.
          const double ratio = std::sqrt(dx * dx + dy * dy + dz * dz) / effect.scale;
          for (int i = 0; i < 3; ++i) {
            p[1 + i] = static_cast<float>(centre[i] + (p[1 + i] - centre[i]) * ratio);
            p[4 + i] = static_cast<float>(centre[i] + (p[4 + i] - centre[i]) * ratio);
          }
        }
        break;
      }
      case 12: case 13: case 14:
        // Version 4 alone turns 12, 13 and 14 into 52, 53 and 54.
        if (version == 4) r.code += 40;
        break;
      case 35: case 36: case 37:
        if (motionFile_) {
          // Local axes of the object at the section's start into world axes.
          Vector3 origin{0.0f, 0.0f, 0.0f}, axis{0.0f, 0.0f, 0.0f}, o, a;
          (&axis.x)[r.code - 35] = r.values[0];
          // Transforming the origin as well and subtracting it removes the object's position,
          // leaving the turned and scaled axis.
          sectionTransform_.TransformPoint(o, origin);
          sectionTransform_.TransformPoint(a, axis);
          const float world[3] = {a.x - o.x, a.y - o.y, a.z - o.z};
          for (int i = 0; i < 3; ++i) {
            // One local value may need up to three world records. If local x points along world y,
            // code 35 with 5 is recorded as code 36 with 5, and the near-zero parts are dropped.
            if (std::fabs(world[i]) <= 0.001f) continue;
            ScriptRecordedEffect w = r;
            w.code = 35 + i;
            w.values[0] = world[i];
            RecordOne(h, w, effect.ease);
          }
          // Goes on with the next record, since the world parts are already stored; a break would
          // record the local value too.
          continue;
        }
        break;
      case 42: case 43: case 44:
        // A motion gives the colour to reach, while the record holds the change: 200 with a
        // present value of 150 is stored as 50. Codes 46, 47 and 58 follow the same rule.
        if (motionFile_ && object != nullptr) r.values[0] -= object->color[r.code - 42];
        break;
      case 45:
        if (object != nullptr) {
          // Unlike its neighbours this applies to ordinary scripts too. A negative value is
          // shifted by the gallery's setting; any other is the value to reach, so 80 with a
          // present 30 is stored as 50.
          if (r.values[0] < 0.0f) {
            r.values[0] += static_cast<float>(MotionGalleryTransparency);
          } else {
            r.values[0] -= object->color[3];
          }
        }
        break;
      case 46:
        if (motionFile_ && object != nullptr) r.values[0] -= object->surfaceLevel;
        break;
      case 47:
        if (motionFile_ && object != nullptr) r.values[0] -= object->surfaceSpread;
        break;
      case 58:
        // A motion's cone angle is absolute: the light's present angle comes off.
        if (motionFile_ && object != nullptr && ObjectKind(*object) == kKindLight && object->dataIndex >= 0) {
          float cone = 0.0f;
          if (GetLightAttr(static_cast<std::uint16_t>(object->dataIndex), 1005, &cone) == 0) r.values[0] -= cone;
        }
        break;
      default:
        break;
    }
    RecordOne(h, r, effect.ease);
  }
  return true;
}

// Leaves the scene ready for play: objects without a list get one, the pending ease is cleared and
// a frame is located. It can still fail, and then answers through RollBack.
int ScriptReader::Finish() {
  if (movie_.sceneLength != 0.0f) {
    ScriptMovieSettings = movie_;
    AnimSceneOps().ApplyMovieSettings(movie_);
  }
  AnimSceneOps().CloseMorphFile();
  float d = 0.0f;
  std::int32_t c = 0;
  // Measured after all sections are read, so that the headers added below last as long as the
  // finished scene.
  AnimGetSceneLength(&d, &c);
  if (AnimationModeFlag != 0) {
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* o = InUse(static_cast<std::int16_t>(h));
      if (o == nullptr || o->animFirst != 0) continue;
      const std::int32_t index = AnimNodeAlloc();
      if (index == 0) return RollBack();
      AnimNode header = ClosingHeader(d);
      AnimNodeWrite(&header, index);
      o->animFirst = index;
    }
  }
  // The last effect's ease would otherwise still be pending for whatever is recorded next.
  Animation.pendingEase = EaseRecord{};
  if (wasInactive_) {
    Animation.currentFrame = 1;
    AnimLocateAll(0, d, c - 1);
  } else {
    // Back to the frame the user was on. The current frame counts from 1 and the located one from
    // 0, so 12 locates 11; at 0 nothing is located.
    Animation.currentFrame = savedFrame_;
    if (savedFrame_ > 0) AnimLocateAll(savedFrame_ - 1, d, c - 1);
  }
  AnimCountIntervals();
  // Reached with the mode still off when the script had no HEADER, TRAILER or OBJECT line. The
  // handles are gathered first, so that sources are not added in the middle of the registry walk.
  if (AnimationModeFlag == 0 && g_sceneContext != nullptr) {
    ImageRegistry& registry = g_sceneContext->Registry();
    std::vector<ImageHandle> animated;
    ImageHandle h;
    for (ImageSource* image = registry.GetFirst(&h); image != nullptr; image = registry.GetNext(&h))
      if (image->mapFlags.GetBit2() != 0) animated.push_back(h);
    for (const ImageHandle& picture : animated) RotoscopeSources.AddSourceForImage(picture);
  }
  links_.clear();
  return 1;
}

// Answers 0 so that callers can return it directly. Without a kept animation everything is reset;
// otherwise the old one must be restored before its first frame is located and drawn.
int ScriptReader::RollBack() {
  AnimSceneOps().CloseMorphFile();
  if (!merging_) {
    AnimReset();
  } else {
    kept_.Restore();
    Animation.currentFrame = 1;
    AnimLocateAll(0, oldLength_, oldFrames_ - 1);
    AnimSceneOps().RedrawScene();
  }
  links_.clear();
  return 0;
}

// Children recurse, siblings are walked; a damaged list ends the walk once
// every object was visited.
int BindLinks(std::int16_t h, ScriptLinkRecord* entry, int withSiblings, int depth) {
  for (std::uint32_t visits = 0; visits <= ObjectTable.count; ++visits) {
    const ObjectRecord* object = InUse(h);
    // Fails when entry and object do not pair up, or beyond 1000 levels, which stops the recursion
    // on a tree that loops.
    if (depth > 1000 || entry == nullptr || object == nullptr) return 0;
    entry->handle = static_cast<std::uint16_t>(h);
    if (object->firstChild >= 0 && entry->sonEntry != nullptr &&
        BindLinks(object->firstChild, entry->sonEntry, withSiblings, depth + 1) == 0)
      return 0;
    // Siblings are paired until either side runs out; what is left over stays unbound and counts
    // as success.
    if (withSiblings == 0 || object->nextSibling < 0 || entry->successorEntry == nullptr) return 1;
    h = object->nextSibling;
    entry = entry->successorEntry;
  }
  return 0;
}

// Sums the object's own headers and, with recurse set, answers the longest such sum among the
// object and its descendants. An object not in use counts as 0.
float HierarchyDuration(std::int16_t h, int withSiblings, int recurse, int depth) {
  const ObjectRecord* object = InUse(h);
  if (object == nullptr || depth > 1000) return 0.0f;
  float sum = 0.0f;
  std::int32_t guard = AnimNodeLimit();
  for (std::int32_t i = object->animFirst; i != 0 && guard-- > 0;) {
    const AnimNode* node = AnimNodeAt(i);
    if (node == nullptr) break;
    // A header at the end of the list has no effects behind it and is left out: 40 and 60 with
    // effects and an empty closing 30 give 100.
    if (node->IsHeader() && node->next != 0) sum += node->Float(5);
    i = node->next;
  }
  if (recurse == 0) return sum;
  if (object->firstChild >= 0) sum = std::max(sum, HierarchyDuration(object->firstChild, 1, 1, depth + 1));
  // Siblings are walked, not recursed into.
  std::uint32_t visits = 0;
  for (std::int16_t s = withSiblings != 0 ? object->nextSibling : -1; s >= 0 && ++visits <= ObjectTable.count;) {
    sum = std::max(sum, HierarchyDuration(s, 0, 1, depth + 1));
    const ObjectRecord* sibling = InUse(s);
    s = sibling != nullptr ? sibling->nextSibling : -1;
  }
  return sum;
}

// Makes the headers of an object add up to total by changing the end of its list, then does the
// same for children and, if asked, siblings. An object without a list gets one closing header of
// the full length.
int FitHierarchy(std::int16_t h, float total, int withSiblings, int recurse, int depth) {
  ObjectRecord* object = InUse(h);
  if (object == nullptr || depth > 1000) return 0;
  if (object->animFirst == 0) {
    const std::int32_t index = AnimNodeAlloc();
    if (index == 0) return 0;
    AnimNode header = ClosingHeader(total);
    AnimNodeWrite(&header, index);
    object->animFirst = index;
  } else {
    float sum = 0.0f;
    std::int32_t lastHeader = 0, beforeLast = 0, lastNode = 0;
    std::int32_t guard = AnimNodeLimit();
    for (std::int32_t i = object->animFirst; i != 0 && guard-- > 0;) {
      const AnimNode* node = AnimNodeAt(i);
      if (node == nullptr) return 0;
      if (node->IsHeader()) {
        sum += node->Float(5);
        beforeLast = lastHeader;
        lastHeader = i;
      }
      lastNode = i;
      i = node->next;
    }
    AnimNode z;
    if (AnimNodeRead(&z, lastHeader) == 0) return 0;
    // 4 means the sum differs from total, 1 that the last header has a duration, 2 that nothing
    // follows it. Combinations without a case below leave the list as it is.
    const int flags = (total != sum ? 4 : 0) | (z.Float(5) != 0.0f ? 1 : 0) | (z.next == 0 ? 2 : 0);
    auto lengthen = [&](std::int32_t index, float by) {
      AnimNode n;
      if (AnimNodeRead(&n, index) == 0) return;
      n.SetFloat(5, n.Float(5) + by);
      AnimNodeWrite(&n, index);
    };
    switch (flags) {
      // The sum is already right and the last header is empty and lasts nothing, so it can go.
      case 2:
        AnimRemoveNode(h, lastHeader);
        break;
      // The last header owns effects and must keep its length, so the difference becomes a new
      // header behind them: total 100 with a sum of 60 adds one of 40.
      case 5: {
        std::int32_t words[10];
        AnimNode header = ClosingHeader(total - sum);
        std::memcpy(words, &header, sizeof words);
        std::int32_t index = 0;
        AnimInsertNode(h, lastNode, words, &index);
        break;
      }
      case 6:
        if (total <= sum) {
          AnimRemoveNode(h, lastHeader);
          // The empty header has no duration to give, so the one before it takes the negative
          // difference.
          if (beforeLast != 0) lengthen(beforeLast, total - sum);
        } else {
          lengthen(lastHeader, total - sum);
        }
        break;
      case 7:
        if (total <= sum) {
          // With headers of 60 and 40 and a total of 60, the last one drops to 0 and is then
          // removed.
          lengthen(lastHeader, total - sum);
          AnimNode n;
          if (AnimNodeRead(&n, lastHeader) != 0 && n.Float(5) == 0.0f) AnimRemoveNode(h, lastHeader);
        } else {
          lengthen(lastHeader, total - sum);
        }
        break;
      default:
        break;
    }
  }
  object = InUse(h);
  // Children are fitted together with their siblings; the loop below calls each sibling without
  // its own siblings, so none is handled twice. Failures further down do not change the answer.
  if (recurse != 0 && object->firstChild >= 0) FitHierarchy(object->firstChild, total, 1, 1, depth + 1);
  std::uint32_t visits = 0;
  for (std::int16_t s = withSiblings != 0 ? object->nextSibling : -1; s >= 0 && ++visits <= ObjectTable.count;) {
    FitHierarchy(s, total, 0, recurse, depth + 1);
    const ObjectRecord* sibling = InUse(s);
    s = sibling != nullptr ? sibling->nextSibling : -1;
  }
  return 1;
}

}  // namespace

extern "C" {

// Starts an empty animation from the present scene, discarding nodes and snapshots. It also resets
// the time scale, so callers that have read one must set it again.
int EnterAnimationMode() {
  AnimationModeFlag = 1;
  Animation.timeScale = 1.0;
  if (AnimNodeStoreRelease() == 0) return 0;
  // The indices point into the store just released, so they must be gone before the snapshots are
  // built from the records.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (ObjectRecord* o = Live(static_cast<std::int16_t>(h))) o->animFirst = 0;
  AnimSnapshotFreeAll();
  AnimSnapshotCreateObjects(kSnapshotA);
  AnimSnapshotCreateObjects(kSnapshotB);
  AnimSnapshotCreateCameras(kSnapshotA);
  AnimSnapshotCreateCameras(kSnapshotB);
  AnimSnapshotCreateLights(kSnapshotA);
  AnimSnapshotCreateLights(kSnapshotB);
  Animation.snapshotFirstObject = FirstRootObject;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) TakeSnapshotEntries(static_cast<std::int16_t>(h));
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
    if (ObjectRecord* o = Live(static_cast<std::int16_t>(h))) ClearListFields(o);
  return 1;
}

// The caller must pass the handle that the group's top object will get. Answers 0 without touching
// snapshots when the load fails.
int LoadGroupAnimated(const FilePath* path, std::int16_t first) {
  if (path == nullptr) return 0;
  const std::uint8_t mode = AnimationModeFlag;
  // The group is loaded with the mode off; the snapshot entries it needs are then added by hand
  // below.
  AnimationModeFlag = 0;
  const int loaded = AnimSceneOps().LoadGroupFile(*path);
  AnimationModeFlag = mode;
  if (loaded == 0) return 0;
  Animation.snapshotFirstObject = FirstRootObject;
  std::vector<std::int16_t> listed;
  std::vector<std::int16_t> pending{first};
  // Walks the tree with its own stack, and stops after as many objects as the table holds even if
  // the links run in a circle.
  while (!pending.empty() && listed.size() < ObjectTable.count) {
    const std::int16_t h = pending.back();
    pending.pop_back();
    const ObjectRecord* o = Live(h);
    if (o == nullptr) continue;
    listed.push_back(h);
    if (o->firstChild >= 0) pending.push_back(o->firstChild);
    // The top object's siblings belong to the scene around the group and are not followed.
    if (h != first && o->nextSibling >= 0) pending.push_back(o->nextSibling);
  }
  for (std::int16_t h : listed) TakeSnapshotEntries(h);
  if (const ObjectRecord* o = Live(first)) {
    const std::int16_t back = o->backLink;
    if (const ObjectRecord* parent = Live(back)) {
      for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
        ObjectRecord entry;
        if (AnimSnapshotGetObject(set, back, &entry) == 0) continue;
        // The parent's entry dates from before the load and does not know the new child. Just the
        // links are copied, so its other stored values stay those of the animation's start.
        entry.firstChild = parent->firstChild;
        entry.nextSibling = parent->nextSibling;
        AnimSnapshotSetObject(set, &entry, back);
      }
    }
  }
  // The list holds handles that Live has accepted, so no null arrives here.
  for (std::int16_t h : listed) ClearListFields(Live(h));
  return 1;
}

int BindLinkHandles(std::int16_t handle, ScriptLinkRecord* entry, int withSiblings) {
  return BindLinks(handle, entry, withSiblings, 0);
}

float GetHierarchyDuration(std::int16_t handle, int withSiblings, int recurse) {
  return HierarchyDuration(handle, withSiblings, recurse, 0);
}

int SetHierarchyDuration(std::int16_t handle, float total, int withSiblings, int recurse) {
  return FitHierarchy(handle, total, withSiblings, recurse, 0);
}

// A null path is allowed: the render output name then stays, and models keep the folder their own
// line resolves to.
int ReadAnimationScript(ByteStream& stream, int motionFile, const FilePath* path, int fromGallery) {
  ScriptReader reader(stream, motionFile != 0, path, fromGallery != 0);
  return reader.Run();
}

int LoadAnimationScript(const FilePath* path) {
  if (path == nullptr) return 0;
  AnimScene& scene = AnimSceneOps();
  scene.PollAbort();
  char full[1024];
  if (path->GetFullPath(full, sizeof full) == nullptr) return 0;
  const int complement = ScriptFileComplemented(full);
  std::unique_ptr<FileStream> stream =
      g_sceneContext != nullptr ? g_sceneContext->CreateFileStream(0) : std::make_unique<FileStream>();
  if (stream == nullptr || stream->Open(full, complement) != 0) return 0;
  // The way the file is stored also tells its kind: one that is not complemented is read as a
  // motion file, a complemented one as an ordinary script.
  const int result = ReadAnimationScript(*stream, complement == 0 ? 1 : 0, path, 0);
  stream->Close();
  return result;
}

// With a null stream just the model is loaded and the answer is 1. The script is read as coming
// from the gallery, so its own ModelName line does not load a second model.
int LoadScriptFromStream(const FilePath* modelPath, ByteStream* stream, int complement) {
  AnimScene& scene = AnimSceneOps();
  scene.PollAbort();
  if (modelPath != nullptr && scene.LoadModelFile(*modelPath) == 0) return 0;
  if (stream == nullptr) return 1;
  const bool paths = Animation.showPaths;
  // Paths are switched off during the reading and put back afterwards, whether it worked or not.
  Animation.showPaths = false;
  int result = 0;
  if (stream->Open(nullptr, complement) == 0) result = ReadAnimationScript(*stream, 0, nullptr, 1);
  stream->Close();
  Animation.showPaths = paths;
  return result;
}

// Two line readers take turns on one stream: this loop reads up to the OBJECT line and ReadBody
// goes on right behind it, so neither may hold lines read ahead.
int ReadMotionLibraryEntry(ByteStream& stream, std::int16_t handle) {
  ScriptReader reader(stream, false, nullptr, true);
  ScriptLineSource lines(stream);
  char line[kShortLineSize];
  char word[kShortLineSize];
  while (lines.Next(line, sizeof line)) {
    if (Skipped(line)) continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    if (Is(word, "UNITS")) {
      reader.SetFactor(ReadUnitsBlock(stream, nullptr));
    } else if (Is(word, "ScriptVersion")) {
      float v = 0.0f;
      if (ReadScriptNumbers(line, position, &v, 1) == 1 && v > static_cast<float>(kScriptVersion)) return 0;
    } else if (Is(word, "OBJECT")) {
      // The first OBJECT section is the one used, and the name on its line is ignored: its effects
      // go to the given handle.
      return InUse(handle) != nullptr ? reader.ReadBody(handle) : 0;
    }
  }
  return 0;
}

// Replaces the current object's list by the motion in the library, then fits it to the scene's
// length.
int ApplyMotionLibraryEntry(const FilePath* library, std::int32_t offset, int) {
  AbortState = 0;
  const std::int16_t h = CurrentObjectHandle;
  ClearObjectList(h);
  float d = 0.0f;
  std::int32_t c = 0;
  if (AnimationModeFlag != 0) AnimGetSceneLength(&d, &c);
  // A scene without length, or not animated yet, gives the motion two
  // seconds: fitted to no frames it would last nothing, and no movie or
  // preview could play it.
  if (c <= 1) {
    AnimSecondsToFrameNumber(2.0, &c, 0);
    // The call gives a frame number and c is a count including frame 0: if two seconds end at
    // frame 60, c is 61 and the last frame is c - 1.
    ++c;
  }
  if (AnimationModeFlag == 0) EnterAnimationMode();
  char full[1024];
  std::unique_ptr<FileStream> stream =
      g_sceneContext != nullptr ? g_sceneContext->CreateFileStream(0) : std::make_unique<FileStream>();
  const std::int32_t frame = Animation.currentFrame;
  // Frame 0 makes the effects land in the intervals the entry opens, as in Run; the former frame
  // returns once the stream is closed.
  Animation.currentFrame = 0;
  if (library != nullptr && library->GetFullPath(full, sizeof full) != nullptr && stream != nullptr &&
      stream->Open(full, 1) == 0) {
    // The offset is checked before the header's size is added, so the sum cannot overflow; an
    // offset of 1000 seeks to 1046.
    if (offset >= 0 && offset <= 2147483647 - kLibraryHeaderSize && stream->SeekRead(offset + kLibraryHeaderSize, 0) == 0)
      ReadMotionLibraryEntry(*stream, h);
    stream->Close();
  }
  Animation.currentFrame = frame;
  std::int32_t n = 0;
  float objectDuration = 0.0f;
  AnimObjectDuration(h, &n, &objectDuration);
  // The object is stretched or cut just when its last frame differs from the scene's.
  if (n != c - 1 && InUse(h) != nullptr) AnimFitObjectToFrames(h, 0, c);
  AnimLocateAll(0, objectDuration, c - 1);
  Animation.currentFrame = 1;
  Animation.editMode = 1;
  return 1;
}

}  // extern "C"
