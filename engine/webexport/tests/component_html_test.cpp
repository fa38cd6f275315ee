#include "webexport/component_html.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using web_test::Win;

class Components : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("component_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "applet");
    fs::create_directories(root_ / "players");
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    std::strcpy(settings_->playerFilesDirectory, Win(root_ / "players").c_str());
    files_ = std::make_unique<expOutputFiles>(*settings_, Win(root_ / "out"));
  }
  void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

  fs::path root_;
  std::unique_ptr<expExportSettings> settings_;
  std::unique_ptr<expOutputFiles> files_;
};

TEST_F(Components, AppletWithParametersCopiesItsFolder) {
  Write(root_ / "applet" / "Ticker.class", "CAFEBABE");
  Write(root_ / "players" / "shared.jar", "PK");
  expComponent applet;
  applet.kind = 0;
  applet.sourceDirectory = Win(root_ / "applet");
  applet.codeBase = "ticker";
  applet.params = {{"*CLASSID", "Ticker.class", 0}, {"#PARAM:*Speed", "5", 0}, {"#PARAM:Data", "a\"b", 1},
                   {"#PARAM:Empty", "", 0}, {"\\Files", "shared.jar,..\\secret", 0}};
  expHtmlWriter out;
  ASSERT_EQ(expWriteComponent(out, *files_, *settings_, applet, 200, 100), 0);
  EXPECT_EQ(out.text(),
            "\r\n<APPLET CODEBASE=\"ticker\" CODE=\"Ticker.class\" WIDTH=\"200\" HEIGHT=\"100\">"
            "\r\n<PARAM NAME=\"Speed\" VALUE=\"5\">"
            "\r\n<PARAM NAME=\"Data\" REFVALUE=\"a&quot;b\">"
            "\r\nJava Applet\r\n</APPLET>\r\n");
  EXPECT_TRUE(fs::exists(root_ / "out" / "ticker" / "Ticker.class"));
  EXPECT_TRUE(fs::exists(root_ / "out" / "ticker" / "shared.jar"));
  EXPECT_EQ(settings_->errorDetailCode, expCreateFailed) << "the entry naming the parent folder is refused";
  EXPECT_FALSE(fs::exists(root_ / "out" / "secret"));
}

TEST_F(Components, AppletWithAltTextAndNoClassWritesNothing) {
  expComponent applet;
  applet.altText = "Stock <ticker>";
  expHtmlWriter none;
  ASSERT_EQ(expWriteComponent(none, *files_, *settings_, applet, 10, 10), 0);
  EXPECT_EQ(none.text(), "");
  applet.params = {{"CLASSID", "T.class", 0}, {"NAME", "tick", 0}};
  expHtmlWriter out;
  ASSERT_EQ(expWriteComponent(out, *files_, *settings_, applet, 10, 10), 0);
  EXPECT_EQ(out.text(),
            "\r\n<APPLET CODEBASE=\"\" CODE=\"T.class\" WIDTH=\"10\" HEIGHT=\"10\" NAME=\"tick\" "
            "ALT=\"Stock &lt;ticker&gt;\">\r\nStock &lt;ticker&gt;\r\n</APPLET>\r\n");
}

TEST_F(Components, ScriptsStayTheAuthorsOwn) {
  expComponent script;
  script.kind = 4;
  script.params = {{"SCRIPT", "document.write('<b>hi</b>');", 0}};
  expHtmlWriter out;
  ASSERT_EQ(expWriteComponent(out, *files_, *settings_, script, 10, 10), 0);
  EXPECT_EQ(out.text(),
            "\r\n<SCRIPT LANGUAGE=\"JAVASCRIPT\">\r\n<!-- \r\ndocument.write('<b>hi</b>');\r\n//--> \r\n</SCRIPT>\r\n");
  expComponent html;
  html.kind = 6;
  html.params = {{"SCRIPT", "<marquee>x</marquee>", 0}};
  expHtmlWriter raw;
  ASSERT_EQ(expWriteComponent(raw, *files_, *settings_, html, 10, 10), 0);
  EXPECT_EQ(raw.text(), "\r\n<marquee>x</marquee>\r\n");
}

TEST_F(Components, MissingScriptFileFailsWith2005AfterClosing) {
  expComponent script;
  script.kind = 5;
  std::string missing = Win(root_ / "absent.vbs");
  script.params = {{"CODE", missing, 0}};
  expHtmlWriter out;
  EXPECT_EQ(expWriteComponent(out, *files_, *settings_, script, 10, 10), expOpenFailed);
  EXPECT_EQ(out.text(), "\r\n<SCRIPT LANGUAGE=\"VBSCRIPT\">\r\n<!-- \r\n\r\n--> \r\n</SCRIPT>\r\n");
  EXPECT_STREQ(settings_->errorDetailText, missing.c_str());
}

TEST_F(Components, PlugInCopiesItsSource) {
  Write(root_ / "applet" / "movie.swf", "FWS");
  expComponent plugin;
  plugin.kind = 3;
  plugin.params = {{"SRC", Win(root_ / "applet" / "movie.swf"), 0}, {"#PARAM:LOOP", "true", 0}};
  expHtmlWriter out;
  ASSERT_EQ(expWriteComponent(out, *files_, *settings_, plugin, 64, 48), 0);
  EXPECT_EQ(out.text(),
            "\r\n<EMBED SRC=\"movie.swf\" WIDTH=\"64\" HEIGHT=\"48\" LOOP=\"true\">\r\n"
            "<NOEMBED>Embedded Object</NOEMBED>\r\n</EMBED>\r\n");
  EXPECT_TRUE(fs::exists(root_ / "out" / "movie.swf"));
}

TEST_F(Components, CodeBaseOutsideTheOutputIsRefused) {
  Write(root_ / "applet" / "A.class", "x");
  expComponent applet;
  applet.sourceDirectory = Win(root_ / "applet");
  applet.codeBase = "..\\..\\elsewhere";
  applet.params = {{"CLASSID", "A.class", 0}};
  expHtmlWriter out;
  ASSERT_EQ(expWriteComponent(out, *files_, *settings_, applet, 10, 10), 0);
  EXPECT_EQ(settings_->errorDetailCode, expCreateFailed);
  EXPECT_FALSE(fs::exists(root_.parent_path() / "elsewhere"));
}

}  // namespace
