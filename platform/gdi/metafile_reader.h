// Reading metafile bytes from outside: whole-file checks, and records
// turned into the operations of a RecordSink. Every size and offset is
// checked against the record before anything is read.
#pragma once

#include "gdi/metafile_sink.h"

#include <optional>
#include <string>

namespace platform::gdi {

// The header of an enhanced metafile whose records all lie within the data
// and end with EMR_EOF; nullopt for anything else.
std::optional<ENHMETAHEADER> CheckEnhMetafile(std::span<const uint8_t> data);
// The description text of an enhanced metafile, as ANSI, zeros kept.
std::string EnhMetafileDescription(std::span<const uint8_t> data);
// Calls f(record bytes) for each record of a checked enhanced metafile
// until f returns false.
template <class F>
void ForEachEmfRecord(std::span<const uint8_t> data, F&& f) {
  size_t at = 0;
  while (at + 8 <= data.size()) {
    const uint32_t size = data[at + 4] | (data[at + 5] << 8) | (data[at + 6] << 16) | (static_cast<uint32_t>(data[at + 7]) << 24);
    if (size < 8 || size > data.size() - at) return;
    if (!f(data.subspan(at, size))) return;
    at += size;
  }
}
// Plays one record into the sink; false for a malformed record (nothing is
// done). Records the sink has no use for are skipped and count as read.
bool ReadEmfRecord(std::span<const uint8_t> record, RecordSink& sink);

// A Windows metafile (without placement header) whose records lie within
// the data and end with META_EOF: its header, with mtSize and mtMaxRecord
// taken from the records (mtSize never reaches past the data).
std::optional<METAHEADER> CheckWinMetafile(std::span<const uint8_t> data);
template <class F>
void ForEachWmfRecord(std::span<const uint8_t> data, F&& f) {
  size_t at = 18;
  while (at + 6 <= data.size()) {
    const uint64_t words = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
    if (words < 3 || words * 2 > data.size() - at) return;
    if (!f(data.subspan(at, static_cast<size_t>(words * 2)))) return;
    at += static_cast<size_t>(words * 2);
  }
}
// What a Windows-metafile reader needs of the table it plays into: new
// objects take the lowest free slot, and regions are objects in slots too.
// Slot n is object index n + 1.
class WmfObjects {
 public:
  virtual ~WmfObjects() = default;
  // The lowest free slot as an object index; 0 when the table is full.
  virtual DWORD FirstFreeIndex() const = 0;
  virtual void CreateRegion(DWORD index, const Region& region) = 0;
  // The region an index holds; null when it holds none.
  virtual const Region* RegionAt(DWORD index) const = 0;
};
// Plays one record into the sink; false for a malformed record (nothing is
// done). Records the sink has no use for are skipped and count as read.
bool ReadWmfRecord(std::span<const uint8_t> record, RecordSink& sink, WmfObjects& objects);

// Whether a packed header block and its bits describe a DIB that fits in
// them; rows limits the rows the bits must hold (SetDIBitsToDevice bands).
bool DibFits(const DibData& dib, std::optional<uint32_t> rows = std::nullopt);
// Blits wider or taller than 2^16 pixels: no picture needs them.
bool AbsurdArea(const BlitArea& area);
// The frame of an enhanced-metafile header (.01 mm) in reference-device
// pixels, kept within the coordinate range.
RECT FramePixels(const ENHMETAHEADER& header);

}  // namespace platform::gdi
