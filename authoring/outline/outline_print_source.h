// bxCOutlineViewPrintSource: what outline print jobs ask of the outline,
// answered by the outline view of the active tabbed view with the job's
// layout record as its printer draw context.
#pragma once

#include "web/print/outline_print_job.h"

class bxCOutlineViewPrintSource : public bxCOutlinePrintSource {
 public:
  void GetAppearance(CString& face, int& points) override;
  // -1 without an outline view.
  LONG PaginateForPrint(bxOutlinePrintLayout& layout, std::vector<bxOutlinePageStart>& pages) override;
  void DrawPrintPage(HDC dc, bxOutlinePrintLayout& layout) override;
};
