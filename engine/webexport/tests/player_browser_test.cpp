// Player pages played by headless Chromium with the installed player script,
// on file:// only, with a fresh profile and a time limit per run.
#include "model/model.h"
#include "objects/object_list.h"
#include "web_test_files.h"

#include <platform/user/message_box.h>
#include <qnden50/webexport.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace player_browser_test {

namespace fs = std::filesystem;
using web_test::Win;

class PlayerInBrowser : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
      if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "chromium is missing";
      GTEST_SKIP() << "chromium is missing";
    }
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("player_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    for (const char* name : {"Intro", "End"}) {
      qxPage* slide = objNewSlide();
      std::strncpy(slide->name, name, sizeof slide->name - 1);
      slide->duration = 10000;
      objLinkPage(presentation_, slide, kInsertLast, nullptr);
    }
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->recordSize = sizeof(expExportSettings);
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    std::strcpy(settings_->outputDirectory, Win(root_ / "out").c_str());
    std::strcpy(settings_->playerFilesDirectory, Win(QND_PLAYER_DIR).c_str());
    settings_->exportFlags = expPlayerPages;
    settings_->playerFlavour = 1;
    previous_ = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
  }
  void TearDown() override {
    if (presentation_ == nullptr) return;
    platform::user::SetMessageBoxHandler(previous_);
    objFreePresentation(presentation_);
  }
  // The DOM Chromium ends with after `budgetMs` of virtual time.
  std::string Dom(const std::string& address, int budgetMs) {
    return web_test::Chromium(root_ / "profile", "--virtual-time-budget=" + std::to_string(budgetMs) + " --dump-dom '" +
                                                     address + "'");
  }
  std::string Page(const char* file) { return "file://" + (root_ / "out" / file).string(); }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  std::unique_ptr<expExportSettings> settings_;
  platform::user::MessageBoxHandler previous_;
};

// The calls a page makes, as the player records them, and no script error.
TEST_F(PlayerInBrowser, PagesLoadAndMakeTheirSlidesCalls) {
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  for (const auto& [file, next] : {std::pair{"Intro.html", "End.html"}, std::pair{"End.html", "Intro.html"}}) {
    const std::string dom = Dom(Page(file) + "?zorbrecord", 500);
    EXPECT_NE(dom.find("<pre id=\"zorbCalls\">InitSlide(10000,0,100)\nsetNext(\"" + std::string(next) + "\")</pre>"),
              std::string::npos)
        << dom;
    EXPECT_EQ(dom.find("error:"), std::string::npos) << dom;
  }
}

// A click moves to the next slide's page; without one the page stays while its timeline runs.
TEST_F(PlayerInBrowser, ClicksAndTheEndOfTheSlideChangePage) {
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  EXPECT_NE(Dom(Page("Intro.html") + "#zorbclick", 2000).find("<title>End</title>"), std::string::npos);
  EXPECT_NE(Dom(Page("Intro.html"), 3000).find("<title>Intro</title>"), std::string::npos);
}

// The applet flavour has no runtime: its browser check sends the page to the fallback.
TEST_F(PlayerInBrowser, AppletPagesFallBack) {
  settings_->playerFlavour = 0;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  const std::string dom = Dom(Page("Intro.html"), 2000);
  EXPECT_NE(dom.find("This presentation plays in browsers with JavaScript turned on."), std::string::npos) << dom;
}

// The player's divisions put an item's picture where the slide has it, once
// its entry time has come.
TEST_F(PlayerInBrowser, ItemsEnterInPlace) {
  qxItem* item = objNewItem(presentation_->firstSlide);
  item->type = type_code::kItemClass | item_kind::kRectangle;
  item->frame.unscaled = item->bounds.unscaled = {100, 50, 300, 150};
  item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
  item->style->flags = 0x0001;
  item->style->colors[0] = {200, 0, 0, 0};
  item->entry.start = item->entry.end = 16000;
  objInsertItem(presentation_->firstSlide, item);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  auto shoot = [&](int budgetMs) {
    const fs::path shot = root_ / ("shot" + std::to_string(budgetMs) + ".png");
    const std::string command =
        "cd '" + root_.string() + "' && timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run "
        "--hide-scrollbars --disable-background-networking --disable-component-update --disable-sync "
        "--user-data-dir='" + (root_ / "profile").string() + "' --window-size=640,520 --virtual-time-budget=" +
        std::to_string(budgetMs) + " --screenshot='" + shot.string() + "' '" + Page("Intro.html") + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return shot;
  };
  auto pixel = [&](const fs::path& shot, int x, int y) {
    const std::string probe = "convert '" + shot.string() + "' -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' "
                              "-crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) + " info:";
    FILE* pipe = popen(probe.c_str(), "r");
    std::array<char, 64> out{};
    const size_t n = pipe ? fread(out.data(), 1, out.size() - 1, pipe) : 0;
    if (pipe) pclose(pipe);
    int r = -1, g = -1, b = -1;
    std::sscanf(std::string(out.data(), n).c_str(), "%d,%d,%d", &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  // The page's top margin is 14 pixels; the picture is a JPEG, so its red is near.
  const fs::path before = shoot(2000), after = shoot(8000);
  for (int channel : pixel(before, 200, 14 + 100)) EXPECT_GT(channel, 240);
  const auto inside = pixel(after, 200, 14 + 100);
  EXPECT_GT(inside[0], 170);
  EXPECT_LT(inside[1], 40);
  EXPECT_LT(inside[2], 40);
  for (const auto& outside : {pixel(after, 50, 14 + 100), pixel(after, 350, 14 + 100)})
    for (int channel : outside) EXPECT_GT(channel, 240);
}

// The applet's slide script run against a recording stand-in for the
// applet: every click that works on an item reaches the player after the
// item it works on has been added, whatever the items' order.
TEST_F(PlayerInBrowser, AppletClicksFindTheItemTheyWorkOn) {
  qxPage* slide = presentation_->firstSlide;
  auto add = [&](const char* name, const RECT& r) {
    qxItem* item = objNewItem(slide);
    item->type = type_code::kItemClass | item_kind::kRectangle;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {0, 0, 200, 0};
    item->buffer = web_test::Copy(name);
    objInsertItem(slide, item);
    return item;
  };
  qxItem* box = add("Box", {10, 10, 110, 60});
  qxItem* shown = add("Shown", {300, 200, 400, 260});
  qxInteraction* click = objNewInteraction();
  click->ownerItem = box;
  box->interaction = click;
  click->secondFlags = 1 | 0x40;
  click->controlCommand = 2;
  click->itemTargets[0] = shown;
  settings_->playerFlavour = 0;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  std::ofstream(root_ / "out" / "judge.html")
      << "<html><body><script>\n"
         "var log = [], added = {}, isIE4 = true, bReg = false, nRegCount = 0, bPlayNow;\n"
         "function zorbActive() { return true; }\n"
         "var slide = { setLooping() {}, setNextSlide() {}, addPauseEvent() {} };\n"
         "document.ZorbApplet = { createFactory() { return {}; }, createSlide() { return slide; } };\n"
         "function addIt(name) { added[name] = true; }\n"
         "function addInter(name, index, kind, value, flag, target) {\n"
         "  if (kind == 3) log.push(name + ' ' + index + ' ' + target + (added[target] ? ' found' : ' missing'));\n"
         "}\n"
         "function makeTrans() {}\nfunction addPath() {}\n"
         "</script><script src=\"Intro.js\"></script><script>\n"
         "getSlideData();\n"
         "document.body.innerHTML = '<pre id=\"clicks\">' + log.join('|') + '</pre>';\n"
         "</script></body></html>\n";
  const std::string dom = Dom(Page("judge.html"), 500);
  EXPECT_NE(dom.find("<pre id=\"clicks\">Box 0 Shown missing|Box 0 Shown found</pre>"), std::string::npos) << dom;
}

// With both kinds the static page sends the browser on to the player page,
// unless the player needs an applet, which no browser runs.
TEST_F(PlayerInBrowser, StaticPagesLeadToThePlayerPages) {
  std::strcpy(settings_->fileListName, Win(root_ / "out" / "files.txt").c_str());
  std::ofstream(root_ / "out" / "files.txt");
  std::ofstream(root_ / "TABLETOP.GIF") << "GIF89a";
  std::strcpy(settings_->playerFilesDirectory, Win(root_).c_str());
  for (const char* file : {"Zorb.js", "lvFuncs.js", "zorb.cab", "zorb.jar"})
    fs::copy_file(fs::path(QND_PLAYER_DIR) / file, root_ / file, fs::copy_options::overwrite_existing);
  settings_->exportFlags = expStaticPages | expPlayerPages;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  EXPECT_NE(Dom(Page("IntroSt.html"), 1000).find("qndDPIQuery"), std::string::npos);
  settings_->playerFlavour = 0;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  const std::string dom = Dom(Page("IntroSt.html"), 1000);
  EXPECT_EQ(dom.find("qndDPIQuery"), std::string::npos);
  EXPECT_NE(dom.find("<title>Intro</title>"), std::string::npos) << dom;
}

}  // namespace player_browser_test
