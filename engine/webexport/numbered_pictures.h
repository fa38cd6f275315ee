// A presentation saved as pictures: one object or a list of slides drawn
// into a DIB or a metafile, the first into the given stream and the others
// into files numbered "001", "002"... beside it.
#pragma once

#include "services/services.h"

// 0 or an engine message: 2200 without a presentation, 2001 for a short
// metafile write, 2003 / 2009 / 2007 for a numbered file that cannot be
// written, created or closed, and the picture writer's statuses.
LONG expSaveNumberedPictures(const engine::expPictureRequest& request);
