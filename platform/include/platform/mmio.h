// Buffered files with installable I/O procedures (the mmio model).
//
// A buffered file reads and writes through an I/O buffer and an I/O
// procedure: the built-in "DOS " procedure over disk files, the built-in
// "MEM " mode over one memory block (the block is the file), or a procedure
// the caller installs or passes in MMIOINFO. Callers may work in the buffer
// directly with mmioGetInfo / mmioAdvance / mmioSetInfo.
#pragma once

#include <platform/types.h>

typedef DWORD FOURCC;
typedef char* HPSTR;

#define mmioFOURCC(ch0, ch1, ch2, ch3) \
  ((DWORD)(BYTE)(ch0) | ((DWORD)(BYTE)(ch1) << 8) | ((DWORD)(BYTE)(ch2) << 16) | ((DWORD)(BYTE)(ch3) << 24))
#define FOURCC_DOS mmioFOURCC('D', 'O', 'S', ' ')
#define FOURCC_MEM mmioFOURCC('M', 'E', 'M', ' ')

typedef LRESULT(CALLBACK* LPMMIOPROC)(LPSTR mmioinfo, UINT message, LPARAM param1, LPARAM param2);

// The state of a buffered file. adwInfo is pointer-wide so that an I/O
// procedure can keep the address of its own state there.
struct MMIOINFO {
  DWORD dwFlags;
  FOURCC fccIOProc;
  LPMMIOPROC pIOProc;
  UINT wErrorRet;
  HTASK htask;
  LONG cchBuffer;    // size of the I/O buffer (0: unbuffered)
  HPSTR pchBuffer;   // start of the I/O buffer
  HPSTR pchNext;     // next byte to read or write
  HPSTR pchEndRead;  // end of the valid bytes in the buffer
  HPSTR pchEndWrite; // end of the buffer
  LONG lBufOffset;   // file offset of the buffer's first byte
  LONG lDiskOffset;  // the I/O procedure's file offset
  DWORD_PTR adwInfo[3];
  DWORD dwReserved1;
  DWORD dwReserved2;
  HMMIO hmmio;
};
typedef MMIOINFO* LPMMIOINFO;
typedef const MMIOINFO* LPCMMIOINFO;

// Open flags.
#define MMIO_READ 0x00000000
#define MMIO_WRITE 0x00000001
#define MMIO_READWRITE 0x00000002
#define MMIO_RWMODE 0x00000003
#define MMIO_COMPAT 0x00000000
#define MMIO_EXCLUSIVE 0x00000010
#define MMIO_DENYWRITE 0x00000020
#define MMIO_DENYREAD 0x00000030
#define MMIO_DENYNONE 0x00000040
#define MMIO_SHAREMODE 0x00000070
#define MMIO_CREATE 0x00001000
#define MMIO_ALLOCBUF 0x00010000
#define MMIO_DIRTY 0x10000000

// mmioFlush and mmioAdvance flags.
#define MMIO_EMPTYBUF 0x0010

// mmioInstallIOProcA flags.
#define MMIO_INSTALLPROC 0x00010000
#define MMIO_GLOBALPROC 0x10000000
#define MMIO_REMOVEPROC 0x00020000
#define MMIO_FINDPROC 0x00040000

// Messages to I/O procedures. READ, WRITE and WRITEFLUSH get (buffer,
// count) and return the count moved or -1; SEEK gets (offset, origin) and
// returns the new offset or -1; OPEN gets the file name and CLOSE the close
// flags, both returning 0 or an MMIOERR code. Each keeps lDiskOffset.
// RENAME gets the old and the new name and returns 0 or an MMIOERR code.
#define MMIOM_READ MMIO_READ
#define MMIOM_WRITE MMIO_WRITE
#define MMIOM_SEEK 2
#define MMIOM_OPEN 3
#define MMIOM_CLOSE 4
#define MMIOM_WRITEFLUSH 5
#define MMIOM_RENAME 6
// The layer's own message: cut the file at param1 bytes; the procedure
// answers with the new length, anything else refuses the cut.
#define MMIOM_TRUNCATE 7
#define MMIOM_USER 0x8000

#define MMIO_DEFAULTBUFFER 8192

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

// Error codes.
#define MMSYSERR_NOERROR 0
#define MMIOERR_BASE 256
#define MMIOERR_FILENOTFOUND (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CANNOTEXPAND (MMIOERR_BASE + 8)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_UNBUFFERED (MMIOERR_BASE + 10)
#define MMIOERR_PATHNOTFOUND (MMIOERR_BASE + 11)
#define MMIOERR_ACCESSDENIED (MMIOERR_BASE + 12)
#define MMIOERR_SHARINGVIOLATION (MMIOERR_BASE + 13)
#define MMIOERR_NETWORKERROR (MMIOERR_BASE + 14)
#define MMIOERR_TOOMANYOPENFILES (MMIOERR_BASE + 15)
#define MMIOERR_INVALIDFILE (MMIOERR_BASE + 16)

extern "C" {

// Opens a buffered file. With `info`, its fccIOProc / pIOProc choose the I/O
// procedure (FOURCC_MEM: a memory file over pchBuffer / cchBuffer, see
// below), cchBuffer / pchBuffer the I/O buffer and adwInfo the procedure's
// start values; on failure info->wErrorRet holds the MMIOERR code.
//
// Memory files: the buffer is the file. A null pchBuffer makes the layer
// allocate a zero-filled global block of cchBuffer bytes, freed at close. A
// caller's pchBuffer stays the caller's; when adwInfo[0] is above 0 and the
// buffer is the locked memory of a global handle, writing past the end grows
// that handle by at least adwInfo[0] bytes (mmioGetInfo gives the new
// address). With MMIO_CREATE the file starts empty, else it is the whole
// buffer.
PLATFORM_API HMMIO mmioOpenA(LPSTR fileName, LPMMIOINFO info, DWORD flags);
// Flushes and closes; 0 or the MMIOERR code of the failed flush or close.
PLATFORM_API UINT mmioClose(HMMIO mmio, UINT flags);
// Bytes read (0 at the end), or -1.
PLATFORM_API LONG mmioRead(HMMIO mmio, HPSTR buffer, LONG count);
// Bytes written, or -1.
PLATFORM_API LONG mmioWrite(HMMIO mmio, const char* buffer, LONG count);
// New offset, or -1.
PLATFORM_API LONG mmioSeek(HMMIO mmio, LONG offset, int origin);
// Writes the buffer out (and empties it with MMIO_EMPTYBUF); 0 or an error.
PLATFORM_API UINT mmioFlush(HMMIO mmio, UINT flags);
// The layer's own call: writes the buffer out and cuts the file at the
// current position, so that nothing past it stays from earlier writes.
// Memory files end there; other files get MMIOM_TRUNCATE. 0 or an MMIOERR code.
PLATFORM_API UINT mmioTruncate(HMMIO mmio);
// Replaces the I/O buffer: a caller's buffer, or (null) one the layer owns
// of `size` bytes; size 0 makes the file unbuffered. Not for memory files.
PLATFORM_API UINT mmioSetBuffer(HMMIO mmio, LPSTR buffer, LONG size, UINT flags);
PLATFORM_API UINT mmioGetInfo(HMMIO mmio, LPMMIOINFO info, UINT flags);
// Takes back pchNext, the MMIO_DIRTY flag and adwInfo after the caller
// worked in the buffer.
PLATFORM_API UINT mmioSetInfo(HMMIO mmio, LPCMMIOINFO info, UINT flags);
// Writes the buffer when dirty and refills it (MMIO_READ) or readies it for
// more writing (MMIO_WRITE) from the current position; updates `info`.
PLATFORM_API UINT mmioAdvance(HMMIO mmio, LPMMIOINFO info, UINT flags);
// Installs (MMIO_INSTALLPROC), removes (MMIO_REMOVEPROC) or finds
// (MMIO_FINDPROC) the I/O procedure of a four-character code.
PLATFORM_API LPMMIOPROC mmioInstallIOProcA(FOURCC code, LPMMIOPROC proc, DWORD flags);
// Renames a file through the I/O procedure of `info` (the disk procedure
// without it), which gets MMIOM_RENAME with the two names. The disk procedure
// replaces an existing file in one step and returns once the rename is on
// disk. 0, or an MMIOERR code.
PLATFORM_API UINT mmioRenameA(LPCSTR fileName, LPCSTR newFileName, LPCMMIOINFO info, DWORD flags);
PLATFORM_API LRESULT mmioSendMessage(HMMIO mmio, UINT message, LPARAM param1, LPARAM param2);
// Four-character code of a text; MMIO_TOUPPER uppercases it.
PLATFORM_API FOURCC mmioStringToFOURCCA(LPCSTR text, UINT flags);

}  // extern "C"

#define MMIO_TOUPPER 0x0010

// RIFF chunks: the head of a chunk (identifier, size of its data) and, for
// "RIFF" and "LIST" chunks, the form or list type that begins the data.
struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;
  FOURCC fccType;
  DWORD dwDataOffset;  // file offset of the data
  DWORD dwFlags;       // MMIO_DIRTY: the size is to be written at the ascent
};
typedef MMCKINFO* LPMMCKINFO;
typedef const MMCKINFO* LPCMMCKINFO;

#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')

// mmioDescend and mmioCreateChunk flags.
#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040
#define MMIO_CREATERIFF 0x0020
#define MMIO_CREATELIST 0x0040

extern "C" {

// Reads the chunk head at the current position, or with a FIND flag
// searches forward for the first chunk (inside `parent` when given) whose
// identifier (and form or list type) matches; leaves the file at the data,
// after the type for RIFF and LIST. MMIOERR_CHUNKNOTFOUND at the end of the
// file or of the parent; a chunk that runs past the parent is not found.
PLATFORM_API UINT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags);
// Leaves the chunk: writes its size back when dirty, pads to an even length
// and moves past it.
PLATFORM_API UINT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT flags);
// Writes a chunk head at the current position with the given size (its
// final size is written at the ascent) and marks the chunk dirty.
PLATFORM_API UINT mmioCreateChunk(HMMIO mmio, LPMMCKINFO chunk, UINT flags);

}  // extern "C"

#define mmioOpen mmioOpenA
#define mmioRename mmioRenameA
#define mmioInstallIOProc mmioInstallIOProcA
#define mmioStringToFOURCC mmioStringToFOURCCA
