// Pictures of pages and items in files: the first page, or the items, drawn
// into a bitmap, a JPEG picture or an enhanced metafile, for the web
// package's preview and for saving slides and items as pictures.
#pragma once

#include <platform/types.h>

#include "services/services.h"

// Kinds of expPictureRequest::kind.
constexpr LONG kExportBitmap = 1;
constexpr LONG kExportJpeg = 7;
constexpr LONG kExportMetafile = 41;

// Draws the request's first page (scaled to the width of its rectangle, at
// the page's aspect, when the rectangle is not empty) or its items into the
// request's stream, or into a new file at its path when the stream is -1.
// 0 or an engine message: 2200 nothing to draw or another kind, 2100 the
// drawing failed, 2006 the file cannot be made, 2001 a short write.
LONG expExportPicture(const engine::expPictureRequest& request);
