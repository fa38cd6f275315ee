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
