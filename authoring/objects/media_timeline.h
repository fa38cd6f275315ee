// Fitting items to their media: timeline spans, scaling, and a frame
// inside a related object that keeps the requested proportions.
#pragma once

#include <qnden50/objects.h>

// The item's media duration on its page's scale 0..32000: 32000 when the
// media lasts as long as the page or longer; 0 when anything is unknown.
LONG MediaTimelineLength(qxObject* item);
// Makes the item last as long as its media (the whole page when the media
// loops), ending no later than 32000.
void FitTimelineToMedia(qxObject* item);
// With the fit switch, gives the item the largest frame of the requested
// size's proportions (the related object's own size without one) centred
// on the related object; then, unless a write failed, links the item to
// it.
void LinkAndFitObject(qxObject* item, qxObject* related, qxObject* viewPort, BOOL fit, const qxMeasure* size);
// Width and height times per mille / 1000; 0 keeps that dimension. A view
// port hears of the change before and after.
LONG ScaleObject(qxObject* object, qxObject* viewPort, LONG widthPerMille, LONG heightPerMille);
LONG ScaleMembers(qxObject* list, qxObject* viewPort, LONG widthPerMille, LONG heightPerMille);
