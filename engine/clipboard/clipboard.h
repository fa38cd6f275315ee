// The engine's side of the clipboard and of what a web browser drops: plain
// text into text items, pictures put on the clipboard, and the picture (with
// its link) made from an image dragged out of a browser.
#pragma once

#include <platform/types.h>

#include <span>
#include <string>

#include "model/records.h"
#include "spfile/loaders.h"

// The strings of a browser drop, found within the data's size.
struct spDropStrings {
  std::string imageUrl;
  std::string title;
  std::string pageUrl;
};

// Reads the run of zero-terminated strings: "Netscape", a second string, a
// byte, the image's URL, a byte, the title and, after a title, the page's
// URL. False when the data does not hold them.
bool spParseDropData(std::span<const BYTE> data, spDropStrings* out);

// The text with every CR LF or LF CR pair turned into one line feed; a lone
// carriage return stays. Double-byte characters are stepped over whole.
std::string spPlainText(std::span<const BYTE> data);

extern "C" {

// The format number of "Quendar Item w/ Text", registered on first use.
UINT spItemWithTextFormat();
// Reads the data stream as plain text into the text instance's selection;
// 1 when text was put in.
LONG spReadPlainText(qxLoadContext* context, void* instance);
// Downloads an http or https address into a new temporary file of its own;
// 0, 2009 when no temporary name can be had, 2000 when the address is
// refused or the download fails.
LONG spDownloadDroppedUrl(LPCSTR url, LPSTR path);
// Makes (or fills `picture` with) a picture of the dropped image; with a
// slide, a picture item on it, linked to the page's URL when there is one.
// 0 or an engine message identifier.
LONG spLoadBrowserDrop(qxLoadContext* context, qxPresentation* presentation, qxPage* slide, qxItem** item,
                       qxPicture* picture);
// The text loader: text files and clipboard text into the text item the
// request's selector 2 reaches (operations 1 and 1106).
LONG spImportText(qxLoadContext* context);
// 1 when the clipboard took the data.
LONG spPutBlockOnClipboard(UINT format, HGLOBAL block, LONG size);
LONG spPutPictureOnClipboard(qxPicture* picture);
// The sound's data as CF_WAVE.
LONG spPutSoundOnClipboard(qxSound* sound);

}  // extern "C"
