// Preview in Browser on the real engine with the program's web services: the
// chosen browser, a recording program, gets the exported start page as one
// argument, in a folder of its own each time, and Chromium opens the page.
#include "web/web_services.h"

#include <platform/paths.h>
#include <platform/registry.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/outside_tools.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include "app_fixture.h"
#include "recording_browser.h"

namespace {

namespace fs = std::filesystem;
using qndtest_web::Lines;

std::string NameOf(qxObject* object) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  EXPECT_EQ(qxGetObjectName(object, &name), qxOK);
  return static_cast<LPCSTR>(name.name);
}

class PreviewTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    browser_ = std::make_unique<qndtest_web::RecordingBrowser>(folder);
    fs::create_directories(folder / "inetcomp");
    bxCMachineRegSettings machine;
    machine.WriteString("Directories", "Internet Components", WinPath(PathOf("inetcomp")).c_str());
    machine.DeleteSection("Preview Browser");
    machine.WriteString("Preview Browser", "Name0", "Recorder");
    machine.WriteString("Preview Browser", "Exec0", ("\"" + platform::WindowsPath(browser_->Program().string()) + "\" \"%1\"").c_str());
    machine.WriteInt("Preview Browser", "Current", 1);
    // Static pages: Chromium shows them without a player.
    machine.WriteInt("Preview Browser", "CurrentPreviewType", 2);
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
  }
  void TearDown() override {
    AppTest::TearDown();
    bxCMachineRegSettings machine;
    machine.DeleteSection("Preview Browser");
    bxCQndDoc::NewPreviewOutput(nullptr);
  }
  std::vector<qxObject*> Slides() {
    std::vector<qxObject*> slides;
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    for (LONG s = qxGetFirst(Doc()->GetPresentation(), &walk, &slide); s == qxOK && slide != nullptr;
         s = qxGetNext(&walk, &slide))
      slides.push_back(slide);
    return slides;
  }

  std::unique_ptr<qndtest_web::RecordingBrowser> browser_;
};

TEST_F(PreviewTest, TheChosenBrowserGetsTheStartPageOfAFreshFolderAndChromiumOpensIt) {
  QND_REQUIRE_PROGRAMS("chromium");
  ASSERT_TRUE(Start());
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  ASSERT_NE(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()), nullptr);
  const std::vector<qxObject*> slides = Slides();
  ASSERT_GE(slides.size(), 2u);
  fs::path previous;
  // The whole presentation starts on its first slide, the current slide on itself.
  for (qxObject* start : {static_cast<qxObject*>(nullptr), slides[1]}) {
    browser_->Forget();
    Doc()->PreviewInBrowser(Doc()->GetPresentation(), start);
    const Lines arguments = browser_->Recorded();
    ASSERT_EQ(arguments.size(), 1u) << "one argument, the address";
    const std::string& address = arguments[0];
    ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
    const fs::path page = address.substr(7);
    EXPECT_TRUE(fs::is_regular_file(page)) << address;
    EXPECT_NE(page.parent_path(), previous) << "each preview writes into a folder of its own";
    previous = page.parent_path();
    const std::string title = NameOf(start != nullptr ? start : slides[0]);
    const std::string dom = qndtest::Chromium(folder / "profile", "--dump-dom '" + address + "'");
    EXPECT_NE(dom.find("<title>" + title + "</title>"), std::string::npos) << dom.substr(0, 400);
  }
}

TEST_F(PreviewTest, TheChosenBrowserAndPreviewChoicesAreStoredWhenTheProgramEnds) {
  ASSERT_TRUE(Start());
  qndPreviewSettings* settings = app->m_neighbours.web->GetPreviewSettings();
  ASSERT_NE(settings, nullptr);
  CString name, command;
  ASSERT_TRUE(settings->GetCurrentBrowser(name, command));
  EXPECT_EQ(name, "Recorder");
  EXPECT_EQ(settings->m_nMode, 2);
  settings->ChooseBrowser(210);
  settings->m_nMode = 1;
  settings->m_bUseJava = TRUE;
  app->m_pMainWnd->DestroyWindow();
  app->ExitInstance();
  started = false;
  bxCMachineRegSettings machine;
  LONG value = -1;
  machine.GetInt("Preview Browser", "Current", -1, &value);
  EXPECT_EQ(value, 0);
  machine.GetInt("Preview Browser", "CurrentPreviewType", -1, &value);
  EXPECT_EQ(value, 1);
  machine.GetInt("Preview Browser", "CurrentJavaType", -1, &value);
  EXPECT_EQ(value, 1);
  CString stored;
  machine.GetString("Preview Browser", "Name0", "", stored);
  EXPECT_EQ(stored, "Recorder");
}

}  // namespace
