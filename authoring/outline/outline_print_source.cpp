/*
 * Serves outline print jobs by passing them to the outline view of the active tabbed view, looked
 * up again on each call. Each request turns the job's layout record into a printing draw context,
 * which the view then uses to cut pages or draw lines. Page starts are handed out as three
 * numbers, the same form in which layout.start says where drawing begins.
 */
#include "outline_print_source.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include "app/qndapp.h"
#include "outline/outline_appearance.h"
#include "outline/outline_view.h"
#include "shell/qnd_tab_view.h"

namespace {

// Null when there is no application, the active view is not the tabbed one, or its outline slot
// holds another class of view; callers must check.
bxCOutlineView* ActiveOutlineView() {
  bxCQndApp* app = qndGetApp();
  auto* tabs = app != nullptr ? dynamic_cast<bxCQndTabView*>(app->GetActiveView()) : nullptr;
  return tabs != nullptr ? dynamic_cast<bxCOutlineView*>(tabs->GetViewAt(BX_VIEW_OUTLINE)) : nullptr;
}

// The view lays out and draws for paper with the job's fonts and pen inside
// its body, from the page's start; choice 1 prints the slides of the
// outline's selection.
bxOutlineDrawContext PrinterContext(bxCOutlineView& view, const bxOutlinePrintLayout& layout) {
  bxOutlineDrawContext context;
  context.printing = 1;
  context.dc = layout.dc;
  context.textRect = layout.body;
  context.clipRect = layout.area;
  context.firstPara = layout.start[0];
  context.firstLine = layout.start[1];
  context.third = layout.start[2];
  context.lineHeight = layout.lineHeight;
  context.ascent = layout.ascent;
  context.internalLeading = layout.internalLeading;
  context.externalLeading = layout.externalLeading;
  context.overhang = layout.overhang;
  context.includeHidden = layout.expand;
  context.marginPen = layout.pen;
  context.boldFont = layout.boldFont;
  context.normalFont = layout.normalFont;
  // The screen is asked only for its resolution, so that screen measures can be scaled to paper:
  // from 96 to 600 dots per inch, an indent of 24 pixels becomes 150. A resolution that cannot be
  // read is passed as 0.
  HDC screen = ::GetDC(0);
  const int screenDpi = screen != 0 ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != 0) ::ReleaseDC(0, screen);
  context.ScaleFor(layout.dc != 0 ? ::GetDeviceCaps(layout.dc, LOGPIXELSX) : 0, screenDpi);
  if (layout.choice == 1) {
    // Both branches set the same filter and differ only in where the slides come from. Any other
    // choice, or choice 2 without a list, leaves the context's own default.
    context.slideFilter = 2;
    context.slides = view.SelectedSlides();
  } else if (layout.choice == 2 && layout.listed != nullptr) {
    context.slideFilter = 2;
    context.slides = *layout.listed;
  }
  return context;
}

}  // namespace

void bxCOutlineViewPrintSource::GetAppearance(CString& face, int& points) {
  const bxOutlineAppearance& appearance = bxGetOutlineAppearance(-1);
  face = appearance.face;
  points = static_cast<int>(appearance.size);
}

LONG bxCOutlineViewPrintSource::PaginateForPrint(bxOutlinePrintLayout& layout,
                                                 std::vector<bxOutlinePageStart>& pages) {
  bxCOutlineView* view = ActiveOutlineView();
  if (view == nullptr) return -1;
  bxOutlineDrawContext context = PrinterContext(*view, layout);
  std::vector<bxOutlinePage> cut;
  const LONG count = view->Paginate(context, cut);
  // A negative count goes back before the caller's pages are touched.
  if (count < 0) return count;
  pages.clear();
  for (const bxOutlinePage& page : cut) pages.push_back({{page.para, page.line, page.reserved}});
  return count;
}

void bxCOutlineViewPrintSource::DrawPrintPage(HDC dc, bxOutlinePrintLayout& layout) {
  bxCOutlineView* view = ActiveOutlineView();
  if (view == nullptr) return;
  // Built anew for each page, because the start position and device are read from the layout at
  // that moment.
  bxOutlineDrawContext context = PrinterContext(*view, layout);
  view->DrawLines(dc, context);
}
