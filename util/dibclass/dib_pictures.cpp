// Pictures made by drawing something else into a screen-compatible bitmap:
// icons over a background colour, Windows and enhanced metafiles.
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user/metrics.h>
#include <qndul50/dibclass.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "user/images/icon_image.h"

namespace {

// The largest .ico file read whole.
constexpr DWORD kMostIconFileBytes = 16u << 20;

// Sizes a picture may have (the BMP reader's limit); larger ones come only
// from damaged records.
bool drawable(int64_t width, int64_t height) {
  // Sides arrive in 64 bits so that sums and differences of damaged values are judged before they
  // are cut to int. 8192 passes; 0 and 8193 do not.
  constexpr int64_t kMostSide = 8192;
  return width > 0 && height > 0 && width <= kMostSide && height <= kMostSide;
}

class ScreenDC {
 public:
  ScreenDC() : dc_(CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) {}
  ~ScreenDC() {
    if (dc_) DeleteDC(dc_);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Draws into a fresh screen-compatible bitmap of the size (not cleared) and
// makes an 8-bit picture of it with the palette (the default one when 0);
// 0 when the drawing fails.
HGLOBAL drawnPicture(int64_t width64, int64_t height64, HPALETTE palette, const std::function<bool(HDC)>& draw) {
  // Checked first, because the casts to int below rely on it.
  if (!drawable(width64, height64)) return 0;
  const int width = static_cast<int>(width64), height = static_cast<int>(height64);
  ScreenDC screen;
  if (!screen.get()) return 0;
  // Taken from the screen DC, since one compatible with the fresh memory DC would be monochrome.
  HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
  HDC memory = CreateCompatibleDC(screen.get());
  bxPackedDib dib = nullptr;
  if (bitmap && memory) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool drawn = draw(memory);
    // The bitmap is deselected before it is converted, and it could not be deleted while still
    // selected.
    SelectObject(memory, old);
    if (drawn) dib = bxDibFromBitmap(bitmap, 0, 8, palette, DIB_RGB_COLORS);
  }
  if (memory) DeleteDC(memory);
  if (bitmap) DeleteObject(bitmap);
  // The caller owns the block and hands it to Adopt, which also deals with the 0 of a failed
  // drawing.
  return dib ? GlobalHandle(dib) : 0;
}

std::optional<std::vector<BYTE>> fileBytes(LPCSTR fileName) {
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<BYTE>> bytes;
  const DWORD size = GetFileSize(file, nullptr);
  // The size is limited before the buffer is allocated. A file that is too large or read short
  // gives nothing, and every path from here still reaches CloseHandle.
  if (size != INVALID_FILE_SIZE && size <= kMostIconFileBytes) {
    std::vector<BYTE> buffer(size);
    DWORD read = 0;
    if (ReadFile(file, buffer.data(), size, &read, nullptr) && read == size) bytes = std::move(buffer);
  }
  CloseHandle(file);
  return bytes;
}

// An icon file starts with a directory: a zero word, then type 1.
bool isIconFile(const std::vector<BYTE>& bytes) {
  // A cursor file has type 2 in the same place and is refused. The size test comes first, so an
  // empty file is never indexed.
  return bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
}

// Carries the palette out of the enumeration; whoever takes the copy must delete it.
struct FirstPalette {
  HPALETTE copy = 0;
};

// Returning 1 goes on to the next record and 0 stops, so the first palette selected wins.
int CALLBACK findPalette(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data) {
  auto* found = reinterpret_cast<FirstPalette*>(data);
  if (record->rdFunction == META_CREATEPALETTE) {
    // Played so that the enumeration's handle table holds the palette.
    PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
  } else if (record->rdFunction == META_SELECTPALETTE && record->rdSize >= 4) {
    const WORD slot = record->rdParm[0];
    if (slot < objects && table->objectHandle[slot]) {
      // A copy is taken because the original belongs to the enumeration's handle table.
      found->copy = bxCopyPalette(static_cast<HPALETTE>(table->objectHandle[slot]));
      return 0;
    }
  }
  return 1;
}

// Reads byte by byte, so alignment does not matter; the caller must have checked that offset + 4
// lies inside the record.
DWORD recordWord(const ENHMETARECORD* record, size_t offset) {
  const auto* p = reinterpret_cast<const BYTE*>(record) + offset;
  return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// The palette entries an enhanced metafile keeps in its end record.
int CALLBACK findOwnPalette(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  if (record->iType != EMR_EOF || record->nSize < 16) return 1;
  const DWORD count = recordWord(record, 8), offset = recordWord(record, 12);
  // The order matters: offset is known to be within nSize before it is subtracted, and count is at
  // most 256, so count * 4 cannot overflow. With nSize 1044 and offset 16, 1028 bytes remain,
  // enough for the 1024 of a full palette.
  if (count == 0 || count > 256 || offset < 16 || offset > record->nSize || count * 4 > record->nSize - offset)
    return 0;
  // LOGPALETTE already contains one entry, so the block has room for one more than count.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(count);
  const auto* entries = reinterpret_cast<const BYTE*>(record) + offset;
  for (DWORD i = 0; i < count; ++i)
    logical->palPalEntry[i] = PALETTEENTRY{entries[4 * i], entries[4 * i + 1], entries[4 * i + 2], 0};
  *reinterpret_cast<HPALETTE*>(data) = CreatePalette(logical);
  return 0;
}

}  // namespace

BOOL bxCDib::LoadIcon(LPCSTR fileName, int index, COLORREF background) {
  Free();
  if (!fileName) return FALSE;
  if (HMODULE module = GetModuleHandleA(fileName)) {
    // A negative index is a resource number, so -101 loads icon 101; the lower bound keeps it
    // within 16 bits. Zero and positive indices find nothing in a loaded module.
    HICON icon = index < 0 && index >= -0xFFFF ? ::LoadIconA(module, MAKEINTRESOURCE(-index)) : 0;
    const BOOL made = icon && CreateFromIcon(icon, background);
    if (icon) DestroyIcon(icon);
    return made;
  }
  auto bytes = fileBytes(fileName);
  // A file that is not a loaded module must be an icon file, and only index 0 is accepted for it.
  if (!bytes || index != 0 || !isIconFile(*bytes)) return FALSE;
  std::optional<platform::user::IconImage> icon = platform::user::ReadIconFile(*bytes, false, 0, 0);
  return icon && CreateFromIcon(*icon, background);
}

BOOL bxCDib::CreateFromIcon(HICON icon, COLORREF background) {
  return FromIconDrawing(background, [icon](HDC dc) { return DrawIcon(dc, 0, 0, icon) != FALSE; });
}

BOOL bxCDib::CreateFromIcon(const platform::user::IconImage& icon, COLORREF background) {
  // Capturing by reference is enough, because the drawing runs before FromIconDrawing returns.
  return FromIconDrawing(background, [&icon](HDC dc) {
    return platform::user::DrawIconImage(dc, 0, 0, icon, 0, 0, DI_NORMAL) != FALSE;
  });
}

BOOL bxCDib::FromIconDrawing(COLORREF background, const std::function<bool(HDC)>& drawIcon) {
  Free();
  const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
  HGLOBAL picture = drawnPicture(width, height, 0, [&](HDC dc) {
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, width, height};
    // The new bitmap is not cleared, and an icon leaves its transparent parts undrawn, so the
    // background must be painted first.
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    return drawIcon(dc);
  });
  // Size 0 lets Attach take the size from the block.
  return Adopt(picture, 0);
}

// Gives 0 when the metafile selects no palette or there is no screen DC; otherwise the caller must
// delete the result.
HPALETTE bxCDib::PaletteFromMetafile(HMETAFILE metafile) {
  ScreenDC screen;
  FirstPalette found;
  if (screen.get()) EnumMetaFile(screen.get(), metafile, findPalette, reinterpret_cast<LPARAM>(&found));
  return found.copy;
}

BOOL bxCDib::CreateFromMetafilePict(const METAFILEPICT* picture) {
  Free();
  if (!picture || !picture->hMF) return FALSE;
  // Widened before abs, since the most negative LONG has no positive counterpart in 32 bits.
  int64_t width = std::abs(int64_t{picture->xExt}), height = std::abs(int64_t{picture->yExt});
  if (picture->mm == MM_ISOTROPIC || picture->mm == MM_ANISOTROPIC) {
    ScreenDC screen;
    if (!screen.get()) return FALSE;
    // Extents in .01 mm: 2540 of them make an inch; rounded as MulDiv does.
    width = (width * GetDeviceCaps(screen.get(), LOGPIXELSX) + 1270) / 2540;
    height = (height * GetDeviceCaps(screen.get(), LOGPIXELSY) + 1270) / 2540;
  }
  if (!drawable(width, height)) return FALSE;
  HPALETTE palette = PaletteFromMetafile(picture->hMF);
  HGLOBAL result = drawnPicture(width, height, palette, [&](HDC dc) {
    // The mapping mode comes first because the extents take effect only in the two scalable modes,
    // and the isotropic one needs the window extent before the viewport extent.
    SetMapMode(dc, picture->mm);
    SetWindowExtEx(dc, picture->xExt, picture->yExt, nullptr);
    SetViewportExtEx(dc, static_cast<int>(width), static_cast<int>(height), nullptr);
    return PlayMetaFile(dc, picture->hMF) != FALSE;
  });
  // The palette is still needed when drawnPicture converts the bitmap, so it is deleted only
  // afterwards.
  if (palette) DeleteObject(palette);
  return Adopt(result, 0);
}

BOOL bxCDib::CreateFromEnhMetafile(HENHMETAFILE metafile) {
  Free();
  ENHMETAHEADER header{};
  if (!metafile || GetEnhMetaFileHeader(metafile, sizeof header, &header) == 0) return FALSE;
  // The bounds are inclusive; the picture is played at the bitmap's origin
  // so that bounds away from (0, 0) are not cut off.
  const int64_t width = int64_t{header.rclBounds.right} - header.rclBounds.left + 1;
  const int64_t height = int64_t{header.rclBounds.bottom} - header.rclBounds.top + 1;
  if (!drawable(width, height)) return FALSE;
  HPALETTE palette = 0;
  // The records are only read, not drawn, so neither a DC nor a frame is passed. The palette stays
  // 0, meaning the default one, when the end record has no usable entries.
  if (header.nPalEntries) EnumEnhMetaFile(0, metafile, findOwnPalette, &palette, nullptr);
  HGLOBAL result = drawnPicture(width, height, palette, [&](HDC dc) {
    RECT frame{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    return PlayEnhMetaFile(dc, metafile, &frame) != FALSE;
  });
  if (palette) DeleteObject(palette);
  return Adopt(result, 0);
}
