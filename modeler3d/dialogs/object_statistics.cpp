/*
 * Adds up what the selected models cost and checks whether a name is in use. CostOfSelection walks
 * the counted objects, sums their estimates, gathers the picture entries their links refer to
 * without duplicates, and sizes those entries that the image registry lists.
 */
#include "dialogs/object_statistics.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"

namespace {

// A light's data index names its light record, not a model.
int IsCountedObject(const ObjectRecord* record) {
  const std::uint32_t kind = ObjectKind(*record);
  return kind != kKindGroup && kind != kKindLight ? 1 : 0;
}

// The pointer is compared with the registry's entries and not followed, so the caller can test it
// before reading through it.
bool RegistryHolds(ImageHandle::Entry* picture) {
  if (!g_sceneContext) return false;
  ImageHandle handle;
  for (ImageSource* image = g_sceneContext->Registry().GetFirst(&handle); image;
       image = g_sceneContext->Registry().GetNext(&handle))
    if (handle.GetEntry() == picture) return true;
  return false;
}

}  // namespace

// A model with 12 polygons, 18 edges, 8 vertices and nothing else gives 264 + 240 + 432 + 96 =
// 1032 bytes. The LL factors make the products 64-bit.
std::int64_t ModelMemoryBytes(const ModelRecord& model) {
  return 264 + 20LL * model.polygonCount + 24LL * model.edgeCount + 12LL * model.vertexCount +
         288LL * model.linkCount + 12LL * model.vectorRecordCount;
}

SelectionCost CostOfSelection() {
  SelectionCost cost;
  SelectionManager& selection = TheSelectionManager();
  std::int64_t bytes = 0;
  std::vector<ImageHandle::Entry*> pictures;
  const int count = selection.Count(IsCountedObject);
  for (int i = 0; i < count; ++i) {
    const ObjectRecord* object = GetObjectRecord(selection.At(i, IsCountedObject));
    const ModelRecord* model = object ? GetModelRecord(object->dataIndex) : nullptr;
    // Objects without a model record add nothing.
    if (!model) continue;
    bytes += ModelMemoryBytes(*model);
    cost.polygons += model->polygonCount;
    cost.vertices += model->vertexCount;
    for (int link = 0; link < model->linkCount; ++link) {
      const LinkRecord* record = GetLinkRecord(GetLinkIndex(model->firstLinkEntry + link));
      if (!record || !record->picture) continue;
      if (std::find(pictures.begin(), pictures.end(), record->picture) == pictures.end())
        pictures.push_back(record->picture);
    }
  }
  cost.memoryKilobytes = static_cast<double>(bytes) / 1024.0;
  // Counts entries the registry does not list too, though they add no kilobytes below.
  cost.pictures = static_cast<int>(pictures.size());
  for (ImageHandle::Entry* picture : pictures)
    if (RegistryHolds(picture)) cost.pictureKilobytes += picture->image->GetStorageSize() / 1024.0;
  return cost;
}

// Compares at most the field's length, so a stored name without a terminating zero is not read
// past its end.
int IsNameTaken(const char* name, std::int16_t skip) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    if (handle == skip) continue;
    const ObjectRecord* record = GetObjectRecordRaw(handle);
    if (record && std::strncmp(record->name, name, sizeof record->name) == 0) return 1;
  }
  return 0;
}
