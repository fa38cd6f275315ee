// What the selected objects cost, as Object Properties reports it: the
// model memory estimate, the distinct pictures their maps use, the polygon
// and vertex totals; and whether a name is taken by another object record.
#pragma once

#include <cstdint>

struct ModelRecord;

// One model's estimate in bytes: 264 + 20 per polygon + 24 per edge + 12
// per vertex + 288 per link + 12 per vector record.
std::int64_t ModelMemoryBytes(const ModelRecord& model);

// The selected objects' models (members of a selected group included, the
// group itself and selected lights adding nothing).
struct SelectionCost {
  double memoryKilobytes = 0;
  int pictures = 0;
  // The distinct pictures' data, each counted once.
  double pictureKilobytes = 0;
  int polygons = 0;
  int vertices = 0;
};
SelectionCost CostOfSelection();

// 1 when a record other than `skip` (in use or not) holds exactly that name.
int IsNameTaken(const char* name, std::int16_t skip);
