// The in-process drag record ("Quendar 4.0 Application Info") that the
// resources pane makes and every drop target reads: the source's process
// id and the dragged engine object, whose address is followed only when it
// is one of the presentation's live media resources.
#pragma once

#include <platform/types.h>

struct qxObject;

// The record: the source's process id, the dragged engine object, a word that is 0.
struct bxAppInfoRecord {
  DWORD processId;
  qxObject* object;
  DWORD zero;
};

// The record's clipboard format, registered once per process (the program
// registers it at start-up).
UINT bxGetAppInfoFormat();
// The record of a block; FALSE when the block is too short to hold one.
BOOL bxReadAppInfoRecord(HGLOBAL block, bxAppInfoRecord* out);
// The media resource the record names: only a record of this process whose
// object is one of the presentation's live media resources; null for a
// foreign, forged or stale record, whose address is never followed.
qxObject* bxResourceOfAppInfoRecord(const bxAppInfoRecord& record, qxObject* presentation);
// A new zero-filled block holding the record (global memory for the data source).
HGLOBAL bxMakeAppInfoRecord(DWORD processId, qxObject* object);
