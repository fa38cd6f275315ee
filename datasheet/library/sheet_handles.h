// The table of sheet handles: every entry point finds its sheet here, so a
// stale or made-up handle is refused instead of trusted.
#pragma once

#include "document/spread_doc.h"

#include <cstdint>
#include <memory>

// The new sheet's handle, 0 when the table is full.
uint32_t dshAddSheet(std::unique_ptr<bxCSpreadsheetDoc> sheet);
bxCSpreadsheetDoc* dshSheet(uint32_t handle);
std::unique_ptr<bxCSpreadsheetDoc> dshRemoveSheet(uint32_t handle);
uint32_t dshHandleOf(const bxCSpreadsheetDoc* sheet);
