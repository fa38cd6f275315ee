// Group files and the clipboard's group bytes: the selected objects with the
// models, parts and lights they need, written into the container and added
// back to the scene by the group reader.
#pragma once

#include "images/byte_stream.h"
#include "images/file_path.h"

// Writes the selection as a group (a multiple selection under a temporary
// group, undone afterwards). 0; 1 with nothing written when nothing is
// selected; -1 when a record cannot be read or a model uses materials, whose
// records this writer does not carry yet; -4 on a write failure; -5 for an
// object tree nested deeper than 499 levels.
int WriteGroupStream(ByteStream& stream);
// WriteGroupStream on a created stream, flushed and closed; 1 on success.
int SaveGroupToStream(ByteStream& stream);
// Saves the selection as a group file that replaces the target only after a
// complete write; an empty selection is refused and replaces nothing. 1 on success.
int SaveGroupFile(const FilePath& target);
// Adds the stream's objects to the scene, with their models, parts and
// lights; the stream is closed in every case. 1 on success; 0 with the scene
// as it was.
int ReadGroupStream(ByteStream& stream, int withMaps);
int LoadGroupFile(const FilePath& path, int withMaps);
