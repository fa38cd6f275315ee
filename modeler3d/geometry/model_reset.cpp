/*
 * Rebuilds the stores for an empty scene: old pools are freed, fresh ones allocated and zeroed,
 * and object 0 is written as the root group before the services apply their defaults. Each table
 * is described by one row of a setup list, which both the freeing and the allocating loop walk.
 * The root and the defaults are set only if every allocation succeeded.
 */
#include "geometry/model_reset.h"

#include <cstring>

#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/services.h"
#include "geometry/units.h"
#include "scene/light_records.h"

namespace {

struct TableSetup {
  ElementTable* table;
  std::uint16_t elementSize;
  std::uint32_t capacity;
};

constexpr std::uint8_t kRootGrey = 80;

void SetDefaultAmbient() {
  std::uint16_t percent[3];
  std::uint8_t fourth = 0;
  Services().GetDefaultAmbient(percent, &fourth);
  std::uint16_t channel[3];
  // Percent becomes a byte, cut off rather than rounded, and lands in the high half of 16 bits: 50
  // gives 127.5, then 127, then 32512. The fourth value is shifted without scaling.
  for (int c = 0; c < 3; ++c)
    channel[c] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(percent[c] * 0.01 * 255) << 8);
  Services().SetBackgroundValues(channel[0], channel[1], channel[2], static_cast<std::uint16_t>(fourth << 8));
}

}  // namespace

int ResetModelStore() {
  if (AnimationModeFlag != 0) Services().AnimResetScene();

  const TableSetup setups[] = {
      {&ObjectTable, sizeof(ObjectRecord), 100},  {&ModelTable, sizeof(ModelRecord), 100},
      {&PolygonTable, sizeof(ModelPolygon), 500}, {&EdgeTable, sizeof(ModelEdge), 2000},
      {&VertexTable, sizeof(ModelVertex), 500},   {&LinkRecordTable, kLinkRecordSize, 0},
      {&VectorRecordTable, sizeof(ModelNormal), 0}, {&LinkIndexTable, sizeof(std::uint16_t), 0},
      {&PartTable, kPartRecordSize, 48},          {&PartEntryTable, kPartEntrySize, 128},
  };
  // All old pools are released and their tables emptied before anything new is requested, so no
  // table keeps a handle to a freed pool if an allocation fails.
  for (const TableSetup& setup : setups) {
    PoolFree(&setup.table->pool);
    *setup.table = ElementTable{};
  }
  bool allocated = ResetLightPool();
  // The call stands left of the &&, so these pools are reset even when the light pool failed.
  allocated = Services().ResetSceneObjectPools() && allocated;
  for (const TableSetup& setup : setups) {
    if (PoolAlloc(setup.capacity, -1, setup.elementSize, &setup.table->pool) != 0) {
      // A failure is only noted and the remaining tables still get their pools; the -1 comes after
      // the loop.
      allocated = false;
      continue;
    }
    setup.table->capacity = setup.capacity;
    const PoolBlock& block = GetPoolBlock(setup.table->pool);
    // Tables that start with capacity 0 may have nothing to clear.
    if (block.UsedSize() > 0) std::memset(block.Base(), 0, block.UsedSize());
  }
  if (!allocated) return -1;

  InitUnitsTable();
  // Slot 0 of the object, model and vertex tables is taken from the start. The object slot becomes
  // the root below; the model and vertex slots stay zero-filled.
  ObjectTable.count = 1;
  ModelTable.count = 1;
  VertexTable.count = 1;

  ObjectRecord root{};
  root.transform.SetIdentity();
  root.flags = kObjectInUse | kObjectDrawn;
  SetObjectKind(root, kKindGroup);
  // -1 means no link, so the root starts without parent, sibling, child or model.
  root.backLink = root.nextSibling = root.firstChild = root.dataIndex = -1;
  root.color[0] = root.color[1] = root.color[2] = kRootGrey;
  SetObjectRecord(0, &root);
  FirstRootObject = -1;

  Services().ResetSpecialCameras();
  Services().ApplyDefaultTextSettings();
  Services().ApplyDefaultRenderSettings();
  SetDefaultAmbient();

  // Ends the scratch model and the scratch part alike: both release the
  // scratch model arrays and the lock.
  EndScratchModel();
  Services().MarkSceneNew();
  return 0;
}
