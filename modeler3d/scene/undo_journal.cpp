/*
 * Records how to reverse changes to the scene, and replays those records. A step is a chain of
 * blocks with the newest at the head, one entry to a block, so a replay runs backwards through the
 * step. While it replays, it builds a new chain holding the opposite of what it reverses, which
 * makes undo and redo the same operation with a state that flips. Single changes store numbers,
 * colours or settings here; objects, hierarchy, surface links and animation go through the
 * snapshot interface. The type numbers and payload sizes used when recording and when replaying
 * must agree.
 */
#include "scene/undo_journal.h"

#include <bit>
#include <vector>

#include "geometry/object_record.h"

namespace {

// A replay redraws touched objects in batches of this size, so the list stays small for steps with
// many objects.
constexpr std::size_t kRedrawListSize = 255;

// Little-endian payload bytes, written and read field by field.
class PayloadWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { Unsigned(v, 2); }
  void U32(std::uint32_t v) { Unsigned(v, 4); }
  // Narrows to float first, so a value that needs double precision has to go through F64.
  void F32(double v) { U32(std::bit_cast<std::uint32_t>(static_cast<float>(v))); }
  void F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  const std::vector<std::uint8_t>& Data() const { return bytes_; }

 private:
  void Unsigned(std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads do not check for the end of the bytes. ReplayEntry supplies exactly PayloadSize(type)
// bytes, so a change to what a type reads needs the same change there.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t U8() { return bytes_[at_++]; }
  std::uint32_t U32() { return Unsigned(4); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() {
    // The low word is read in its own statement because the order of two reads within one
    // expression would not be fixed.
    const std::uint64_t low = U32();
    return std::bit_cast<double>(low | (std::uint64_t{U32()} << 32));
  }
  void Bytes(void* out, std::size_t n) {
    auto* p = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < n; ++i) p[i] = bytes_[at_++];
  }

 private:
  std::uint32_t Unsigned(int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint32_t{bytes_[at_++]} << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Zero means that the type is not a setting; both recording and replay test for it.
std::uint32_t SettingSize(int type) {
  switch (type) {
    case 31: return 8;
    case 33: return 16;
    case 34: return 4;
    case 35: return 24;
    case 36: return 48;
    case 37: return 30;
    default: return 0;
  }
}

// Bytes behind the header for entries that are replayed from numbers. Type 3 has a double and six
// floats, 8 + 24 = 32, and type 5 has seven floats, 28. Zero makes the replay fail.
std::uint32_t PayloadSize(int storedType) {
  switch (storedType) {
    case 1:
    case 2: return 12;
    case 3: return 32;
    case 5: return 28;
    case 8:
    case 26: return 4;
    case 27: return kUndoBackgroundSize;
    default: return SettingSize(storedType);
  }
}

// The field order here is the stored layout; DecodeBackground must read in the same order.
void EncodeBackground(PayloadWriter& out, const UndoBackground& background) {
  out.U8(background.mode);
  out.U8(static_cast<std::uint8_t>(background.picture.drive));
  out.Bytes(background.picture.directory, sizeof background.picture.directory);
  out.Bytes(background.picture.name, sizeof background.picture.name);
  out.Bytes(background.picture.extension, sizeof background.picture.extension);
  for (const std::uint16_t value : background.values) out.U16(value);
  out.U32(static_cast<std::uint32_t>(background.passMode));
}

UndoBackground DecodeBackground(PayloadReader& in) {
  UndoBackground background;
  background.mode = in.U8();
  background.picture.drive = static_cast<char>(in.U8());
  in.Bytes(background.picture.directory, sizeof background.picture.directory);
  in.Bytes(background.picture.name, sizeof background.picture.name);
  in.Bytes(background.picture.extension, sizeof background.picture.extension);
  // Stored bytes may come without terminators; the fields stay strings.
  background.picture.directory[sizeof background.picture.directory - 1] = 0;
  background.picture.name[sizeof background.picture.name - 1] = 0;
  for (std::uint16_t& value : background.values) value = in.U16();
  background.passMode = static_cast<std::int32_t>(in.U32());
  return background;
}

bool IsCameraKind(std::uint32_t kind) { return kind == kKindCamera || kind == kKindSystemCamera; }

// Tells which parts of the object a snapshot has to hold. A model with surface links and a part
// gives 0xA | 0x1 = 0xB, and the 0x8 in it makes RecordEntry store the surface links too. Lights
// and cameras are tested before the limit of 4, and other kinds above it give 0.
std::uint32_t KindMask(const UndoObjectFacts& facts) {
  if (!facts.inUse) return 0;
  if (facts.kind == kKindLight) return 0x10;
  if (IsCameraKind(facts.kind)) return 0x20;
  if (facts.kind > 4) return 0;
  std::uint32_t mask = 0;
  if (facts.hasModel) mask |= facts.modelHasSurfaceLinks ? 0xA : 0x2;
  if (facts.hasPart) mask |= 0x1;
  return mask;
}

// Not owned: whoever installs a journal has to install null before destroying it.
UndoJournal* installedJournal = nullptr;

// Spare blocks kept at most: a command over a thousand objects records a
// block for each.
constexpr std::size_t kSpareBlocks = 2048;

}  // namespace

UndoJournal::~UndoJournal() { FreeBlocks(); }

// Takes a chain apart and keeps its blocks for reuse up to the limit. Setting end to 0 matters
// beyond tidiness, since PerformUndo recognises a block without an entry by it.
void UndoJournal::Recycle(std::unique_ptr<JournalBlock> block) {
  // Iteratively, so long steps do not recurse per block; the pages stay
  // committed for the next step's blocks.
  while (block) {
    std::unique_ptr<JournalBlock> next = std::move(block->next);
    if (spare_.size() < kSpareBlocks) {
      block->end = 0;
      block->cursor = 0;
      spare_.push_back(std::move(block));
    }
    // When the spare list is full, this assignment destroys the old block; its next pointer has
    // been moved out, so the rest of the chain survives.
    block = std::move(next);
  }
}

void UndoJournal::FreeBlocks() { Recycle(std::move(head_)); }

// Drops the step and stops recording, but leaves the state waiting where Fail sets it to
// discarded.
void UndoJournal::Discard() {
  FreeBlocks();
  flags_ &= ~(kUndoRecording | kUndoWroteEntry);
  groupOpen_ = false;
  state_ = kUndoStateWaiting;
}

// The new block goes in front of the chain, which is what makes a replay run from the newest entry
// to the oldest.
JournalBlock* UndoJournal::PushBlock() {
  if (spare_.empty()) {
    head_ = std::make_unique<JournalBlock>(std::move(head_));
  } else {
    std::unique_ptr<JournalBlock> block = std::move(spare_.back());
    spare_.pop_back();
    block->next = std::move(head_);
    head_ = std::move(block);
  }
  return head_.get();
}

// Ends the previous step for good, then notes the selection and whether the scene already counted
// as changed, so that a replay can put both back. The written flags are cleared because a new step
// needs its own hierarchy and link entries.
void UndoJournal::StartStep() {
  FreeBlocks();
  scene_.SaveSelection();
  flags_ |= kUndoRecording;
  flags_ &= ~(kUndoHierarchyWritten | kUndoSurfaceLinksWritten | kUndoSceneChanged);
  if (scene_.SceneChanged()) flags_ |= kUndoSceneChanged;
  scene_.DropUnusedPictures();
}

// Gives up the whole step, as undoing half of it would leave a mixed scene. In an open group
// recording stays off, so the group's later records answer 0 instead of starting a partial step.
int UndoJournal::Fail() {
  flags_ |= kUndoWroteNothing;
  flags_ &= ~(kUndoWroteEntry | kUndoRecording);
  FreeBlocks();
  state_ = kUndoStateDiscarded;
  return -1;
}

// Answers 1 when a request is accepted, 0 when it records nothing and -1 when the step is lost.
// Types 46 and 47 open and close a group; a record outside a group is a step of its own and
// replaces the last one.
int UndoJournal::RecordUndo(int type, std::int16_t handle, std::span<const double> values) {
  if (type == 46) {
    // A deletion made by a replay opens its own group. Starting a step there would free the redo
    // blocks built so far.
    if (replayMode_ == 0) StartStep();
    groupOpen_ = true;
    // During a replay the state has to keep its old value, because PerformUndo flips it at the
    // end.
    if (!replaying_) state_ = kUndoStateWaiting;
    return 1;
  }
  if (type == 47) {
    // A group closed inside a replay leaves the replay's own group open; otherwise the next nested
    // record would start a new step.
    if (replayMode_ == 0) {
      groupOpen_ = false;
      state_ = kUndoStateWaiting;
    }
    return 1;
  }
  if (type == 48) {
    flags_ = (flags_ | kUndoWroteNothing) & ~kUndoWroteEntry;
    return 0;
  }
  if (!groupOpen_) {
    StartStep();
  } else if ((flags_ & kUndoRecording) == 0) {
    flags_ = (flags_ | kUndoWroteNothing) & ~kUndoWroteEntry;
    return 0;
  }
  if (RecordEntry(type, handle, values) != 0) return Fail();
  if (!replaying_) state_ = kUndoStateWaiting;
  return 1;
}

// Writes one request as up to three blocks. The stored type can differ from the requested one: it
// names the reversal, so a deletion (20) is stored as a re-creation (53). Colours, backgrounds,
// settings and snapshots are read from the scene now, so the call has to come before the change.
int UndoJournal::RecordEntry(int type, std::int16_t handle, std::span<const double> values) {
  // Values the caller left out read as 0.
  const auto value = [values](std::size_t i) { return i < values.size() ? values[i] : 0.0; };
  UndoEntryHeader header{handle, type, 0};
  bool withHierarchy = false;
  bool withSnapshot = false;
  const UndoObjectFacts facts = scene_.Facts(handle);
  switch (type) {
    case 1: case 2: case 3: case 5: case 8: case 26: case 27: case 30: case 31:
    case 33: case 34: case 35: case 36: case 37: case 38:
      break;
    case 16:
      // With the switch on, the entry is a bare header whose replay deletes the object; with it
      // off, the object's state is stored and restored instead.
      if (!scene_.ModelChangedSwitch()) {
        header.storedType = 51;
        header.saveMask = KindMask(facts);
        withSnapshot = true;
      }
      break;
    case 20:
      header.storedType = 53;
      header.saveMask = KindMask(facts) | 0x4;
      withHierarchy = withSnapshot = true;
      break;
    case 23:
    case 24:
      header.storedType = 51;
      header.saveMask = facts.inUse ? KindMask(facts) | 0x4 : 0x4;
      // For type 24 a first value other than 0 asks for the hierarchy as well.
      withHierarchy = type == 24 && value(0) != 0;
      withSnapshot = true;
      break;
    default:
      return -1;
  }

  flags_ = (flags_ | kUndoWroteEntry) & ~kUndoWroteNothing;
  JournalBlock* block = PushBlock();
  // Links, hierarchy and object are pushed in this order and so replay in reverse. Deleting a mesh
  // with links stores 48, 29, 53, and the undo re-creates the object before it restores the
  // hierarchy and then the links that refer to it.
  if ((header.saveMask & 0x8) != 0 && (flags_ & kUndoSurfaceLinksWritten) == 0) {
    const UndoEntryHeader links{handle, 48, 0};
    if (snapshots_.WriteSurfaceLinkSnapshot(links, block) != 0) return -1;
    flags_ |= kUndoSurfaceLinksWritten;
    block = PushBlock();
  }
  // Stored once per step. When two objects are deleted in a group, the hierarchy lies below both
  // objects' blocks and is restored after both exist again.
  if (withHierarchy && (flags_ & kUndoHierarchyWritten) == 0) {
    const UndoEntryHeader hierarchy{handle, 29, 0};
    if (snapshots_.WriteHierarchySnapshot(hierarchy, block) != 0) return -1;
    flags_ |= kUndoHierarchyWritten;
    block = PushBlock();
  }
  if (withSnapshot) return snapshots_.WriteObjectSnapshot(header, block) == 0 ? 0 : -1;
  if (type == 30) return snapshots_.WriteAnimationState(header, block) == 0 ? 0 : -1;

  PayloadWriter payload;
  switch (type) {
    case 1: case 2: case 5:
      for (std::size_t i = 0; i < (type == 5 ? 7u : 3u); ++i) payload.F32(value(i));
      break;
    case 3:
      // The factor stays a double because each replay inverts it again, and rounding to float
      // would show up in the object.
      payload.F64(value(0));
      for (std::size_t i = 1; i < 7; ++i) payload.F32(value(i));
      break;
    case 8:
      payload.F32(value(0));
      break;
    case 26:
      payload.U32(scene_.GetColor(handle));
      break;
    case 27:
      EncodeBackground(payload, scene_.GetBackground());
      break;
    default:
      // Types such as 16 and 38 have no setting size and are written as a header without payload.
      if (SettingSize(type) > 0) {
        std::vector<std::uint8_t> bytes(SettingSize(type));
        scene_.GetSetting(type, bytes);
        payload.Bytes(bytes.data(), bytes.size());
      }
  }
  const auto& data = payload.Data();
  return JournalWrite(&header, block, data.empty() ? nullptr : data.data(), static_cast<std::uint32_t>(data.size()));
}

// Reverses one entry and writes the opposite into the head block that PerformUndo pushed for it.
// For type 29 no block was pushed, so the head then belongs to another entry and must not be
// written. A false answer fails the whole replay.
bool UndoJournal::ReplayEntry(JournalBlock* block, const UndoEntryHeader& header, bool& wholeScene, bool& deleteAfter,
                              std::int16_t& touched) {
  const std::int16_t h = header.handle;
  const std::int32_t type = header.storedType;
  JournalBlock* redo = head_.get();
  switch (type) {
    case 16:
      // Only selects. PerformUndo deletes later, once this entry's empty redo block is out of the
      // chain.
      scene_.SelectObject(h);
      deleteAfter = true;
      return true;
    case 29:
      return snapshots_.RestoreHierarchySnapshot(block) == 0;
    case 30:
      return snapshots_.RestoreAnimationState(header, block, redo) == 0;
    case 48:
      // Nothing is read here; PerformUndo restores the links itself, with the cursor still behind
      // the header.
      return true;
    case 51:
      return snapshots_.RestoreObjectSnapshot(header, block, redo) == 0;
    case 53: {
      const int created = snapshots_.RecreateObjectFromSnapshot(header, block);
      if (created < 0) return false;
      touched = static_cast<std::int16_t>(created);
      // The redo entry holds the handle the object really got, which can differ from the stored
      // one if that was taken.
      const UndoEntryHeader again{static_cast<std::int16_t>(created), 16, 0};
      return JournalWrite(&again, redo, nullptr, 0) == 0;
    }
    case 38:
      scene_.MarkUndeletable(h);
      return JournalWrite(&header, redo, nullptr, 0) == 0;
    default:
      break;
  }
  const std::uint32_t size = PayloadSize(type);
  if (size == 0) return false;
  std::vector<std::uint8_t> bytes(size);
  if (JournalRead(block, bytes.data(), size) < 0) return false;
  PayloadReader in(bytes);
  PayloadWriter out;

  const bool perObject = type == 1 || type == 2 || type == 3 || type == 5 || type == 8 || type == 26;
  const UndoObjectFacts facts = scene_.Facts(h);
  if (perObject) {
    // Scale and Stretch below take no handle, so the object has to be made current first.
    if (scene_.MakeCurrent(h)) wholeScene = true;
    else scene_.RefreshActiveCamera();
  }
  const bool animate = scene_.AnimationMode();
  // Kinds above 4 are not moved or rotated, but their entries are still inverted and stored, so
  // undo and redo stay in step.
  const bool transformable = facts.kind <= 4;
  const bool camera = IsCameraKind(facts.kind);
  switch (type) {
    case 1: {
      // A braced list is evaluated from left to right, so the three reads give x, y and z in
      // stored order.
      const double d[3] = {-in.F32(), -in.F32(), -in.F32()};
      if (transformable) {
        scene_.Translate(h, d[0], d[1], d[2]);
        for (int i = 0; i < 3 && animate; ++i) {
          // Codes are 12 to 14 for cameras and 35 to 37 for other objects, by axis; an axis
          // without movement is not reported.
          if (d[i] != 0) scene_.AnimRecordChange((camera ? 12 : 35) + i, h, std::span(&d[i], 1));
        }
      }
      for (const double v : d) out.F32(v);
      break;
    }
    case 2: {
      const double s[3] = {in.F32(), in.F32(), in.F32()};
      // Checked before the divisions and before the scene is touched, so a refused entry changes
      // nothing.
      if (s[0] == 0 || s[1] == 0 || s[2] == 0) return false;
      const double r[3] = {1.0 / s[0], 1.0 / s[1], 1.0 / s[2]};
      scene_.Scale(r[0], r[1], r[2]);
      for (int i = 0; i < 3 && animate; ++i) {
        if (r[i] != 1.0) scene_.AnimRecordChange(38 + i, h, std::span(&r[i], 1));
      }
      for (const double v : r) out.F32(v);
      break;
    }
    case 3: {
      const double factor = in.F64();
      float line[6];
      for (float& v : line) v = in.F32();
      if (factor == 0) return false;
      const double reciprocal = 1.0 / factor;
      scene_.Stretch(reciprocal, line, line + 3);
      for (int i = 0; i < 3 && animate; ++i) {
        // The second triple of the line decides which axes are reported, all with the same factor;
        // the codes are those of scaling.
        if (line[3 + i] != 0) scene_.AnimRecordChange(38 + i, h, std::span(&reciprocal, 1));
      }
      out.F64(reciprocal);
      for (const float v : line) out.F32(v);
      break;
    }
    case 5: {
      // Only the angle changes sign. The six axis values are stored again unchanged, as the turn
      // back uses the same axis.
      const double angle = -static_cast<double>(in.F32());
      float axis[6];
      for (float& v : axis) v = in.F32();
      if (transformable) {
        scene_.Rotate(h, angle, axis);
        if (animate && facts.kind != kKindSystemCamera) {
          const double change[7] = {angle, axis[0], axis[1], axis[2], axis[3], axis[4], axis[5]};
          scene_.AnimRecordChange(facts.kind == kKindCamera ? 17 : 3, h, change);
        }
      }
      out.F32(angle);
      for (const float v : axis) out.F32(v);
      break;
    }
    case 8: {
      const double delta = -static_cast<double>(in.F32());
      scene_.Dolly(h, delta);
      if (animate) scene_.AnimRecordChange(41, h, std::span(&delta, 1));
      out.F32(delta);
      break;
    }
    case 26:
      // The present colour is saved before the stored one replaces it; swapped, the redo would
      // have nothing to return to.
      out.U32(scene_.GetColor(h));
      scene_.SetColor(h, in.U32());
      break;
    case 27:
      EncodeBackground(out, scene_.GetBackground());
      scene_.SetBackground(DecodeBackground(in));
      wholeScene = true;
      break;
    default: {
      // The same exchange for settings: read the present bytes, apply the stored ones, and keep
      // the present ones for the redo.
      std::vector<std::uint8_t> current(size);
      scene_.GetSetting(type, current);
      scene_.SetSetting(type, bytes);
      out.Bytes(current.data(), current.size());
      wholeScene = true;
    }
  }
  if (perObject) scene_.AnimUpdateObjectTree(h);
  const auto& data = out.Data();
  // The header is reused unchanged, so the opposite entry has the same type and size and can be
  // replayed by the same case.
  return JournalWrite(&header, redo, data.data(), static_cast<std::uint32_t>(data.size())) == 0;
}

// Undo and redo in one: replays the chain and leaves its opposite in place. Answers 1 if the whole
// scene was redrawn and 0 otherwise, which includes a discarded journal.
int UndoJournal::PerformUndo() {
  if (state_ == kUndoStateDiscarded) return 0;
  scene_.ResetSelection();
  // Makes records that arrive during the replay join the redo chain instead of starting a step.
  groupOpen_ = true;
  replaying_ = true;
  flags_ &= ~(kUndoHierarchyWritten | kUndoSurfaceLinksWritten);
  // Exchanges the changed flag with the step. If a move turned an unchanged scene into a changed
  // one, undo sets the flag back to false and remembers true for the redo.
  const bool stepBegan = (flags_ & kUndoSceneChanged) != 0;
  if (scene_.SceneChanged()) flags_ |= kUndoSceneChanged;
  else flags_ &= ~kUndoSceneChanged;
  scene_.SetSceneChanged(stepBegan);
  // Leaves the head empty, so the redo chain grows there while the old chain is walked. It comes
  // out in reverse order, as the next replay needs it.
  std::unique_ptr<JournalBlock> old = std::move(head_);

  bool wholeScene = false;
  bool failed = false;
  bool spared = false;
  std::vector<std::int16_t> redraw;
  for (JournalBlock* block = old.get(); block != nullptr && !failed; block = block->next.get()) {
    block->Seek(0, false);
    UndoEntryHeader header;
    if (!JournalReadHeader(block, &header)) {
      failed = true;
      break;
    }
    if (header.storedType != 29) PushBlock();
    bool deleteAfter = false;
    std::int16_t touched = header.handle;
    if (!ReplayEntry(block, header, wholeScene, deleteAfter, touched)) {
      failed = true;
      break;
    }
    if (header.storedType == 38) spared = true;
    // Hierarchy and link entries do not stand for one object, and a type 16 object is about to be
    // deleted, so none of them is redrawn. Negative handles mean no object.
    if (touched >= 0 && header.storedType != 29 && header.storedType != 48 && header.storedType != 16) {
      redraw.push_back(touched);
      if (redraw.size() == kRedrawListSize) {
        for (const std::int16_t h : redraw) {
          scene_.MakeCurrent(h);
          scene_.SelectObject(h);
          scene_.RedrawObject(h);
        }
        redraw.clear();
      }
    }
    // A reversal that wrote nothing leaves no block: an empty block would
    // fail the next replay's header read.
    if (header.storedType != 29 && head_ && head_->end == 0) head_ = std::move(head_->next);
    // Runs after the empty block is gone, so the deletion's records land directly on the redo
    // chain. The nonzero mode keeps its group requests from starting or closing a step.
    if (deleteAfter) {
      replayMode_ = 6;
      scene_.DeleteSelection();
      replayMode_ = 0;
      if (spared) scene_.ClearUndeletableMarks();
    }
    // The size passed is what follows the header, as the block's end counts the header too.
    if (header.storedType == 48 && snapshots_.RestoreSurfaceLinkStates(block->end - kUndoEntryHeaderSize, block) != 0) {
      failed = true;
      break;
    }
  }
  // Marks that no deletion of this replay consumed do not outlive it.
  if (spared) scene_.ClearUndeletableMarks();
  groupOpen_ = false;
  replaying_ = false;
  Recycle(std::move(old));
  // The redo chain is incomplete at this point, so it is dropped and recording stays off until a
  // new step begins.
  if (failed) {
    flags_ &= ~kUndoRecording;
    FreeBlocks();
    state_ = kUndoStateFailed;
  } else {
    // From undone the state goes back to waiting, and from any other it goes to undone; the menu
    // text follows it.
    state_ = state_ == kUndoStateUndone ? kUndoStateWaiting : kUndoStateUndone;
  }

  if (wholeScene) {
    scene_.RedrawScene();
  } else {
    for (const std::int16_t h : redraw) {
      scene_.MakeCurrent(h);
      scene_.SelectObject(h);
      scene_.RedrawObject(h);
    }
  }
  scene_.ClearRecreatedMarks();
  // Comes after the redraw loop, which selects objects one by one and would otherwise overwrite
  // the user's selection.
  scene_.RestoreSelection();
  // Set a second time so that nothing the replay called in between decides the flag.
  scene_.SetSceneChanged(stepBegan);
  return wholeScene ? 1 : 0;
}

std::string UndoJournal::MenuText(const std::string& commandName) const {
  // The ampersand marks the shortcut letter in the menu, and the tab puts the key name in its own
  // column.
  return (NextStepIsUndo() ? "Und&o " : "Red&o ") + commandName + "\tCtrl+Z";
}

void InstallUndoJournal(UndoJournal* journal) { installedJournal = journal; }

UndoJournal* InstalledUndoJournal() { return installedJournal; }
