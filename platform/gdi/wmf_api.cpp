// Windows metafiles: recording through metafile DCs, their bits, playing
// them, and converting them to and from enhanced metafiles.
#include "gdi/dc.h"
#include "gdi/metafile_bytes.h"
#include "gdi/metafile_player.h"
#include "gdi/metafile_reader.h"
#include "gdi/metafile_recorder.h"
#include "gdi/metafile_store.h"
#include "gdi/wmf_writer.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

// The enumeration whose handle table PlayMetaFileRecord is handed, so that
// a callback's records fill the enumeration's slots.
struct ActivePlay {
  // Compared by address in PlayMetaFileRecord to recognise the enumeration.
  HANDLETABLE* table;
  // Points at a local of EnumMetaFile, so the entry must be popped before that Player goes.
  Player* player;
};
// Used as a stack, because a callback may start another enumeration; one per thread, so
// enumerations on different threads do not see each other.
thread_local std::vector<ActivePlay> active_plays;

// There is at least one slot, even for a header that names no objects, so the table handed to
// callbacks has a real address.
std::vector<HGDIOBJ> TableFor(const std::vector<uint8_t>& bytes) {
  const auto header = CheckWinMetafile(bytes);
  return std::vector<HGDIOBJ>(std::max<WORD>(header ? header->mtNoObjects : 0, 1), 0);
}

// Plays the records of stored bits straight into the DC, then restores the
// DC and deletes the objects the records made.
void PlayRecords(HDC hdc, const std::vector<uint8_t>& bytes) {
  std::vector<HGDIOBJ> table = TableFor(bytes);
  // Metafile records change map modes, clipping and selections; saving here lets the caller get
  // the DC back as it was.
  const int saved = SaveDC(hdc);
  {
    // The inner block ends the player before the DC is restored and the table emptied.
    Player player(hdc, table, 1);
    ForEachWmfRecord(bytes, [&](std::span<const uint8_t> record) {
      // The result is ignored: a malformed record is skipped and the rest still plays.
      ReadWmfRecord(record, player, player);
      return true;
    });
  }
  // Restoring comes first because it selects the old objects back in; GDI does not delete a pen or
  // brush that is still selected in a DC.
  RestoreDC(hdc, saved);
  DeletePlayedObjects(table);
}

// Ends a Windows-metafile DC: its bits, or nullopt for any other DC.
std::optional<std::vector<uint8_t>> FinishRecording(HDC hdc, std::string* file) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->type != OBJ_METADC || !dc->recorder) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
  }
  // This second reference keeps the recorder alive once DeleteDC has dropped the DC, as the file
  // name and the bits are still to be taken from it.
  std::shared_ptr<MetafileRecorder> recorder = dc->recorder;
  DeleteDC(hdc);
  if (file) *file = recorder->file;
  // The cast holds because NewWinMetafileDc gives its OBJ_METADC recorders a WmfWriter as sink;
  // another kind of sink on such a DC would break it.
  return static_cast<WmfWriter&>(recorder->sink()).finish();
}

// The writer learns just whether a file is meant; the name waits in the recorder until
// CloseMetaFile writes it.
HDC NewWinMetafileDc(HDC reference, LPCSTR file) {
  auto recorder = std::make_shared<MetafileRecorder>(std::make_unique<WmfWriter>(file != nullptr), nullptr);
  if (file) recorder->file = file;
  return NewMetafileDc(reference, OBJ_METADC, std::move(recorder));
}

// A null buffer asks for the size. A buffer that is too small gets nothing, not a part: 500 bytes
// into 400 returns 0 and sets the error.
UINT CopyOut(const std::vector<uint8_t>& bytes, UINT size, void* buffer) {
  if (!buffer) return static_cast<UINT>(bytes.size());
  if (size < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<UINT>(bytes.size());
}

// Windows-metafile bits recorded into a new enhanced metafile. A frame maps
// the picture's window onto it: `window` when the caller knows it (the
// bounding box of a placeable file), else one reference pixel per unit
// until the records set their own.
HENHMETAFILE ToEnhanced(std::span<const uint8_t> data, HDC reference, const METAFILEPICT* picture,
                        std::optional<RECT> window) {
  const auto header = CheckWinMetafile(data);
  if (!header) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  // CheckWinMetafile has set mtSize to the words up to and including META_EOF, so 50 copies 100
  // bytes and drops what trails them.
  const std::vector<uint8_t> bytes(data.begin(), data.begin() + static_cast<ptrdiff_t>(header->mtSize) * 2);
  // In these two modes the extents give the picture's size; zero or negative ones give no usable
  // frame, and the metafile is created without one.
  const bool framed = picture && (picture->mm == MM_ISOTROPIC || picture->mm == MM_ANISOTROPIC) && picture->xExt > 0 &&
                      picture->yExt > 0;
  const RECT frame{0, 0, picture ? picture->xExt : 0, picture ? picture->yExt : 0};
  HDC emf = CreateEnhMetaFileA(reference, nullptr, framed ? &frame : nullptr, nullptr);
  if (!emf) return 0;
  if (framed) {
    // The frame is in .01 mm and HORZSIZE in mm, hence the 100. A frame of 10000 on a device with
    // 1920 pixels over 480 mm gives 10000 * 1920 / 48000 = 400 pixels. The minimum of 1 keeps the
    // extents set below from being zero.
    const int px = std::max(1, MulDiv(frame.right, GetDeviceCaps(emf, HORZRES), GetDeviceCaps(emf, HORZSIZE) * 100));
    const int py = std::max(1, MulDiv(frame.bottom, GetDeviceCaps(emf, VERTRES), GetDeviceCaps(emf, VERTSIZE) * 100));
    // Must come before the extents, which the fixed map modes ignore.
    SetMapMode(emf, MM_ANISOTROPIC);
    // A window with no width or height cannot be scaled, so it falls back to the pixel size.
    if (window && window->right != window->left && window->bottom != window->top) {
      SetWindowOrgEx(emf, window->left, window->top, nullptr);
      SetWindowExtEx(emf, window->right - window->left, window->bottom - window->top, nullptr);
    } else {
      // Window and viewport extents are equal here, which gives one unit per pixel.
      SetWindowExtEx(emf, px, py, nullptr);
    }
    SetViewportExtEx(emf, px, py, nullptr);
  } else if (picture && picture->mm >= MM_MIN && picture->mm <= MM_MAX) {
    // The remaining modes carry their own scale or start from defaults, so the mode alone is set.
    SetMapMode(emf, picture->mm);
  }
  PlayRecords(emf, bytes);
  return CloseEnhMetaFile(emf);
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

HDC CreateMetaFileA(LPCSTR file) { return NewWinMetafileDc(0, file); }

// The recording DC is gone after FinishRecording, even when writing the file then fails and 0 is
// returned.
HMETAFILE CloseMetaFile(HDC hdc) {
  std::string file;
  auto bytes = FinishRecording(hdc, &file);
  if (!bytes) return 0;
  // The name is empty for a metafile kept in memory, which skips the write.
  if (!file.empty() && !WriteWholeFile(file, *bytes)) return 0;
  // False marks Windows-metafile bits; enhanced ones are looked up with true.
  return AddMetafile(false, std::move(*bytes));
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
  // Looks the handle up as a Windows metafile first, so that nothing is removed when that lookup
  // fails.
  if (!MetafileBytes(metafile, false)) return FALSE;
  Metafiles().remove(metafile);
  return TRUE;
}

// The copy gets a handle of its own, also when a file is written.
HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR file) {
  const auto* bytes = MetafileBytes(metafile, false);
  if (!bytes) return 0;
  if (file && !WriteWholeFile(file, *bytes)) return 0;
  return AddMetafile(false, *bytes);
}

// Copies the caller's bytes up to META_EOF, so the caller may free its buffer afterwards.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto header = CheckWinMetafile(std::span<const uint8_t>(data, size));
  if (!header) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  return AddMetafile(false, std::vector<uint8_t>(data, data + static_cast<size_t>(header->mtSize) * 2));
}

// The file goes through the same checks as bits in memory. One that starts with a placeable header
// fails them; QndReadPlaceableMetafile takes that header off.
HMETAFILE GetMetaFileA(LPCSTR file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return 0;
  return SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

// Returns 0 both for a bad handle and for a buffer that is too small.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer) {
  const auto* bytes = MetafileBytes(metafile, false);
  return bytes ? CopyOut(*bytes, size, buffer) : 0;
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile) {
  const auto* bytes = MetafileBytes(metafile, false);
  if (!bytes) return FALSE;
  if (!DcOf(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PlayRecords(hdc, *bytes);
  return TRUE;
}

BOOL EnumMetaFile(HDC hdc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data) {
  const auto* bytes = MetafileBytes(metafile, false);
  if (!bytes) return FALSE;
  // A null DC is allowed, as a callback may just want to look at the records; a DC that is given
  // must be valid.
  if (!proc || (hdc && !DcOf(hdc))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<HGDIOBJ> table = TableFor(*bytes);
  // HANDLETABLE is an array of handles in a struct, so the vector's storage serves as one, and
  // what the player stores shows up in the callback's view.
  auto* handles = reinterpret_cast<HANDLETABLE*>(table.data());
  const int saved = hdc ? SaveDC(hdc) : 0;
  BOOL result = TRUE;
  {
    Player player(hdc, table, 1);
    // From here until the pop, PlayMetaFileRecord calls with this table use this player.
    active_plays.push_back(ActivePlay{handles, &player});
    // Each record is handed over in an aligned copy of its own.
    std::vector<uint32_t> copy;
    ForEachWmfRecord(*bytes, [&](std::span<const uint8_t> record) {
      // Rounds up to whole 32-bit units and zeroes the rest: a 10-byte record gets 3 units, 12
      // bytes. The lower bound makes room for a full METARECORD when the record is shorter. A
      // callback that writes to its record changes the copy, not the stored bits.
      copy.assign(std::max<size_t>(record.size(), sizeof(METARECORD)) / 4 + 1, 0);
      std::memcpy(copy.data(), record.data(), record.size());
      if (!proc(hdc, handles, reinterpret_cast<METARECORD*>(copy.data()), static_cast<int>(table.size()), data))
        result = FALSE;
      // A zero from the callback ends the enumeration and makes the whole call return FALSE.
      return result == TRUE;
    });
    active_plays.pop_back();
  }
  if (hdc) RestoreDC(hdc, saved);
  DeletePlayedObjects(table);
  return result;
}

BOOL PlayMetaFileRecord(HDC hdc, LPHANDLETABLE table, LPMETARECORD record, UINT objects) {
  // rdSize counts 16-bit words, and three of them hold the size and function that begin a record.
  if (!DcOf(hdc) || !table || !record || record->rdSize < 3) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record), size_t{record->rdSize} * 2);
  // Searches from the innermost enumeration outwards. On a match the record plays through that
  // enumeration's player, and the hdc and objects arguments go unused.
  for (auto it = active_plays.rbegin(); it != active_plays.rend(); ++it)
    if (it->table == table) return ReadWmfRecord(bytes, *it->player, *it->player) ? TRUE : FALSE;
  // For any other table a temporary player works on the caller's handles. Objects it creates stay
  // in that table, since nothing here deletes them.
  Player player(hdc, std::span<HGDIOBJ>(table->objectHandle, objects), 1);
  return ReadWmfRecord(bytes, player, player) ? TRUE : FALSE;
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference, const METAFILEPICT* picture) {
  if (!data || (reference && !DcOf(reference))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The size is checked against the data by CheckWinMetafile inside ToEnhanced; no window is known
  // here, so nullopt is passed.
  return ToEnhanced(std::span<const uint8_t>(data, size), reference, picture, std::nullopt);
}

// Converts by playing the enhanced metafile into a recording DC and taking the bits. A call with a
// null buffer, to learn the size, does the whole conversion too.
UINT GetWinMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer, INT map_mode, HDC reference) {
  const auto* bytes = MetafileBytes(metafile, true);
  if (!bytes) return 0;
  const auto header = CheckEnhMetafile(*bytes);
  if (!header || map_mode < MM_MIN || map_mode > MM_MAX || (reference && !DcOf(reference))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const RECT frame = FramePixels(*header);
  // A frame thinner than a pixel still gets 1, which keeps the extents from being zero.
  const int width = std::max(1, static_cast<int>(frame.right - frame.left));
  const int height = std::max(1, static_cast<int>(frame.bottom - frame.top));
  HDC hdc = NewWinMetafileDc(reference, nullptr);
  if (!hdc) return 0;
  SetMapMode(hdc, map_mode);
  if (map_mode == MM_ISOTROPIC || map_mode == MM_ANISOTROPIC) {
    // Recorded, so a player finds the picture's window as 0, 0 to width, height and can map it to
    // a viewport of its own.
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    SetWindowExtEx(hdc, width, height, nullptr);
    // The viewport is the player's to choose; here it only keeps the
    // DC's own arithmetic one to one, so it is not recorded.
    DcOf(hdc)->state.viewport_extent = SIZE{width, height};
  }
  RECT rect{0, 0, width, height};
  // PlayEnhMetaFile wants logical units. In the two scalable modes a 300 by 200 rectangle stays as
  // it is; in a fixed mode such as MM_LOMETRIC it is rescaled and its y turns negative.
  DPtoLP(hdc, reinterpret_cast<POINT*>(&rect), 2);
  PlayEnhMetaFile(hdc, metafile, &rect);
  // Also deletes the recording DC, so no separate DeleteDC is needed.
  const auto bits = FinishRecording(hdc, nullptr);
  return bits ? CopyOut(*bits, size, buffer) : 0;
}

HENHMETAFILE QndReadPlaceableMetafile(const BYTE* data, UINT size) {
  // Null data becomes an empty span, so the reads below fail and the call ends with
  // ERROR_INVALID_DATA.
  ByteReader r(std::span<const uint8_t>(data, data ? size : 0));
  const uint32_t key = r.u32(0);
  const RECT box{r.i16(6), r.i16(8), r.i16(10), r.i16(12)};
  // A box 1440 wide at 1440 units per inch gives 2540, which is 25.4 mm. Zero units would divide
  // by zero, so then no picture is passed and the result has no set frame.
  const int units = r.u16(14);
  if (!r.ok || key != PLACEABLE_METAFILE_KEY || size < 22) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  // The frame is the box at its units per inch, in .01 mm.
  const METAFILEPICT picture{MM_ANISOTROPIC, units ? (box.right - box.left) * 2540 / units : 0,
                             units ? (box.bottom - box.top) * 2540 / units : 0, 0};
  // The metafile proper starts after the 22 bytes of the placeable header; the size test above
  // keeps size - 22 from wrapping.
  return ToEnhanced(std::span<const uint8_t>(data + 22, size - 22), 0, units ? &picture : nullptr, box);
}

}  // extern "C"
