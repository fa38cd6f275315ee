// Clipboard transfer of cell ranges.
#include "clipboard/clip_transfer.h"

#include <platform/afx/exception.h>
#include <platform/clipboard.h>
#include <platform/memory.h>

#include "document/spread_doc.h"
#include "files/stream_file.h"
#include "import/excel_import.h"
#include "import/lotus_import.h"
#include "library/spread_app.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kFirstCapacity = 10;
constexpr int32_t kGrowth = 10;
// Sizes a pasted block may give; they fit the datasheet file's fields.
constexpr int32_t kLargestSize = 32767;

size_t BlockSize(int32_t capacity) { return kDshBlockRecord * static_cast<size_t>(capacity) + 249; }

void Put32(uint8_t* p, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

int32_t Get32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// A locked global block, unlocked when it goes.
class Locked {
 public:
  explicit Locked(HGLOBAL block) : block_(block), data_(block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr) {}
  ~Locked() {
    if (data_) GlobalUnlock(block_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  uint8_t* get() const { return data_; }

 private:
  HGLOBAL block_;
  uint8_t* data_;
};

int PasteWorksheet(bxCSpreadsheetDoc& sheet, HGLOBAL block, bool excel) {
  if (!block) return 0;
  bxCStreamFile file;
  try {
    file.OpenMemory(reinterpret_cast<void*>(static_cast<uintptr_t>(block)), kDshModeRead);
  } catch (CException&) {
    return 0;
  }
  const int result = excel ? ReadExcelStream(sheet, file, sheet.m_nActiveCol, sheet.m_nActiveRow, true)
                           : ReadLotusStream(sheet, file, sheet.m_nActiveCol, sheet.m_nActiveRow, true);
  return result == 0;
}

}  // namespace

HGLOBAL MakeBlock(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  int32_t capacity = kFirstCapacity;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, BlockSize(capacity));
  if (!block) AfxThrowMemoryException();
  int32_t count = 0;
  auto fail = [&block] {
    GlobalFree(block);
    AfxThrowMemoryException();
  };
  {
    Locked header(block);
    if (!header.get()) fail();
    Put32(header.get(), capacity);
    Put32(header.get() + 8, s.left);
    Put32(header.get() + 12, s.top);
    Put32(header.get() + 16, 0);
    Put32(header.get() + 20, s.bottom - s.top + 1);
    Put32(header.get() + 24, s.right - s.left + 1);
  }
  std::string text;
  for (int32_t row = s.top; row <= s.bottom; ++row) {
    for (int32_t column = s.left; column <= s.right; ++column) {
      if (!sheet.m_cells.GetCellText(row, column, text)) continue;
      if (count == capacity) {
        capacity += kGrowth;
        HGLOBAL grown = GlobalReAlloc(block, BlockSize(capacity), GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!grown) fail();
        block = grown;
      }
      Locked data(block);
      if (!data.get()) fail();
      uint8_t* record = data.get() + kDshBlockHeader + kDshBlockRecord * static_cast<size_t>(count);
      Put32(record, column - s.left);
      Put32(record + 4, row - s.top);
      Put32(record + 8, sheet.m_layout.GetColumnWidth(column));
      Put32(record + 12, sheet.m_layout.GetRowHeight(row));
      Put32(record + 16, sheet.m_layout.GetAlignment(row, column));
      const size_t length = std::min(text.size(), kDshBlockTextRoom - 1);
      std::memcpy(record + 20, text.data(), length);
      record[20 + length] = 0;
      ++count;
      Put32(data.get(), capacity);
      Put32(data.get() + 4, count);
    }
  }
  return block;
}

void CopyRange(bxCSpreadsheetDoc& sheet) {
  HGLOBAL block = MakeBlock(sheet);
  // Only our block stays: whatever another program left goes first.
  EmptyClipboard();
  if (!SetClipboardData(dshApp().m_cfDatasheet, block)) GlobalFree(block);
}

void CutRange(bxCSpreadsheetDoc& sheet) {
  CopyRange(sheet);
  sheet.m_cells.ClearRange(sheet.m_rcSelection);
}

int PasteBlock(bxCSpreadsheetDoc& sheet, HGLOBAL block, bxCellRect& redraw) {
  if (!block) return 0;
  const size_t size = GlobalSize(block);
  Locked data(block);
  if (!data.get() || size < kDshBlockHeader) return 0;
  const uint8_t* p = data.get();
  const int32_t count = Get32(p + 4);
  const int32_t rows = Get32(p + 20);
  const int32_t columns = Get32(p + 24);
  if (Get32(p + 16) != 0 || count < 0 || rows < 1 || columns < 1) return 0;
  if (static_cast<size_t>(count) > (size - kDshBlockHeader) / kDshBlockRecord) return 0;

  const int32_t a = sheet.m_nActiveCol;
  const int32_t r = sheet.m_nActiveRow;
  if (a < 0 || a > kDshLastColumn || r < 0 || r > kDshLastRow) return 0;
  const bxCellRect target = dshClampRect({a, r, static_cast<int32_t>(std::min<int64_t>(int64_t{a} + columns - 1, kDshLastColumn)),
                                          static_cast<int32_t>(std::min<int64_t>(int64_t{r} + rows - 1, kDshLastRow))});
  sheet.m_layout.SetAlignment(target, kDshAlignLeft);
  sheet.m_cells.ClearRange(target);
  redraw = target;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* record = p + kDshBlockHeader + kDshBlockRecord * static_cast<size_t>(i);
    const int64_t c = int64_t{a} + Get32(record);
    const int64_t y = int64_t{r} + Get32(record + 4);
    if (c < a || c > kDshLastColumn || y < r || y > kDshLastRow) continue;
    const auto column = static_cast<int32_t>(c);
    const auto row = static_cast<int32_t>(y);
    const int32_t width = std::min(Get32(record + 8), kLargestSize);
    const int32_t height = std::min(Get32(record + 12), kLargestSize);
    if (sheet.m_layout.GetColumnWidth(column) < width) sheet.m_layout.SetColumnWidths(column, column, width, true);
    if (sheet.m_layout.GetRowHeight(row) < height) sheet.m_layout.SetRowHeights(row, row, height, true);
    int32_t alignment = Get32(record + 16);
    if (alignment < kDshAlignLeft || alignment > kDshAlignCenter) alignment = kDshAlignLeft;
    sheet.m_layout.SetAlignment({column, row, column, row}, alignment);
    const auto* text = reinterpret_cast<const char*>(record + 20);
    const size_t length = std::find(text, text + kDshBlockTextRoom - 1, '\0') - text;
    sheet.m_cells.SetCellText(row, column, std::string_view(text, length), 0, true);
  }
  dshApp().Replot(sheet);
  return 1;
}

int PasteText(bxCSpreadsheetDoc& sheet, HGLOBAL memory, int32_t startColumn, int32_t startRow, bxCellRect* filled,
              uint32_t linkNumber, bool force) {
  if (filled) *filled = {startColumn, startRow, startColumn, startRow};
  if (!memory) return -100;
  const size_t size = GlobalSize(memory);
  Locked data(memory);
  if (!data.get()) return -100;
  size_t at = 0;
  const uint8_t* text = data.get();
  // The text ends at its zero byte, or at the block's end when it has none.
  const dshByteSource next = [&]() -> int { return at < size && text[at] ? text[at++] : -1; };
  return dshWalkText(sheet, next, startColumn, startRow, linkNumber, force, -100, filled);
}

int PasteFromClipboard(bxCSpreadsheetDoc& sheet, bxCellRect& redraw) {
  const bxCSpreadApp& app = dshApp();
  if (IsClipboardFormatAvailable(app.m_cfDatasheet))
    return PasteBlock(sheet, static_cast<HGLOBAL>(GetClipboardData(app.m_cfDatasheet)), redraw);
  const bxCellRect whole{0, 0, kDshLastColumn, kDshLastRow};
  if (IsClipboardFormatAvailable(app.m_cfBiff3)) {
    if (!PasteWorksheet(sheet, static_cast<HGLOBAL>(GetClipboardData(app.m_cfBiff3)), true)) return 0;
    redraw = whole;
    return 1;
  }
  if (IsClipboardFormatAvailable(app.m_cfWk1)) {
    if (!PasteWorksheet(sheet, static_cast<HGLOBAL>(GetClipboardData(app.m_cfWk1)), false)) return 0;
    redraw = whole;
    return 1;
  }
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    bxCellRect filled;
    const int result = PasteText(sheet, static_cast<HGLOBAL>(GetClipboardData(CF_TEXT)), sheet.m_nActiveCol,
                                 sheet.m_nActiveRow, &filled, 0, false);
    redraw = filled;
    return result == 0;
  }
  return 0;
}
