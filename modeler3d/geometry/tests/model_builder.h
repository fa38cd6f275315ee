// Builds stored models through the scratch model, and hierarchies, for the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/model_records.h"

struct BuiltModel {
  std::int16_t model = -1;
  std::int16_t object = -1;
};

// Polygons are lists of vertex indexes; answers the commit's model and object.
BuiltModel BuildModel(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                      std::int32_t vectorRecords = 0, std::int16_t linkEntries = 0);
// Fills the open scratch model and sets its counts.
void FillScratchModel(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                      std::int32_t vectorRecords, std::int16_t linkEntries);
// Makes child the last child of parent, taking it out of the top level.
void Adopt(std::int16_t parent, std::int16_t child);
