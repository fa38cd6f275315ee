// Stream handles on compound files: a storage handle for the file itself and
// stream handles for the streams inside it, read and written with the
// ordinary stream functions.
#pragma once

#include <platform/ole.h>
#include <platform/types.h>
#include <qndul50/export.h>

// Status words left in bxStorageInfo besides the compound-file results.
#define BXSTG_NOTSTORAGE 6     // the record given does not describe an open storage
#define BXSTG_NOMEMORY 8
#define BXSTG_NOSTREAMNAME 87

// What bxOpenStorage and bxOpenStream fill in and bxGetStorageInfo copies.
struct bxStorageInfo {
  LONG status;            // 0, a compound-file result, or a BXSTG_ value
  LONG rootHandle;        // the storage handle of the compound file
  char fileName[260];     // the compound file's name
  IStorage* storage;      // the compound file's root storage
  LONG streamHandle;      // a stream's own handle; 0 in a storage's record
  char streamName[260];   // as given: a stream, or a sub-storage, '\' and a stream
  IStream* stream;        // null in a storage's record
};

extern "C" {

// Opens (or, when missing or unnamed, creates) a compound file; the storage
// handle, or -1 with the reason in info->status. A file that exists but is
// not a compound file is refused (STG_E_FILEALREADYEXISTS) and left as it is.
QNDUL_API LONG bxOpenStorage(LPCSTR fileName, DWORD mode, bxStorageInfo* info);
// Opens a stream of a compound file named by `fileName`, or, when that is
// null, of the open storage that `info` describes.
QNDUL_API LONG bxOpenStream(LPCSTR fileName, LPCSTR streamName, DWORD mode, bxStorageInfo* info);
// A further stream for reading: in a storage handle's compound file, or in
// the compound file a disk-file stream is open on.
QNDUL_API LONG bxOpenStreamFromHandle(LONG handle, LPCSTR streamName);
// TRUE for a compound file, FALSE for any other, -1 for a null name.
QNDUL_API BOOL bxIsStorage(LPCSTR fileName);
// What a storage handle's compound file is; 0 for a handle that is no storage.
QNDUL_API BOOL bxGetStorageInfo(LONG handle, bxStorageInfo* info);

}  // extern "C"
