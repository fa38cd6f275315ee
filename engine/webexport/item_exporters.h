// The items of a player page: each reaches the page through an exporter that
// writes its timeline entry, its division and its content.
#pragma once

#include "webexport/web_channel.h"

#include <platform/types.h>

#include <span>
#include <string>

struct qxItem;

// What an exporter needs of the slide it writes an item of.
struct expExporterSlide {
  int number = 0;                           // first slide 1
  std::span<const std::string> itemNames;   // names of every item of the slide
  int itemNumber = 0;                       // of this item on the slide, from 1
  LONG jpegQuality = 2;
  bool textAsPictures = false;
  std::string playerFiles;  // where the installation keeps the player files
};

// Writes `item` into the current page: 0, or 2001 / 2101 with the
// channel's error set; an item kind without an exporter writes nothing.
LONG expExportPlayerItem(expWebChannel& channel, qxItem* item, const expExporterSlide& slide);
