// Sheet handles.
#include "library/sheet_handles.h"

#include "internal/handle_table.h"

namespace {

// Keeps the library's sheets in a single table, made at first use, which the functions below
// share. Adding passes ownership in, removing passes it back out, and a lookup only lends a
// pointer.
platform::HandleTable<bxCSpreadsheetDoc>& sheets() {
  static platform::HandleTable<bxCSpreadsheetDoc> table(platform::HandleKind::Datasheet);
  return table;
}

}  // namespace

uint32_t dshAddSheet(std::unique_ptr<bxCSpreadsheetDoc> sheet) { return sheets().add(std::move(sheet)); }

bxCSpreadsheetDoc* dshSheet(uint32_t handle) { return handle ? sheets().get(handle) : nullptr; }

std::unique_ptr<bxCSpreadsheetDoc> dshRemoveSheet(uint32_t handle) { return sheets().remove(handle); }

uint32_t dshHandleOf(const bxCSpreadsheetDoc* sheet) { return sheet ? sheets().handle_of(sheet) : 0; }
