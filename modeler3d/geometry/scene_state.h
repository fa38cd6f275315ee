// Program-wide flags and cursors that the geometry core reads and writes but
// that belong to the scene, animation, renderer, view and document layers.
#pragma once

#include <cstdint>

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
