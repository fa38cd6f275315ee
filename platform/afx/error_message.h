// Copies an exception's message into the caller's buffer.
#pragma once

#include <platform/types.h>

BOOL AfxCopyErrorMessage(LPCSTR text, LPSTR error, UINT maxError, UINT* helpContext);
