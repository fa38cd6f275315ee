// Where the renderer finds its data files: "qnddraw.ini" beside the suite's
// libraries names the data folder and the PostScript prolog.
#pragma once

#include <platform/types.h>

#include <string>

// False when "qnddraw.ini" cannot be found.
bool drwDataSettings(std::string* folder, std::string* prolog);
// The "FONTS.VKI" font cache of the settings folder; "" when the folder
// cannot be named.
std::string drwFontCachePath();
// The "FONTS.VKI" block (its length in front) when the file exists and is
// not older than the engine module; null otherwise.
HGLOBAL drwReadFontCache();
// Writes a "GSFL" block as "FONTS.VKI" (the block without its signature),
// replacing any older file whole; false when it could not be written.
bool drwWriteFontCache(HGLOBAL block);
// The renderer's start and stop; reason 1 attach, 0 detach.
LONG drwModuleInit(HINSTANCE instance, DWORD reason);
// The private heap of the glyph cache (0 when none).
HANDLE drwPrivateHeap();
// Destroys the private heap and makes a fresh one of 64 KB.
HANDLE drwResetPrivateHeap();
