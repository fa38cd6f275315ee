// The animation script reader over arbitrary bytes, into a fresh scene of a
// mesh, a camera and a light each time. The first byte picks the byte
// complement, a start in animation mode (merging), a motion file, the
// never-merge option, and whether the rest is one motion-library entry for
// the mesh instead of a whole script. A script that reads is written again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "anim_fuzz_scene.h"
#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/rotoscope_sources.h"
#include "animation/script_names.h"
#include "animation/script_reader.h"
#include "animation/script_writer.h"
#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/memory_stream.h"

namespace {

void NamedObject(const char* name, std::uint32_t kind) {
  const std::int16_t h = CreateObjectRecord(0x1 | 0x8 | 0x10, 0);
  if (ObjectRecord* o = GetObjectRecord(h)) {
    std::strncpy(o->name, name, sizeof o->name - 1);
    SetObjectKind(*o, kind);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzScene scene;
  InstallAnimScene(&scene);
  ResetModelStore();
  AnimReset();
  Animation = AnimState{};
  AnimationModeFlag = 0;
  NamedObject("Cube", kKindMesh);
  NamedObject("Cam", kKindCamera);
  NamedObject("Lamp", kKindLight);
  const std::uint8_t mode = data[0];
  ProgramOptionFlags = (mode & 8) != 0 ? 0x4 : 0;
  if ((mode & 2) != 0) {
    EnterAnimationMode();
    Animation.currentFrame = 1;
  }
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(region.get(), data, size);
  MemoryStream in(region.get() + 1, static_cast<std::int32_t>(size - 1));
  in.Open(nullptr, mode & 1);
  if ((mode & 16) != 0) {
    if (AnimationModeFlag == 0) EnterAnimationMode();
    Animation.currentFrame = 0;
    ReadMotionLibraryEntry(in, 0);
  } else if (ReadAnimationScript(in, (mode & 4) != 0 ? 1 : 0, nullptr, 0) != 0) {
    ScriptTextWriter writer;
    ComposeAnimationScript(writer, "scene.MDL", ScriptMovieSettings);
  }
  RotoscopeSources.DeleteNodes();
  AnimReset();
  AnimationModeFlag = 0;
  ProgramOptionFlags = 0;
  InstallAnimScene(nullptr);
  return 0;
}
