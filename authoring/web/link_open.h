// Opening a link of the presentation in the system's default browser. The
// address comes from a presentation file, so from outside: only web and
// FTP addresses are handed on.
#pragma once

#include <platform/types.h>

// TRUE when the browser launcher took the address; any other address beeps
// and starts nothing.
BOOL bxOpenLinkInBrowser(LPCSTR url);
