// Enhanced and Windows metafiles: recording drawing calls through a
// metafile DC, the bytes of both formats, and playing them into any DC.
#pragma once

#include <platform/gdi/records.h>

// Enhanced-metafile record types.
#define EMR_HEADER 1
#define EMR_POLYBEZIER 2
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_POLYBEZIERTO 5
#define EMR_POLYLINETO 6
#define EMR_POLYPOLYLINE 7
#define EMR_POLYPOLYGON 8
#define EMR_SETWINDOWEXTEX 9
#define EMR_SETWINDOWORGEX 10
#define EMR_SETVIEWPORTEXTEX 11
#define EMR_SETVIEWPORTORGEX 12
#define EMR_SETBRUSHORGEX 13
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETMAPPERFLAGS 16
#define EMR_SETMAPMODE 17
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETSTRETCHBLTMODE 21
#define EMR_SETTEXTALIGN 22
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_OFFSETCLIPRGN 26
#define EMR_MOVETOEX 27
#define EMR_EXCLUDECLIPRECT 29
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SCALEVIEWPORTEXTEX 31
#define EMR_SCALEWINDOWEXTEX 32
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SETWORLDTRANSFORM 35
#define EMR_MODIFYWORLDTRANSFORM 36
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_ARC 45
#define EMR_CHORD 46
#define EMR_PIE 47
#define EMR_SELECTPALETTE 48
#define EMR_CREATEPALETTE 49
#define EMR_REALIZEPALETTE 52
#define EMR_LINETO 54
#define EMR_ARCTO 55
#define EMR_SETARCDIRECTION 57
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_FLATTENPATH 65
#define EMR_SELECTCLIPPATH 67
#define EMR_ABORTPATH 68
#define EMR_GDICOMMENT 70
#define EMR_FILLRGN 71
#define EMR_FRAMERGN 72
#define EMR_INVERTRGN 73
#define EMR_PAINTRGN 74
#define EMR_EXTSELECTCLIPRGN 75
#define EMR_BITBLT 76
#define EMR_STRETCHBLT 77
#define EMR_SETDIBITSTODEVICE 80
#define EMR_STRETCHDIBITS 81
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_EXTTEXTOUTA 83
#define EMR_EXTTEXTOUTW 84
#define EMR_POLYBEZIER16 85
#define EMR_POLYGON16 86
#define EMR_POLYLINE16 87
#define EMR_POLYBEZIERTO16 88
#define EMR_POLYLINETO16 89
#define EMR_POLYPOLYLINE16 90
#define EMR_POLYPOLYGON16 91
#define EMR_CREATEMONOBRUSH 93
#define EMR_CREATEDIBPATTERNBRUSHPT 94
#define EMR_EXTCREATEPEN 95

#define ENHMETA_SIGNATURE 0x464D4520u
#define ENHMETA_STOCK_OBJECT 0x80000000u

// Windows-metafile record functions.
#define META_EOF 0x0000
#define META_SETBKCOLOR 0x0201
#define META_SETBKMODE 0x0102
#define META_SETMAPMODE 0x0103
#define META_SETROP2 0x0104
#define META_SETRELABS 0x0105
#define META_SETPOLYFILLMODE 0x0106
#define META_SETSTRETCHBLTMODE 0x0107
#define META_SETTEXTCHAREXTRA 0x0108
#define META_SETTEXTCOLOR 0x0209
#define META_SETTEXTJUSTIFICATION 0x020A
#define META_SETWINDOWORG 0x020B
#define META_SETWINDOWEXT 0x020C
#define META_SETVIEWPORTORG 0x020D
#define META_SETVIEWPORTEXT 0x020E
#define META_OFFSETWINDOWORG 0x020F
#define META_SCALEWINDOWEXT 0x0410
#define META_OFFSETVIEWPORTORG 0x0211
#define META_SCALEVIEWPORTEXT 0x0412
#define META_LINETO 0x0213
#define META_MOVETO 0x0214
#define META_EXCLUDECLIPRECT 0x0415
#define META_INTERSECTCLIPRECT 0x0416
#define META_ARC 0x0817
#define META_ELLIPSE 0x0418
#define META_FLOODFILL 0x0419
#define META_PIE 0x081A
#define META_RECTANGLE 0x041B
#define META_ROUNDRECT 0x061C
#define META_PATBLT 0x061D
#define META_SAVEDC 0x001E
#define META_SETPIXEL 0x041F
#define META_OFFSETCLIPRGN 0x0220
#define META_TEXTOUT 0x0521
#define META_BITBLT 0x0922
#define META_STRETCHBLT 0x0B23
#define META_POLYGON 0x0324
#define META_POLYLINE 0x0325
#define META_ESCAPE 0x0626
#define META_RESTOREDC 0x0127
#define META_FILLREGION 0x0228
#define META_FRAMEREGION 0x0429
#define META_INVERTREGION 0x012A
#define META_PAINTREGION 0x012B
#define META_SELECTCLIPREGION 0x012C
#define META_SELECTOBJECT 0x012D
#define META_SETTEXTALIGN 0x012E
#define META_CHORD 0x0830
#define META_SETMAPPERFLAGS 0x0231
#define META_EXTTEXTOUT 0x0A32
#define META_SETDIBTODEV 0x0D33
#define META_SELECTPALETTE 0x0234
#define META_REALIZEPALETTE 0x0035
#define META_SETPALENTRIES 0x0037
#define META_POLYPOLYGON 0x0538
#define META_RESIZEPALETTE 0x0139
#define META_DIBBITBLT 0x0940
#define META_DIBSTRETCHBLT 0x0B41
#define META_DIBCREATEPATTERNBRUSH 0x0142
#define META_STRETCHDIB 0x0F43
#define META_DELETEOBJECT 0x01F0
#define META_CREATEPALETTE 0x00F7
#define META_CREATEPATTERNBRUSH 0x01F9
#define META_CREATEPENINDIRECT 0x02FA
#define META_CREATEFONTINDIRECT 0x02FB
#define META_CREATEBRUSHINDIRECT 0x02FC
#define META_CREATEREGION 0x06FF

// The key of the 22-byte header that places a Windows metafile on a page.
#define PLACEABLE_METAFILE_KEY 0x9AC6CDD7u

struct ENHMETARECORD {
  DWORD iType;
  DWORD nSize;
  DWORD dParm[1];
};
typedef ENHMETARECORD* LPENHMETARECORD;

// The leading record of an enhanced metafile (its in-memory form; the bytes
// are read and written field by field).
struct ENHMETAHEADER {
  DWORD iType;
  DWORD nSize;
  RECT rclBounds;  // device units of the reference device, inclusive
  RECT rclFrame;   // .01 mm, inclusive
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  SIZE szlDevice;
  SIZE szlMillimeters;
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZE szlMicrometers;
};
typedef ENHMETAHEADER* LPENHMETAHEADER;

struct METAHEADER {
  WORD mtType;
  WORD mtHeaderSize;  // in 16-bit words: 9
  WORD mtVersion;
  DWORD mtSize;       // in 16-bit words
  WORD mtNoObjects;
  DWORD mtMaxRecord;  // in 16-bit words
  WORD mtNoParameters;
};

struct METARECORD {
  DWORD rdSize;  // in 16-bit words
  WORD rdFunction;
  WORD rdParm[1];
};
typedef METARECORD* LPMETARECORD;

struct HANDLETABLE {
  HGDIOBJ objectHandle[1];
};
typedef HANDLETABLE* LPHANDLETABLE;

struct METAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  HMETAFILE hMF;
};
typedef METAFILEPICT* LPMETAFILEPICT;

typedef int(CALLBACK* ENHMFENUMPROC)(HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record, int handles,
                                     LPARAM data);
typedef int(CALLBACK* MFENUMPROC)(HDC hdc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data);

extern "C" {
// Enhanced metafiles. The frame is in .01 mm; without one it is taken from
// the bounds of what was drawn. A file name writes the bytes at close.
PLATFORM_API HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description);
PLATFORM_API HENHMETAFILE CloseEnhMetaFile(HDC hdc);
PLATFORM_API BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
PLATFORM_API HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE metafile, LPCSTR file);
PLATFORM_API HENHMETAFILE GetEnhMetaFileA(LPCSTR file);
PLATFORM_API UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer);
PLATFORM_API HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
PLATFORM_API UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, LPENHMETAHEADER header);
PLATFORM_API UINT GetEnhMetaFileDescriptionA(HENHMETAFILE metafile, UINT size, LPSTR description);
// Scales the frame into the rectangle (logical units of the DC).
PLATFORM_API BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect);
// Without a DC the callback sees every record and nothing is drawn.
PLATFORM_API BOOL EnumEnhMetaFile(HDC hdc, HENHMETAFILE metafile, ENHMFENUMPROC proc, LPVOID data, const RECT* rect);
PLATFORM_API BOOL PlayEnhMetaFileRecord(HDC hdc, LPHANDLETABLE table, const ENHMETARECORD* record, UINT handles);

// Windows metafiles. A file name makes a disk metafile, written at close.
PLATFORM_API HDC CreateMetaFileA(LPCSTR file);
PLATFORM_API HMETAFILE CloseMetaFile(HDC hdc);
PLATFORM_API BOOL DeleteMetaFile(HMETAFILE metafile);
PLATFORM_API HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR file);
PLATFORM_API HMETAFILE GetMetaFileA(LPCSTR file);
PLATFORM_API UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer);
PLATFORM_API HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// Plays directly: the metafile's mapping records act on the DC's mapping.
// The DC is restored afterwards and the objects the records made deleted.
PLATFORM_API BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile);
// The callback sees every record after the header, the end record last.
PLATFORM_API BOOL EnumMetaFile(HDC hdc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data);
PLATFORM_API BOOL PlayMetaFileRecord(HDC hdc, LPHANDLETABLE table, LPMETARECORD record, UINT objects);
// Windows-metafile bits as an enhanced metafile. With an isotropic or
// anisotropic picture whose extents (.01 mm) are positive, the picture's
// window is mapped onto a frame of that size; without one the frame is what
// the records draw.
PLATFORM_API HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference, const METAFILEPICT* picture);
// An enhanced metafile as Windows-metafile bits in the given mapping mode;
// isotropic and anisotropic modes get a window of the frame's size in
// reference-device pixels.
PLATFORM_API UINT GetWinMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer, INT map_mode, HDC reference);

// The checksum of a placeable metafile's 22-byte placement header: the
// exclusive or of its first ten 16-bit words.
PLATFORM_API WORD QndPlaceableChecksum(const BYTE* header);
// A placeable metafile (placement header and Windows-metafile bits) as an
// enhanced metafile whose frame is the bounding box at its units per inch.
PLATFORM_API HENHMETAFILE QndReadPlaceableMetafile(const BYTE* data, UINT size);
}  // extern "C"

#define CreateEnhMetaFile CreateEnhMetaFileA
#define CopyEnhMetaFile CopyEnhMetaFileA
#define GetEnhMetaFile GetEnhMetaFileA
#define GetEnhMetaFileDescription GetEnhMetaFileDescriptionA
#define CreateMetaFile CreateMetaFileA
#define CopyMetaFile CopyMetaFileA
#define GetMetaFile GetMetaFileA
