// Lotus worksheet import and the tab-separated text walk.
#include "import/lotus_import.h"

#include <platform/afx/exception.h>
#include <platform/afx/file_exception.h>
#include <platform/core.h>

#include "document/spread_doc.h"
#include "import/biff_records.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

bool InSheet(int32_t row, int32_t column) {
  return row >= 0 && row <= kDshLastRow && column >= 0 && column <= kDshLastColumn;
}

void LotusRecords(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes) {
  bxBiffRecord r;
  r.Read(file);
  if (r.type != 0x0000) dshFail(-98);
  const uint16_t version = r.U16(0);
  if (version != 0x0404 && version != 0x0406) dshFail(-99);
  for (;;) {
    r.Read(file);
    switch (r.type) {
      case 0x0001:
        return;
      case 0x0006:
        columnOrigin -= r.U16(0);
        rowOrigin -= r.U16(2);
        break;
      case 0x0007:
        if (!skipSizes) {
          const int32_t width = dshWidthFromCharacters(r.I16(6));
          if (width > 0) sheet.m_layout.m_nDefColWidth = width;
        }
        break;
      case 0x0008:
        if (!skipSizes) {
          const int32_t width = dshWidthFromCharacters(r.U8(2));
          const int32_t column = r.U16(0) + columnOrigin;
          if (width > 0 && column >= 0 && column <= kDshLastColumn)
            sheet.m_layout.SetColumnWidths(column, column, width, true);
        }
        break;
      case 0x000D:
      case 0x000E: {
        const int32_t column = r.U16(1) + columnOrigin;
        const int32_t row = r.U16(3) + rowOrigin;
        const double value = r.type == 0x000D ? r.I16(5) : r.F64(5);
        if (InSheet(row, column) && !sheet.m_cells.SetCellValue(row, column, value, 0, true)) dshFail(-100);
        break;
      }
      case 0x000F: {
        const int32_t column = r.U16(1) + columnOrigin;
        const int32_t row = r.U16(3) + rowOrigin;
        r.U8(5);
        const auto* start = reinterpret_cast<const char*>(r.Data() + 5);
        std::string text(start, std::find(start, start + (r.length - 5), '\0'));
        if (text.empty()) text = "'";
        else text[0] = '\'';
        if (InSheet(row, column) && !sheet.m_cells.SetCellText(row, column, text, 0, true)) dshFail(-100);
        break;
      }
      case 0x004B:
        dshFail(-99);
      default:
        break;
    }
  }
}

}  // namespace

int ReadLotusStream(bxCSpreadsheetDoc& sheet, CFile& file, int32_t columnOrigin, int32_t rowOrigin, bool skipSizes) {
  try {
    bxCReadAheadFile ahead(file);
    LotusRecords(sheet, ahead, columnOrigin, rowOrigin, skipSizes);
    ahead.Sync();
    return 0;
  } catch (CFileException& e) {
    return e.m_cause == 0 ? -97 : e.m_cause;
  }
}

int dshWalkText(bxCSpreadsheetDoc& sheet, const dshByteSource& next, int32_t startColumn, int32_t startRow,
                uint32_t linkNumber, bool force, int fieldTooLong, bxCellRect* filled) {
  int32_t column = startColumn;
  int32_t row = startRow;
  int32_t right = startColumn;
  int32_t bottom = startRow;
  std::string field;
  field.reserve(255);
  auto store = [&]() -> bool {
    const bool ok = row <= kDshLastRow && column <= kDshLastColumn
                        ? sheet.m_cells.SetCellText(row, column, field, linkNumber, force) != 0
                        : field.empty();
    field.clear();
    return ok;
  };
  auto newRow = [&] {
    ++row;
    column = startColumn;
  };
  bool afterCarriageReturn = false;
  for (int byte = next(); byte >= 0; byte = next()) {
    const auto c = static_cast<unsigned char>(byte);
    if (IsDBCSLeadByte(c)) {
      field += static_cast<char>(c);
      const int trail = next();
      if (trail >= 0) field += static_cast<char>(trail);
    } else if (c == '\t') {
      if (!store()) return -100;
      if (++column > kDshLastColumn) newRow();
    } else if (c == '\r' || (c == '\n' && !afterCarriageReturn)) {
      if (!store()) return -100;
      newRow();
    } else if (c != '\n') {
      field += static_cast<char>(c);
    }
    afterCarriageReturn = c == '\r';
    if (field.size() >= 255) return fieldTooLong;
    right = std::max(right, std::min(column, kDshLastColumn));
    bottom = std::max(bottom, std::min(row, kDshLastRow));
  }
  if (!field.empty() && !store()) return -100;
  if (filled) *filled = {startColumn, startRow, right, bottom};
  return 0;
}

int ReadTextStream(bxCSpreadsheetDoc& sheet, CFile& file) {
  try {
    uint8_t buffer[4096];
    UINT held = 0;
    UINT at = 0;
    bool ended = false;
    const dshByteSource next = [&]() -> int {
      if (at == held) {
        if (ended) return -1;
        try {
          held = file.Read(buffer, sizeof buffer);
        } catch (CException&) {
          held = 0;
        }
        at = 0;
        if (held == 0) {
          ended = true;
          return -1;
        }
      }
      return buffer[at++];
    };
    return dshWalkText(sheet, next, 0, 0, 0, true, -97, nullptr);
  } catch (CException&) {
    return -96;
  } catch (const std::bad_alloc&) {
    return -96;
  }
}
