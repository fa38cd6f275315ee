// Image maps end to end: areas drawn in the Image Map dialog by injected
// mouse input through the slide editor's Create Image Map, exported by the
// engine as static pages, and probed in headless Chromium at the places
// the page's scaled picture shows them: each goes to its slide's page.
#include <platform/display.h>
#include <platform/paths.h>
#include <qnden50/properties.h>
#include <qnden50/webexport.h>
#include <qndtest/framework_windows.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/outside_tools.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "commands_fixture.h"
#include "editor/editor_ids.h"
#include "web/image_map_dlg.h"
#include "web/image_map_ids.h"
#include "web/web_services.h"

namespace image_map_export_test {

namespace fs = std::filesystem;
using platform::display::Button;
using platform::display::InjectMouse;
using MapDialog = qndtest::ScriptedDialog<bxCImageMapDlg>;

class ImageMapExport : public qndtest_editor::CommandsTest {
 protected:
  // A press and release at two picture points of the dialog's editor.
  void DragInEditor(MapDialog& d, POINT from, POINT to) {
    for (const auto& [at, down] : {std::pair{from, true}, std::pair{to, false}}) {
      clock->advance(1000);
      d.Editor().SyncList();
      POINT p = d.Areas().ToWindow(at);
      d.Editor().ClientToScreen(&p);
      InjectMouse(p.x, p.y);
      InjectMouse(p.x, p.y, Button::Left, down);
      qndtest::PumpMessages();
    }
  }
  static qxActionProps GoTo(LONG flow) {
    qxActionProps action{};
    action.triggerState = action.flowState = qxStateValid;
    action.trigger = 1;
    action.flow = flow;
    return action;
  }
};

TEST_F(ImageMapExport, AreasDrawnInTheDialogGoToTheirSlidesInABrowser) {
  QND_REQUIRE_PROGRAMS("chromium");
  // A 2 by 2 inch picture: 192 pixels square at 100 %.
  qxObject* picture = AddPicture(slide1, kInch, kInch, 2 * kInch, 2 * kInch);
  Select(picture);
  web->answer = IDOK;
  web->edit = [&](std::vector<qndImageMapHotSpot>& spots) {
    MapDialog dialog;
    dialog.SetPicture(web->picture, 1);
    dialog.AddHotSpots(spots);
    dialog.body = [&](MapDialog& d) {
      d.SendMessage(WM_COMMAND, IDC_MAP_RECT);
      DragInEditor(d, {10, 10}, {80, 80});
      d.Areas().SetSelectedInteraction(GoTo(1));  // the next slide
      d.SendMessage(WM_COMMAND, IDC_MAP_OVAL);
      DragInEditor(d, {140, 140}, {170, 140});
      d.Areas().SetSelectedInteraction(GoTo(3));  // the first slide
      d.SendMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    spots = dialog.GetHotSpots();
  };
  ASSERT_TRUE(Command(ID_CREATE_IMAGE_MAP));

  const fs::path out = fs::path(std::getenv("QND_TEST_TMP")) / "map_export";
  fs::create_directories(out);
  auto request = std::make_unique<expExportSettings>();
  std::memset(request.get(), 0, sizeof *request);
  request->recordSize = sizeof(expExportSettings);
  ASSERT_TRUE(bxCWebServices().FillPublishingRequest(Presentation(), request.get()));
  request->presentation = Presentation();
  request->exportFlags = expStaticPages;
  const std::string folder = platform::WindowsPath(out.string()) + "\\";
  lstrcpynA(request->outputDirectory, folder.c_str(), sizeof request->outputDirectory);
  ASSERT_EQ(qxExportHTML(request.get()), 0);
  const fs::path page = out / "Slide_1.html";
  ASSERT_TRUE(fs::is_regular_file(page));

  // The probes are picture pixels, placed over the picture as the page scales it.
  std::ifstream in(page, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  std::string text = html.str();
  const std::string probe =
      "<SCRIPT>window.addEventListener('load',function(){var i=document.querySelector('img[usemap]');"
      "var r=i.getBoundingClientRect(),s=r.width/192,t=r.height/192,o=[];"
      "[[40,40],[155,140],[150,30]].forEach(function(p){var e=document.elementFromPoint(r.left+p[0]*s,r.top+p[1]*t);"
      "o.push(e&&e.tagName=='AREA'?e.getAttribute('href'):'none');});"
      "var d=document.createElement('PRE');d.textContent='HI'+'TS:'+o.join(',');document.body.appendChild(d);});"
      "</SCRIPT>";
  const size_t body = text.rfind("</BODY>");
  text.insert(body != std::string::npos ? body : text.size(), probe);
  const fs::path probed = page.parent_path() / "probed.html";
  std::ofstream(probed, std::ios::binary) << text;
  const std::string dom =
      qndtest::Chromium(out / "profile", "--virtual-time-budget=500 --dump-dom 'file://" + probed.string() + "'");
  const size_t hits = dom.find("HITS:");
  ASSERT_NE(hits, std::string::npos) << dom.substr(0, 2000);
  const std::string found = dom.substr(hits, dom.find('<', hits) - hits);
  EXPECT_EQ(found, "HITS:Slide_2.html,Slide_1.html,none") << "the rectangle, the circle and neither";
}

}  // namespace image_map_export_test
