// Text items as the static export sees them: whether one stays HTML text,
// the part of the page its laid-out text covers, the rectangles of its
// lines, and its lines and runs read from the text engine for the page
// writer.
#pragma once

#include "webexport/text_html.h"

#include "model/records.h"
#include "text/txengine.h"

#include <functional>
#include <string>
#include <vector>

// The HREF attribute text of an interaction, empty for none.
using expLinkText = std::function<std::string(const qxInteraction*)>;

// The face name of the text's font `font` (from 1), empty when it has none,
// and whether that font has a fixed pitch.
std::string expFontFace(const tx::qxTextInstance* t, LONG font);
bool expFontFixedPitch(const tx::qxTextInstance* t, LONG font);

// The interaction of a run: the text's own link entry with the run's link
// number, else the item's own interaction; null for none.
const qxInteraction* expRunInteraction(const qxItem* item, LONG link);

// The format runs of characters [first, end) of a text.
struct expFormatRun {
  LONG first, end;
  tx::CharFormat format;
};
std::vector<expFormatRun> expTextFormatRuns(tx::qxTextInstance* t, LONG first, LONG end);

// The whole text of a text item, without its closing line feed; empty
// without text.
std::string expItemText(qxItem* item);

// The rectangles of the item's laid-out lines on the page, clipped to its
// visible rectangle, in order; empty without text or for turned text.
std::vector<RECT> expTextLineRects(qxItem* item);

// The item's bounds reduced to its laid-out text: the top moved down by the
// text's top offset, the height at most the text's. FALSE without text
// and for turned text.
BOOL expTextExtent(qxItem* item, RECT* extent);

// TRUE when the text item is written as HTML text rather than drawn: its
// author's own HTML ("^rAw" first), or, unless every text becomes a
// picture, text that is not turned, has no picture kept for it, fills its
// frame exactly and has neither a special fill nor two blended colours.
BOOL expTextStaysText(qxItem* item, BOOL textAsPictures);

// The item's lines (only line `line` when it is 0 or more) with their
// paragraph settings and format runs; `link` gives each run's link.
expTextItem expReadTextItem(qxItem* item, int pictureNumber, int line, const expLinkText& link);
