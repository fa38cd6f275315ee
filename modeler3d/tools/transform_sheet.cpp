/*
 * Builds a property sheet from four pages that it owns as members, picks the starting page from a
 * stored index, and after the modal loop closes an undo group left open by the pages.
 */
#include "tools/transform_sheet.h"

#include <cstdint>

#include "geometry/services.h"
#include "tools/transform_page_ids.h"
#include "views/view_requests.h"

namespace {
constexpr int kUndoGroupClose = 47;
}  // namespace

ZTTransformSheet::ZTTransformSheet(CWnd* parent, SelectionTool& selection, RotateTool& rotateTool,
                                   StretchTool& stretchTool)
    : CPropertySheet(IDS_TRANSFORM_SHEET_CAPTION, parent),
      move(selection),
      rotate(rotateTool),
      scale(selection),
      stretch(stretchTool) {
  // The order of these calls fixes the page indexes, Move 0 to Stretch 3, which the stored start
  // page refers to.
  AddPage(&move);
  AddPage(&rotate);
  AddPage(&scale);
  AddPage(&stretch);
  std::int32_t last = 0;
  if (views::CurrentViewRequests().GetBinarySetting(IDS_TRANSFORM_LAST_PAGE, &last, sizeof last) && last >= 0 &&
      last < GetPageCount())
    m_psh.nStartPage = static_cast<UINT>(last);
}

INT_PTR ZTTransformSheet::DoModal() {
  const INT_PTR result = CPropertySheet::DoModal();
  Finish();
  return result;
}

void ZTTransformSheet::Finish() {
  // Clearing the flag makes a second call do nothing.
  if (ZTTransformPage::IsUndoGroupOpen()) {
    Services().RecordUndo(kUndoGroupClose, -1, {});
    ZTTransformPage::ClearUndoGroupOpen();
  }
}
