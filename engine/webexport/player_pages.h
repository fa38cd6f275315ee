// The player pages: one page per slide whose items are divisions that a
// player script in the browser moves along the slide's generated timeline,
// for the JavaScript player or the applet player.
#pragma once

#include "webexport/web_channel.h"

#include <qnden50/webexport.h>

#include <memory>

// Status of an output volume whose names are too short for the pages.
inline constexpr LONG expShortNamesVolume = 2306;

// One run of the player-page export, from its start to its free.
struct expPlayerExport {
  expExportSettings* settings = nullptr;
  std::unique_ptr<expWebChannel> channel;
  LONG itemCounter = 0;
};

// Writes the pages; the export is handed back even on failure, so that it is freed.
LONG expExportPlayerPages(expExportSettings* settings, expPlayerExport** exportOut);
// Appends the run's files to the written-files list and frees the export.
LONG expFreePlayerPages(expPlayerExport* playerExport);
