// The program-wide table of names that the outline importer numbers; an
// index is the 1-based position of the first node holding the name.
#pragma once

#include <cstdint>

int16_t AddName(const char* name);
const char* GetName(int index);
// Kept for the importer's call sequence; it has nothing to do.
void NameTableHint(int);
