// Picture-map uses and the removal of maps of chosen kinds from the meshes:
// the coordinates of the removed layers are marked deleted, the maps' link
// counts lowered (a map at 0 gives back its picture's use), and the model
// store compacted.
#pragma once

#include <cstdint>

#include "images/image_registry.h"

// Mode 1: one more map use of the picture; 2: one less of the remembered
// picture, then one more of this one; 3: one less of this one. Answers 0.
int AdjustPictureMapUse(ImageHandle::Entry* picture, int mode);
// Remembers the picture for AdjustPictureMapUse mode 2; answers it.
ImageHandle::Entry* RememberMapPicture(ImageHandle::Entry* picture);
ImageHandle::Entry* GetRememberedMapPicture();

// Removes the maps the options choose from the meshes of the current
// object's subtree: 0x01 maps with a picture, 0x08 maps of map kind 1, 0x44
// maps of map kind 2 or 3. With recordUndo an undo step of type 48 is recorded.
inline constexpr int kRemovePictureMaps = 0x01;
inline constexpr int kRemoveKindOneMaps = 0x08;
inline constexpr int kRemoveMirrorMaps = 0x44;
void ProcessSurfaceLinks(int options, int recordUndo);

// Removes every link that shows the picture (mode 1: the links the caller
// marked with bit 0x2000000) from all meshes, compacting the model store; 0,
// or 102 when the offset table cannot be had.
int RemoveLinksOfPicture(ImageHandle::Entry* picture, int mode);
