// Where a save writes: a working file beside the target (or a temporary file,
// memory or the clipboard), optionally the stream "Quendar Data" of a new
// compound file, and at the end the step that puts the working file in the
// target's place, keeping the old content as a backup when asked. The target
// holds the old or the new content whole at every moment.
#pragma once

#include <platform/types.h>

struct spSaveTarget {
  BOOL backup;            // keep the old file as "bak" (or "bk1")
  BOOL storage;           // write into the stream "Quendar Data" of a new compound file
  CHAR targetName[260];   // empty for memory, clipboard and offset targets
  CHAR workingName[260];  // "1" beforehand: write the target directly
  HGLOBAL outHandle;      // what closing the stream gave back
  BOOL existed;           // the target existed when the save began
  LONG stream;            // the output stream, -1 when none
  LONG error;             // the first engine message identifier, 0 while none
};

extern "C" {

// 1 opens the target, 0 finishes it; the record's error.
LONG spOpenSaveTarget(spSaveTarget* target, LONG open);
// Keeps a file that the media loader still reads under a temporary second
// name, so that it survives its replacement: 0, 2006, 2009 or 2010.
LONG spMoveAsideOldFile(LPCSTR path);
// Renames a file, replacing one under the new name, and tells the media
// loader; 0 or 2010.
LONG spRenameFile(LPCSTR oldPath, LPCSTR newPath);

}  // extern "C"

// The backup name of a target: its extension replaced by "bak", or by "bk1"
// when the target is itself a "bak" file.
void spBackupName(LPCSTR target, LPSTR backup);
