// The project's model file: the whole scene in the group container, with the
// cameras and the settings sections of the shell and the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "images/byte_stream.h"
#include "images/file_path.h"

// What the scene settings (section 2 after its two camera positions), the
// background values (4), the raster values (6) and the render settings (7)
// hold, kept byte for byte for the shell and the renderer that own them.
struct SceneFileSettings {
  std::vector<std::uint8_t> settings;
  std::vector<std::uint8_t> background;
  std::vector<std::uint8_t> raster;
  std::vector<std::uint8_t> render;

  // A new scene's sections: no colour, units 0, scale 1.0 and no optional
  // setting groups; four background values 0; raster switch off; render values
  // 0. The writer adds the scene's default colour (SceneColorValue) behind the
  // settings' last field; a read takes it back, or the built-in colour for a
  // file without it, as the scene's default and current colour.
  static SceneFileSettings Defaults();
};
SceneFileSettings& TheSceneFileSettings();

// Writes the whole scene from the first top-level object; the second system
// camera is left out. 0; -1 when a record cannot be read or a model uses
// materials, whose records this writer does not carry yet; -4 on a write
// failure; -5 for an object tree nested deeper than 499 levels.
int WriteSceneStream(ByteStream& stream);
// WriteSceneStream on a created stream, flushed and closed; 1 on success.
int SaveSceneToStream(ByteStream& stream);
// Saves the scene as a model file that replaces the target only after a
// complete write. 1 on success.
int SaveModelFile(const FilePath& target);

// Opens the stream under the name and adds the file's whole scene, with its
// cameras and settings, after the scene's objects; files of version 8 and 9
// are read. The stream is closed in every case. 1 on success; 0 with the
// scene, its cameras and settings as they were.
int ReadSceneStream(ByteStream& stream, const char* name);
// Brings a model file into the scene with ReadSceneStream, the reduced zoom
// off meanwhile; after a load the links' uses are recounted, the lights'
// transforms follow their objects and a stored shadow wall and floor go back
// into the shadow settings. 1 on success; 0 with the scene untouched when the
// file cannot be opened or the reader refuses it.
int LoadModelFile(const FilePath& path);
// The same on a stream the caller made, read from the named file.
int LoadModelFromStream(ByteStream& stream, const char* name);
