// Program-wide flags and cursors that the geometry core reads and writes but
// that belong to the scene, animation, renderer, view and document layers.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

extern std::uint8_t AnimationModeFlag;       // scene edited and played by keyframes
extern std::uint8_t RendererBusyFlag;        // the renderer is rendering
extern std::uint8_t HierarchyDeletionFlag;   // deletion leaves children in place
extern std::uint8_t HierarchySwitch;         // children follow their group
extern int DocumentModifiedFlag;             // the document reports itself modified
extern std::uint8_t StopFlag;                // the views' drawing passes stop early
extern int FullRedrawFlag;                   // next redraw rebuilds everything

extern std::int16_t CurrentObjectHandle;
extern std::int16_t CurrentObjectHandleCopy;  // companion that holds the same handle
extern std::int16_t CurrentModelIndex;
extern std::int16_t CurrentPartIndex;

// The edit matrix: the current object's model space to the active camera's view.
extern Matrix4 ViewMatrix;
// Position of the edit cursor's vertex, kept before a vertex edit changes the model.
extern Vector3 KeptEditVertexPosition;

// Set when an element store of the model store failed to grow.
extern std::int32_t StoreFullFlag;
// The uniform scale given to newly created objects.
extern float CreationScale;
// Non-zero while the text tool takes typed characters into a 3D text object.
extern int TextEntryActive;
