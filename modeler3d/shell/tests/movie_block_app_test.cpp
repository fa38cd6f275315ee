// The program's Make Movie command and the movie settings a project
// carries: Ctrl+K opens the dialog named for the project, a project's
// block goes into the remembered settings and gives the model view its
// working area, and a saved project carries the remembered settings.
#include "torvex_app_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "output/make_movie_dialog.h"
#include "render/offscreen_buffer.h"
#include "shell/app/resource_ids.h"
#include "shell/profile/settings_store.h"

namespace {

using namespace torvextest;

class TorvexMovieSettings : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ASSERT_TRUE(Start());
  }
  // The project text as written, whether or not its bytes are complemented.
  static std::string ProjectText(const fs::path& path) {
    const std::vector<char> bytes = Bytes(path);
    std::string text(bytes.begin(), bytes.end());
    if (!text.empty() && text[0] != '#')
      for (char& c : text) c = static_cast<char>(~c);
    return text;
  }
};

TEST_F(TorvexMovieSettings, CtrlKOpensMakeMovieNamedForTheProjectAndCancelStoresNothing) {
  FilePath file;
  ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
  app_->OpenByKind(file, TRUE);
  Pump();
  std::string caption, name;
  DriveDialogs({[&](HWND dialog) {
    char text[128] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    GetDlgItemTextA(dialog, 6004, text, sizeof text);
    name = text;
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(ID_MAKE_MOVIE);
  EXPECT_EQ(caption, "Make Movie");
  EXPECT_EQ(name, "Sample.avi");
  EXPECT_EQ(app_->Profile()->GetSize(kMovieSettingsId), 0);
}

TEST_F(TorvexMovieSettings, AProjectsBlockIsRememberedAndReachesTheModelView) {
  // Projects are stored with their bytes complemented.
  std::string project =
        "#Zeltrano animation script file\r\n\r\n\r\nScriptVersion  7\r\n\r\n\r\n"
        "ModelName  \"Sample.MDL\"\r\n\r\nHEADER\r\n\r\nIntTime      30 frames\r\n\r\n"
        "#MOVIE DIALOG\r\nMovieType\ttga\r\nMovieFormat\t24 bits\r\nColors\t64\r\nMovieXRes\t160\r\n"
        "WorkingAreaXRes\t320\r\nWorkingAreaYRes\t240\r\nSceneLength\t48.0\r\nPause\t2.0\r\nFrameRate\t12\r\n"
        "InOut\tOut\r\n#END MOVIE DIALOG\r\n\r\n";
  for (char& c : project) c = static_cast<char>(~c);
  Write(folder_ / "PROJECTS" / "Movie.3dt", project);
  ASSERT_TRUE(Doc()->OnOpenDocument(In("PROJECTS\\Movie.3dt").c_str()));
  Pump();
  EXPECT_EQ(OutputWidth, 320);
  EXPECT_EQ(OutputHeight, 240);
  int area[2];
  app_->WorkingArea(area);
  MakeMovieSettings s;
  ASSERT_TRUE(LoadMovieSettings(app_->Profile(), area, &s, nullptr));
  EXPECT_EQ(s.type, 3);
  EXPECT_EQ(s.width, 160);
  EXPECT_EQ(s.colours, 64);
  EXPECT_FLOAT_EQ(s.length, 48.0f);
  EXPECT_FLOAT_EQ(s.pause, 2.0f);
  EXPECT_EQ(s.rate, 12);
  EXPECT_EQ(s.direction, 1);

  // Saved again, the project carries the remembered settings.
  s.rate = 24;
  SaveMovieSettings(app_->Profile(), area, s, MovieOutputSettings{});
  ASSERT_TRUE(Doc()->OnSaveDocument(In("PROJECTS\\Again.3dt").c_str()));
  const std::string text = ProjectText(folder_ / "PROJECTS" / "Again.3dt");
  const std::string block = "#MOVIE DIALOG\r\nMovieType\ttga\r\nMovieFormat\t24 bits\r\nColors\t64\r\nMovieXRes\t160\r\n"
                            "WorkingAreaXRes\t" + std::to_string(area[0]) + "\r\nWorkingAreaYRes\t" +
                            std::to_string(area[1]) +
                            "\r\nSceneLength\t48.0\r\nPause\t2.0\r\nFrameRate\t24\r\nInOut\tOut\r\n#END MOVIE DIALOG\r\n";
  EXPECT_NE(text.find(block), std::string::npos) << text.substr(0, 600);
}

}  // namespace
