// Small fill and copy primitives over raw pixel memory.
#pragma once

#include <cstdint>

void FillBytes(void* buffer, int count, uint8_t value);
void FillShorts(void* buffer, int count, uint16_t value);
// The value's three low bytes, little-endian, count times.
void FillTriples(void* buffer, int count, uint32_t value);
void FillWords(void* buffer, int count, uint32_t value);
void FillWords(int count, void* buffer, uint32_t value);
void FillWords(uint32_t value, void* buffer, int count);

// Overlap-safe; answers n.
int CopyBytes(const void* source, void* destination, int n);
void CopyShorts(const void* source, void* destination, int count);
void CopyWords(const void* source, void* destination, int count);

// Keeps blue, green, red of each 32-bit pixel, three bytes per pixel.
void Pack32To24(void* destination, const void* source, int count);
