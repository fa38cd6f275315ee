// The loaders the load entry offers a source to, in turn: each looks at the
// file kind and the operation and either answers 10 (not its file) or loads.
#pragma once

#include <platform/types.h>
#include <qndul50/filekinds.h>
#include <qndul50/streams.h>
#include <qnden50/files.h>

#include <string>

#include "model/records.h"

namespace file_kind {
constexpr DWORD kBrowserDrop = 10;
constexpr DWORD kActorFile = 14;
constexpr DWORD kAvi = 18;
constexpr DWORD kQuickTime = 19;
constexpr DWORD kMpeg = 21;
constexpr DWORD kMidi = 23;
constexpr DWORD kWave = 24;
constexpr DWORD kRealMedia = 25;
constexpr DWORD kMciSound = 26;
constexpr DWORD kMasterFile = 27;
constexpr DWORD kTemplate = 29;
constexpr DWORD kSlidesFile = 30;
constexpr DWORD kPrintMasterFile = 31;
constexpr DWORD kItemsFile = 32;
constexpr DWORD kPictographFile = 33;
constexpr DWORD kSchemeFile = 34;
constexpr DWORD kChartHolderFile = 35;
constexpr DWORD kSpreadsheetData = 36;
constexpr DWORD kPictureRecordFile = 37;
constexpr DWORD kCgm = 39;
constexpr DWORD kPict = 40;
constexpr DWORD kMetafile = 41;
constexpr DWORD kPresentation = 44;
constexpr DWORD kOtherPresentation = 45;
constexpr DWORD kOtherPresentationData = 46;
constexpr DWORD kText = 49;
constexpr DWORD kPlainText = 51;
constexpr DWORD kVector = 52;
}  // namespace file_kind

// Kind flags of the file-kind record.
namespace kind_flag {
constexpr DWORD kBitmap = 0x1;
constexpr DWORD kMovie = 0x6;
constexpr DWORD kSound = 0x8;
constexpr DWORD kStreamed = 0x100;
constexpr DWORD kMoviePlayable = 0x8000;
}  // namespace kind_flag

// Result kinds and the operations that ask for them: the public codes
// under the names the loaders use.
namespace load_op {
constexpr LONG kAny = qx_operation::kAny;
constexpr LONG kSlides = qx_operation::kSlides;
constexpr LONG kItems = qx_operation::kItems;
constexpr LONG kTemplate = qx_operation::kTemplate;
constexpr LONG kMaster = qx_operation::kMaster;
constexpr LONG kText = qx_operation::kText;
constexpr LONG kChartHolder = qx_operation::kGraphicStyles;
constexpr LONG kPictograph = qx_operation::kCustomRecord;
constexpr LONG kScheme = qx_operation::kColorScheme;
constexpr LONG kChartData = qx_operation::kChartData;
constexpr LONG kPictureRecord = qx_operation::kPictureLibrary;
constexpr LONG kPrintMaster = qx_operation::kPrintMaster;
constexpr LONG kTextFile = qx_operation::kTextFile;
constexpr LONG kPresentation = qx_operation::kLoadedPresentation;
constexpr LONG kMasterSet = qx_operation::kLoadedTemplate;
constexpr LONG kMedia = qx_operation::kAnyMedia;
constexpr LONG kSound = qx_operation::kSound;
constexpr LONG kPicture = qx_operation::kPicture;
constexpr LONG kMovie = qx_operation::kMovie;
constexpr LONG kActor = qx_operation::kActor;
}  // namespace load_op

// One load: the request, what the file-kind service saw, the source and
// data streams and the targets the selector gave.
struct qxLoadContext {
  qxLoadRequest* request = nullptr;
  bxFileProperties kind{};
  bxFileDesc source{};
  LONG sourceStream = -1;
  LONG dataStream = -1;
  BOOL fromStorage = FALSE;
  qxPresentation* presentation = nullptr;
  qxPage* slide = nullptr;
  qxItem* item = nullptr;
  CHAR displayName[31] = {};
  BOOL noFileName = FALSE;
  BOOL loadedPresentation = FALSE;
};

using spLoader = LONG (*)(qxLoadContext* context);

// The operation with its flavour digit dropped: 2101 and 3101 are 1101.
LONG spPlainOperation(LONG operation);
// The source's file name without extension, at most 30 characters, first
// character upper case and the rest lower case.
void spDisplayName(LPCSTR path, LPSTR out);

// Reads a bitmap picture through the image adapter from the stream's
// position into the picture's DIB; 0, 2000 or 2100.
LONG spReadBitmapPicture(LONG stream, qxPicture* picture);

// Replaces the item's picture, movie or actor by the media of the file. The
// new media are loaded first; the old ones are released only after that
// worked, so a failed replacement leaves the item as it was. TRUE on success.
BOOL spLoadItemMedia(qxItem* item, LPCSTR path);

LONG spLoadNativePresentation(qxLoadContext* context);
// Reads the data stream as a presentation, or as a master set (a template), into a new presentation.
LONG spLoadNativeFile(qxLoadContext* context, BOOL masterSet);
LONG spImportPresentation(qxLoadContext* context);
LONG spLoadPartialFile(qxLoadContext* context);
LONG spLoadPicture(qxLoadContext* context);
LONG spLoadFilePreviews(qxLoadContext* context);

// Media loaders: actor files and pictures of several images, sounds,
// movies, the MCI devices of "system.ini", window images and chart data.
LONG spLoadActorFile(qxLoadContext* context);
LONG spLoadActorFrames(qxLoadContext* context);
LONG spLoadSound(qxLoadContext* context);
LONG spLoadMovie(qxLoadContext* context);
LONG spFindMciDevice(qxLoadContext* context);
LONG spLoadPictureFromWindow(qxLoadContext* context);
LONG spLoadChartData(qxLoadContext* context);

// A sound resource for the source as the file kind says; 0 and the sound,
// or a status (10 a memory source that is no WAVE file, 19, 38 WAVE, 40
// RealMedia, 41 MIDI, 11 another file its port cannot open).
LONG spNewSoundFromFile(qxLoadContext* context, DWORD fileKind, qxSound** out);
// The address a RealMedia link file holds: its first line, within its first
// 2047 bytes, kept when longer than 8 characters and holding "://".
std::string spReadUrlFile(LPCSTR path);
