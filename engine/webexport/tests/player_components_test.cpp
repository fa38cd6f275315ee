// Internet components on player pages: the tags of each kind written
// outside the page's document.write collection, their contents as HTML
// text, scripts moved to the page end, and the files they need copied into
// the output directory and nowhere else.
#include "webexport/player_components.h"

#include "model/model.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace player_components_test {

namespace fs = std::filesystem;
using web_test::Read;
using web_test::Win;

TEST(JoinPath, AppendsWithOneSeparatorUnlessTheNameHasARoot) {
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"C:\\a", "b.js"}, "C:\\a\\b.js"},     {{"C:\\a\\", "\\b.js"}, "C:\\a\\b.js"},
      {{"C:\\a", "D:\\x.js"}, "D:\\x.js"},    {{"C:\\a", "\\\\host\\x.js"}, "\\\\host\\x.js"},
      {{"", "sub\\b.js"}, "sub\\b.js"},       {{"lib/", "x.ocx"}, "lib\\x.ocx"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expJoinPath(in.first, in.second), out) << in.first << " " << in.second;
}

class PlayerComponent : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("player_component_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "source");
    fs::create_directories(root_ / "player");
    presentation_ = objNewPresentation();
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
    item_ = objNewItem(slide_);
    item_->type = type_code::kItemClass | 0x45;
    item_->frame.unscaled = item_->bounds.unscaled = {100, 50, 300, 150};
    item_->frame.cached = item_->bounds.cached = {-32000, 0, 0, 0};
    objInsertItem(slide_, item_);
    items_ = {item_};
    pages_ = {slide_};
    context_.page = slide_;
    context_.number = 1;
    context_.items = items_;
    context_.itemNames = names_;
    context_.slides = pages_;
    context_.playerFiles = Win(root_ / "player");
    channel_ = std::make_unique<expWebChannel>(Win(root_ / "out"), "", "");
    channel_->javascriptPlayer = true;
    component_.sourceDirectory = Win(root_ / "source");
  }
  void TearDown() override {
    channel_.reset();
    objFreePresentation(presentation_);
  }
  void Param(const std::string& name, const std::string& value, DWORD flags = 0) {
    component_.params.push_back({name, value, flags});
  }
  // The page a component writes inside the document.write collection.
  std::string Write(const expComponent* component) {
    channel_->BeginSlide(10000, 0, "S.html", "S");
    EXPECT_TRUE(channel_->OpenPage());
    EXPECT_TRUE(channel_->BeginDocumentWrite());
    const std::unique_ptr<expItemExporter> base = expCreateItemExporter(*channel_, item_, context_);
    status_ = expWriteComponentItem(*base, component);
    channel_->EndDocumentWrite();
    channel_->ClosePage();
    return Read(root_ / "out" / "S.html");
  }
  static std::string Around(const std::string& tags) {
    return "<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\nDivSt('C',100,50,200,100,1,0,0),\n' ');\n</SCRIPT>\n" +
           tags + "<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\nDivEnd(),\n' ');\n</SCRIPT>\n";
  }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
  qxItem* item_ = nullptr;
  const std::array<std::string, 1> names_{"C"};
  std::array<qxItem*, 1> items_{};
  std::array<qxPage*, 1> pages_{};
  expExporterSlide context_;
  expComponent component_;
  std::unique_ptr<expWebChannel> channel_;
  LONG status_ = -1;
};

TEST_F(PlayerComponent, AnAppletWithoutCodeBaseLoadsFromThePagesFolder) {
  std::ofstream(root_ / "source" / "Hello.class") << "cafebabe";
  component_.kind = 0;
  Param("CLASSID", "Hello.class");
  Param("#PARAM:*greeting", "Hi & bye");
  Param("#PARAM:ref", "other", 1);
  Param("#PARAM:empty", "");
  EXPECT_EQ(Write(&component_),
            Around("<APPLET CODEBASE=\"./\" CODE=\"Hello.class\" WIDTH=200 HEIGHT=100>\n"
                   "<PARAM NAME=\"greeting\" VALUE=\"Hi &amp; bye\">\n<PARAM NAME=\"ref\" REFVALUE=\"other\">\n"
                   "Java Applet\n</APPLET>\n"));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(Read(root_ / "out" / "Hello.class"), "cafebabe");
}

TEST_F(PlayerComponent, TheDataDrivenAppletCopiesTheFilesItsListNames) {
  fs::create_directories(root_ / "source" / "art");
  std::ofstream(root_ / "source" / "scene.dat") << "art\\one.gif\r\n\r\nTwo.au\n";
  std::ofstream(root_ / "source" / "art" / "one.gif") << "1";
  std::ofstream(root_ / "source" / "Two.au") << "2";
  std::ofstream(root_ / "source" / "unlisted.bin") << "3";
  component_.kind = 0;
  component_.codeBase = "movie";
  component_.altText = "A <moving> scene";
  Param("CLASSID", "Dravimo.class");
  Param("#PARAM:DataPath", "elsewhere");
  Param("#PARAM:FileName", "SCENE.MTN");
  EXPECT_EQ(Write(&component_),
            Around("<APPLET CODEBASE=\"movie\" CODE=\"Dravimo.class\" WIDTH=200 HEIGHT=100 ALT=\"A &lt;moving&gt; "
                   "scene\">\n<PARAM NAME=\"DataPath\" VALUE=\"movie\">\n<PARAM NAME=\"FileName\" VALUE=\"SCENE.MTN\">\n"
                   "A &lt;moving&gt; scene\n</APPLET>\n"));
  EXPECT_EQ(status_, 0);
  EXPECT_TRUE(fs::exists(root_ / "out" / "movie" / "one.gif"));
  EXPECT_TRUE(fs::exists(root_ / "out" / "movie" / "Two.au"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "movie" / "unlisted.bin"));
  // A list naming a file outside the source folder is refused.
  std::ofstream(root_ / "source" / "scene.dat") << "..\\..\\secret.txt\n";
  std::ofstream(root_ / "secret.txt") << "x";
  Write(&component_);
  EXPECT_EQ(status_, 2006);
  EXPECT_FALSE(fs::exists(root_ / "out" / "movie" / "secret.txt"));
}

TEST_F(PlayerComponent, ObjectsNameTheirClassesAndParameters) {
  std::ofstream(root_ / "source" / "grid.ocx") << "ocx";
  component_.kind = 2;
  component_.codeBase = "ctl";
  component_.classId = "{1234-AB}";
  Param("OCXFILE", "grid.ocx");
  Param("ID", "Grid1");
  Param("Rows", "3");
  EXPECT_EQ(Write(&component_),
            Around("<OBJECT CODEBASE=\"ctl\\grid.ocx\" CLASSID=\"clsid:1234-AB\" ID=\"Grid1\" WIDTH=200 HEIGHT=100>\n"
                   "<PARAM NAME=\"OCXFILE\" VALUE=\"grid.ocx\">\n<PARAM NAME=\"ID\" VALUE=\"Grid1\">\n"
                   "<PARAM NAME=\"Rows\" VALUE=\"3\">\nActiveX Control\n</OBJECT>\n"));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(Read(root_ / "out" / "ctl" / "grid.ocx"), "ocx");

  component_ = {};
  component_.kind = 1;
  component_.classId = "x";
  Write(&component_);
  EXPECT_EQ(status_, 2001);
  Param("CLASSID", "Clock");
  EXPECT_EQ(Write(&component_),
            Around("<OBJECT CODEBASE CODETYPE=\"application/java-vm\" CLASSID=\"java:Clock\" WIDTH=200 "
                   "HEIGHT=100>\n<PARAM NAME=\"CLASSID\" VALUE=\"Clock\">\nJava Object\n</OBJECT>\n"));
}

TEST_F(PlayerComponent, APluginIsCopiedIntoItsCodeBase) {
  std::ofstream(root_ / "source" / "clip.swf") << "swf";
  component_.kind = 3;
  component_.codeBase = "media";
  Param("SRC", "clip.swf");
  Param("#PARAM:loop", "true");
  Param("#PARAM:x><script>alert(1)</script", "1");  // no attribute name
  EXPECT_EQ(Write(&component_),
            Around("<EMBED SRC=\"media/clip.swf\" WIDTH=200 HEIGHT=100 loop=\"true\">\n<NOEMBED>\nEmbedded Object\n"
                   "</NOEMBED>\n</EMBED>\n"));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(Read(root_ / "out" / "media" / "clip.swf"), "swf");
  // A missing file fails the item and leaves the copy's code and file for the report.
  component_.params[0].value = "gone.swf";
  Write(&component_);
  EXPECT_EQ(status_, 2001);
  EXPECT_EQ(channel_->errorCode(), 2005);
  EXPECT_EQ(channel_->errorFile(), Win(root_ / "source") + "\\gone.swf");
}

TEST_F(PlayerComponent, ScriptsGoToThePageEndAndTheirFilesAreCopied) {
  std::ofstream(root_ / "player" / "helper.js") << "var h=1;";
  component_.kind = 4;
  component_.codeBase = "js";
  component_.requiredFiles = {"helper.js"};
  Param("SCRIPT", "alert('</script>');");
  EXPECT_EQ(Write(&component_), Around(""));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(channel_->collectedJavaScript, "alert('</script>');\n");
  EXPECT_EQ(Read(root_ / "out" / "js" / "helper.js"), "var h=1;");

  std::ofstream(root_ / "source" / "code.vbs") << "MsgBox 1\r\nMsgBox 2\r\n";
  component_ = {};
  component_.kind = 5;
  component_.sourceDirectory = Win(root_ / "source");
  Param("CODE", "code.vbs");
  Write(&component_);
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(channel_->collectedVBScript, "MsgBox 1\nMsgBox 2\n");
  component_.params[0].value = "none.vbs";
  Write(&component_);
  EXPECT_EQ(status_, 2005);
  component_.params.clear();
  Write(&component_);
  EXPECT_EQ(status_, 2001);
}

TEST_F(PlayerComponent, HtmlGoesIntoThePageAsWritten) {
  std::ofstream(root_ / "source" / "part.htm") << "<b>Bold</b>\r\n<i>it's</i>\n";
  component_.kind = 6;
  Param("CODE", "part.htm");
  EXPECT_EQ(Write(&component_), Around("<b>Bold</b>\n<i>it's</i>\n"));
  component_.params[0] = {"SCRIPT", "<hr id='x'>", 0};
  EXPECT_EQ(Write(&component_), Around("<hr id='x'>"));
  component_.params.clear();
  Write(&component_);
  EXPECT_EQ(status_, 2001);
}

TEST_F(PlayerComponent, CopiesStayInsideTheOutputDirectory) {
  std::ofstream(root_ / "player" / "ok.js") << "1";
  std::ofstream(root_ / "evil.js") << "2";
  component_.kind = 4;
  Param("SCRIPT", "f();");
  for (const char* file : {"..\\evil.js", "C:\\evil.js", "\\evil.js", "sub\\..\\..\\evil.js"}) {
    component_.requiredFiles = {file};
    Write(&component_);
    EXPECT_EQ(status_, 2006) << file;
  }
  component_.requiredFiles = {"ok.js"};
  component_.codeBase = "..\\up";
  Write(&component_);
  EXPECT_EQ(status_, 2006);
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    const fs::path relative = entry.path().lexically_relative(root_);
    EXPECT_TRUE(*relative.begin() == "out" || *relative.begin() == "player" || *relative.begin() == "source" ||
                relative == "evil.js")
        << relative;
  }
}

TEST_F(PlayerComponent, WithoutARecordOnlyTheDivisionIsWritten) {
  item_->entry.start = item_->entry.end = 8000;
  EXPECT_EQ(Write(nullptr),
            "<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\nDivSt('C',-9900,50,200,100,0,0,0),\nDivEnd(),\n' ');\n"
            "</SCRIPT>\n");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(channel_->timeline(),
            std::vector<std::string>{"addItem('C','SCL',100,null,null,8000,8000,32000,32000,0,100,50,null,0);\n"});
}

TEST_F(PlayerComponent, ScriptComponentsAreTimelineItemsOfTheirOwnTypes) {
  channel_->javascriptPlayer = false;
  component_.kind = 5;
  Param("SCRIPT", "x");
  channel_->BeginSlide(10000, 0, "S.html", "S");
  ASSERT_TRUE(channel_->OpenScript());
  Write(&component_);
  channel_->CloseScript();
  EXPECT_EQ(Read(root_ / "out" / "S.js"), "addIt('C','SCL','',0,9,null,null,0,0,32000,32000,0,0,100,50);\n");
}

TEST_F(PlayerComponent, AnimationFilesSkipComponents) {
  channel_->BeginSlide(10000, 0, "S.anm", "S");
  ASSERT_TRUE(channel_->OpenPage());
  EXPECT_EQ(expWriteComponentAnimation(*channel_), 0);
  channel_->ClosePage();
  EXPECT_EQ(Read(root_ / "out" / "S.anm"), "<!--Inet Component Item Skipped ...   -->\n");
}

}  // namespace player_components_test
