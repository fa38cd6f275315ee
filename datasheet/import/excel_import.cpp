// Excel BIFF2 to BIFF5 worksheet import: numbers become the text their
// number format shows, texts stay texts, column widths and default sizes
// come along unless the caller declines them.
#include "import/excel_import.h"

#include <platform/afx/file_exception.h>

#include "document/spread_doc.h"
#include "files/stream_file.h"
#include "import/biff_records.h"
#include "import/excel_format.h"
#include "import/worksheet_chooser.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Fills a sheet from an Excel worksheet stream, one record at a time. Run has Start check the
// opening record, then passes records to Handle until Finish sets done_. Handle keeps what later
// records need: formats, XF entries, the origin shift and a formula waiting for its text; cells
// are rendered and stored as they come. A BIFF5 workbook goes through the same loop in two parts,
// first its globals, then, after ChooseSheet has moved the file, the chosen sheet. dshFail's
// exception ends a run anywhere, and ReadExcelStream returns its cause.
enum class Biff { V2, V3, V4, V5 };

constexpr uint16_t kNoParent = 0xFFF;
constexpr uint16_t kParentFormat = 0xFFFF;

struct Bookmark {
  uint32_t position;
  std::string name;
};

class ExcelReader {
 public:
  ExcelReader(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes)
      : sheet_(sheet), file_(file), columnOrigin_(columnOrigin), rowOrigin_(rowOrigin), skipSizes_(skipSizes) {}

  void Run();

 private:
  void Start();
  void Handle();
  void StoreText(int32_t row, int32_t column, std::string text);
  void StoreNumber(int32_t row, int32_t column, int format, double value);
  int FormatOfXf(uint16_t xf) const;
  void ReadXf();
  void ResolveXfs();
  void ReadFormula(size_t resultOffset, int32_t row, int32_t column, int format);
  void ColumnWidths(int32_t first, int32_t last, int32_t width256);
  void ChooseSheet();
  void Finish();
  static double RkValue(uint32_t rk);
  static bool IsBof(uint16_t type) { return type == 0x0009 || type == 0x0209 || type == 0x0409 || type == 0x0809; }

  bxCSpreadsheetDoc& sheet_;
  CFile& file_;
  bxBiffRecord r_;
  Biff version_ = Biff::V2;
  std::vector<std::string> formats_;
  std::vector<uint16_t> formatIds_;
  // Low 16 bits the parent, high 16 bits the number format.
  std::vector<uint32_t> xfs_;
  bool xfsPending_ = false;
  // First row, row after the last, first column, column after the last.
  uint16_t dims_[4] = {};
  int32_t columnOrigin_;
  int32_t rowOrigin_;
  bool skipSizes_;
  bool workbook_ = false;
  std::vector<Bookmark> sheets_;
  // Open BOF records: 1 in the stream being read, 2 or more inside an embedded one, 0 while the
  // chosen sheet's BOF is awaited.
  int depth_ = 0;
  // Row and column as the file gives them; StoreText adds the origins when the text arrives.
  std::optional<std::pair<int32_t, int32_t>> pendingString_;
  bool done_ = false;
};

void ExcelReader::Run() {
  Start();
  while (!done_) {
    r_.Read(file_);
    Handle();
  }
}

void ExcelReader::Start() {
  r_.Read(file_);
  switch (r_.type) {
    case 0x0009: version_ = Biff::V2; break;
    case 0x0209: version_ = Biff::V3; break;
    case 0x0409: version_ = Biff::V4; break;
    case 0x0809: version_ = Biff::V5; break;
    default: dshFail(-99);
  }
  const uint16_t kind = r_.U16(2);
  if (version_ == Biff::V5) {
    if (kind != 5) dshFail(-98);
    workbook_ = true;
  } else if (kind != 0x10) {
    dshFail(-98);
  }
  depth_ = 1;
}

void ExcelReader::Handle() {
  const uint16_t type = r_.type;
  // A BOF inside the open stream starts an embedded one, such as a chart. Its records are passed
  // over until its own EOF brings depth_ back to 1, so its cells do not reach the sheet.
  if (depth_ != 0 && IsBof(type)) {
    ++depth_;
    return;
  }
  if (depth_ >= 2) {
    if (type == 0x000A) --depth_;
    return;
  }
  const bool isXf = type == 0x0243 || type == 0x0443 || type == 0x00E0;
  // The first other record after the XF records shows that the table is complete. Resolving waits
  // for that because an entry can name a later parent, and comes before the switch because this
  // record may be a cell.
  if (xfsPending_ && !isXf && !xfs_.empty()) ResolveXfs();

  switch (type) {
    case 0x0000:
    case 0x0200:
      dims_[0] = r_.U16(0);
      dims_[1] = r_.U16(2);
      dims_[2] = r_.U16(4);
      dims_[3] = r_.U16(6);
      // Shifts the block so that its first cell lands on the asked origin: with first row 3 and
      // origin 5, rowOrigin_ becomes 2 and row 3 is stored at 5.
      rowOrigin_ -= dims_[0];
      columnOrigin_ -= dims_[2];
      break;
    case 0x0002:
      StoreNumber(r_.U16(0), r_.U16(2), r_.U8(5) & 0x1F, r_.U16(7));
      break;
    case 0x0003:
      StoreNumber(r_.U16(0), r_.U16(2), r_.U8(5) & 0x1F, r_.F64(7));
      break;
    case 0x0004:
      StoreText(r_.U16(0), r_.U16(2), r_.Text(8, r_.U8(7)));
      break;
    case 0x0006:
      // One record type has two layouts: BIFF2 puts three attribute bytes before the result, BIFF5
      // a two-byte XF index.
      if (version_ == Biff::V5) ReadFormula(6, r_.U16(0), r_.U16(2), FormatOfXf(r_.U16(4)));
      else ReadFormula(7, r_.U16(0), r_.U16(2), r_.U8(5) & 0x1F);
      break;
    case 0x0206:
    case 0x0406:
      ReadFormula(6, r_.U16(0), r_.U16(2), FormatOfXf(r_.U16(4)));
      break;
    case 0x0007:
      if (pendingString_) {
        const auto [row, column] = *pendingString_;
        pendingString_.reset();
        StoreText(row, column, r_.Text(1, r_.U8(0)));
      }
      break;
    case 0x0207:
      if (pendingString_) {
        const auto [row, column] = *pendingString_;
        pendingString_.reset();
        StoreText(row, column, r_.Text(2, r_.U16(0)));
      }
      break;
    case 0x000A:
      if (workbook_) ChooseSheet();
      else Finish();
      break;
    case 0x001E:
    case 0x041E:
      if (type == 0x041E || version_ == Biff::V5) {
        const uint16_t id = r_.U16(0);
        formats_.push_back(r_.Text(3, r_.U8(2)));
        formatIds_.push_back(id);
      } else {
        formats_.push_back(r_.Text(1, r_.U8(0)));
        // These records carry no id. The filler keeps formatIds_ in step with formats_, and
        // ResolveXfs does not look it up, as it equals kParentFormat.
        formatIds_.push_back(0xFFFF);
      }
      break;
    case 0x0024:
      if (!skipSizes_) ColumnWidths(r_.U8(0), r_.U8(1), r_.U16(2));
      break;
    case 0x0025:
    case 0x0225:
      if (!skipSizes_) {
        const int32_t height = dshHeightFromTwips(r_.U16(type == 0x0025 ? 0 : 2) & (type == 0x0025 ? 0x7FFF : 0xFFFF));
        if (height >= 1) sheet_.m_layout.m_nDefRowHeight = height;
      }
      break;
    case 0x002F:
    case 0x0060:
    case 0x0087:
      dshFail(-99);
    case 0x0055:
      if (!skipSizes_) {
        const int32_t width = dshWidthFromCharacters(r_.U16(0));
        if (width >= 1) sheet_.m_layout.m_nDefColWidth = width;
      }
      break;
    case 0x0099:
      if (!skipSizes_) {
        const int32_t width = dshWidthFrom256ths(r_.U16(0));
        if (width >= 1) sheet_.m_layout.m_nDefColWidth = width;
      }
      break;
    case 0x007D:
      if (!skipSizes_) ColumnWidths(r_.U16(0), r_.U16(2), r_.U16(4));
      break;
    case 0x0085:
      if (r_.U8(4) == 0 && (r_.U8(5) & 3) == 0) sheets_.push_back({r_.U32(0), r_.Text(7, r_.U8(6))});
      break;
    case 0x0203:
      StoreNumber(r_.U16(0), r_.U16(2), FormatOfXf(r_.U16(4)), r_.F64(6));
      break;
    case 0x0204:
      StoreText(r_.U16(0), r_.U16(2), r_.Text(8, r_.U16(6)));
      break;
    case 0x00D6: {
      const int32_t row = r_.U16(0) + rowOrigin_;
      const int32_t column = r_.U16(2) + columnOrigin_;
      const std::string text = r_.Text(8, r_.U16(6));
      if (row < 0 || row > kDshLastRow || column < 0 || column > kDshLastColumn) break;
      if (!sheet_.m_cells.SetCellText(row, column, text, 0, true)) dshFail(-100);
      break;
    }
    case 0x007E:
    case 0x027E:
      StoreNumber(r_.U16(0), r_.U16(2), FormatOfXf(r_.U16(4)), RkValue(r_.U32(6)));
      break;
    case 0x00BD: {
      const int32_t row = r_.U16(0);
      const int32_t first = r_.U16(2);
      // Row, first column and last column take six bytes around the six-byte pairs: 24 bytes hold
      // (24 - 6) / 6 = 3 cells. A record below six bytes gives none, not a negative count.
      const size_t pairs = r_.length >= 6 ? (r_.length - 6) / 6 : 0;
      for (size_t i = 0; i < pairs; ++i)
        StoreNumber(row, first + static_cast<int32_t>(i), FormatOfXf(r_.U16(4 + 6 * i)), RkValue(r_.U32(6 + 6 * i)));
      break;
    }
    case 0x0243:
    case 0x0443:
    case 0x00E0:
      ReadXf();
      break;
    case 0x0809:
      if (r_.U16(2) != 0x10) dshFail(-98);
      depth_ = 1;
      break;
    default:
      break;
  }
}

void ExcelReader::StoreText(int32_t row, int32_t column, std::string text) {
  row += rowOrigin_;
  column += columnOrigin_;
  if (row < 0 || row > kDshLastRow || column < 0 || column > kDshLastColumn) return;
  // The apostrophe marks a text that begins with a digit: the text 1994 is stored as '1994, while
  // StoreNumber stores its digits bare.
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') text.insert(text.begin(), '\'');
  if (!sheet_.m_cells.SetCellText(row, column, text, 0, true)) dshFail(-100);
}

void ExcelReader::StoreNumber(int32_t row, int32_t column, int format, double value) {
  row += rowOrigin_;
  column += columnOrigin_;
  if (row < 0 || row > kDshLastRow || column < 0 || column > kDshLastColumn) return;
  const std::string text = RenderExcelNumber(formats_, format, value);
  if (!sheet_.m_cells.SetCellText(row, column, text, 0, true)) dshFail(-100);
}

int ExcelReader::FormatOfXf(uint16_t xf) const {
  if (xf >= xfs_.size()) return -1;
  const uint16_t format = static_cast<uint16_t>(xfs_[xf] >> 16);
  return format == kParentFormat ? -1 : format;
}

void ExcelReader::ReadXf() {
  uint16_t format = 0;
  bool style = false;
  uint16_t parentWord = 0;
  bool ownFormat = false;
  switch (r_.type) {
    case 0x0243:
      format = r_.U8(1);
      style = r_.U8(2) & 4;
      parentWord = r_.U16(4);
      ownFormat = r_.U8(3) & 4;
      break;
    case 0x0443:
      format = r_.U8(1);
      style = r_.U16(2) & 4;
      parentWord = r_.U16(2);
      ownFormat = r_.U8(5) & 4;
      break;
    default:
      format = r_.U16(2);
      style = r_.U16(4) & 4;
      parentWord = r_.U16(4);
      ownFormat = r_.U8(7) & 4;
      break;
  }
  const uint16_t parent = parentWord >> 4;
  uint16_t entryFormat;
  if (!style && parent != kNoParent) {
    entryFormat = ownFormat ? format : kParentFormat;
  } else if (ownFormat) {
    entryFormat = format;
  } else {
    entryFormat = parent == kNoParent || parent >= xfs_.size() ? 0 : kParentFormat;
  }
  // A cell entry with format 14 of its own under parent 0 packs to 0x000E0000; without the flag it
  // packs to 0xFFFF0000 and waits for ResolveXfs.
  xfs_.push_back((static_cast<uint32_t>(entryFormat) << 16) | parent);
  xfsPending_ = true;
}

void ExcelReader::ResolveXfs() {
  xfsPending_ = false;
  const size_t count = formats_.size();
  for (uint32_t& entry : xfs_) {
    const uint16_t format = static_cast<uint16_t>(entry >> 16);
    // 0xFFFF marks a format taken from the parent, never an id.
    if (format < count || format == kParentFormat) continue;
    // Numbers from count up are ids: with 24 formats read and 164 the id of the last, the entry
    // now holds 23. An id without a match stays past the end of formats_ and shows plain.
    const auto it = std::find(formatIds_.begin(), formatIds_.end(), format);
    if (it != formatIds_.end()) entry = (static_cast<uint32_t>(it - formatIds_.begin()) << 16) | (entry & 0xFFFF);
  }
  // A parent outside the table is no parent; chains are followed at most
  // as many times as there are entries.
  for (uint32_t& entry : xfs_)
    if ((entry & 0xFFFF) != kNoParent && (entry & 0xFFFF) >= xfs_.size()) entry = (entry & 0xFFFF0000u) | kNoParent;
  for (size_t pass = 0; pass <= xfs_.size(); ++pass) {
    bool changed = false;
    for (uint32_t& entry : xfs_) {
      const uint16_t parent = static_cast<uint16_t>(entry & 0xFFFF);
      if (parent == kNoParent) continue;
      const uint32_t parentEntry = xfs_[parent];
      uint32_t updated = entry;
      // A format is taken from a parent that has none above it; in any case the link then climbs
      // one step. 0xFFFF0000 under an entry 0 of 0x00050FFF becomes 0x00050FFF: format 5, no
      // parent.
      if ((parentEntry & 0xFFFF) == kNoParent && (entry >> 16) == kParentFormat)
        updated = (parentEntry & 0xFFFF0000u) | (updated & 0xFFFF);
      updated = (updated & 0xFFFF0000u) | (parentEntry & 0xFFFF);
      if (updated != entry) {
        entry = updated;
        changed = true;
      }
    }
    if (!changed) break;
  }
}

void ExcelReader::ReadFormula(size_t resultOffset, int32_t row, int32_t column, int format) {
  // 0xFFFF in the last two of the eight result bytes marks a result that is no number. A first
  // byte of 0 means a text that follows in a string record; other kinds, such as errors, leave the
  // cell untouched.
  if (r_.U16(resultOffset + 6) == 0xFFFF) {
    if (r_.U8(resultOffset) == 0) pendingString_ = std::make_pair(row, column);
    return;
  }
  StoreNumber(row, column, format, r_.F64(resultOffset));
}

void ExcelReader::ColumnWidths(int32_t first, int32_t last, int32_t width256) {
  const int32_t width = dshWidthFrom256ths(width256);
  if (width < 1) return;
  first += columnOrigin_;
  last += columnOrigin_;
  first = std::max(first, 0);
  last = std::min(last, kDshLastColumn);
  if (first > last) return;
  sheet_.m_layout.SetColumnWidths(first, last, width, true);
}

double ExcelReader::RkValue(uint32_t rk) {
  double value;
  // Bit 1 chooses a signed 30-bit integer over the upper 30 bits of a double; bit 0 asks for a
  // hundredth. 0x3FF00000 is 1.0, and 0x4D3 is 308 / 100 = 3.08.
  if (rk & 2) {
    value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  if (rk & 1) value *= 0.01;
  return value;
}

void ExcelReader::ChooseSheet() {
  std::vector<std::string> names;
  names.reserve(sheets_.size());
  for (const Bookmark& b : sheets_) names.push_back(b.name);
  // A workbook with no sheet to offer gets -2 without asking; like a negative answer from the
  // chooser, it fails with -98.
  const int chosen = names.empty() ? -2 : dshChooseWorksheet(names);
  if (chosen < 0 || static_cast<size_t>(chosen) >= sheets_.size()) dshFail(-98);
  const uint32_t position = sheets_[static_cast<size_t>(chosen)].position;
  if (position > 0x7FFFFFFFu) dshFail(-97);
  file_.Seek(static_cast<LONG>(position), CFile::begin);
  sheets_.clear();
  // From here the loop treats what follows as a sheet: its BOF is checked rather than counted as
  // embedded, and its EOF finishes. formats_ and xfs_ stay, since the sheet's cells refer to them.
  workbook_ = false;
  depth_ = 0;
}

// The selection covers the imported cells where they landed.
void ExcelReader::Finish() {
  const int32_t rows = std::max<int32_t>(dims_[1] - dims_[0], 1);
  const int32_t columns = std::max<int32_t>(dims_[3] - dims_[2], 1);
  // Adding dims_ back undoes the shift and gives the asked origin. With dims_ rows 3 and 10 and
  // origin 5, rows 5 to 11 are selected.
  const int32_t top = dims_[0] + rowOrigin_;
  const int32_t left = dims_[2] + columnOrigin_;
  const bxCellRect landed{left, top, left + columns - 1, top + rows - 1};
  sheet_.m_rcSelection = dshClampRect(landed);
  done_ = true;
}

}  // namespace

int ReadExcelStream(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes) {
  try {
    bxCReadAheadFile ahead(file);
    ExcelReader reader(sheet, ahead, columnOrigin, rowOrigin, skipSizes);
    reader.Run();
    // Leaves the caller's file just after the sheet's EOF record instead of at the end of the
    // read-ahead; a failed import skips this.
    ahead.Sync();
    return 0;
  } catch (CFileException& e) {
    // 0 would read as success, so a cause of 0 becomes -97.
    return e.m_cause == 0 ? -97 : e.m_cause;
  }
}

int ReadExcelWorkbook(bxCSpreadsheetDoc& sheet, const char* path) {
  try {
    bxCBookStreamFile book;
    book.Open(path);
    const int result = ReadExcelStream(sheet, book, 0, 0, false);
    book.Close();
    return result;
  } catch (CFileException& e) {
    return e.m_cause == 0 ? -97 : e.m_cause;
  }
}
