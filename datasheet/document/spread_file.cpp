// The datasheet file: a flat sequence of records {int16 type, uint16
// length, payload}, read and written field by field, little-endian.
#include "document/spread_doc.h"

#include "oleitem/spread_ole_item.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace {

// Reads and writes a sheet as typed records. ReadRecords loops over 4-byte headers, takes in the
// payload and applies each record to the document as it comes, until the end record;
// WriteDatasheet builds each record in a RecordWriter and sends it out whole. The data of embedded
// and linked objects follows its record as raw bytes outside the payload. The reading helpers
// report failure by throwing ReadFailure, which ReadDatasheet turns into a return code.
constexpr char kSignature[] = "Brixmoore Datasheet";
constexpr uint16_t kVersion = 1;
// The reader's 512-byte buffer must hold this much, and the writer cuts texts to it.
constexpr size_t kMaxPayload = 508;

// The numbers are stored in files, so existing ones must keep their values.
enum RecordType : int16_t {
  kHeader = 0,
  kEnd = 1,
  kActiveCell = 2,
  kSelection = 3,
  kDefColWidth = 4,
  kDefRowHeight = 5,
  kOldColWidth = 6,
  kOldRowHeight = 7,
  kCell = 8,
  kAutoRange = 9,
  kSheetId = 10,
  kOldObjects = 11,
  kLayout = 12,
  kIdentity = 13,
  kLinkItem = 14,
  kTitle = 15,
};

enum LayoutKind : int16_t { kColumnRun = 1, kRowRun = 256, kAlignRect = 257 };

// A failure of the reader with its code.
struct ReadFailure {
  // -96 is a malformed record, -97 data that ends too early, -98 a wrong signature, -99 a wrong
  // version and -100 a cell or item that could not be stored; a failed older object brings its own
  // code.
  int code;
};

// The cast brings back the sign: bytes FE FF give -2, where U16 gives 65534.
int16_t I16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before the shift, because a high byte of 0x80 or more shifted by 24
// overflows a signed int.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Collects one record between Begin and End, because the header needs the payload length before
// the payload is written. The file must outlive the writer.
class RecordWriter {
 public:
  explicit RecordWriter(CFile& file) : file_(file) {}

  void Begin(int16_t type) {
    payload_.clear();
    type_ = type;
  }
  void I16(int32_t value) {
    payload_.push_back(static_cast<uint8_t>(value & 0xFF));
    payload_.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
  void U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) payload_.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
  }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    payload_.insert(payload_.end(), p, p + size);
  }
  // A zero-terminated text cut to what the record has room for.
  void Text(std::string_view text) {
    // One byte stays free for the zero. A cell's text comes after 10 bytes, so it gets 508 - 10 -
    // 1 = 497.
    const size_t room = kMaxPayload - payload_.size() - 1;
    Bytes(text.data(), std::min(text.size(), room));
    payload_.push_back(0);
  }
  void End() {
    uint8_t header[4] = {static_cast<uint8_t>(type_ & 0xFF), static_cast<uint8_t>((type_ >> 8) & 0xFF),
                         static_cast<uint8_t>(payload_.size() & 0xFF), static_cast<uint8_t>(payload_.size() >> 8)};
    file_.Write(header, sizeof header);
    if (!payload_.empty()) file_.Write(payload_.data(), static_cast<UINT>(payload_.size()));
  }

 private:
  CFile& file_;
  int16_t type_ = 0;
  std::vector<uint8_t> payload_;
};

int16_t AlignmentCode(int32_t alignment) {
  if (alignment == kDshAlignRight) return 2;
  if (alignment == kDshAlignCenter) return 1;
  return 0;
}

// Unknown codes fall back to left alignment.
int32_t AlignmentFromCode(int32_t code) {
  if (code == 1) return kDshAlignCenter;
  if (code == 2) return kDshAlignRight;
  return kDshAlignLeft;
}

void ReadExactly(CFile& file, void* buffer, size_t count) {
  if (file.Read(buffer, static_cast<UINT>(count)) != count) throw ReadFailure{-97};
}

// Reads `count` bytes that follow a record; the buffer grows only as data
// arrives, so a false count cannot claim memory the file does not hold.
void ReadFollowing(CFile& file, uint32_t count, std::vector<uint8_t>& out) {
  uint8_t chunk[65536];
  while (count > 0) {
    const UINT want = static_cast<UINT>(std::min<uint32_t>(count, sizeof chunk));
    const UINT got = file.Read(chunk, want);
    out.insert(out.end(), chunk, chunk + got);
    if (got != want) throw ReadFailure{-97};
    count -= got;
  }
}

bool IsCellAddress(int32_t column, int32_t row) {
  return column >= 0 && column <= kDshLastColumn && row >= 0 && row <= kDshLastRow;
}

// The older block of embedded objects: flag, placement, two skipped
// counted parts, then the object in the older stream form; a 0 flag ends it.
void ReadOldObjects(bxCSpreadsheetDoc& doc, CFile& file, const uint8_t* recordPayload) {
  // Remembered so that the block can be read again as raw bytes once its end is known.
  const LONG start = static_cast<LONG>(file.GetPosition());
  bxCSpreadOleItem* first = nullptr;
  for (;;) {
    uint8_t word[2];
    ReadExactly(file, word, 2);
    if (U16(word) == 0) break;
    uint8_t place[16];
    ReadExactly(file, place, sizeof place);
    for (int part = 0; part < 2; ++part) {
      ReadExactly(file, word, 2);
      std::vector<uint8_t> skipped;
      ReadFollowing(file, U16(word), skipped);
    }
    bxCSpreadOleItem* item = nullptr;
    try {
      item = doc.AddLinkItem();
    } catch (const std::bad_alloc&) {
      throw ReadFailure{-100};
    }
    const int16_t a = I16(place), b = I16(place + 2), c = I16(place + 4), d = I16(place + 6);
    item->m_origin = bxCSpreadOleItem::Origin::Ole1Block;
    // The placement holds column, row, row count and column count: 2, 3, 4, 5 covers columns 2 to
    // 6 and rows 3 to 6.
    item->m_range = {a, b, a + d - 1, b + c - 1};
    item->m_linkNumber = static_cast<uint32_t>(a + 1);
    if (!first) first = item;
    const int code = item->LoadOle1Item(file);
    if (code != 0) {
      // The half-read item leaves the document before the failure is reported.
      doc.RemoveItem(item);
      throw ReadFailure{code};
    }
    // An item of this origin with empty stored data is skipped on writing, so the block is written
    // once, by the first item.
    item->m_stored.clear();
  }
  // The first item keeps the whole block, which is written back as it came.
  if (!first) return;
  const LONG end = static_cast<LONG>(file.GetPosition());
  file.Seek(start, CFile::begin);
  std::vector<uint8_t> block;
  // The second read ends where the first did, so the record loop goes on behind the block.
  ReadFollowing(file, static_cast<uint32_t>(end - start), block);
  first->m_stored = std::move(block);
  std::memcpy(first->m_recordPayload, recordPayload, 4);
}

void ReadRecords(bxCSpreadsheetDoc& doc, CFile& file) {
  bool seenHeader = false;
  uint8_t payload[512];
  for (;;) {
    uint8_t header[4];
    if (file.Read(header, 4) != 4) throw ReadFailure{-97};
    const int16_t type = I16(header);
    const uint16_t length = U16(header + 2);
    if (length > kMaxPayload) throw ReadFailure{-96};
    ReadExactly(file, payload, length);
    // A negative type is itself the failure code.
    if (type < 0) throw ReadFailure{type};

    // Records of fixed size must match exactly, so the field reads that follow stay within the
    // bytes just read.
    auto need = [length](size_t size) {
      if (length != size) throw ReadFailure{-96};
    };
    switch (type) {
      case kHeader:
        // The signature with its closing zero takes 20 bytes, two more are written as 0, and the
        // version at offset 22 completes the 24.
        if (seenHeader || length != 24) throw ReadFailure{-96};
        if (std::memcmp(payload, kSignature, sizeof kSignature) != 0) throw ReadFailure{-98};
        if (U16(payload + 22) != kVersion) throw ReadFailure{-99};
        seenHeader = true;
        break;
      case kEnd:
        // Other records may come before the header, but the end may not.
        if (!seenHeader) throw ReadFailure{-97};
        return;
      case kActiveCell:
        need(4);
        if (!IsCellAddress(I16(payload), I16(payload + 2))) throw ReadFailure{-96};
        doc.m_nActiveCol = I16(payload);
        doc.m_nActiveRow = I16(payload + 2);
        break;
      case kSelection:
        need(8);
        // An out-of-range selection is clamped, while an active cell outside the sheet is refused
        // above.
        doc.m_rcSelection = dshClampRect({I16(payload), I16(payload + 2), I16(payload + 4), I16(payload + 6)});
        break;
      case kDefColWidth:
        need(2);
        doc.m_layout.m_nDefColWidth = I16(payload);
        break;
      case kDefRowHeight:
        need(2);
        doc.m_layout.m_nDefRowHeight = I16(payload);
        break;
      case kOldColWidth:
        need(4);
        doc.m_layout.SetColumnWidths(I16(payload), I16(payload), I16(payload + 2), true);
        break;
      case kOldRowHeight:
        need(4);
        doc.m_layout.SetRowHeights(I16(payload), I16(payload), I16(payload + 2), true);
        break;
      case kCell: {
        if (length < 11) throw ReadFailure{-96};
        const int32_t column = I16(payload);
        const int32_t row = I16(payload + 2);
        if (!IsCellAddress(column, row)) throw ReadFailure{-96};
        const auto* text = reinterpret_cast<const char*>(payload + 10);
        const size_t size = std::find(text, text + (length - 10), '\0') - text;
        // The file stores the link number less one, so -1 becomes 0, no link.
        const auto link = static_cast<uint32_t>(I16(payload + 4) + 1);
        if (!doc.m_cells.SetCellText(row, column, std::string_view(text, size), link, true)) throw ReadFailure{-100};
        const int16_t code = I16(payload + 8);
        // -1 means the cell brings no alignment of its own.
        if (code != -1) doc.m_layout.SetAlignment({column, row, column, row}, AlignmentFromCode(code));
        break;
      }
      case kAutoRange:
        need(2);
        doc.m_bAutoRange = I16(payload);
        break;
      case kSheetId:
        need(2);
        doc.m_nSheetId = U16(payload);
        break;
      case kOldObjects:
        need(4);
        ReadOldObjects(doc, file, payload);
        break;
      case kLayout: {
        if (length < 11) throw ReadFailure{-96};
        const int16_t kind = I16(payload);
        const int16_t a = I16(payload + 2), b = I16(payload + 4), c = I16(payload + 6), d = I16(payload + 8);
        const int16_t value = I16(payload + 10);
        // Column and row runs use only a and b; c and d matter for alignment rectangles. Other
        // kinds are ignored.
        if (kind == kColumnRun) doc.m_layout.SetColumnWidths(a, b, value, true);
        else if (kind == kRowRun) doc.m_layout.SetRowHeights(a, b, value, true);
        else if (kind == kAlignRect) doc.m_layout.SetAlignment({a, b, c, d}, AlignmentFromCode(value));
        break;
      }
      case kIdentity:
        need(8);
        doc.m_nIdentityTime = static_cast<int32_t>(U32(payload));
        doc.m_nIdentitySerial = static_cast<int32_t>(U32(payload + 4));
        break;
      case kLinkItem: {
        need(4);
        std::vector<uint8_t> bytes;
        // The bytes are taken out of the stream before the item is made, so a lack of memory for
        // the item can drop it and still leave the next record in place.
        ReadFollowing(file, U32(payload), bytes);
        bxCSpreadOleItem* item = nullptr;
        try {
          item = doc.AddLinkItem();
        } catch (const std::bad_alloc&) {
          break;
        }
        item->LoadSerialized(std::move(bytes));
        break;
      }
      case kTitle: {
        if (length < 1) throw ReadFailure{-96};
        const auto* text = reinterpret_cast<const char*>(payload);
        doc.m_strSheetTitle.assign(text, std::find(text, text + length, '\0'));
        break;
      }
      // The payload is already read, so an unknown record is passed over.
      default:
        break;
    }
  }
}

}  // namespace

int bxCSpreadsheetDoc::ReadDatasheet(CFile& file) {
  try {
    ReadRecords(*this, file);
    return 0;
  } catch (const ReadFailure& failure) {
    return failure.code;
  } catch (CFileException& e) {
    // A cause of 0 would read as success, so -100 replaces it. Records applied before a failure
    // stay in the sheet.
    return e.m_cause ? e.m_cause : -100;
  } catch (CException&) {
    return -100;
  } catch (const std::bad_alloc&) {
    return -100;
  }
}

BOOL bxCSpreadsheetDoc::WriteDatasheet(CFile& file) {
  RecordWriter w(file);
  w.Begin(kHeader);
  w.Bytes(kSignature, sizeof kSignature);
  w.I16(0);
  w.I16(kVersion);
  w.End();

  w.Begin(kActiveCell);
  w.I16(m_nActiveCol);
  w.I16(m_nActiveRow);
  w.End();
  w.Begin(kSelection);
  w.I16(m_rcSelection.left);
  w.I16(m_rcSelection.top);
  w.I16(m_rcSelection.right);
  w.I16(m_rcSelection.bottom);
  w.End();
  w.Begin(kDefColWidth);
  w.I16(m_layout.m_nDefColWidth);
  w.End();
  w.Begin(kDefRowHeight);
  w.I16(m_layout.m_nDefRowHeight);
  w.End();
  w.Begin(kAutoRange);
  w.I16(m_bAutoRange);
  w.End();
  w.Begin(kSheetId);
  w.I16(m_nSheetId);
  w.End();

  // The two zeros keep the size at byte 10, where the reader looks for the value of every kind.
  auto run = [&w](int16_t kind, const bxSizeRun& r) {
    w.Begin(kLayout);
    w.I16(kind);
    w.I16(r.first);
    w.I16(r.last);
    w.I16(0);
    w.I16(0);
    w.I16(r.size);
    w.End();
  };
  for (const bxSizeRun& r : m_layout.ColumnRuns()) run(kColumnRun, r);
  for (const bxSizeRun& r : m_layout.RowRuns()) run(kRowRun, r);
  for (const bxAlignRect& a : m_layout.AlignRects()) {
    w.Begin(kLayout);
    w.I16(kAlignRect);
    w.I16(a.rect.left);
    w.I16(a.rect.top);
    w.I16(a.rect.right);
    w.I16(a.rect.bottom);
    w.I16(AlignmentCode(a.alignment));
    w.End();
  }

  for (int32_t r = 0; r < m_cells.RowCount(); ++r) {
    const bxRowRecord& row = m_cells.RowAt(r);
    for (int32_t c = 0; c < row.cells.Count(); ++c) {
      const bxCellRecord& cell = row.cells.At(c);
      // Empty cells leave no record; their alignment has already gone out with the rectangles.
      if (cell.text.empty()) continue;
      w.Begin(kCell);
      w.I16(cell.key);
      w.I16(row.key);
      w.I16(static_cast<int32_t>(cell.linkNumber) - 1);
      // The reader takes only the first of the two link fields. Number 3 is written as 2 and 0 as
      // -1.
      w.I16(static_cast<int32_t>(cell.linkNumber) - 1);
      // Alignment is carried by the layout records, so none is given here.
      w.I16(-1);
      w.Text(cell.text);
      w.End();
    }
  }

  for (const auto& held : m_items) {
    const auto* item = dynamic_cast<const bxCSpreadOleItem*>(held.get());
    if (!item) continue;
    if (item->m_origin == bxCSpreadOleItem::Origin::Ole1Block) {
      if (item->m_stored.empty()) continue;
      w.Begin(kOldObjects);
      w.Bytes(item->m_recordPayload, 4);
      w.End();
    } else {
      w.Begin(kLinkItem);
      w.U32(static_cast<uint32_t>(item->m_stored.size()));
      w.End();
    }
    // These bytes stand outside the record and can exceed the payload limit.
    if (!item->m_stored.empty()) file.Write(item->m_stored.data(), static_cast<UINT>(item->m_stored.size()));
  }

  // An identity cleared earlier is made anew, so the saved sheet has one.
  EnsureIdentity(0);
  w.Begin(kIdentity);
  w.U32(static_cast<uint32_t>(m_nIdentityTime));
  w.U32(static_cast<uint32_t>(m_nIdentitySerial));
  w.End();
  if (!m_strSheetTitle.empty()) {
    w.Begin(kTitle);
    w.Text(m_strSheetTitle);
    w.End();
  }
  w.Begin(kEnd);
  w.End();
  // A failed write leaves by exception, which SaveFile catches.
  return TRUE;
}
