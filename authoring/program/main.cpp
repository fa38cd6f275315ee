// The authoring program: its command line is taken whole as a file name;
// the document opens in the main window with the tabbed view, whose slide,
// master-slide and print-master views are the slide editors and whose
// outline and sorter views are the outline and the slide sorter; the
// Tunepad pane holds the Tunepad, the Timeline pane the Timeline, the
// Assistant pane (when the extension library of its topics is there) the
// assistant, the Slide Links pane the link tree; the web services preview
// in the user's browsers, and the start-up dialog and Tip of the Day greet
// a run without a file.
#include <platform/modules.h>
#include <platform/process.h>

#include <memory>
#include <string>

#include "app/qndapp.h"
#include "charts/chart_services.h"
#include "editor/slide_edit_view.h"
#include "layers/layer_view.h"
#include "media/media_services.h"
#include "media/resource_view.h"
#include "options/option_services.h"
#include "outline/outline_print_source.h"
#include "outline/outline_view.h"
#include "rulers/text_rulers.h"
#include "shell/assistant_view.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/view_services.h"
#include "sorter/outline_services.h"
#include "sorter/sorter_bar.h"
#include "sorter/sorter_view.h"
#include "textfmt/text_formatting_services.h"
#include "timeline/timeline_view.h"
#include "tunepad/object_properties_services.h"
#include "tunepad/tunepad_view.h"
#include "web/image_processing_services.h"
#include "web/page_link_view.h"
#include "web/slide_preview_view.h"
#include "web/web_services.h"

namespace {

bxCQndApp theApp;
bxCOutlineViewPrintSource outlinePrintSource;

}  // namespace

int main(int argc, char** argv) {
  bxUseSlideEditViews();
  bxUseTunepadView();
  bxUseOutlineView();
  bxUseAssistantView();
  bxUseTimelineView();
  bxUseTabRulers();
  bxUsePageLinkView();
  bxUsePreviewView();
  bxUseResourceView();
  bxUseSorterView();
  bxUseSorterBar();
  qndUseLayerView();
  theApp.m_neighbours.objectProperties = std::make_unique<bxCObjectPropertiesServices>();
  theApp.m_neighbours.pickers = std::make_unique<qndMediaPickerServices>();
  theApp.m_neighbours.views = std::make_unique<bxCShellViewServices>();
  theApp.m_neighbours.outline = std::make_unique<bxCOutlineServices>();
  theApp.m_neighbours.editingTools = std::make_unique<bxCEditingToolServices>();
  // Outline print jobs print the active tabbed view's outline.
  auto web = std::make_unique<bxCWebServices>();
  web->SetOutlinePrintSource(&outlinePrintSource);
  theApp.m_neighbours.web = std::move(web);
  SetMediaEditors(std::make_unique<bxCImageMediaEditors>());
  theApp.m_neighbours.chartEditing = std::make_unique<bxCChartEditingServices>();
  theApp.m_neighbours.textFormatting = std::make_unique<bxCTextFormattingServices>();
  theApp.m_neighbours.options = std::make_unique<bxCOptionServices>();
  theApp.m_pFrameClass = RUNTIME_CLASS(bxCMainWnd);
  theApp.m_pViewClass = RUNTIME_CLASS(bxCQndTabView);
  std::string line;
  for (const std::string& argument : platform::ProgramArguments(argc, argv)) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  const HINSTANCE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&theApp));
  return AfxWinMain(self, 0, line.data(), SW_SHOWNORMAL);
}
