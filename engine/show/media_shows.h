// Shows that the media catalogue started and the presentations loaded for
// them, kept by ids that fit the catalogue record's 32-bit words. An id is
// never a colour value (its top byte is set), so a record that started no
// show is never taken for one.
#pragma once

#include "model/records.h"

// The id under which the played object (or loaded presentation) is kept; 0
// without memory.
DWORD engKeepMediaShow(qxObject* played);
DWORD engKeepMediaPresentation(qxPresentation* presentation);
// The kept object, or null when the word holds no such id.
qxObject* engMediaShow(DWORD id);
// Removes and returns the kept object; null when the word holds no such id.
qxObject* engTakeMediaShow(DWORD id);
qxPresentation* engTakeMediaPresentation(DWORD id);
