// Temporary framework objects made by FromHandle live until the thread's
// message loop goes idle; each kind of wrapper registers the function that
// deletes its temporaries.
#pragma once

#include <platform/types.h>

// Adds a cleaner (once) for AfxDeleteTempMaps to call.
PLATFORM_API void AfxAddTempMapCleaner(void (*cleaner)());
// Deletes this thread's temporary objects of every kind.
PLATFORM_API void AfxDeleteTempMaps();
