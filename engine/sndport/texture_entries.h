// Three entries of the texture table that live beside the sound module.
#pragma once

#include <platform/types.h>

using texProgressBeginProc = void (*)(LONG total);
using texProgressStepProc = void (*)(LONG increment);
using texProgressEndProc = void (*)();

void texSetProgress(texProgressBeginProc begin, texProgressStepProc step, texProgressEndProc end);

struct texProgressProcs {
  texProgressBeginProc begin;
  texProgressStepProc step;
  texProgressEndProc end;
};
// The callbacks set last; each may be null.
texProgressProcs texProgress();
// Sizes above 1024 (as 16 bits) are held to 1024.
void texSetSizeLimit(LONG size);
LONG texSizeLimit();
// The length of (a, b) from a 129 x 129 table of lengths.
LONG texHypot(LONG a, LONG b);
