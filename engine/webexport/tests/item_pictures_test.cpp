// Item pictures written from the drawn item: narrow items get a palette.
#include "webexport/export_pictures.h"
#include "webexport/item_pictures.h"

#include "model/model.h"
#include "web_test_files.h"

#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace item_pictures_test {

namespace fs = std::filesystem;
using web_test::Read;
using web_test::Shell;

class ItemPictures : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("item_pictures_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
  }
  void TearDown() override { objFreePresentation(presentation_); }
  // A filled red rectangle `width` pixels wide and 30 high.
  qxItem* Bar(LONG width) {
    qxItem* item = objNewItem(slide_);
    item->type = type_code::kItemClass | item_kind::kRectangle;
    item->frame.unscaled = item->bounds.unscaled = {100, 100, 100 + width, 130};
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {255, 0, 0, 0};
    objInsertItem(slide_, item);
    return item;
  }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
};

// Drawn items up to 7 pixels wide are reduced to 8 bits and so written as
// GIF, byte for byte as the reduced drawing; wider ones keep the JPEG kind.
TEST_F(ItemPictures, NarrowItemsAreWrittenWithAPalette) {
  const struct Case {
    LONG width;
    const char* extension;
  } cases[] = {{1, ".gif"}, {7, ".gif"}, {8, ".jpg"}};
  const DWORD format = expPictureFormatWord(2);
  ASSERT_EQ(format & expKindMask, static_cast<DWORD>(expKindJpeg));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    qxItem* item = Bar(c.width);
    std::string path = (root_ / ("bar" + std::to_string(c.width) + ".jpg")).string();
    ASSERT_EQ(expSaveItemPicture(item, path, format, expPictureNormalState), 0);
    EXPECT_EQ(fs::path(path).extension(), c.extension);
    EXPECT_EQ(Shell("identify -format '%wx%h' '" + path + "'"), std::to_string(c.width) + "x30");
    if (std::string(c.extension) != ".gif") continue;
    bxPackedDib drawn = expRenderItemState(item, expPictureNormalState);
    ASSERT_NE(drawn, nullptr);
    bxPackedDib reduced = bxConvertDib(drawn, 0, BXCONV_TO8 | BXCONV_DITHER);
    ASSERT_NE(reduced, nullptr);
    const std::string expected = (root_ / "expected.gif").string();
    LONG stream = bxOpenEx(const_cast<char*>(expected.c_str()), BXF_WRITE | BXF_CREATE);
    ASSERT_NE(stream, -1);
    EXPECT_EQ(expWriteDibPicture(stream, reduced, (format & ~expKindMask) | expKindGif), 0);
    bxClose(stream, nullptr);
    bxFreeDibBlock(reduced);
    EXPECT_EQ(Read(path), Read(expected));
    // The bar stays one colour, the palette's nearest to red.
    EXPECT_EQ(Shell("convert '" + path + "' -unique-colors -format '%w %[fx:r>0.95&&g<0.05&&b<0.05]' info:"), "1 1");
  }
}

}  // namespace item_pictures_test
