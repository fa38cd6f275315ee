// What an open stream holds: picture, sound, movie, presentation, spreadsheet,
// text and other kinds, told from the name's extension, the first bytes, the
// streams of a compound file and the suite's presentation header records.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

#define BXFP_SIZE 568
#define BXFP_VERSION 1

// Request flags.
#define BXFP_PREVIEW 0x20
#define BXFP_PAGE 0x40
#define BXFP_PICTURE 0x80
#define BXFP_FIT 0x200
#define BXFP_INHOOK 0x2000
#define BXFP_SETHOOK 0x4000
#define BXFP_CLEARHOOK 0x8000

struct bxFileProperties {
  DWORD size;          // must be BXFP_SIZE
  DWORD version;       // must be BXFP_VERSION
  DWORD request;
  DWORD pictureIndex;
  RECT target;
  DWORD kind;          // 0 when not recognised
  DWORD kindFlags;
  DWORD reserved1;
  HGLOBAL preview;
  char fileName[260];
  DWORD reserved2;
  BYTE info[256];      // kind information; with BXFP_SETHOOK the hook's address
};
static_assert(sizeof(bxFileProperties) == BXFP_SIZE);

typedef BOOL (*bxFileKindHook)(LONG handle, bxFileProperties* record);

extern "C" {

// Non-zero when a kind was found; the stream's position is restored.
QNDUL_API BOOL bxGetFileProperties(LONG handle, bxFileProperties* record);

}  // extern "C"
