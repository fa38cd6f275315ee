// The import plug-in host: loads one plug-in from the installation folder,
// hands it the service table, runs one import and links the placeholders of
// the result; and the engine-wide state of the import in progress.
#pragma once

#include <qnden50/import.h>

#include <string>

#include "model/records.h"

namespace engine_module {
constexpr DWORD kImpmain = 17;
}  // namespace engine_module

struct qxImportState {
  qxPresentation* target;
  qxPage* currentPage;
  qxItem* currentItem;
  LONG groupDepth;
  qxItem* currentGroup;
  CHAR streamName[260];
};

qxImportState& impState();
// Files the plug-in opens must lie in this document's folder.
void impSetDocumentFolder(LPCSTR fileName);
bool impInsideDocument(const std::string& path);
// Slots 65 and 66: a file or a compound file's stream in the document's folder; -1 when refused.
LONG impOpenFile(LPCSTR name);
LONG impOpenStorageStream(LPCSTR file, LPCSTR stream);
// A plug-in's identifier as a save id: negative ones are none, n is n + 1.
LONG impSaveId(LONG id);
// Gives the item's style the picture the record brings (an imported
// picture, a DIB, a Windows metafile or a file); with `imported` a new
// picture joins the presentation's list, else it is the style's own.
// False when the picture cannot be had.
bool impAttachPicture(qxItem* item, qxImportPicture* record, bool imported);
// Loads a picture from a file, or from a stream of the compound file, at
// the data offset; false when it cannot be opened or read.
bool impLoadPictureFile(qxPicture* picture, LPCSTR file, LPCSTR stream, LONG offset);
// Makes the item the OLE object the record describes, or the picture,
// movie or picture file it stands for; false when it stays incomplete.
bool impImportOle(qxItem* item, const qxImportOle* record);
// Forgets the metafile blocks the last import took.
void impForgetPictures();
// A sound resource of the target from the medium at the stream's position
// (slot 4, kind 1); null when the stream holds no playable medium.
qxSound* impNewSound(LONG stream, LONG position, LPCSTR name);
// A hidden sound item last on the page playing the sound the plug-in
// numbered (none when it added no such sound); null without memory.
qxItem* impNewSoundItem(qxPage* page, LONG id);
// Fills an interaction from the plug-in's record for the item; 0 or 2100.
LONG impFillInteraction(qxInteraction* interaction, qxItem* item, const qxImportInteraction& record);
// Lays the text out now and gives back its optional memory (slot 44).
void impFinishText(qxObject* instance);
// Readies the presentation's styles for imported text: no character or
// bullet style bits, character spacing 98.
void impPrepareText(qxPresentation* presentation);
void impFillTextServices(qxImportServices* table);
void impFillEffectServices(qxImportServices* table);
// A plug-in colour word as an engine colour: a scheme entry or plain RGB.
qxColor impColorOf(DWORD word);
// A style length from 16.16 inches, with its value on the target's scale.
void impStyleLength(qxStyleGroup& group, LONG units);
// The page's next build order number: a requested one, else the lowest
// unused of 1 to 32, else 33.
LONG impTakeBuildOrder(const qxPage* page, LONG requested);
// Makes the placed item a chart item from the record; false when the chart
// cannot be made (the caller frees the item).
bool impBuildChartItem(qxItem* item, const qxImportChart* record);
void impFillChartServices(qxImportServices* table);

extern "C" {

// Clears the import state, makes the presentation its target, prepares its
// text for imported text and fills the table.
void impBuildServices(qxImportServices* table, qxPresentation* presentation);
// The result code of one import with the plug-in of the library type.
LONG impRunPlugin(LONG type, qxPresentation* presentation, LPCSTR fileName);
// Gives the slides' placeholder items their master items by number.
void impLinkPlaceholders(qxPresentation* presentation);

}  // extern "C"
