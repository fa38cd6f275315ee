// The page table of a static page, written over its layout grid: a row of
// spacer cells that fixes the column widths, then one row per grid row.
#pragma once

#include "webexport/html_tags.h"
#include "webexport/page_grid.h"

#include <functional>
#include <string>

// Writes the content of a cell that holds a placed item; sets `openedLink`
// when it opened a link around the whole cell. Gives a status.
using expCellContent = std::function<LONG(expHtmlWriter&, const expGridCell&, bool& openedLink)>;

// `spacer` is the copied spacer picture's name, empty when there is none.
LONG expWriteSlideTable(expHtmlWriter& out, const expTableGrid& grid, const std::string& spacer,
                        const expCellContent& content);

// The content of a cell that is only a plain colour: a nested table of that colour.
LONG expWriteColourBlock(expHtmlWriter& out, int width, int height, const expGridCell& cell);
