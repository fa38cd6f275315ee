// Measures of a model's surface that tests compare with outside judges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "geometry/model_store.h"

// V - E + F of a model's surface; a face with holes is not a disk, so each
// hole ring takes one away.
inline int EulerCharacteristic(std::int16_t model) {
  const ModelRecord* record = GetModelRecord(model);
  std::set<std::pair<int, int>> edges;
  int faces = 0;
  for (std::int32_t p = 0; p < record->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    faces += (polygon->flags & 0x2) == 0 ? 1 : -1;
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    for (int i = 0; i < polygon->sideCount; ++i) {
      const int a = GetModelEdge(model, static_cast<std::uint16_t>(first + i))->vertex;
      const int b = GetModelEdge(model, static_cast<std::uint16_t>(first + (i + 1) % polygon->sideCount))->vertex;
      edges.insert({std::min(a, b), std::max(a, b)});
    }
  }
  return record->vertexCount - static_cast<int>(edges.size()) + faces;
}
