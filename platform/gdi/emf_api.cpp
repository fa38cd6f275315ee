/*
 * Implements the calls that create, close, copy, load, query and play enhanced metafiles, plus a
 * checksum over a placeable header. Creating one makes a DC whose recorder feeds an EmfWriter;
 * closing that DC turns the recording into bytes in the Metafiles table, where later calls find
 * them through MetafileBytes. Playing walks the records and hands them to a Player that works on a
 * handle table sized from the header. EnumEnhMetaFile lists its Player in active_plays during the
 * walk, so that PlayEnhMetaFileRecord, called from the callback, can find it.
 */
#include "gdi/metafile_player.h"
#include "gdi/metafile_reader.h"
#include "gdi/metafile_recorder.h"
#include "gdi/metafile_store.h"
#include "internal/host_path.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::gdi {

int StockIdOf(HGDIOBJ object) {
  // 0 is a valid result, WHITE_BRUSH, so callers have to test for -1. The loop skips 9 because no
  // stock object has that number.
  for (int id = WHITE_BRUSH; id <= DC_PEN; ++id)
    if (id != 9 && GetStockObject(id) == object) return id;
  return -1;
}

// The pointer is borrowed from the DC. Code that needs the recorder after the DC is gone must copy
// the shared_ptr, as CloseEnhMetaFile does.
MetafileRecorder* RecorderOf(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->recorder.get() : nullptr;
}

// One table holds both kinds of metafile, told apart by their enhanced flag.
HandleTable<MetafileBits>& Metafiles() {
  static HandleTable<MetafileBits> table(HandleKind::Metafile);
  return table;
}

const std::vector<uint8_t>* MetafileBytes(HANDLE handle, bool enhanced) {
  MetafileBits* metafile = Metafiles().get(handle);
  // A handle of the other kind is refused like a bad one, so a caller does not parse bytes of the
  // wrong format. The returned pointer leads into the table's entry and must not be used once the
  // handle is removed.
  if (!metafile || metafile->enhanced != enhanced) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &metafile->bytes;
}

HANDLE AddMetafile(bool enhanced, std::vector<uint8_t> bytes) {
  auto metafile = std::make_unique<MetafileBits>();
  metafile->enhanced = enhanced;
  metafile->bytes = std::move(bytes);
  HANDLE handle = Metafiles().add(std::move(metafile));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
  if (!path) return false;
  std::ifstream in(HostPath(path), std::ios::binary);
  if (!in) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open stays failed through write, so this one test also catches a path
  // that cannot be opened.
  if (!out) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  return true;
}

namespace {

// The enumeration whose handle table PlayEnhMetaFileRecord is handed, so
// that a callback's records play through the enumeration's frame.
struct ActivePlay {
  HANDLETABLE* table;
  Player* player;
};
// A stack, innermost enumeration last, since a callback may start another one. Entries point at
// locals of EnumEnhMetaFile, so a push needs its pop before that Player is destroyed.
thread_local std::vector<ActivePlay> active_plays;

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description) {
  if (reference && !DcOf(reference)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto writer = std::make_unique<EmfWriter>();
  // Taken before the next line moves writer into the recorder and leaves it null.
  EmfWriter* emf = writer.get();
  auto recorder = std::make_shared<MetafileRecorder>(std::move(writer), emf);
  if (file) recorder->file = file;
  HDC hdc = NewMetafileDc(reference, OBJ_ENHMETADC, recorder);
  if (!hdc) return 0;
  EmfPlacement& placement = recorder->placement;
  placement.device = SIZE{GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
  placement.millimeters = SIZE{GetDeviceCaps(hdc, HORZSIZE), GetDeviceCaps(hdc, VERTSIZE)};
  if (frame) {
    placement.frame = *frame;
    recorder->has_frame = true;
  }
  // The description is two strings, each ended by a zero, the second by two.
  if (description) {
    const char* end = description;
    while (end[0] || end[1]) ++end;
    // Keeps both strings, the zero between them and one final zero; EmfWriter::finish adds the
    // second. "App", 0, "Pic", 0, 0 stops the scan at index 7, so 8 bytes are stored.
    placement.description.assign(description, static_cast<size_t>(end - description) + 1);
  }
  return hdc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->type != OBJ_ENHMETADC || !dc->recorder) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // This copy keeps the recorder alive past DeleteDC; its bounds, placement and bytes are read
  // afterwards.
  std::shared_ptr<MetafileRecorder> recorder = dc->recorder;
  DeleteDC(hdc);
  EmfPlacement placement = recorder->placement;
  const RECT bounds = recorder->bounds().value_or(RECT{0, 0, 0, 0});
  // The recorder's right and bottom edges are exclusive, the header's inclusive. With nothing
  // recorded the result is 0, 0, -1, -1, an empty rectangle.
  placement.bounds = RECT{bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1};
  if (!recorder->has_frame) {
    // The frame is in hundredths of a millimeter. On a device 320 mm and 1280 pixels wide, mx is
    // 32000, so a left edge at pixel 40 becomes 1000, or 10 mm. The max keeps the divisor above
    // zero.
    const int mx = placement.millimeters.cx * 100, my = placement.millimeters.cy * 100;
    const int px = std::max(1, placement.device.cx), py = std::max(1, placement.device.cy);
    placement.frame = RECT{MulDiv(bounds.left, mx, px), MulDiv(bounds.top, my, py), MulDiv(bounds.right, mx, px),
                           MulDiv(bounds.bottom, my, py)};
  }
  // The cast relies on the type check above: an OBJ_ENHMETADC gets its recorder from
  // CreateEnhMetaFileA, which gives it an EmfWriter.
  std::vector<uint8_t> bytes = static_cast<EmfWriter&>(recorder->sink()).finish(placement);
  if (!recorder->file.empty() && !WriteWholeFile(recorder->file, bytes)) return 0;
  return AddMetafile(true, std::move(bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  if (!MetafileBytes(metafile, true)) return FALSE;
  Metafiles().remove(metafile);
  return TRUE;
}

HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE metafile, LPCSTR file) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes) return 0;
  if (file && !WriteWholeFile(file, *bytes)) return 0;
  return AddMetafile(true, *bytes);
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::span<const uint8_t> bytes(data, size);
  const auto header = CheckEnhMetafile(bytes);
  if (!header) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  // The length comes from the header, not from size, so trailing bytes are dropped: 1000 bytes
  // whose header says 900 are stored as 900. This relies on CheckEnhMetafile to keep nBytes within
  // the input.
  return AddMetafile(true, std::vector<uint8_t>(data, data + header->nBytes));
}

HENHMETAFILE GetEnhMetaFileA(LPCSTR file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return 0;
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes) return 0;
  if (!buffer) return static_cast<UINT>(bytes->size());
  if (size < bytes->size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, bytes->data(), bytes->size());
  return static_cast<UINT>(bytes->size());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, LPENHMETAHEADER header) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes) return 0;
  const auto parsed = CheckEnhMetafile(*bytes);
  if (!parsed) return 0;
  if (!header) return sizeof(ENHMETAHEADER);
  // A smaller buffer gets the leading part of the header, which suits callers built with a shorter
  // structure.
  const UINT n = std::min<UINT>(size, sizeof(ENHMETAHEADER));
  std::memcpy(header, &*parsed, n);
  return n;
}

UINT GetEnhMetaFileDescriptionA(HENHMETAFILE metafile, UINT size, LPSTR description) {
  const auto* bytes = MetafileBytes(metafile, true);
  // GDI_ERROR rather than 0, because 0 is the answer for a metafile without a description.
  if (!bytes) return GDI_ERROR;
  const std::string text = EnhMetafileDescription(*bytes);
  if (!description) return static_cast<UINT>(text.size());
  const UINT n = std::min<UINT>(size, static_cast<UINT>(text.size()));
  std::memcpy(description, text.data(), n);
  return n;
}

BOOL EnumEnhMetaFile(HDC hdc, HENHMETAFILE metafile, ENHMFENUMPROC proc, LPVOID data, const RECT* rect) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes || !proc || (hdc && (!DcOf(hdc) || !rect))) {
    if (bytes) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto header = CheckEnhMetafile(*bytes);
  if (!header) return FALSE;
  // At least one slot, since slot 0 stands for the metafile itself. The vector must not be resized
  // later: handles and the Player both refer to its storage.
  std::vector<HGDIOBJ> table(std::max<WORD>(header->nHandles, 1), 0);
  table[0] = metafile;
  auto* handles = reinterpret_cast<HANDLETABLE*>(table.data());
  const int saved = hdc ? SaveDC(hdc) : 0;
  BOOL result = TRUE;
  {
    Player player(hdc, table, 0);
    if (hdc) player.set_frame(FramePixels(*header), *rect);
    active_plays.push_back(ActivePlay{handles, &player});
    ForEachEmfRecord(*bytes, [&](std::span<const uint8_t> record) {
      const auto* r = reinterpret_cast<const ENHMETARECORD*>(record.data());
      // The callback decides whether a record is played; returning 0 ends the walk and makes the
      // whole call return FALSE.
      if (!proc(hdc, handles, r, static_cast<int>(table.size()), reinterpret_cast<LPARAM>(data))) result = FALSE;
      return result == TRUE;
    });
    active_plays.pop_back();
  }
  // Restoring comes first so that objects selected during the walk are out of the DC before they
  // are deleted.
  if (hdc) RestoreDC(hdc, saved);
  DeletePlayedObjects(table);
  return result;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes) return FALSE;
  const auto header = CheckEnhMetafile(*bytes);
  if (!DcOf(hdc) || !rect || !header) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<HGDIOBJ> table(std::max<WORD>(header->nHandles, 1), 0);
  const int saved = SaveDC(hdc);
  {
    Player player(hdc, table, 0);
    player.set_frame(FramePixels(*header), *rect);
    ForEachEmfRecord(*bytes, [&](std::span<const uint8_t> record) {
      // The result is ignored, so a record that cannot be played does not stop those after it.
      ReadEmfRecord(record, player);
      return true;
    });
  }
  RestoreDC(hdc, saved);
  DeletePlayedObjects(table);
  return TRUE;
}

BOOL PlayEnhMetaFileRecord(HDC hdc, LPHANDLETABLE table, const ENHMETARECORD* record, UINT handles) {
  // A record holds at least its type and size, 8 bytes, and its length is a multiple of 4; an
  // nSize of 10 is refused.
  if (!DcOf(hdc) || !table || !record || record->nSize < 8 || record->nSize % 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record), record->nSize);
  // Searched from the innermost enumeration outwards. On a match the enumeration's Player does the
  // work, with its own DC and frame; otherwise a temporary Player without a frame is used.
  for (auto it = active_plays.rbegin(); it != active_plays.rend(); ++it)
    if (it->table == table) return ReadEmfRecord(bytes, *it->player) ? TRUE : FALSE;
  Player player(hdc, std::span<HGDIOBJ>(table->objectHandle, handles), 0);
  return ReadEmfRecord(bytes, player) ? TRUE : FALSE;
}

}  // extern "C"

extern "C" WORD QndPlaceableChecksum(const BYTE* header) {
  if (!header) return 0;
  WORD sum = 0;
  // XORs the first 20 bytes as ten little-endian words, so the caller must supply at least that
  // many; bytes 0x34, 0x12 count as 0x1234.
  for (int i = 0; i < 10; ++i) sum ^= static_cast<WORD>(header[2 * i] | (header[2 * i + 1] << 8));
  return sum;
}
