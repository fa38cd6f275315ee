// A font of fixed metrics: every character 8 pixels wide, 10 in bold.
#pragma once

#include "outline/outline_layout.h"

class FixedMeasure : public bxTextMeasure {
 public:
  bool Extents(bool bold, const char*, int count, int* rightEdges) override {
    ++calls;
    for (int i = 0; i < count; ++i) rightEdges[i] = (i + 1) * (bold ? 10 : 8);
    return !fail;
  }
  int calls = 0;
  bool fail = false;
};
