#include "geometry/scene_state.h"

std::uint8_t AnimationModeFlag = 0;
std::uint8_t RendererBusyFlag = 0;
std::uint8_t HierarchyDeletionFlag = 0;
std::uint8_t HierarchySwitch = 0;
int DocumentModifiedFlag = 0;
std::uint8_t StopFlag = 0;
int FullRedrawFlag = 0;

std::int16_t CurrentObjectHandle = -1;
std::int16_t CurrentObjectHandleCopy = -1;
std::int16_t CurrentModelIndex = -1;
std::int16_t CurrentPartIndex = -1;

Matrix4 ViewMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
Vector3 KeptEditVertexPosition{};
std::int32_t StoreFullFlag = 0;
float CreationScale = 1.0f;
int TextEntryActive = 0;
