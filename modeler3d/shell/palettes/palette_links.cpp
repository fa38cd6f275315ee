/*
 * Keeps the one frame pointer the palettes share, without owning it.
 */
#include "shell/palettes/palette_links.h"

namespace {
PaletteFrame* installed = nullptr;
}

void InstallPaletteFrame(PaletteFrame* frame) { installed = frame; }

PaletteFrame* InstalledPaletteFrame() { return installed; }
