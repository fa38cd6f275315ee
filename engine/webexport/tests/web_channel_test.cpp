#include "webexport/export_files.h"
#include "webexport/web_channel.h"

#include "model/model.h"
#include "model/records.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace channel_test {

namespace fs = std::filesystem;
using web_test::Read;
using web_test::Win;

class Channel : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("channel_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "src");
    channel_ = std::make_unique<expWebChannel>(Win(root_ / "out"), "", "");
    channel_->BeginSlide(10000, 2000, "Intro.html", "Intro");
  }
  // Writes the page through `write` and answers what the file holds.
  template <typename F>
  std::string Page(F write) {
    EXPECT_TRUE(channel_->OpenPage());
    write(*channel_);
    channel_->ClosePage();
    return Read(root_ / "out" / "Intro.html");
  }

  fs::path root_;
  std::unique_ptr<expWebChannel> channel_;
};

TEST(EscapeText, Modes) {
  struct Case {
    const char* text;
    bool raw, script;
    const char* out;
  } cases[] = {
      {"a<b & 'c'>", false, false, "a&lt;b &amp; &#39;c&#39;&gt;"},
      {"\"x\"\t\\\xe9", false, false, "&quot;x&quot;&nbsp;&#92;&#233;"},
      {"a\x01" "b\nc", false, false, "a b\nc"},
      {"<b>\x7f", true, false, "<b>\x7f"},
      {"it's \"q\" \\ </script>", true, true, "it\\'s \\\"q\\\" \\\\ \\x3C/script>"},
      {"l1\nl2\r\tx\x02", true, true, "l1\\nl2\\r\\tx "},
      {"\\'", true, true, "\\\\\\'"},
      {"</script>'", false, true, "&lt;/script&gt;&#39;"},
  };
  for (const Case& c : cases) EXPECT_EQ(expEscapeText(c.text, c.raw, c.script), c.out) << c.text;
}

TEST(ClassifyAddress, PrefixesWithCase) {
  struct Case {
    const char* text;
    int kind;
  } cases[] = {
      {"about:blank", 9}, {"javascript:go()", 10}, {"mailto:a@b", 3}, {"http://x", 1}, {"https://x", 1},
      {"ftp://x", 2},     {"file:///C:/a", 4},     {"news://x", 5},   {"telnet://x", 6}, {"gopher://x", 7},
      {"wais://x", 8},    {"HTTP://x", 0},         {"page.html", 0},  {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(expClassifyAddress(c.text), c.kind) << c.text;
}

TEST_F(Channel, TagTexts) {
  expHtmlTag img = expHtmlTag::Img(*channel_, "a.gif", "say \"hi\"", 10, -1, -2);
  EXPECT_EQ(img.OpenText(), "<IMG SRC=\"a.gif\" ALT=\"say 'hi'\" WIDTH=10 BORDER=\"100%\">");
  EXPECT_EQ(img.CloseText(), "");
  expHtmlTag logo(*channel_, expTagLOGO);
  logo.AddAttribute("HREF", "l.gif");
  EXPECT_EQ(logo.OpenText(), "<LOGO HREF=\"l.gif\"/>");
  EXPECT_EQ(expHtmlTag(*channel_, expTagChannelTITLE).CloseText(), "</TITLE>");
  EXPECT_EQ(expHtmlTag(*channel_, expTagMARK).CloseText(), "");
  EXPECT_EQ(expHtmlTag::Comment(*channel_, "a-->b").OpenText(), "<!--a-- b  -->");
  expHtmlTag body = expHtmlTag::Body(*channel_, RGB(255, 0, 16), -1, RGB(1, 2, 3), -1, 0, -1);
  EXPECT_EQ(body.OpenText(), "<BODY BGCOLOR=#ff0010 LINK=#010203 LEFTMARGIN=0>");
  EXPECT_EQ(expHtmlTag::Script(*channel_, expVBScript, "x.vbs").OpenText(), "<SCRIPT LANGUAGE=\"VBScript\" SRC=\"x.vbs\">");
  POINT points[3] = {{1, 2}, {3, 4}, {5, 6}};
  EXPECT_EQ(expHtmlTag::Area(*channel_, 2, points, 3, "p.html").OpenText(),
            "<AREA SHAPE=\"POLYGON\" COORDS=\"1 2 3 4 5 6 \" HREF=\"p.html\">");
  EXPECT_EQ(expHtmlTag::Area(*channel_, 0, points, 3, "p.html").OpenText(),
            "<AREA SHAPE=\"RECT\" COORDS=\"1 2 3 4 \" HREF=\"p.html\">");
  EXPECT_EQ(expHtmlTag::Anchor(*channel_, {}).OpenText(), "<A>");
}

TEST_F(Channel, TagFailures) {
  expHtmlTag bad(*channel_, 61);
  EXPECT_EQ(bad.index(), -1);
  EXPECT_FALSE(expHtmlTag(*channel_, expTagP).WriteOpen());
  EXPECT_EQ(channel_->errorCode(), expOpenFailed);
  EXPECT_EQ(channel_->errorFile(), "Intro.html");
  ASSERT_TRUE(channel_->OpenPage());
  EXPECT_FALSE(bad.WriteOpen());
  EXPECT_EQ(channel_->errorCode(), expBadTag);
  EXPECT_EQ(channel_->errorFile(), "");
  EXPECT_EQ(channel_->writtenFiles(), std::vector<std::string>{"Intro.html"});
}

// Page text gathers until the page closes; raw text with no page open fails
// and is not kept for the next page.
TEST_F(Channel, PageTextReachesTheFileOnClosing) {
  EXPECT_FALSE(channel_->WriteRaw("lost"));
  EXPECT_EQ(channel_->errorCode(), expWriteFailed);
  const std::string page = Page([&](expWebChannel& c) {
    EXPECT_TRUE(c.WriteRaw("kept"));
    EXPECT_EQ(Read(root_ / "out" / "Intro.html"), "");
  });
  EXPECT_EQ(page, "kept");
}

TEST_F(Channel, LinesTitleAndScriptBlocks) {
  std::string page = Page([](expWebChannel& c) {
    EXPECT_TRUE(c.expWriteTitle("Sales\n<1998>"));
    EXPECT_TRUE(c.WriteLine("it's", false, true, true));
    EXPECT_TRUE(c.WriteLine("", false, true, false));
    EXPECT_TRUE(c.WriteScriptBlock(expJavaScript, {}, "f();", true));
    EXPECT_TRUE(c.WriteScriptBlock(expVBScript, "v.vbs", std::string(81, 'x'), false));
    EXPECT_TRUE(c.expWriteComment("note", true));
  });
  EXPECT_EQ(page,
            "<TITLE>Sales &lt;1998&gt;</TITLE>\n"
            "'it&#39;s'\n"
            "<SCRIPT LANGUAGE=\"JavaScript\"><!--\nf();\n//--></SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"VBScript\" SRC=\"v.vbs\">\n" + std::string(81, 'x') + "\n</SCRIPT>\n"
            "<!--note  -->\n");
}

// The collection goes out as one document.write call once it holds 256 lines.
TEST_F(Channel, CollectionFlushesAtTheTwoHundredFiftySixthLine) {
  for (int lines : {255, 256}) {
    std::string page = Page([&](expWebChannel& c) {
      ASSERT_TRUE(c.BeginDocumentWrite());
      for (int i = 1; i < lines; ++i) ASSERT_TRUE(c.WriteLine("x", true, false, true));
      const long before = static_cast<long>(Read(root_ / "out" / "Intro.html").size());
      ASSERT_TRUE(expHtmlTag(c, expTagBR).WriteOpen());
      const long after = static_cast<long>(fs::file_size(root_ / "out" / "Intro.html"));
      EXPECT_EQ(after > before, lines == 256) << lines;
      ASSERT_TRUE(c.EndDocumentWrite());
    });
    std::string expected = "<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\n";
    for (int i = 1; i < lines; ++i) expected += "'x',\n";
    expected += "'\\x3CBR>',\n' ');\n";
    if (lines == 256) expected += "document.write(\n";
    expected = lines == 256 ? expected.substr(0, expected.size() - std::string("document.write(\n").size())
                            : expected;
    expected += "</SCRIPT>\n";
    EXPECT_EQ(page, expected) << lines;
  }
}

TEST_F(Channel, Divisions) {
  std::string page = Page([](expWebChannel& c) {
    expDivObject plain(c, "SCL", 1, 0, 0, 640, 480, 0, 0, RGB(1, 2, 3));
    EXPECT_TRUE(plain.WriteStart());
    expDivObject coloured(c, "I1", 0, 5, 6, 7, 8, 300, -300, RGB(0xAB, 0xCD, 0xEF));
    EXPECT_TRUE(c.BeginDocumentWrite());
    EXPECT_TRUE(coloured.WriteStart());
    EXPECT_TRUE(coloured.WriteEnd());
    EXPECT_TRUE(c.EndDocumentWrite());
    expDivObject special(c, "I2", 0, 1, 1, 2, 2, 256, 9, RGB(1, 2, 3));
    EXPECT_TRUE(special.special());
    EXPECT_TRUE(special.WriteStart());
    EXPECT_TRUE(special.WriteEnd());
  });
  EXPECT_EQ(page,
            "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivSt('SCL',0,0,640,480,1,0,0));</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\n"
            "DivSt('I1',5,6,7,8,0,255,-255,'ABCDEF'),\nDivEnd(),\n' ');\n</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivSt('I2',1,1,2,2,0,256,0));</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivEnd());</SCRIPT>\n");
}

TEST_F(Channel, CopiesIntoTheOutputDirectory) {
  std::ofstream(root_ / "src" / "Clip.RAM") << "rtsp://x";
  std::ofstream(root_ / "src" / "a.gif") << "GIF";
  std::string name;
  ASSERT_TRUE(channel_->CopyToOutput(Win(root_ / "src" / "Clip.RAM"), {}, &name, ".ram", ".rpm"));
  EXPECT_EQ(name, "Clip.rpm");
  EXPECT_EQ(Read(root_ / "out" / "Clip.rpm"), "rtsp://x");
  ASSERT_TRUE(channel_->CopyToOutput(Win(root_ / "src" / "a.gif"), "media", &name));
  EXPECT_EQ(Read(root_ / "out" / "media" / "a.gif"), "GIF");
  ASSERT_TRUE(channel_->CopyToOutput(Win(root_ / "src" / "a.gif"), "./", &name));
  EXPECT_EQ(channel_->writtenFiles(), (std::vector<std::string>{"Clip.rpm", "media\\a.gif", "a.gif"}));

  for (const char* outside : {"..", "..\\up", "\\root", "C:\\x", "a\\..\\..\\b"}) {
    EXPECT_FALSE(channel_->CopyToOutput(Win(root_ / "src" / "a.gif"), outside, &name)) << outside;
    EXPECT_EQ(channel_->errorCode(), expCreateFailed) << outside;
  }
  EXPECT_FALSE(channel_->CopyToOutput(Win(root_ / "src" / "none.gif"), {}, &name));
  EXPECT_EQ(channel_->errorCode(), expOpenFailed);
  EXPECT_EQ(channel_->errorFile(), Win(root_ / "src" / "none.gif"));
  EXPECT_FALSE(fs::exists(root_.parent_path() / "a.gif"));
}

TEST_F(Channel, PreviewReferencesLocalFilesInPlace) {
  std::ofstream(root_ / "src" / "a.gif") << "GIF";
  channel_->preview = true;
  std::string name;
  const std::string source = Win(root_ / "src" / "a.gif");
  ASSERT_TRUE(channel_->CopyToOutput(source, {}, &name));
  std::string expected = "file:///" + source;
  for (char& c : expected)
    if (c == '\\') c = '/';
  EXPECT_EQ(name, expected);
  EXPECT_EQ(name.substr(0, 10), "file:///C:");
  EXPECT_FALSE(fs::exists(root_ / "out" / "a.gif"));
  EXPECT_TRUE(channel_->writtenFiles().empty());
}

TEST_F(Channel, IncludedFiles) {
  std::ofstream(root_ / "src" / "head.htm", std::ios::binary) << "<B>it's</B>\r\nline2\n";
  std::ofstream(root_ / "src" / "extra.js", std::ios::binary) << "var a=1;\r\nvar b=2;\n";
  std::string page = Page([&](expWebChannel& c) {
    EXPECT_TRUE(c.WriteHtmlFile(Win(root_ / "src" / "head.htm"), false));
    EXPECT_TRUE(c.WriteHtmlFile(Win(root_ / "src" / "head.htm"), true));
    EXPECT_FALSE(c.WriteHtmlFile(Win(root_ / "src" / "none.htm"), false));
    EXPECT_EQ(c.errorCode(), expOpenFailed);
  });
  EXPECT_EQ(page, "<B>it's</B>\nline2\n'\\x3CB>it\\'s\\x3C/B>''line2'");
  EXPECT_TRUE(channel_->AppendScriptFile(Win(root_ / "src" / "extra.js"), true));
  EXPECT_EQ(channel_->collectedJavaScript, "var a=1;\nvar b=2;\n");
  EXPECT_FALSE(channel_->AppendScriptFile(Win(root_ / "src" / "none.js"), false));
  EXPECT_EQ(channel_->errorCode(), expOpenFailed);
}

TEST_F(Channel, TimelineGoesToTheScriptFileOrTheCollection) {
  EXPECT_FALSE(channel_->WriteTimeline("a();"));
  ASSERT_TRUE(channel_->OpenScript());
  EXPECT_TRUE(channel_->WriteTimeline("a();\n"));
  channel_->CloseScript();
  EXPECT_EQ(Read(root_ / "out" / "Intro.js"), "a();\n");
  channel_->javascriptPlayer = true;
  EXPECT_TRUE(channel_->WriteTimeline("b();"));
  EXPECT_EQ(channel_->timeline(), std::vector<std::string>{"b();"});
  channel_->AddWrittenFile("http://x/a.gif", true);
  channel_->AddWrittenFile("http://x/a.gif", true);
  channel_->AddWrittenFile(channel_->outputDirectory() + "Intro.js", false);
  EXPECT_EQ(channel_->externalAddresses().size(), 1u);
  EXPECT_EQ(channel_->writtenFiles(), std::vector<std::string>{"Intro.js"});
}

TEST_F(Channel, SoundsByAddressOrNothing) {
  auto* remote = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  char address[] = "http://x/music/clip.ra";
  remote->streamAddress = address;
  remote->noSourceFile = 1;
  auto* none = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  none->noSourceFile = 1;
  auto* plain = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  char other[] = "http://x/music/song.wav";
  plain->streamAddress = other;

  std::string name;
  ASSERT_TRUE(channel_->ExportSound(plain, &name, false));
  EXPECT_EQ(name, "http://x/music/song.wav");
  EXPECT_EQ(channel_->externalAddresses(), std::vector<std::string>{"http://x/music/song.wav"});
  ASSERT_TRUE(channel_->ExportSound(remote, &name, true));
  EXPECT_EQ(name, "clip.rpm");
  EXPECT_EQ(Read(root_ / "out" / "clip.rpm"), "http://x/music/clip.ra");
  std::filesystem::remove(root_ / "out" / "clip.rpm");
  ASSERT_TRUE(channel_->ExportSound(remote, &name, true));
  EXPECT_EQ(name, "clip.rpm") << "a sound is exported once";
  EXPECT_FALSE(fs::exists(root_ / "out" / "clip.rpm"));
  EXPECT_FALSE(channel_->ExportSound(none, &name, false));
  EXPECT_EQ(channel_->errorCode(), 0);
  remote->streamAddress = plain->streamAddress = nullptr;
  for (qxSound* sound : {plain, remote, none}) objFreeResource(&sound->head);
}

}  // namespace channel_test
