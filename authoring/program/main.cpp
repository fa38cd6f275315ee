// The authoring program: its command line is taken whole as a file name;
// the document opens in the main window with the tabbed view, whose slide,
// master-slide and print-master views are the slide editors; the Tunepad
// pane holds the Tunepad, the Assistant pane (when the extension library
// of its topics is there) the assistant.
#include <platform/modules.h>
#include <platform/process.h>

#include <memory>
#include <string>

#include "app/qndapp.h"
#include "charts/chart_services.h"
#include "editor/slide_edit_view.h"
#include "media/media_services.h"
#include "rulers/text_rulers.h"
#include "shell/assistant_view.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/view_services.h"
#include "tunepad/object_properties_services.h"
#include "tunepad/tunepad_view.h"

namespace {

bxCQndApp theApp;

}  // namespace

int main(int argc, char** argv) {
  bxUseSlideEditViews();
  bxUseTunepadView();
  bxUseAssistantView();
  bxUseTabRulers();
  theApp.m_neighbours.objectProperties = std::make_unique<bxCObjectPropertiesServices>();
  theApp.m_neighbours.pickers = std::make_unique<qndMediaPickerServices>();
  theApp.m_neighbours.views = std::make_unique<bxCShellViewServices>();
  theApp.m_neighbours.chartEditing = std::make_unique<bxCChartEditingServices>();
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
