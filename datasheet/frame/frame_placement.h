// Where the editor frame opens and how its position is kept in the user
// settings ("Preferences"/"DatasheetPos", 16 bytes little-endian).
#pragma once

#include <platform/types.h>
#include <qndul50/settings.h>

#include <optional>

// The saved rectangle, or the middle half of the screen when there is
// none or it reaches beyond the screen.
RECT dshEditorRect(const std::optional<RECT>& saved, int screenWidth, int screenHeight);
std::optional<RECT> dshReadEditorPos(bxCSettings& settings);
BOOL dshWriteEditorPos(bxCSettings& settings, const RECT& rect);
