// AVI files (AVI 1.0: hdrl, strl, movi, idx1) written stream by stream.
// Files and streams are handles; a released, foreign or made-up handle is
// refused with AVIERR_BADHANDLE.
#pragma once

#include <platform/mmio.h>
#include <platform/types.h>

typedef HANDLE PAVIFILE;
typedef HANDLE PAVISTREAM;

#define MAKE_AVIERR(error) ((HRESULT)(0x80040000u | (0x4000u + (error))))
#define AVIERR_OK 0
#define AVIERR_UNSUPPORTED MAKE_AVIERR(101)
#define AVIERR_BADFORMAT MAKE_AVIERR(102)
#define AVIERR_MEMORY MAKE_AVIERR(103)
#define AVIERR_BADFLAGS MAKE_AVIERR(105)
#define AVIERR_BADPARAM MAKE_AVIERR(106)
#define AVIERR_BADSIZE MAKE_AVIERR(107)
#define AVIERR_BADHANDLE MAKE_AVIERR(108)
#define AVIERR_FILEREAD MAKE_AVIERR(109)
#define AVIERR_FILEWRITE MAKE_AVIERR(110)
#define AVIERR_FILEOPEN MAKE_AVIERR(111)
#define AVIERR_NOCOMPRESSOR MAKE_AVIERR(113)
#define AVIERR_READONLY MAKE_AVIERR(114)
#define AVIERR_NODATA MAKE_AVIERR(115)
#define AVIERR_BUFFERTOOSMALL MAKE_AVIERR(116)

// AVIFileOpen's mode bit that makes a new file (with OF_WRITE).
#ifndef OF_CREATE
#define OF_CREATE 0x1000
#endif

#define streamtypeVIDEO mmioFOURCC('v', 'i', 'd', 's')
#define AVIIF_KEYFRAME 0x00000010L
#define AVIF_HASINDEX 0x00000010

struct AVISTREAMINFOA {
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwFlags;
  DWORD dwCaps;
  WORD wPriority;
  WORD wLanguage;
  DWORD dwScale;
  DWORD dwRate;
  DWORD dwStart;
  DWORD dwLength;
  DWORD dwInitialFrames;
  DWORD dwSuggestedBufferSize;
  DWORD dwQuality;
  DWORD dwSampleSize;
  RECT rcFrame;
  DWORD dwEditCount;
  DWORD dwFormatChangeCount;
  char szName[64];
};
typedef AVISTREAMINFOA* LPAVISTREAMINFOA;

struct AVIFILEINFOA {
  DWORD dwMaxBytesPerSec;
  DWORD dwFlags;
  DWORD dwCaps;
  DWORD dwStreams;
  DWORD dwSuggestedBufferSize;
  DWORD dwWidth;
  DWORD dwHeight;
  DWORD dwScale;
  DWORD dwRate;
  DWORD dwLength;
  DWORD dwEditCount;
  char szFileType[64];
};
typedef AVIFILEINFOA* LPAVIFILEINFOA;

typedef HANDLE PGETFRAME;

// Compressors: a built-in list (uncompressed "DIB " and the run-length
// encoder "MRLE" for 8-bit frames) stands in for installable drivers.
typedef HANDLE HIC;

#define ICTYPE_VIDEO mmioFOURCC('v', 'i', 'd', 'c')
#define ICMODE_COMPRESS 1
#define ICMODE_DECOMPRESS 2
#define ICMODE_QUERY 4

#define ICERROR_OK 0
#define ICERROR_UNSUPPORTED (-1)
#define ICERROR_BADFORMAT (-2)
#define ICERROR_BADPARAM (-6)
#define ICERROR_BADSIZE (-7)

#define ICM_USER 0x4000
#define ICM_RESERVED_LOW 0x5000
// lParam1 a buffer (null asks for the size), lParam2 its size.
#define ICM_GETSTATE (ICM_RESERVED_LOW + 0)
#define ICM_SETSTATE (ICM_RESERVED_LOW + 1)
#define ICM_GETINFO (ICM_RESERVED_LOW + 2)
// lParam1 a pointer to the DWORD that receives the value.
#define ICM_GETDEFAULTQUALITY (ICM_USER + 30)
#define ICM_GETDEFAULTKEYFRAMERATE (ICM_USER + 42)
// lParam1 the input BITMAPINFOHEADER: ICERROR_OK when it can be compressed.
#define ICM_COMPRESS_QUERY (ICM_USER + 6)

#define VIDCF_QUALITY 0x0001
#define VIDCF_CRUNCH 0x0002
#define VIDCF_TEMPORAL 0x0004
#define VIDCF_COMPRESSFRAMES 0x0008
#define VIDCF_DRAW 0x0010
#define VIDCF_FASTTEMPORALC 0x0020

#define AVICOMPRESSF_INTERLEAVE 0x00000001
#define AVICOMPRESSF_DATARATE 0x00000002
#define AVICOMPRESSF_KEYFRAMES 0x00000004
#define AVICOMPRESSF_VALID 0x00000008

#define ICMF_CHOOSE_KEYFRAME 0x0001
#define ICMF_CHOOSE_DATARATE 0x0002
#define ICMF_CHOOSE_PREVIEW 0x0004
#define ICMF_CHOOSE_ALLCOMPRESSORS 0x0008
#define ICMF_COMPVARS_VALID 0x0001
#define ICQUALITY_HIGH 10000
#define ICQUALITY_DEFAULT (-1)

struct ICINFO {
  DWORD dwSize;
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwFlags;
  DWORD dwVersion;
  DWORD dwVersionICM;
  WCHAR szName[16];
  WCHAR szDescription[128];
  WCHAR szDriver[128];
};

struct AVICOMPRESSOPTIONS {
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwKeyFrameEvery;
  DWORD dwQuality;
  DWORD dwBytesPerSecond;
  DWORD dwFlags;
  LPVOID lpFormat;
  DWORD cbFormat;
  LPVOID lpParms;
  DWORD cbParms;
  DWORD dwInterleaveEvery;
};
typedef AVICOMPRESSOPTIONS* LPAVICOMPRESSOPTIONS;

// cbSize is sizeof(COMPVARS).
struct COMPVARS {
  LONG cbSize;
  DWORD dwFlags;
  HIC hic;
  DWORD fccType;
  DWORD fccHandler;
  LPVOID lpbiIn;
  LPVOID lpbiOut;
  LPVOID lpBitsOut;
  LPVOID lpBitsPrev;
  LONG lFrame;
  LONG lKey;
  LONG lDataRate;
  LONG lQ;
  LONG lKeyCount;
  LPVOID lpState;
  LONG cbState;
};
typedef COMPVARS* PCOMPVARS;

#ifdef __cplusplus
extern "C" {
#endif

PLATFORM_API void AVIFileInit(void);
PLATFORM_API void AVIFileExit(void);
// Modes OF_WRITE with OF_CREATE make a new file; OF_READ (any sharing bits)
// reads one, refusing every size that does not fit the file or its parent
// chunk. The handler must be null.
PLATFORM_API HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR fileName, UINT mode, const void* handler);
PLATFORM_API HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info);
// The format (a BITMAPINFOHEADER and its colours for video) is set once,
// before the first frame.
PLATFORM_API HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size);
// Frames are appended; a start past the end first fills the gap with
// empty frames.
PLATFORM_API HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size,
                                    DWORD flags, LONG* samplesWritten, LONG* bytesWritten);
PLATFORM_API LONG AVIStreamLength(PAVISTREAM stream);
// The file's size and rate (those of its first video stream).
PLATFORM_API HRESULT AVIFileInfoA(PAVIFILE file, LPAVIFILEINFOA info, LONG size);
// The n-th stream of the kind (0 for any kind) of a file being read.
PLATFORM_API HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG n);
PLATFORM_API HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, LPCSTR fileName, DWORD type, LONG n, UINT mode,
                                            const void* handler);
PLATFORM_API HRESULT AVIStreamInfoA(PAVISTREAM stream, LPAVISTREAMINFOA info, LONG size);
// With a null format only the format's size is answered.
PLATFORM_API HRESULT AVIStreamReadFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG* size);
// Decodes uncompressed 8-, 24- and 32-bit frames into the wanted form (null:
// 24 bits); 0 for anything else.
PLATFORM_API PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const void* wanted);
// A packed DIB (header, colours, rows) valid until the next call; null when
// the frame cannot be read.
PLATFORM_API LPVOID AVIStreamGetFrame(PGETFRAME frames, LONG position);
PLATFORM_API HRESULT AVIStreamGetFrameClose(PGETFRAME frames);
PLATFORM_API ULONG AVIStreamRelease(PAVISTREAM stream);
// The last release of a written file completes its headers and index.
PLATFORM_API ULONG AVIFileRelease(PAVIFILE file);

// A compressor of the type whose handler is fccHandler; a handler of 0 or
// 0xFFFFFFFF takes the first in the list that accepts the input format
// (a BITMAPINFOHEADER, which any handler must accept when given). 0 when none.
PLATFORM_API HIC ICLocate(DWORD fccType, DWORD fccHandler, const void* biIn, const void* biOut, WORD mode);
PLATFORM_API HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT mode);
// The n-th compressor of the list (a handler below the list's length is a
// position), or the one of the handler; FALSE when there is none.
PLATFORM_API BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* info);
// The bytes copied into info (at most cb), 0 for a bad handle.
PLATFORM_API LRESULT ICGetInfo(HIC hic, ICINFO* info, DWORD cb);
PLATFORM_API LRESULT ICSendMessage(HIC hic, UINT message, DWORD_PTR param1, DWORD_PTR param2);
PLATFORM_API LRESULT ICClose(HIC hic);
// A stream that compresses the frames written to it (in the format given to
// AVIStreamSetFormat) into the source stream, marking key frames itself.
PLATFORM_API HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source,
                                             const AVICOMPRESSOPTIONS* options, const void* handler);

// The compressor-choice dialog over the compressors that take the input
// format (a BITMAPINFOHEADER; all of them when it is null or with
// ICMF_CHOOSE_ALLCOMPRESSORS): OK fills pc with the choice, its quality,
// key-frame interval and data rate, an open compressor in hic and the size
// of its state; FALSE when cancelled or when no compressor takes the input.
PLATFORM_API BOOL ICCompressorChoose(HWND parent, UINT flags, LPVOID input, LPVOID data, PCOMPVARS pc,
                                     LPSTR title);
// Closes the compressor a choice left open in pc.
PLATFORM_API void ICCompressorFree(PCOMPVARS pc);

#ifdef __cplusplus
}
#endif

#define AVIFileOpen AVIFileOpenA
#define AVIFileCreateStream AVIFileCreateStreamA
#define AVIFileInfo AVIFileInfoA
#define AVIStreamInfo AVIStreamInfoA
#define AVIStreamOpenFromFile AVIStreamOpenFromFileA
