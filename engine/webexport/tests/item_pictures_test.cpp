// Item pictures written from the drawn item: narrow items get a palette.
#include "webexport/export_pictures.h"
#include "webexport/item_pictures.h"

#include "model/model.h"
#include "render/picture_paint.h"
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

// A rectangle's 1-pixel frame lies just outside its frame rectangle. Where
// the bounds cut nothing the picture keeps it, as the slide shows it; an edge
// the bounds crop loses it.
TEST_F(ItemPictures, AFramedRectangleKeepsItsFrameWhereItsBoundsCutNothing) {
  const struct Case {
    LONG boundsLeft;
    RECT visible;
    BOOL cut;
    const char* size;
  } cases[] = {{100, {99, 99, 161, 131}, FALSE, "62x32"}, {110, {110, 99, 161, 131}, TRUE, "51x32"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boundsLeft);
    qxItem* item = Bar(60);
    item->bounds.unscaled.left = c.boundsLeft;
    item->style->flags = 0x0003;
    item->style->colors[2] = {0, 0, 0, 0};
    item->style->groups[1].value = item->style->groups[2].value = 1;
    RECT visible{};
    EXPECT_EQ(objItemVisibleRect(item, &visible), c.cut);
    EXPECT_TRUE(EqualRect(&visible, &c.visible));
    std::string path = (root_ / ("framed" + std::to_string(c.boundsLeft) + ".png")).string();
    ASSERT_EQ(expSaveItemPicture(item, path, expPictureFormatWord(3), expPictureNormalState), 0);
    EXPECT_EQ(Shell("identify -format '%wx%h' '" + path + "'"), c.size);
    // The top and bottom rows are the frame; the left column is the frame
    // unless the bounds crop it; inside is the red fill.
    const std::string dark = "%[fx:p{20,0}.intensity<0.25]%[fx:p{20,31}.intensity<0.25]";
    EXPECT_EQ(Shell("convert '" + path + "' -format '" + dark + "' info:"), "11");
    EXPECT_EQ(Shell("convert '" + path + "' -format '%[fx:p{0,16}.r>0.75&&p{0,16}.g<0.25]' info:"),
              c.cut ? "1" : "0");
    EXPECT_EQ(Shell("convert '" + path + "' -format '%[fx:p{25,16}.r>0.75&&p{25,16}.g<0.25]' info:"), "1");
  }
}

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
