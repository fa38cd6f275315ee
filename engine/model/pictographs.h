// The 32-bit numbers by which chart series name pictograph records.
#pragma once

#include "model/records.h"

// The pictograph's number, given on first use: never 0 and above every save
// id a presentation file gives, so a chart link not yet fixed up never
// matches one.
DWORD objPictographNumber(qxPictograph* pictograph);
// The live pictograph record of a number; null when none has it.
qxPictograph* objPictographOfNumber(DWORD number);
// Forgets the record's number; called when the record is freed.
void objForgetPictographNumber(qxPictograph* pictograph);
// Takes the pictograph out of its presentation's list and appends it to the
// other presentation's list.
void objMoveSlidePair(qxPictograph* pictograph, qxPresentation* presentation);
// The record's two 16-bit values ("SHHH", then "SHHZ" of its file record);
// 2 for no record.
LONG objGetRecordPair(const qxPictograph* record, SHORT* first, SHORT* second);
