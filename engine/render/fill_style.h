// The text-build parameters of an effect: two packed words (kept in files)
// and the separate fields callers read and set.
#pragma once

#include "model/records.h"

struct qxBuildParams {
  DWORD packed[2];
  WORD unit;         // 0 the whole text, 1 lines, 2 words, 3 characters, 4 paragraphs
  WORD effect;       // effect code
  WORD direction;    // direction code
  WORD interaction;  // every piece gets a click interaction
  WORD afterColor;   // a piece turns to the build colour once its turn is over
  WORD withColor;    // every piece carries the build colour
  qxColor color;
};
static_assert(sizeof(qxBuildParams) == 24);

// 1 packs the fields into the two words, 0 unpacks the words (codes as stored).
void objConvertFillStyle(qxBuildParams* params, LONG direction);
