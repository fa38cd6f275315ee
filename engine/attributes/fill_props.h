// The property records of the records fills and shapes use: gradients
// (0xFF04), shape outlines (0xFF03) and textures (0xFF05), one member of a
// list at a time.
#pragma once

#include <qnden50/properties.h>

#include "model/records.h"

LONG propGetGradient(LONG index, qxDataPair* pair, qxGradientProps* a);
LONG propSetGradient(qxDataPair* pair, qxGradientProps* a);
LONG propGetOutline(LONG index, qxShapeOutline* outline, qxOutlineProps* a);
LONG propSetOutline(qxShapeOutline* outline, qxOutlineProps* a);
// The texture catalogue is loaded first: 1 when the texture module cannot be
// bound or the record's texture is not in it.
LONG propGetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a);
LONG propSetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a);
