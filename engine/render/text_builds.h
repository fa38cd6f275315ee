// Text builds: the packed build parameters of a transition and the show
// pieces (one text item per character, word, line or paragraph) that a text
// item enters and leaves by.
#pragma once

#include <vector>

#include "model/records.h"
#include "text/txengine.h"

// The unpacked build parameters.
struct qxBuildParams {
  DWORD packed[2];
  WORD unit;  // 0 the whole text, 1 lines, 2 words, 3 characters, 4 paragraphs
  WORD effect;
  WORD direction;
  WORD interaction;
  WORD afterColor;
  WORD withColor;
  qxColor color;
};
static_assert(sizeof(qxBuildParams) == 24);

extern "C" {

// Direction 1 packs the fields into the two words, 0 unpacks the words.
void objConvertTransitionParams(qxBuildParams* params, LONG direction);
void objPackTransitionParams(qxBuildParams* params);
// With the map flag the effect and direction codes become transition kind
// and direction bits.
void objUnpackTransitionParams(qxBuildParams* params, BOOL map);
LONG objUnitToSnapshotKind(LONG unit);
// Rows times columns of a chart, or the text pieces of a text build's unit.
BOOL objItemElementCount(qxItem* item, const qxFillRecord* transition, LONG* count);
LONG objTextPieceCount(qxObject* instance, LONG unit);
void objBuildTextPieces(qxItem* item);
void objFreeTextPieces(qxItem* item);
// The pieces of the item's entry (which 0) or exit (1); in test mode only
// whether any are needed. FALSE when the pieces cannot be listed.
BOOL objBuildTransitionPieces(qxItem* item, qxTextRecord* text, LONG which, BOOL test);
// The pieces of the snapshot kind of a text kept as a picture, from the
// per-character rectangles (text buffer 0, one rectangle per byte in the
// picture's coordinates) and the break positions (buffer 1), scaled to the
// item's frame; FALSE without the rectangles.
BOOL objPictureTextPieces(std::vector<txPiece>* list, qxItem* item, qxTextRecord* text, void* instance, LONG kind);
// The presentation's actor of a symbol bullet (1 to 10), loaded from
// "bullet%02.2d.act" on first use; none for 0 or when it cannot be loaded.
qxMediaResource* objBulletActor(qxPresentation* presentation, LONG number);
// Every symbol bullet of the item's text has its actor; TRUE without text.
BOOL objLoadBulletActors(qxItem* item);

}  // extern "C"
