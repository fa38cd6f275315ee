// The engine's preferences, read from and written to the host's two
// settings stores.
#pragma once

#include <platform/types.h>

class bxCSettings;

// Reads every preference (missing ones take their defaults); 1.
LONG engReadPreferences(bxCSettings* first, bxCSettings* second);
// Writes "SaveOnExit" (all = 0) or every writable preference to section
// "Preferences"; 1.
LONG engWritePreferences(bxCSettings* first, bxCSettings* second, LONG all);
