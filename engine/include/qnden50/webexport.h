// The web export: the settings record the host fills for entry point 363,
// and the entry points that tidy slide layouts.
#pragma once

#include <platform/types.h>
#include <qnden50/export.h>
#include <qnden50/objects.h>

class qxProgressSink;

// Export flags.
enum : DWORD {
  expStaticPages = 0x1,
  expPlayerPages = 0x2,
  expAnimationFiles = 0x4,
};

// Filled by the host, passed by address and not kept after the call.
// Texts are zero-terminated in their fixed buffers.
struct expExportSettings {
  DWORD recordSize;  // the host sets sizeof(expExportSettings)
  qxObject* presentation;
  char outputDirectory[260];
  char firstPageName[32];
  char pagePrefix[32];
  LONG dateLine;
  char dateLabel[64];
  LONG authorLine;
  char authorFirst[64];
  char authorSecond[64];
  LONG textLine;
  char text[64];
  LONG mailLine;
  char mailLabel[64];
  char mailAddress[64];
  LONG homeLine;
  char homeLabel[64];
  char homeText[64];
  COLORREF footColour;
  COLORREF pageColour;
  LONG navigationTop;
  LONG navigationBottom;
  LONG navigationPictures;
  LONG reserved1;
  LONG writeFileList;
  LONG reserved2;
  LONG textAsPictures;
  LONG truncatePage;
  LONG jpegQuality;  // 0 to 3
  char fileListName[260];
  // Carried for the host's publishing; the export never reads them.
  char ftpServer[256];
  char ftpUser[64];
  char ftpPassword[64];
  char ftpDirectory[256];
  char playerFilesDirectory[260];
  qxProgressSink* progress;
  DWORD exportFlags;  // expStaticPages | expPlayerPages | expAnimationFiles
  // Read by the player pages; the static pages read only the image name prefix.
  char playerPaths[3][260];
  char channelName[64];
  char channelTitle[64];
  char channelAbstract[2048];
  LONG channelFlags;
  char playerTexts[2][256];
  char playerFiles[2][260];
  LONG playerOptions;
  char noDhtmlPage[260];
  char imageNamePrefix[8];
  LONG slideColours;
  LONG waitForAllPictures;
  LONG playerFlavour;
  char startPageAddress[260];  // out: "file:///" address of the first page when preview is set
  LONG preview;
  qxObject* singleSlide;  // null: every slide
  void* pictureLookupData;  // out, filled by the player pages while they live
  BOOL (*pictureLookup)(void* data, qxObject* item, char* name, LONG size);
  LONG errorDetailCode;       // out: status of the last recorded problem
  char errorDetailText[1024];  // out: the file that goes with it
};

extern "C" {

// Engine #363: writes the presentation as web pages into the output
// directory; 0 or an engine status, the failure message already shown.
QNDEN_API LONG qxExportHTML(expExportSettings* settings);

// Engine #365: trims the items of a presentation's slides, or of one slide,
// so that none overlaps another; 0, or 2200 without a presentation.
QNDEN_API LONG qxResolveItemOverlaps(qxObject* object);

// Engine #366: grid divisions of a page; a suggestion of across x down is
// kept while its cells stay under 5000 square pixels.
QNDEN_API void qxComputeGridDivisions(LONG width, LONG height, LONG suggestedAcross, LONG suggestedDown,
                                      LONG* across, LONG* down);

}  // extern "C"
