// A player page with live text and internet components, played by
// headless Chromium with the installed player script: no script error,
// the runs in place with their fonts, the components' HTML and script.
#include "model/model.h"
#include "render/scale.h"
#include "text/txobject.h"
#include "spload/transitions.h"
#include "text/txengine.h"
#include "web_test_files.h"

#include <platform/user/message_box.h>
#include <qndul50/memory.h>
#include <qnden50/webexport.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace player_text_browser_test {

namespace fs = std::filesystem;
using web_test::Copy;
using web_test::Shell;
using web_test::Win;

// Each test builds a one-slide presentation in memory, exports it to its own directory with
// qxExportHTML and loads the written page in headless Chromium. Checks then read the DOM dumped
// after a budget of virtual time, or the pixels of a screenshot. Item times count to 32000 over
// the slide's 10000 ms, so 8000 stands for 2.5 s.
class TextInBrowser : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
      // Without a browser a local run skips, but a run with CI set to "true" fails, so the tests
      // can't drop out there unnoticed. Both macros return from SetUp before the presentation
      // exists, which TearDown has to allow for.
      if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "chromium is missing";
      GTEST_SKIP() << "chromium is missing";
    }
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("text_browser_" + std::string(info->name()));
    // Output of an earlier run goes first, so a page left behind can't satisfy the checks.
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    slide_ = objNewSlide();
    // The exported file takes its name from the slide, and Page() relies on this by opening
    // Intro.html.
    std::strncpy(slide_->name, "Intro", sizeof slide_->name - 1);
    slide_->duration = 10000;
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->recordSize = sizeof(expExportSettings);
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    std::strcpy(settings_->outputDirectory, Win(root_ / "out").c_str());
    std::strcpy(settings_->playerFilesDirectory, Win(QND_PLAYER_DIR).c_str());
    settings_->exportFlags = expPlayerPages;
    settings_->playerFlavour = 1;
    // A message box would stop an unattended export, so each one is answered with OK. The handler
    // is shared by the whole process, hence the old one is kept and put back in TearDown.
    previous_ = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
  }
  void TearDown() override {
    // A skipped or failed SetUp leaves the pointer null. previous_ was not filled in then either,
    // so it must not be restored.
    if (presentation_ == nullptr) return;
    platform::user::SetMessageBoxHandler(previous_);
    objFreePresentation(presentation_);
  }
  qxItem* AddItem(BYTE kind, const RECT& r) {
    qxItem* item = objNewItem(slide_);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0;
    objInsertItem(slide_, item);
    return item;
  }
  qxItem* AddText(const std::string& text, const RECT& r) {
    qxItem* item = AddItem(item_kind::kText, r);
    gfxRescaleScaledRect(&item->frame, &presentation_->scale, &presentation_->scale, FALSE);
    gfxRescaleScaledRect(&item->bounds, &presentation_->scale, &presentation_->scale, FALSE);
    qxObject* instance = txObject(txNewInstance(presentation_->textContext));
    txReplaceSelection(instance, text.c_str());
    // Text positions count from 1 and the end is exclusive: 18 characters are selected as 1 to 19.
    // The size and weight set below apply to this selection, and the size is given in sixteenths
    // of a point.
    const txSelection all{1, static_cast<LONG>(text.size()) + 1, 1};
    txSetSelection(instance, &all);
    txSetFontSize(instance, 24 * 16);
    txSetRunAttr(instance, 1, 1);
    item->text = objNewTextRecord(instance);
    return item;
  }
  // An internet component of `kind` with its parameters.
  void AddComponent(LONG kind, const RECT& r, std::initializer_list<std::pair<const char*, const char*>> params) {
    qxItem* item = AddItem(0x45, r);
    // The table is made with exactly as many entries as there are parameters, so the index below
    // stays inside it.
    item->entryTable = objNewEntryTable(static_cast<LONG>(params.size()));
    item->entryTable->kind = kind;
    LONG i = 0;
    for (const auto& [name, value] : params) {
      item->entryTable->entries[i].name = Copy(name);
      item->entryTable->entries[i].texts[2] = Copy(value);
      ++i;
    }
  }
  // The browser profile lies under root_, which SetUp empties, so no state of an earlier run
  // reaches the page.
  std::string Chromium(const std::string& arguments) { return web_test::Chromium(root_ / "profile", arguments); }
  std::string Page() const { return "file://" + (root_ / "out" / "Intro.html").string(); }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
  std::unique_ptr<expExportSettings> settings_;
  platform::user::MessageBoxHandler previous_;
};

TEST_F(TextInBrowser, TextAndComponentsPlayWithoutScriptErrors) {
  // The angle brackets, ampersand and apostrophes must survive both the script string and the HTML
  // that the player writes from it.
  AddText("Hello <world> & 'friends'", {40, 40, 600, 120});
  AddComponent(6, {40, 300, 300, 340}, {{"SCRIPT", "<b id='htmlPart'>Component</b>"}});
  // The script sets a title on the element that the HTML component brings in. Finding both
  // together in the DOM shows that the HTML was there when the script ran.
  AddComponent(4, {0, 0, 10, 10}, {{"SCRIPT", "document.getElementById('htmlPart').title='scripted';"}});
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  const std::string dom = Chromium("--virtual-time-budget=1000 --dump-dom '" + Page() + "?zorbrecord'");
  EXPECT_EQ(dom.find("error:"), std::string::npos) << dom;
  // The run stands in its division with its own font, size and weight.
  const size_t run = dom.find("Hello &lt;world&gt; &amp; 'friends'</span>");
  ASSERT_NE(run, std::string::npos) << dom;
  // Searching backwards from the text finds the nearest span opened before it, so the style
  // checked belongs to this run and not to another.
  const size_t span = dom.rfind("<span style=\"", run);
  ASSERT_NE(span, std::string::npos);
  const std::string style = dom.substr(span, run - span);
  EXPECT_NE(style.find("font-size:24pt"), std::string::npos) << style;
  EXPECT_NE(style.find("font-weight:bold"), std::string::npos) << style;
  // The player has put the division where the slide has the text, and shown it.
  const size_t division = dom.find("<div id=\"Item1R1\" style=\"position: absolute; left: 40px; top: 40px;");
  ASSERT_NE(division, std::string::npos) << dom;
  // The search is cut at the end of the opening tag, so a visible element further on can't count
  // for this division.
  EXPECT_NE(dom.substr(division, dom.find('>', division) - division).find("visibility: visible"), std::string::npos);
  EXPECT_NE(dom.find("<b id=\"htmlPart\" title=\"scripted\">Component</b>"), std::string::npos) << dom;

  // Once the timeline shows it, the text is drawn: dark pixels where its line stands.
  const fs::path shot = root_ / "shot.png";
  Chromium("--window-size=640,520 --virtual-time-budget=1500 --screenshot='" + shot.string() + "' '" + Page() + "'");
  // The crop starts at the text's corner, 40, 40. After threshold and negate a dark pixel counts 1
  // and a light one 0, so the mean is the dark share: 0.05 of 300 x 40 is 600 pixels.
  const std::string dark =
      Shell("convert '" + shot.string() + "' -crop 300x40+40+40 -threshold 50% -negate -format '%[fx:mean]' info:");
  // atof gives 0 for text that is no number, so a failed conversion fails here too.
  EXPECT_GT(std::atof(dark.c_str()), 0.05) << dark;
}

// A text built word by word over the first 8000 of 32000 (2.5 s of 10 s):
// the first word is in before the last one comes.
TEST_F(TextInBrowser, BuildPiecesEnterInTurn) {
  qxItem* text = AddText("one two three four", {40, 40, 600, 120});
  qxTransitionParams* build = spTransitionParams(&text->entry);
  build->effect = 1;
  build->parameters[0] = 9;  // in place
  build->parameters[1] = 2;  // by word
  // Four words share 0 to 8000, 2000 each. The last one starts at 6000, which is 1875 ms into the
  // slide, and is in at 2500 ms.
  text->entry.start = 0;
  text->entry.end = 8000;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  auto visible = [](const std::string& dom, const std::string& name) {
    // The closing quote belongs to the search, so Item1R1 doesn't match Item1R10. A division that
    // isn't there gives "missing", which fails a check for "hidden" as well as one for "visible".
    const size_t at = dom.find("<div id=\"" + name + "\"");
    if (at == std::string::npos) return std::string("missing");
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    return std::string(tag.find("visibility: visible") != std::string::npos ? "visible" : "hidden");
  };
  // 1200 ms lies after the first word's entry, which ends at 625 ms, and before the fourth word's
  // start at 1875 ms.
  const std::string early = Chromium("--virtual-time-budget=1200 --dump-dom '" + Page() + "'");
  EXPECT_EQ(visible(early, "Item1R1"), "visible") << early;
  EXPECT_EQ(visible(early, "Item1R4"), "hidden") << early;
  // This is a fresh load that plays from the start again, and 4000 ms is well past the end of the
  // build.
  const std::string late = Chromium("--virtual-time-budget=4000 --dump-dom '" + Page() + "'");
  EXPECT_EQ(visible(late, "Item1R4"), "visible") << late;
}

}  // namespace player_text_browser_test
