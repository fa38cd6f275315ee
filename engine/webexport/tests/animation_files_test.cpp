#include "webexport/animation_files.h"
#include "webexport/export_files.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace animation_test {

namespace fs = std::filesystem;
using web_test::Read;

class Animation : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("animation_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::string dir = "C:" + root_.string();
    for (char& c : dir)
      if (c == '/') c = '\\';
    channel_ = std::make_unique<expWebChannel>(dir, "", "");
    channel_->animationMode = true;
    channel_->BeginSlide(10000, 0, "S.anm", "S");
  }
  template <typename F>
  std::string File(F write) {
    EXPECT_TRUE(channel_->OpenPage());
    write(*channel_);
    channel_->ClosePage();
    return Read(root_ / "S.anm");
  }
  static expPath At(std::initializer_list<POINT> points, int perMille = 500) {
    expPath path;
    path.valid = 1;
    path.perMille = perMille;
    for (const POINT& p : points) path.points.AddPoint(p.x, p.y);
    return path;
  }

  fs::path root_;
  std::unique_ptr<expWebChannel> channel_;
};

TEST(AnimationTicks, HundredMillisecondTicks) {
  EXPECT_EQ(expAnimationTicks(16000, 10000), 50);
  EXPECT_EQ(expAnimationTicks(32000, 10000), 100);
  EXPECT_EQ(expAnimationTicks(8000, 10000), 25);
  EXPECT_EQ(expAnimationTicks(100, 10000), 0);
  EXPECT_EQ(expAnimationTicks(200, 10000), 1);
  EXPECT_EQ(expAnimationTicks(32000, 99), 0);
}

TEST(AnimationEffect, ByKindStyleAndDirection) {
  struct Case {
    expTransition transition;
    const char* name;
    const char* direction;
  } cases[] = {
      {{1, 3, 0, 10, 1, {0}}, "Wipe", "T"},   {{1, 3, 0, 10, 1, {9}}, "Wipe", "N"},
      {{1, 3, 1, 10, 1, {0}}, "Wipe", "B"},   {{1, 3, 1, 10, 1, {2}}, "Wipe", "R"},
      {{1, 3, 2, 10, 1, {5}}, "Peek", "BR"},  {{1, 3, 3, 10, 1, {0}}, "Blinds", "T"},
      {{1, 3, 4, 10, 1, {0}}, "Blinds", "L"}, {{1, 6, 15, 10, 1, {0}}, "Scale", "O"},
      {{1, 1, 0, 10, 2, {0}}, "Dissolve", "N"}, {{1, 4, 0, 10, 0, {}}, "Dissolve", "N"},
      {{1, 5, 0, 10, 2, {}}, "", ""},         {{1, 7, 0, 10, 0, {}}, "", ""},
      {{1, 3, 5, 10, 1, {0}}, "", ""},
  };
  for (const Case& c : cases) {
    std::string name, direction;
    EXPECT_EQ(GetAnimationEffect(c.transition, &name, &direction), *c.name != 0) << c.transition.kind;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(direction, c.direction);
  }
}

TEST(AnimationLink, AddressesAndPages) {
  EXPECT_EQ(GetAnimationLink(1, 1, "http://x/a.html", ""), "http://x/a.html");
  EXPECT_EQ(GetAnimationLink(1, 0, "javascript:pauseSlide();", ""), "");
  EXPECT_EQ(GetAnimationLink(2, 0, "", "Intro.html"), "Intro.anm");
  EXPECT_EQ(GetAnimationLink(6, 1, "", "End"), "End.anm");
  EXPECT_EQ(GetAnimationLink(4, 1, "", "A.htm"), "A.anm");
  EXPECT_EQ(GetAnimationLink(4, 0, "", "A.htm"), "");
  EXPECT_EQ(GetAnimationLink(3, 0, "x", "A.htm"), "");
}

// Without a path or effects: shown at 25, left at 75 and moved out of sight at 76.
TEST_F(Animation, MarksOfAStillActor) {
  expPath still = At({{40, 30}});
  EXPECT_EQ(File([&](expWebChannel& c) {
              const COLORREF white = RGB(255, 255, 255);
              EXPECT_EQ(WriteAnimationSlide(c, 640, 480, &white, {}, [&]() {
                          return expWriteAnimationMarks(c, 8000, 8000, 24000, 24000, still, nullptr, nullptr,
                                                        "Next.anm")
                                     ? 0
                                     : 2001;
                        }),
                        0);
            }),
            "<MOVIE Width=640 Height=480 TimeInterval=100 Duration=100 Background=\"255,255,255\">\n"
            "<MARK Time=25 X=40 Y=30>\n<MARK Time=75 X=40 Y=30>\n<MARK Time=76 X=i-9960 Y=30>\n"
            "<ACTION Event=mouse.lbuttondown>\n<NOTIFY URL=\"Next.anm\">\n</NOTIFY>\n</ACTION>\n</MOVIE>\n");
}

TEST_F(Animation, MarksWithEffectsAndAPath) {
  const expTransition wipe{1, 3, 0, 10, 1, {2}};
  expPath still = At({{0, 0}});
  EXPECT_EQ(File([&](expWebChannel& c) {
              EXPECT_TRUE(expWriteAnimationMarks(c, 0, 8000, 24000, 32000, still, &wipe, &wipe, ""));
            }),
            "<MARK Time=0 X=0 Y=0 E=Wipe D=L E%=0>\n<MARK Time=25 X=0 Y=0 E=Wipe D=L E%=100>\n"
            "<MARK Time=75 X=0 Y=0 E=Wipe D=L E%=100>\n<MARK Time=100 X=0 Y=0 E=Wipe D=L E%=0>\n");
  expPath line = At({{0, 0}, {100, 0}, {100, 100}}, 250);
  EXPECT_EQ(File([&](expWebChannel& c) {
              EXPECT_TRUE(expWriteAnimationMarks(c, 0, 8000, 24000, 28000, line, nullptr, nullptr, ""));
            }),
            "<MARK Time=0 X=0 Y=0>\n<MARK Time=25 X=50 Y=0>\n<MARK Time=75 X=50 Y=0>\n"
            "<MARK Time=79 X=100 Y=0>\n<MARK Time=88 X=100 Y=100>\n<MARK Time=89 X=i-9900 Y=100>\n");
}

// A picture used by two actors is appended once and both name its offset;
// a text that happens to spell the file's name stays as written.
TEST_F(Animation, EmbeddedPicturesKeepTextsIntact) {
  const std::string picture = "tl00001234NML.gif";
  std::ofstream(root_ / picture, std::ios::binary) << std::string(300, 'P');
  channel_->AddWrittenFile(picture, false);
  const std::string text = "<ACTOR Type=Picture.File Offset=\"" + picture + "\">\n</ACTOR>\n"
                           "<ACTOR Type=Text.String Text=\"" + picture + "\">\n</ACTOR>\n"
                           "<ACTOR Type=Picture.File Offset=\"" + picture + "\">\n</ACTOR>\n";
  std::ofstream(root_ / "S.anm", std::ios::binary) << text;
  ASSERT_EQ(EmbedAnimationMedia(*channel_, channel_->outputDirectory() + "S.anm"), 0);
  const std::string offset = std::to_string(text.size());
  const std::string value = std::string(8 - offset.size(), '0') + offset + "\"" + std::string(9, ' ');
  std::string expected = text;
  for (size_t at = expected.find("Offset=\"" + picture); at != std::string::npos;
       at = expected.find("Offset=\"" + picture, at + 1))
    expected.replace(at + 8, 18, value);
  EXPECT_EQ(Read(root_ / "S.anm"), expected + std::string(300, 'P'));

  std::ofstream(root_ / "E.anm", std::ios::binary);
  EXPECT_EQ(EmbedAnimationMedia(*channel_, channel_->outputDirectory() + "E.anm"), expReadFailed);
  EXPECT_EQ(EmbedAnimationMedia(*channel_, channel_->outputDirectory() + "none.anm"), expOpenFailed);
}

// The pictures the channel wrote go into a page not yet written from the
// bytes it kept; once the name is written again, from the file.
TEST_F(Animation, UnwrittenPagesTakeKeptPictureBytes) {
  const std::string picture = "tl00005678NML.gif";
  channel_->AddWrittenFile(picture, false);
  channel_->KeepPictureBytes(picture, std::string(20, 'K'));
  const std::string text = "<ACTOR Type=Picture.File Offset=\"" + picture + "\">\n</ACTOR>\n";
  const std::string path = channel_->outputDirectory() + "S.anm";
  ASSERT_TRUE(channel_->OpenPage());
  ASSERT_TRUE(channel_->WriteRaw(text));
  std::string* unwritten = channel_->UnwrittenPage();
  ASSERT_NE(unwritten, nullptr);
  EXPECT_EQ(*unwritten, text);
  ASSERT_EQ(expEmbedAnimationText(*channel_, *unwritten, path), 0);
  EXPECT_TRUE(channel_->ClosePage());
  const std::string offset = std::to_string(text.size());
  std::string expected = text;
  expected.replace(text.find(picture), 18, std::string(8 - offset.size(), '0') + offset + "\"" + std::string(9, ' '));
  EXPECT_EQ(Read(root_ / "S.anm"), expected + std::string(20, 'K'));
  EXPECT_EQ(channel_->UnwrittenPage(), nullptr);

  channel_->AddWrittenFile(picture, false);
  EXPECT_EQ(channel_->PictureBytes(picture), nullptr);
  std::string again = text;
  EXPECT_EQ(expEmbedAnimationText(*channel_, again, path), expReadFailed);
  EXPECT_EQ(again, text);
}

}  // namespace animation_test
