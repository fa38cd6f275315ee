// The object form of a packed DIB for framework programs: loading from BMP
// files, streams, memory, resources and device bitmaps; the packed stream
// record; drawing, scaling and colour-table edits.
#pragma once

#include <platform/afx.h>
#include <platform/gdi/metafile.h>
#include <platform/types.h>
// LoadIcon is the platform's macro; the member is named the same way
// wherever this header is seen.
#include <platform/user/cursors.h>
#include <qndul50/dib.h>
#include <qndul50/export.h>

#include <functional>

class CBitmap;
class CPalette;

namespace platform::user {
class IconImage;
}

// The type word of the packed stream record ("bx").
#define BXDIB_RECORD_TYPE 0x7862
#define BXDIB_RECORD_SIZE 14

// The packed stream record's header, normalised to its 14-byte layout.
struct bxDibStreamHeader {
  WORD type;        // BXDIB_RECORD_TYPE for a packed record
  DWORD packed;     // 1 when the picture is one compressed block
  DWORD length;     // from the header's first byte to the end of the data
  DWORD pictureSize;
};

class QNDUL_API bxCDib : public CObject {
  DECLARE_SERIAL(bxCDib)

 public:
  bxCDib() = default;
  bxCDib(const bxCDib& other);
  bxCDib& operator=(const bxCDib& other);
  ~bxCDib() override;

  // Stores the BMP form as a 32-bit length and its bytes; throws
  // CArchiveException on failure.
  void Serialize(CArchive& archive) override;

  BOOL operator==(const bxCDib& other) const;
  BOOL operator!=(const bxCDib& other) const { return !(*this == other); }

  void Free();
  // Takes over a global block holding a picture; FALSE when the handle is
  // null or a picture is held already. A size of 0 means the block's size.
  BOOL Attach(HGLOBAL picture, DWORD size);
  // Forgets the picture without freeing it.
  BOOL Detach();
  BOOL SetFromMemory(const void* address, DWORD length);

  HGLOBAL GetHandle() const { return m_hDib; }
  // The size of the picture's memory block.
  DWORD GetSize() const;
  WORD GetNumColors() const { return m_wColors; }
  // The picture's address, null when empty.
  bxPackedDib GetDib() const;
  // Width and height; 0 x 0 when empty.
  SIZE GetDimensions() const;
  // bxDibXY when x and y lie inside the picture, else null.
  static BYTE* PixelAddress(bxPackedDib dib, LONG x, LONG y);

  // BMP files: BITMAPINFOHEADER, its V4 and V5 extensions (held in the
  // 40-byte form), core headers and top-down files (held bottom-up). A
  // damaged file leaves the object empty and gives FALSE.
  BOOL ReadBmp(CFile* file);
  BOOL WriteBmp(CFile* file) const;
  BOOL LoadBmpFromMemory(const void* address, DWORD length);
  // The BMP file header of the picture, in file order.
  BOOL GetFileHeader(BITMAPFILEHEADER* header) const;

  // The packed record: a 14-byte header, then the picture (one compressed
  // block when `packed` is 1). The stream is left directly behind the header.
  BOOL WriteToStream(LONG stream, LONG packed) const;
  // A packed record, or failing its type a BMP file, from the current position.
  BOOL ReadFromStream(LONG stream);
  static BOOL ReadStreamHeader(LONG stream, bxDibStreamHeader* header);

  // A picture resource of the current resource module; a null type means
  // bitmap resources.
  BOOL LoadResource(LPCSTR name, LPCSTR type);
  BOOL CreateFromBitmap(HBITMAP bitmap, HPALETTE palette, LONG reserved, LONG bits);
  BOOL CreateFromBitmap(CBitmap* bitmap, CPalette* palette, LONG reserved, LONG bits);

  // Icons become 8-bit pictures (default palette) of the system icon size:
  // the background colour, the icon drawn over it at the origin.
  // `LoadIcon` takes icon 0 of an .ico file, or icon group -index of a
  // module the program has loaded; outside modules are never loaded for
  // their pictures.
  BOOL LoadIcon(LPCSTR fileName, int index, COLORREF background);
  BOOL CreateFromIcon(HICON icon, COLORREF background);
  BOOL CreateFromIcon(const platform::user::IconImage& icon, COLORREF background);
  // A Windows metafile at the size its picture record gives (.01 mm for the
  // isotropic and anisotropic modes, pixels otherwise), with the first
  // palette it selects; an 8-bit picture.
  BOOL CreateFromMetafilePict(const METAFILEPICT* picture);
  // An enhanced metafile at the size of its bounds, with its own palette
  // entries when it has any; an 8-bit picture.
  BOOL CreateFromEnhMetafile(HENHMETAFILE metafile);
  // A copy of the first palette the metafile selects; 0 when it selects none.
  static HPALETTE PaletteFromMetafile(HMETAFILE metafile);

  // One bxBltDIB into the destination rectangle; FALSE when empty.
  BOOL Draw(HDC dc, const RECT* destination, DWORD flags, const RECT* source) const;
  static BOOL DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);
  static BOOL StretchBitmap(HDC dc, HBITMAP bitmap, const RECT* destination, const RECT* source);
  // Draws the bitmap with the pixels of `transparent` left showing the
  // target; sizes of 0 mean the whole bitmap or the source size.
  static BOOL DrawTransparentBitmap(HDC dc, int x, int y, HBITMAP bitmap, COLORREF transparent, int sourceX,
                                    int sourceY, int width, int height);
  static BOOL StretchTransparentBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap,
                                       COLORREF transparent, int sourceX, int sourceY, int sourceWidth,
                                       int sourceHeight);
  // Scales the picture to the largest size of its proportions that fits.
  BOOL StretchTo(UINT width, UINT height);

  // A new palette of the picture's colours, freed by the caller.
  HPALETTE CreatePalette() const;
  BOOL SetColorEntry(int index, COLORREF color);
  int FindColorEntry(COLORREF color) const;
  BOOL ReplaceColorEntry(COLORREF oldColor, COLORREF newColor);
  // Moves the pixels onto the nearest colours of the palette.
  BOOL MapToPalette(HPALETTE palette);
  // Copies rows of raw bytes into the target; source bytes equal to
  // `transparent` (when not -1) are skipped.
  BOOL CopyBits(bxCDib* target, int x, int y, int bytesPerRow, int rows, int sourceX, int sourceY,
                int transparent) const;

 private:
  // Takes a picture block made here; FALSE (and frees it) when it is null.
  BOOL Adopt(HGLOBAL picture, DWORD size);
  // The picture of an icon drawn at the origin over the background colour.
  BOOL FromIconDrawing(COLORREF background, const std::function<bool(HDC)>& drawIcon);

  HGLOBAL m_hDib = 0;
  DWORD m_dwSize = 0;
  WORD m_wColors = 0;
};
