// The drawing file reader: "GSD1" files into the pages, layers and object
// lists of the model, with the LZSS-compressed tail of opcode 168.
#pragma once

#include "vkrender/drw_model.h"

// 1 on success, 0 on failure; the objects appended before a failure stay in
// their lists. The file's colour table and font map are released on return.
int drwReadDrawing(drwList* list, LONG stream);
int drwReadList(drwList* list, LONG stream);
int drwCheckedRead(LONG stream, void* buffer, LONG length, int line, const char* file);
LONG drwReadBytes(LONG stream, void* buffer, LONG length);
int drwSkip(LONG stream, LONG length);
void drwEnableLzss(LONG stream);
void drwReleaseLzss(LONG stream);
// Whether a decoder is attached to the stream.
bool drwLzssAttached(LONG stream);
