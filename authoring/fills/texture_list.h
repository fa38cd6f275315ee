// The texture list of the Tunepad's Texture page (a combo box) and of the
// Custom Texture dialog (a list box): its items name the textures of
// `entries`, which hold the custom ones; refilling drops them.
#pragma once

#include "fills/texture_library.h"

#include <platform/types.h>

#include <vector>

// The control emptied and filled with the engine's textures and the custom
// texture files; a file that does not load is left out, with one message
// (49436) for the fill. The number of items.
int FillTextureList(HWND control, BOOL combo, qxObject* presentation, std::vector<bxTextureEntry>& entries);
// "<text>" for a custom texture, else the text, added with the texture as
// item data; the item's index.
LRESULT AddTextureText(HWND control, BOOL combo, LPCSTR text, BOOL custom, qxObject* texture);
