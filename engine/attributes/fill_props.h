// The property records of the records fills and shapes use (gradients
// 0xFF04, shape outlines 0xFF03, textures 0xFF05), of 3D text records
// (0x050A), sounds (0x0404), MCI scripts (0x0406), actors (0x0402) and text
// objects (0x0407), one member of a list at a time.
#pragma once

#include <qnden50/properties.h>

#include <string_view>

#include "model/records.h"

LONG propGetGradient(LONG index, qxDataPair* pair, qxGradientProps* a);
LONG propSetGradient(qxDataPair* pair, qxGradientProps* a);
LONG propGetOutline(LONG index, qxShapeOutline* outline, qxOutlineProps* a);
LONG propSetOutline(qxShapeOutline* outline, qxOutlineProps* a);
// The texture catalogue is loaded first: 1 when the texture module cannot be
// bound or the record's texture is not in it.
LONG propGetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a);
LONG propSetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a);

// A name with no directory part, "..", drive, control character, and not
// only dots and spaces: one that stays inside the directory it is joined to.
bool objIsBareFileName(std::string_view name);
// 11 for a file or directory error, or a stored file name that is not bare.
LONG propGet3DText(LONG index, qx3DText* record, qx3DTextProps* a);
LONG propSet3DText(qx3DText* record, qx3DTextProps* a);
LONG propGetMci(LONG index, qxMCIScript* script, qxMciProps* a);
LONG propSetMci(qxMCIScript* script, qxMciProps* a);
// 2 for a sound without a port, 4 for a port kind the record cannot name.
LONG propGetSound(LONG index, qxSound* sound, qxSoundProps* a);
LONG propSetSound(qxSound* sound, qxSoundProps* a);
// 19 when the actor cannot be rebuilt.
LONG propGetActor(LONG index, qxActor* actor, qxActorProps* a);
LONG propSetActor(qxActor* actor, qxActorProps* a);
// What the set asks of the actor transform: frame counts now and after,
// start and end scales in percent and angles in degrees, and its switches.
struct propActorRebuild {
  LONG count;
  LONG newCount;
  LONG startScaleX;
  LONG startScaleY;
  LONG endScaleX;
  LONG endScaleY;
  LONG startAngle;
  LONG endAngle;
  BOOL negate;
  BOOL openEnd;
  BOOL cycle;
};
propActorRebuild propActorRebuildFor(const qxActor* actor, const qxActorProps* a);
// The get appends entries the caller destroys; 3 for a change the text refuses.
LONG propGetRuler(LONG index, qxObject* text, qxRulerProps* a);
LONG propSetRuler(qxObject* text, qxRulerProps* a);
