// The sample presentation the build wrote, opened again through the engine:
// its master, its three slides and what each holds; and the tool writes the
// same bytes again, so the sample is what the current writer makes.
#include <gtest/gtest.h>
#include <platform/afx/string.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sample_content.h"

namespace {

using namespace quendar_sample;

// Turns an absolute host path into the drive-letter form handed to the engine: "/tmp/a/Sample.qsd"
// becomes "C:\tmp\a\Sample.qsd". The path must be absolute, or the result depends on the current
// folder of the drive.
std::string WindowsPath(const std::string& host) {
  std::string path = "C:" + host;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Gathers the objects of one kind in the order of the engine's walk; an empty container gives an
// empty vector. The pointers are borrowed: they belong to the loaded presentation and must not be
// used after TearDown disposes it.
std::vector<qxObject*> Walk(qxObject* container, LONG kind) {
  qxIterator walk{};
  walk.kind = kind;
  std::vector<qxObject*> found;
  qxObject* object = nullptr;
  EXPECT_EQ(qxGetFirst(container, &walk, &object), qxOK);
  while (object != nullptr) {
    found.push_back(object);
    EXPECT_EQ(qxGetNext(&walk, &object), qxOK);
  }
  return found;
}

std::string NameOf(qxObject* object) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  EXPECT_EQ(qxGetObjectName(object, &name), qxOK);
  return static_cast<LPCSTR>(name.name);
}

// The paragraphs of a text item.
std::vector<std::string> TextOf(qxObject* item) {
  std::vector<std::string> lines;
  // The struct carries the place in the text from one call to the next, so it is zeroed once and
  // then reused as it stands. An item without text yields an empty list, by which the third
  // slide's test tells shapes from text.
  qxOutlineParagraph paragraph{};
  while (qxGetOutlineParagraph(item, &paragraph) == qxOK && paragraph.item != nullptr)
    lines.emplace_back(static_cast<LPCSTR>(paragraph.text));
  return lines;
}

// The item's frame in inches, rounded to 1/1000.
std::vector<double> FrameOf(qxObject* item) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  std::vector<double> frame;
  for (const qxMeasure& m : geometry.frame) {
    EXPECT_EQ(m.unit, qxUnitInches);
    // Measures count 65536 to the inch, so dividing by 65.536 gives thousandths: 98304 becomes
    // 1500 and then 1.5.
    frame.push_back(std::round(m.value / 65.536) / 1000.0);
  }
  return frame;
}

// Gives left, top, width and height in the order of FrameOf and ends in the same division by 1000,
// so equal thousandths are equal doubles and the vectors can be compared with ==.
std::vector<double> Rounded(const Box& box) {
  std::vector<double> values;
  for (double v : {box.left, box.top, box.width, box.height}) values.push_back(std::round(v * 1000.0) / 1000.0);
  return values;
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened comes back as
// an empty string, not as an error.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty folder of the test's scratch space.
std::filesystem::path Scratch(const std::string& name) {
  const char* scratch = std::getenv("QND_TEST_TMP");
  const std::filesystem::path folder =
      std::filesystem::path(scratch != nullptr ? scratch : std::filesystem::temp_directory_path().string()) / name;
  // Leftovers of an earlier run must go, because tests compare or count the entries of this
  // folder. A folder that does not exist yet is no error here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Each test gets a fixture of its own, so it loads the sample afresh and a selection set in one
// test cannot reach another. `slides` only points into `presentation`, which is the one object to
// dispose.
class SampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string file = WindowsPath(QND_SAMPLE);
    LPCSTR path = file.c_str();
    // The request holds the address of `path`, which in turn points into `file`; both must stay
    // alive until the load returns.
    qxLoadRequest load{};
    load.sourceKind = qx_source::kPath;
    load.source = &path;
    load.operation = qx_operation::kAny;
    load.selector = qx_selector::kNoTarget;
    // A fatal failure here skips the test's body, but TearDown still runs, which is why it checks
    // for a null presentation.
    ASSERT_EQ(qxLoadPresentation(&load), qxOK) << QND_SAMPLE;
    presentation = load.result;
    ASSERT_NE(presentation, nullptr);
    slides = Walk(presentation, qxWalkSlides);
    // The tests index slides[0] to slides[2] without a check of their own and rely on this count.
    ASSERT_EQ(slides.size(), 3u);
  }
  void TearDown() override {
    if (presentation != nullptr) {
      EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    }
  }
  qxObject* presentation = nullptr;
  std::vector<qxObject*> slides;
};

TEST_F(SampleTest, EverySlideFollowsTheOneMaster) {
  const std::vector<qxObject*> masters = Walk(presentation, qxWalkMasters);
  ASSERT_EQ(masters.size(), 1u);
  EXPECT_EQ(NameOf(masters[0]), kMasterName);
  for (qxObject* slide : slides) {
    qxObject* master = nullptr;
    ASSERT_EQ(qxGetLinkedObject(slide, qxTypeMaster, &master), qxOK);
    // Compares the objects themselves: a second master of the same name would not pass.
    EXPECT_EQ(master, masters[0]);
  }
}

TEST_F(SampleTest, TheFirstSlideHoldsTheTitleAndSubtitleInTheMiddle) {
  const std::vector<qxObject*> items = Walk(slides[0], qxWalkTopItems);
  ASSERT_EQ(items.size(), 2u);
  std::vector<std::vector<std::string>> texts;
  for (qxObject* item : items) texts.push_back(TextOf(item));
  // Sorting frees the check from the order of the items. The expected list is written in sorted
  // order too, with the subtitle first, so a change of either text may mean swapping the two.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{kSubtitle}, {kTitle}}));
  for (qxObject* item : items) {
    const bool title = TextOf(item) == std::vector<std::string>{kTitle};
    EXPECT_EQ(FrameOf(item), Rounded(title ? kTitleBox : kSubtitleBox));
  }
}

TEST_F(SampleTest, TheSecondSlideHoldsTheBulletsBesideThePicture) {
  qxObject* bullets = nullptr;
  qxObject* picture = nullptr;
  // The bullets are found by their number of paragraphs alone, and the last match wins; the checks
  // below then compare the text itself.
  for (qxObject* item : Walk(slides[1], qxWalkTopItems)) {
    if (item->type == qxItemType(qxKindPicture)) picture = item;
    else if (TextOf(item).size() == kBullets.size()) bullets = item;
  }
  ASSERT_NE(bullets, nullptr);
  EXPECT_EQ(TextOf(bullets), std::vector<std::string>(kBullets.begin(), kBullets.end()));
  EXPECT_EQ(FrameOf(bullets), Rounded(kBulletsBox));
  // Every paragraph has the round bullet.
  qxTextSelection all{1, 0, 0, 0x7FFFFFFE};
  // The format is read for the item's current selection, so the selection over the whole text has
  // to be set first.
  ASSERT_EQ(qxSetTextSelection(bullets, &all), qxOK);
  qxTextFormat format{};
  format.all = 1;
  ASSERT_EQ(qxGetTextFormat(bullets, &format), qxOK);
  EXPECT_EQ(LONG{format.bulletOn}, 1);
  EXPECT_EQ(+format.states[qxTfBulletText], qxStateValid);
  EXPECT_EQ(std::string(static_cast<LPCSTR>(format.bulletText)), kBulletCharacter);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(FrameOf(picture), Rounded(kPictureBox));
  qxObject* resource = nullptr;
  ASSERT_EQ(qxGetLinkedObject(picture, qxTypePicture, &resource), qxOK);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(NameOf(resource), kPictureName);
  const std::vector<qxObject*> resources = Walk(presentation, qxWalkResources);
  // The picture's resource must also be the only one in the presentation, so a picture stored
  // twice fails here.
  EXPECT_EQ(resources, std::vector<qxObject*>{resource});
}

TEST_F(SampleTest, TheThirdSlideHoldsFilledShapesAndComesInByADissolve) {
  std::vector<qxObject*> shapes;
  for (qxObject* item : Walk(slides[2], qxWalkTopItems))
    if (TextOf(item).empty()) shapes.push_back(item);
  ASSERT_EQ(shapes.size(), kShapes.size());
  // Shapes are paired with kShapes by position, so the walk has to return them in the order of
  // that table.
  for (size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i]->type, qxItemType(static_cast<qxItemKind>(kShapes[i].kind))) << i;
    EXPECT_EQ(FrameOf(shapes[i]), Rounded(kShapes[i].box)) << i;
    qxStyleAttrs style{};
    style.all = 1;
    ASSERT_EQ(qxGetObjectStyle(shapes[i], &style), qxOK);
    EXPECT_EQ(style.fillKind, qxFillColors) << i;
    EXPECT_EQ(style.fillColor1, RGB(kShapes[i].fill.red, kShapes[i].fill.green, kShapes[i].fill.blue)) << i;
  }
  qxTransitionAttrs transition{};
  transition.all = 1;
  ASSERT_EQ(qxGetTransition(slides[2], &transition), qxOK);
  EXPECT_EQ(+transition.code, kShapesTransition);
}

// ImageMagick reads the slides as the engine draws them: the sun of the
// picture and the middle of every shape in their colours.
TEST_F(SampleTest, TheSlidesDrawThePictureAndTheShapesInTheirColours) {
  QND_REQUIRE_PROGRAMS("convert", "identify");
  const std::filesystem::path folder = Scratch("drawn");
  auto draw = [&](qxObject* slide, const std::string& name) {
    const std::string file = (folder / name).string();
    CString target(WindowsPath(file).c_str());
    qxSaveRequest save{};
    save.targetKind = qx_target::kPath;
    save.name = &target;
    save.operation = qx_operation::kSlidesAsPictures;
    save.object = slide;
    save.container = presentation;
    EXPECT_EQ(qxSavePresentation(&save, nullptr), qxOK);
    return file;
  };
  auto colourAt = [](const std::string& file, double x, double y) {
    // Pixels per inch follow from the picture's real width: 960 pixels for a page 10 inches wide
    // would give 96, and x = 2.5 would then read column 240. The same scale serves y, as pixels
    // are taken to be square.
    const double perInch = std::stod(qndtest::CommandOutput("identify -format %w '" + file + "'")) / kPageWidth;
    return qndtest::CommandOutput("convert '" + file + "' -format '%[pixel:p{" + std::to_string(std::lround(x * perInch)) +
                                  "," + std::to_string(std::lround(y * perInch)) + "}]' info:");
  };
  // The picture export reduces colours to a palette: each channel may move a little.
  auto near = [](const std::string& seen, Rgb c) {
    int red = -1, green = -1, blue = -1;
    // A colour printed in another form, such as a name or one with an alpha value, does not parse
    // and counts as no match.
    if (std::sscanf(seen.c_str(), "srgb(%d,%d,%d)", &red, &green, &blue) != 3) return false;
    return std::abs(red - c.red) <= 8 && std::abs(green - c.green) <= 8 && std::abs(blue - c.blue) <= 8;
  };
  const std::string pictures = draw(slides[1], "bullets.bmp");
  // Above the horizon in the middle of the sun.
  const int sunX = kPictureWidth / 2, sunY = kPictureHeight * 5 / 8 - 30;
  // Maps a pixel of the source picture to inches on the page. The box's width is multiplied before
  // the division, so the fraction is kept.
  const std::string sun = colourAt(pictures, kPictureBox.left + kPictureBox.width * sunX / kPictureWidth,
                                   kPictureBox.top + kPictureBox.height * sunY / kPictureHeight);
  EXPECT_TRUE(near(sun, SunrisePixel(sunX, sunY))) << sun;
  const std::string shapes = draw(slides[2], "shapes.bmp");
  for (const Shape& shape : kShapes) {
    // Reads the centre of the box, so each shape must cover its own centre and no other shape may
    // lie over it.
    const std::string seen = colourAt(shapes, shape.box.left + shape.box.width / 2, shape.box.top + shape.box.height / 2);
    EXPECT_TRUE(near(seen, shape.fill)) << shape.kind << " " << seen;
  }
}

TEST(SampleTool, WritesTheSameBytesAgain) {
  const std::filesystem::path folder = Scratch("again");
  // Standard error is merged into the output, so the comparison with "exit=0" below proves both
  // success and silence. The quotes keep paths with spaces in one piece.
  const std::string command = std::string("'") + QND_SAMPLE_TOOL + "' '" + folder.string() + "' 2>&1; echo \"exit=$?\"";
  EXPECT_EQ(qndtest::CommandOutput(command), "exit=0\n");
  const std::string again = Bytes(folder / kFileName);
  // Two unreadable files would both read as empty and compare equal, so emptiness is ruled out
  // first.
  EXPECT_FALSE(again.empty());
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files.
  EXPECT_TRUE(again == Bytes(QND_SAMPLE)) << "the build's sample differs from what the tool writes now";
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}),
            std::vector<std::filesystem::path>{folder / kFileName})
      << "the picture's file is gone";
}

// The unattended run of scripts/run --headless and of CI's last step, on the
// build's sample and on a damaged presentation (the sample cut short): the
// first prints the PNG of the main window and ends with 0, the second ends
// with 1 after its message on standard error, and its file stays as it was.
TEST(HeadlessRun, PrintsTheWindowsPictureOrEndsWithOneOnADamagedFile) {
  QND_REQUIRE_PROGRAMS("identify");
  const std::filesystem::path folder = Scratch("headless");
  const std::filesystem::path damaged = folder / "damaged.qsd";
  const char* data = std::getenv("QND_TEST_DATA");
  ASSERT_NE(data, nullptr);
  // The run gets a copy, so the shared test data stays untouched whatever the program does to its
  // file.
  std::filesystem::copy_file(std::filesystem::path(data) / "damaged.qsd", damaged);
  const std::string before = Bytes(damaged);
  struct Case {
    std::string file;
    int code;
    const char* message;
  } cases[] = {
      {"", 0, nullptr},
      {damaged.string(), 1,
       "Could not read the presentation file. It is either corrupt or it is not an Quendar Presentation file."},
  };
  for (const Case& c : cases) {
    const std::string errors = (folder / "errors.txt").string();
    // Here standard error goes to a file of its own, so the output can be compared exactly.
    // Without a file name the script gets only the build folder.
    const std::string command = std::string("'") + QND_HEADLESS_SCRIPT + "' '" + QND_BUILD_DIR + "'" +
                                (c.file.empty() ? "" : " '" + c.file + "'") + " 2>'" + errors + "'; echo \"exit=$?\"";
    const std::string output = qndtest::CommandOutput(command);
    const std::string stderrText = Bytes(errors);
    const std::string png = std::string(QND_BUILD_DIR) + "/quendar-headless/quendar.png";
    if (c.code == 0) {
      EXPECT_EQ(output, png + "\nexit=0\n") << stderrText;
      EXPECT_EQ(qndtest::CommandOutput("identify -format %m '" + png + "'"), "PNG");
    } else {
      EXPECT_EQ(output, "exit=" + std::to_string(c.code) + "\n") << stderrText;
      EXPECT_NE(stderrText.find(c.message), std::string::npos) << stderrText;
    }
  }
  EXPECT_TRUE(Bytes(damaged) == before) << "the damaged file was changed";
  // The two entries are damaged.qsd and errors.txt; the second run overwrites the errors of the
  // first.
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}).size(), 2u)
      << "the run left files beside the damaged one";
}

}  // namespace
