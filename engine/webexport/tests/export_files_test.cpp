#include "webexport/export_files.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using web_test::Read;

// A fresh output directory and a source folder, both in Windows form for the layer.
class OutputFiles : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("out_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "src");
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
  }
  static std::string Win(const fs::path& p) {
    std::string name = "C:" + p.string();
    for (char& c : name)
      if (c == '/') c = '\\';
    return name;
  }
  std::string Source(const char* name, const std::string& bytes) {
    std::ofstream(root_ / "src" / name, std::ios::binary) << bytes;
    return Win(root_ / "src" / name);
  }

  fs::path root_;
  std::unique_ptr<expExportSettings> settings_;
};

TEST(OutputDirectory, TrimmedWithOneBackslash) {
  EXPECT_EQ(expOutputDirectory(" \tC:\\web\t"), "C:\\web\\");
  EXPECT_EQ(expOutputDirectory("C:\\web\\"), "C:\\web\\");
}

TEST(OutputDirectory, RelativeNamesStayInside) {
  struct Case {
    const char* relative;
    bool inside;
  } cases[] = {
      {"", true},        {"Files", true},       {"a\\b", true},       {"..", false},     {"a\\..\\..\\x", false},
      {"\\etc", false},  {"/etc", false},       {"C:\\x", false},     {"a/../b", false}, {"...", false},
      {" .. ", false},   {"..  ", false},       {".. .", false},      {"x..y", true},
  };
  for (const Case& c : cases) EXPECT_EQ(expStaysInside(c.relative), c.inside) << c.relative;
}

TEST_F(OutputFiles, CopiesTrackAndListTheUsedFiles) {
  expOutputFiles files(*settings_, Win(root_ / "out"));
  LONG size = 0, status = -1;
  std::string name;
  ASSERT_TRUE(files.expCopyToOutput(Source("TABLETOP.GIF", "GIF89a"), "", &size, &status, &name));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(name, "TABLETOP.GIF");
  ASSERT_TRUE(files.expCopyToOutput(Source("clip.wav", "RIFF...."), "Files", &size, &status, &name));
  EXPECT_EQ(Read(root_ / "out" / "Files" / "clip.wav"), "RIFF....");
  ASSERT_TRUE(files.expCopyToOutput(Source("TABLETOP.GIF", "GIF89a"), "", &size, &status, &name));
  ASSERT_EQ(files.files().size(), 2u);
  EXPECT_EQ(files.files()[0].references, 2) << "a second copy only counts a reference";

  std::string unused = Win(root_ / "out" / "Item1.gif");
  std::ofstream(root_ / "out" / "Item1.gif") << "x";
  files.expTrackFile(unused, "", 1, true, false, true, 10, 10);
  files.expFinishOutput();
  EXPECT_FALSE(fs::exists(root_ / "out" / "Item1.gif"));

  std::string list = Win(root_ / "out" / "files.txt");
  std::strcpy(settings_->fileListName, list.c_str());
  ASSERT_EQ(files.expWriteFileList(false), 0);
  EXPECT_EQ(Read(root_ / "out" / "files.txt"), Win(root_ / "out" / "TABLETOP.GIF") + "\r\n" +
                                                    Win(root_ / "out" / "Files" / "clip.wav") + ";Files\r\n");
  ASSERT_EQ(files.expWriteFileList(true), 0);
  EXPECT_EQ(Read(root_ / "out" / "files.txt").size(), 2 * (Win(root_ / "out").size() * 2 + 38));
}

TEST_F(OutputFiles, RefusesPlacesOutsideTheOutputDirectory) {
  expOutputFiles files(*settings_, Win(root_ / "out"));
  files.openLog("Intro", "");
  std::string source = Source("a.gif", "GIF");
  for (const char* folder : {"..", "..\\..\\tmp", "\\tmp", "C:\\tmp", "a\\..\\.."}) {
    LONG status = 0;
    EXPECT_FALSE(files.expCopyToOutput(source, folder, nullptr, &status, nullptr)) << folder;
    EXPECT_EQ(status, expCreateFailed);
    EXPECT_EQ(settings_->errorDetailCode, expCreateFailed);
  }
  LONG status = 0;
  EXPECT_FALSE(files.expCopyToOutput("C:\\x\\..", "", nullptr, &status, nullptr));
  EXPECT_FALSE(fs::exists(root_ / "a.gif"));
  EXPECT_FALSE(fs::exists(root_ / "tmp"));
  std::string log = Read(root_ / "out" / "EXPHTML.LOG");
  EXPECT_NE(log.find("Couldn't Open File ..\\a.gif\r"), std::string::npos) << log;
  files.expCloseConverter();
  EXPECT_FALSE(fs::exists(root_ / "out" / "EXPHTML.LOG"));
}

TEST_F(OutputFiles, MissingSourceAndLogLines) {
  expOutputFiles files(*settings_, Win(root_ / "out"));
  files.openLog("Intro", "Web");
  LONG status = 0;
  std::string missing = Win(root_ / "src" / "NEXT.GIF");
  EXPECT_FALSE(files.expCopyToOutput(missing, "", nullptr, &status, nullptr));
  EXPECT_EQ(status, expOpenFailed);
  EXPECT_EQ(settings_->errorDetailCode, expOpenFailed);
  EXPECT_STREQ(settings_->errorDetailText, missing.c_str());
  files.expLogMessage(expLogAdjusted, 3);
  files.expLogMessage(expLogPointSize, 12, 3, 7);
  files.expLogMessage(expLogPictureError, 2101, 0, 0, "Item3.jpg");
  files.expLogMessage(expLogNotWave);
  EXPECT_EQ(Read(root_ / "out" / "EXPHTML.LOG"),
            "HTML Export Log File\r\r"
            "Output directory : " + Win(root_ / "out") + "\\\r"
            "First Slide Name: Intro\r\r"
            "Slide Name Prefix: Web\r\r"
            "Could not Find File " + missing + "\r"
            "Item 3 bounds was adusted to fit the grid\r"
            "Item 7 text point size 12 mapped to 3\r"
            "Error 2101 encountered converting Quendar Item to Image (file: Item3.jpg)\r"
            "Embedded sound was not in WAV format\r");
}

TEST_F(OutputFiles, FileListNeedsAName) {
  expOutputFiles files(*settings_, Win(root_ / "out"));
  EXPECT_EQ(files.expWriteFileList(false), expCreateFailed);
  std::strcpy(settings_->fileListName, Win(root_ / "out" / "absent.txt").c_str());
  EXPECT_EQ(files.expWriteFileList(true), expCreateFailed) << "appending needs the host's list";
}

TEST(ReportError, MessageByDetailOrResult) {
  auto settings = std::make_unique<expExportSettings>();
  std::memset(settings.get(), 0, sizeof *settings);
  std::string shown = "none";
  auto show = [&](const std::string& text) { shown = text; };
  expReportError(0, *settings, show);
  EXPECT_EQ(shown, "none");
  expReportError(expOutOfMemory, *settings, show);
  EXPECT_EQ(shown, "Could not allocate enough memory");
  settings->errorDetailCode = expOpenFailed;
  std::strcpy(settings->errorDetailText, "C:\\players\\TABLETOP.GIF");
  expReportError(0, *settings, show);
  EXPECT_EQ(shown, "An error occurred opening file C:\\players\\TABLETOP.GIF.");
  settings->errorDetailCode = 4242;
  expReportError(0, *settings, show);
  EXPECT_EQ(shown, "An unknown error occurred");
}

}  // namespace
