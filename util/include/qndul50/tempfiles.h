// Temporary files: unique names on a drive with room, made exclusively, and a
// process-wide list of files deleted when the process ends.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

// bxGetTempFile flags.
#define BXT_TEMPLATE_EXT 0x0002   // the name takes the template's extension
#define BXT_NEAR_TEMPLATE 0x0004  // on the template's drive
#define BXT_IN_FOLDER 0x0008      // in the template folder (without BXT_FOLDER_IS_NAME)
#define BXT_FOLDER_IS_NAME 0x0010
#define BXT_SIZED 0x0020          // made `size` bytes long
#define BXT_NEED_SPACE 0x0040     // the drive needs `size` bytes free
#define BXT_SYSTEM_TEMP 0x0080    // in the system's temporary folder
#define BXT_OPEN 0x0100           // hand the made file out open (read and write)
#define BXT_FIXED_DRIVE_OK 0x0200 // a template on a fixed drive is the result itself
#define BXT_TEMPLATE_SIZE 0x0400  // with BXT_SIZED: the size of the template file
#define BXT_REMEMBER 0x0800       // add the made name to the list
#define BXT_FORGET 0x1000         // forget the template name; nothing else
#define BXT_LIST 0x2000           // add the template name to the list; nothing else
#define BXT_DELETE_ALL 0x8000     // delete every listed file; nothing else
#define BXT_TEMPLATE_NAME 0x10000 // the made file is named as the template

// Result codes of bxGetTempFile (0 success).
#define BXT_ERR_MEMORY 1
#define BXT_ERR_NO_TEMPLATE 2
#define BXT_ERR_NAME_PART 3
#define BXT_ERR_NO_NAME 4
#define BXT_ERR_RESOLVE 5
#define BXT_ERR_NO_SPACE 6
#define BXT_ERR_TEMPLATE 7
#define BXT_ERR_DELETE 8
#define BXT_ERR_BUFFER 9
#define BXT_ERR_SYSTEM 11

extern "C" {

// Makes a temporary file name in `name` (260 bytes); see the flags.
// `handle`, when given, receives the open stream with BXT_OPEN (else -1).
QNDUL_API LONG bxGetTempFile(LONG* handle, LPSTR name, LPCSTR templ, LONG size, DWORD flags);
// A drive's size, free space and cluster size (each optional), capped at
// 2,147,483,647 bytes; 1, or 0 when the drive cannot be asked.
QNDUL_API BOOL bxioGetDiskSpace(LPCSTR root, LONG* totalBytes, LONG* freeBytes, LONG* clusterBytes);

}  // extern "C"
