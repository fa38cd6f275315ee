// A presentation saved as pictures: one object or a list of slides drawn
// into a DIB or a metafile, the first into the given stream and the others
// into files numbered "001", "002"... beside it.
#pragma once

#include "model/records.h"

// What a picture export draws: pages or items of a presentation into a
// picture file of the kind (1 bitmap, 7 JPEG, 41 metafile).
struct expPictureRequest {
  qxPresentation* presentation;
  LPCSTR path;
  LONG stream;
  qxItem** items;
  qxPage** pages;
  LONG count;
  LONG kind;
  RECT rect;
};

// 0 or an engine message: 2200 without a presentation, 2001 for a short
// metafile write, 2003 / 2009 / 2007 for a numbered file that cannot be
// written, created or closed, and the picture writer's statuses.
LONG expSaveNumberedPictures(const expPictureRequest& request);
