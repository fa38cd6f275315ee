// Which items of a page are drawn, and in which order: the background, the
// master's items the page does not hide, then the page's own items.
#pragma once

#include "model/records.h"

constexpr LONG kCollectNoBackground = 0x01;
constexpr LONG kCollectNoHotspots = 0x02;
constexpr LONG kCollectTopLevel = 0x04;
constexpr LONG kCollectEvery = 0x08;
constexpr LONG kCollectOnPage = 0x10;
constexpr LONG kCollectRasterOnly = 0x20;  // keep items whose style flags have 0x40
constexpr LONG kCollectShowHidden = 0x40;  // keep items whose style flags have 0x80
constexpr LONG kCollectNoGroups = 0x80;
// Leaves out the items a chart item draws itself from: painting the chart
// may build them anew, freeing those collected.
constexpr LONG kCollectNoChartMembers = 0x100;

// The page's own background item, else its master's.
qxItem* objSlideBackgroundItem(const qxPage* page);
// TRUE for the background item of the item's own page.
BOOL objIsBackgroundItem(const qxItem* item);
BOOL objItemHasText(const qxItem* item);
// An item with an interaction, of a shape kind, whose style neither fills nor is see-through.
BOOL objIsHotspot(const qxItem* item);
// Whether a text item takes a filled shape behind it as its background: 1
// nothing to do, 0 the two do not overlap, 2 the text item's style took the
// shape's fill colour and its mark is set.
LONG objTextOverFilledShape(qxItem* shape, qxItem* text);
// A new block of item handles in drawing order ending with 0 (the caller
// frees it with bxDisposPtr), or null without memory; `count` gets the
// entries including the 0.
qxItem** objCollectSlideItems(qxPage* page, LONG* count, LONG flags);
