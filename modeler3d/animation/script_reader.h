// Reading animation scripts into the scene: projects, templates and motion
// scripts by path, gallery streams, and single motion-library entries. A read
// either completes or puts the animation back as it found it.
#pragma once

#include <cstdint>

#include "animation/script_text.h"
#include "images/file_path.h"

class ByteStream;

// The movie settings of the last script read, kept for the next save until
// the movie dialog holds them.
extern MovieSettingsRecord ScriptMovieSettings;
// The current object's transparency that the motion gallery remembered
// before applying a motion; negative ColT values are relative to it.
extern std::int32_t MotionGalleryTransparency;

// One LINK line of a HIERARCHY block; every id and the handle 0xFFFF unset.
struct ScriptLinkRecord {
  std::uint16_t id = 0xFFFF;
  std::uint16_t handle = 0xFFFF;
  std::uint16_t son = 0xFFFF;
  std::uint16_t successor = 0xFFFF;
  ScriptLinkRecord* sonEntry = nullptr;
  ScriptLinkRecord* successorEntry = nullptr;
  char name[32] = {};
};

extern "C" {

// Opens the script ("mtn" plain, any other extension complemented) and reads
// it; 1 read, 0 failed or cancelled.
int LoadAnimationScript(const FilePath* path);
// The reader. A read that starts in animation mode appends to the objects'
// intervals; a failed one leaves the animation as it was (merging) or
// discards it. path may be null.
int ReadAnimationScript(ByteStream& stream, int motionFile, const FilePath* path, int fromGallery);
// The motion gallery's preview: the model (may be null), then the stream
// opened without a path; 1 without a stream.
int LoadScriptFromStream(const FilePath* modelPath, ByteStream* stream, int complement);
// Applies the library entry at offset (behind the library's 46-byte header)
// to the current object; 1.
int ApplyMotionLibraryEntry(const FilePath* library, std::int32_t offset, int undo);
// Reads one library entry from the stream's position for the object: UNITS
// and ScriptVersion lines, then the first OBJECT body (its name not looked
// at). 1 when a body was read; 0 when none was or it failed.
int ReadMotionLibraryEntry(ByteStream& stream, std::int16_t handle);
// Animation mode on with a fresh node store and snapshot entries for every
// object; 0 when the store cannot be released.
int EnterAnimationMode();
int LoadGroupAnimated(const FilePath* path, std::int16_t first);
int BindLinkHandles(std::int16_t handle, ScriptLinkRecord* entry, int withSiblings);
float GetHierarchyDuration(std::int16_t handle, int withSiblings, int recurse);
int SetHierarchyDuration(std::int16_t handle, float total, int withSiblings, int recurse);

}  // extern "C"
