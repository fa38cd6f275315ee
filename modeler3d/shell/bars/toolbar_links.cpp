/*
 * Holds the one installed links pointer, which is borrowed, never deleted here.
 */
#include "shell/bars/toolbar_links.h"

namespace {
ToolbarLinks* installed = nullptr;
}

void InstallToolbarLinks(ToolbarLinks* links) { installed = links; }

ToolbarLinks* InstalledToolbarLinks() { return installed; }
