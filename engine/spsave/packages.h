// The two packages a save can make instead of one file: the web package
// (numbered segment files, each packed on its own, listed by a manifest and
// an upload list, with a JPEG preview of the first slide) and the player
// package (the records wrapped into a copy of the player program).
#pragma once

#include <platform/types.h>

#include "model/records.h"
#include "spsave/save_target.h"

// Segment file header.
constexpr DWORD kSpSegmentSignature = 0xAD05B691;
constexpr LONG kSpSegmentHeaderSize = 32;
constexpr DWORD kSpSegmentImploded = 1;
constexpr DWORD kSpSegmentJpeg = 2;

// Player package trailer.
constexpr LONG kSpPlayerTrailerSize = 82;
constexpr LONG kSpPlayerSections = 5;

// The web package being saved: from the start of the records to the end of the manifest.
struct spWebPackage {
  CHAR pattern[260];  // the segments' printf pattern
  LONG nextSegment;
  LONG fileCount;     // segment files made
  LONG spaceNeeded;   // bytes the segment files received
  BOOL failed;        // a segment could not be packed: every later open fails
  LONG segmentZero;   // the stream of segment 000
};

// The player program being copied around the records.
struct spPlayerPackage {
  LONG player;                       // the player program's stream, -1 when none
  LONG offsets[kSpPlayerSections];   // section ends in the player program
  LONG sections;                     // offsets the program has, at most five
  LONG recordsStart;                 // where the records begin in the output
};

extern "C" {

// The segments' pattern: the target's folder, its name padded with "____"
// and cut to five bytes (never inside a double-byte character), lower-cased,
// then "%0.3d.qsz". 0, or 2201 for a name that cannot be taken apart.
LONG spSegmentPattern(LPCSTR target, LPSTR pattern);
// The utility library's open hook while a web package is saved: files opened
// for writing become the next segment, written to a temporary file first.
LONG spRedirectSegment(char* workArea, DWORD flags);
// The close notification of a redirected stream: packs its temporary file
// into the segment (with the stream), deletes the temporary file (without).
void spPackSegment(LONG handle, LONG_PTR value);
// The earlier error when there is one; else writes the text with "\r\n" and
// returns 0, or 2001 when fewer bytes were written.
LONG spWriteManifestLine(LONG stream, LPCSTR text, LONG earlier);

}  // extern "C"

spWebPackage& spCurrentWebPackage();
// Before the records: installs the hook and makes segment 000, the stream the
// records go to.
LONG spBeginWebPackage(const spSaveTarget* target, LONG* segmentZero);
// After the records: closes segment 000, removes the hook, writes the
// manifest into the target's stream, the upload list and the preview.
LONG spFinishWebPackage(const spSaveTarget* target, qxPresentation* presentation, BOOL hasCharts);

// Opens the player program beside the engine ("PLAYER31.EXE" for the
// previous-version format) and copies its section 0 into the output.
LONG spBeginPlayerPackage(spPlayerPackage* package, LONG output, BOOL previousFormat);
// After the final "END ": the trailer, then the sections the presentation's
// movies need; closes the player program.
LONG spFinishPlayerPackage(spPlayerPackage* package, LONG output, qxPresentation* presentation);
