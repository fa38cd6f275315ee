// One static page: its head, the HTML the slide inserts, the layout table
// of its placed items (pictures with their links and image maps, colour
// cells, text and components) and its foot, written into the output
// directory and tracked there.
#pragma once

#include "webexport/component_html.h"
#include "webexport/export_files.h"
#include "webexport/image_map.h"
#include "webexport/page_parts.h"
#include "webexport/text_html.h"

#include <optional>
#include <string>
#include <vector>

// How one item of a slide appears on its page.
struct expPlacedItem {
  RECT rect{};               // the area the item covers on the page
  int pictureNumber = 0;     // -1 for the slide's background item
  bool hasPicture = false;
  bool remote = false;       // the picture is an http or ftp address
  std::string pictureName;   // full path of the picture file, or its address
  std::string altText;       // the item's name
  bool ownFile = false;      // the item's own media file was copied
  std::string ownFileName;
  bool plainColour = false;
  COLORREF colour = 0;
  int slidePosition = 0;
  // What the page writer reads of the item itself.
  std::string interactionText;         // shown as the picture's description when not empty
  std::vector<expClickRegion> regions;  // relative to the item's corner
  std::optional<expTextItem> text;
  std::optional<expComponent> component;
};

struct expPageSpec {
  std::string fileName;  // the page file's name in the output directory
  expPageHead head;
  expNavigation navigation;
  std::string topFile, bottomFile;  // HTML files the slide inserts
  int width = 0, height = 0;
  std::vector<size_t> onSlide;      // indexes of the page's on-slide items in the placed list
};

// Writes the page; the file is closed and tracked whatever happened.
LONG expWritePage(expOutputFiles& files, const expExportSettings& settings, const std::string& spacer,
                  std::vector<expPlacedItem>& placed, const expPageSpec& page);
