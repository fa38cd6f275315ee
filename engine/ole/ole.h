// OLE items on slides: their record, the mapping of OLE results to engine
// messages, verbs run through the host's site, and the play windows.
#pragma once

#include <platform/user.h>

#include "model/records.h"

// The OLE record (0xFF08) in an OLE item's slot.
struct qxOleRecord {
  DWORD type;
  void* view;        // the loaded object's view interface
  void* object;      // the loaded object
  void* clientSite;  // handed to OLE when loading
  SHORT oldValue;    // from the older object format
  LONG noRender;     // 0: a picture is rendered through the view when needed
  LONG verb;         // run when the slide is shown; -1 none
  LONG verbRunning;
  LONG aspect;       // 1 content
  LONG hostValue;    // "BLMO"
  void* site;        // the host's OLE site
  HGLOBAL storage;   // the stored object's compound-file bytes, kept while no server loads them
  LONG storageSize;
};

// The error that a verb on an item that is no OLE item answers.
constexpr LONG kOleNotAnOleItem = static_cast<LONG>(0x80040000);
// The item's flag: its verb already ran in this show.
constexpr BYTE kItemVerbRan = 0x01;

// Makes the item's OLE record (verb -1, aspect 1); null without memory.
qxOleRecord* objNewOleRecord(qxItem* item);
// The host destroys the record's site; the record goes and the slot is cleared.
void objFreeOleRecord(qxItem* item);

// 0 for a success code, else the engine message of the failure's low word.
LONG oleErrorToMessage(LONG result);
BOOL oleItemIsLive(const qxItem* item);
// Runs a verb on the item's site through the host; its result.
LONG oleDoVerb(HWND window, qxOleRecord* record, qxItem* item, LONG verb);
// Runs the record's show verb once per show.
void oleRunShowVerb(HWND window, qxItem* item);
void oleCloseItem(qxItem* item);
// 1 creates a play window over the rectangle (in `window`'s client
// coordinates, then moved to its own origin) under `key`; 2 destroys the one
// under `key`; 3 destroys all.
LONG olePlayWindows(LONG operation, void* createData, void* key, HWND window, HWND* out, RECT* rect);
LRESULT CALLBACK olePlayWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// An OLE item's records in the presentation file: the verb, aspect, host
// value and the object's storage. The reader makes the record (2100 without
// memory); 0 or an engine message.
LONG oleReadItem(LONG stream, qxItem* item, BOOL newFormat);
LONG oleWriteItem(LONG stream, qxItem* item);

// Draws the item into the rectangle (its frame when none) on the current DC:
// as a plain rectangle of its style in shadow mode, else the object's
// picture; an item whose picture is missing or cannot be drawn is filled
// white under its placeholder.
void oleDrawItem(qxItem* item, const RECT* rect);

// The rectangle grown to at least the frame's size and centred in it.
void gfxCenterRect(const RECT* rect, const RECT* frame, RECT* out);
