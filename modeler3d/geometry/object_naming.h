// Names of new objects: the default object name and unique numbered names.
#pragma once

#include <cstdint>

// Copies the text into the default object name; its length + 1.
int SetNewObjectName(const char* text);
// Copies the default object name out (at most 32 bytes); its length + 1.
int GetDefaultObjectName(char* out);
// Writes the default name (no white space, capitalised, at most 8
// characters) numbered with the smallest number not yet in use.
void GenerateObjectName(char* out);
// Names the target after the source: the source's name followed by "D"
// (kind 0), "M" (1) or "S" (2) and the next number of that series, cut to 8
// characters at the front; a letter and a free number when that name is
// taken. 0, or -1 for a bad handle or kind.
int DeriveObjectName(std::int16_t source, std::int16_t target, int kind);
