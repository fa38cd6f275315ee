// What the group and scene readers share: the scene's counts before a load,
// to give back when it fails, and the section readers both use.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/model_tables.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "images/byte_stream.h"
#include "scene/group_file.h"
#include "scene/light_records.h"

// What the scene held before a load, to give back when it fails.
struct LoadSnapshot {
  std::uint32_t objects = ObjectTable.count, models = ModelTable.count, polygons = PolygonTable.count,
                edges = EdgeTable.count, vertices = VertexTable.count, normals = VectorRecordTable.count,
                linkIndexes = LinkIndexTable.count, links = LinkRecordTable.count, parts = PartTable.count,
                entries = PartEntryTable.count;
  std::uint16_t lights = LightCount;
  std::int16_t current = CurrentObjectHandle;
  std::int16_t lastTop = LastTopLevelObject();

  // Takes the loaded objects out and cuts every store back.
  void Restore(const std::vector<std::int16_t>& loaded) const;
};

// Section 8 (parts) and section 12 (lights) at the directory position, their
// owners given as positions in handles; false on any failure.
bool ReadPartSection(ByteStream& stream, const GroupFileHeader& header, int position,
                     const std::vector<std::int16_t>& handles);
bool ReadLightSection(ByteStream& stream, const GroupFileHeader& header, int position,
                      const std::vector<std::int16_t>& handles);
// Section 12's body: the count, then each light of the walk with its
// position. -1 when a light record cannot be read, 1 when a write failed, else 0.
int WriteLightsSection(ByteStream& stream, const std::vector<std::int16_t>& walk, std::uint32_t count);
// Sections 10 (with maps asked for) and 11 when the file has them, read ahead
// of the models that name the links; false on any failure.
bool ReadLinksAhead(ByteStream& stream, const GroupFileHeader& header, bool withMaps, bool keepScenePictures);
