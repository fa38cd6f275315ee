// A presentation saved as pictures: the given file, then "001", "002"...
#include "webexport/numbered_pictures.h"

#include "model/model.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace numbered_pictures_test {

namespace fs = std::filesystem;
using web_test::Win;

// A file shorter than count yields a shorter string, so a truncated picture fails the comparison
// instead of being padded out with zero bytes.
std::string Head(const fs::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

class NumberedPictures : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Each test gets a folder named after itself and emptied first, so pictures from an earlier
    // run cannot satisfy the existence checks. QND_TEST_TMP must be set, because its value goes
    // straight into the path.
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("numbered_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      qxPage* slide = objNewSlide();
      objLinkPage(presentation_, slide, kInsertLast, nullptr);
      slides_.push_back(slide);
    }
  }
  void TearDown() override { objFreePresentation(presentation_); }

  // The request borrows its path from path_ and its pages from slides_. The next call overwrites
  // path_, so use one request before building another.
  expPictureRequest Request(const std::string& file, LONG kind) {
    path_ = Win(root_ / file);
    expPictureRequest request{};
    request.presentation = presentation_;
    request.path = path_.c_str();
    request.stream = -1;
    request.pages = slides_.data();
    request.count = static_cast<LONG>(slides_.size());
    request.kind = kind;
    request.rect = {0, 0, 320, 240};
    return request;
  }

  fs::path root_;
  std::string path_;
  qxPresentation* presentation_ = nullptr;
  std::vector<qxPage*> slides_;
};

// The first slide takes the file name as given and numbers start with the second, so three slides
// end at 002 and a 003 file must not appear. An enhanced metafile keeps its signature 40 bytes
// into the header, hence the offset for that case.
TEST_F(NumberedPictures, ThreeSlidesGiveTheFileThen001And002) {
  struct Case {
    LONG kind;
    const char* file;
    size_t offset;
    std::string magic;
  } cases[] = {{7, "deck.jpg", 0, "\xFF\xD8\xFF"}, {1, "deck.bmp", 0, "BM"}, {41, "deck.emf", 40, " EMF"}};
  for (const Case& c : cases) {
    ASSERT_EQ(expSaveNumberedPictures(Request(c.file, c.kind)), 0) << c.file;
    const std::string stem = fs::path(c.file).stem().string(), extension = fs::path(c.file).extension().string();
    for (const std::string& name : {stem + extension, stem + "001" + extension, stem + "002" + extension}) {
      ASSERT_TRUE(fs::exists(root_ / name)) << name;
      EXPECT_EQ(Head(root_ / name, c.offset + c.magic.size()).substr(c.offset), c.magic) << name;
    }
    EXPECT_FALSE(fs::exists(root_ / (stem + "003" + extension)));
  }
}

TEST_F(NumberedPictures, JpegTakesTheRequestedWidth) {
  ASSERT_EQ(expSaveNumberedPictures(Request("wide.jpg", 7)), 0);
  // Joining the error output to the pipe puts a message from identify into the string comparison
  // below, where a failure shows it.
  const std::string command = "identify -format '%m %w %h' '" + (root_ / "wide001.jpg").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  const bool read = fgets(line, sizeof line, pipe) != nullptr;
  // The pipe is closed before the assertion, since a failed ASSERT returns from the test at once.
  pclose(pipe);
  ASSERT_TRUE(read);
  EXPECT_STREQ(line, "JPEG 320 240");
}

TEST_F(NumberedPictures, FailuresStopTheSeries) {
  expPictureRequest none = Request("deck.jpg", 7);
  none.presentation = nullptr;
  EXPECT_EQ(expSaveNumberedPictures(none), 2200);
  // A numbered name taken by a folder cannot be written; the series ends there.
  fs::create_directories(root_ / "deck001.jpg");
  EXPECT_EQ(expSaveNumberedPictures(Request("deck.jpg", 7)), 2003);
  // Slide one was written before the failure and stays on disk; slide three is never attempted.
  EXPECT_TRUE(fs::exists(root_ / "deck.jpg"));
  EXPECT_FALSE(fs::exists(root_ / "deck002.jpg"));
}

}  // namespace numbered_pictures_test
