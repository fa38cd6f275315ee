#include <gtest/gtest.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <platform/gdi.h>

#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "library/media_binding.h"
#include "model/model.h"
#include "errors/error_state.h"
#include "services/services.h"
#include "spfileio/spfileio.h"
#include "transdib/slide_previews.h"
#include "transdib/texture_picture.h"
#include "transdib/texture_table.h"

namespace texture_picture_test {

// What the recording texture module was asked.
struct Calls {
  std::vector<std::string> log;
  std::vector<std::pair<WORD, double>> params;
  std::vector<std::vector<BYTE>> tables;
  LONG width = 0;
  LONG height = 0;
  LONG count = 3;
};
Calls g;

LONG CountTextures(LPCSTR) { return g.count; }
LONG EnumTextures(LPSTR name, LONG, LPCSTR) {
  std::strcpy(name, "Marble");
  return 7;
}
LONG SelectTexture(LONG id) {
  g.log.push_back("select " + std::to_string(id));
  return id == 7 ? 1 : 0;
}
LONG SetOutputSize(LONG w, LONG h) {
  g.width = w;
  g.height = h;
  return 1;
}
LONG GetParam(LONG id, BYTE* record) {
  if (id == 99) return 0;
  std::memcpy(record + 24, &id, 2);
  return 1;
}
LONG SetParam(const BYTE* record) {
  WORD id = 0;
  double value = 0;
  std::memcpy(&id, record + 24, 2);
  std::memcpy(&value, record + 37, 8);
  g.params.emplace_back(id, value);
  return 1;
}
void* Generate() {
  g.log.push_back("generate " + std::to_string(g.width));
  return bxCreateDib(24, g.width, g.height);
}
LONG SetColorTable(LONG id, LONG count, const texColorEntry* entries) {
  g.log.push_back("table " + std::to_string(id));
  const auto* bytes = reinterpret_cast<const BYTE*>(entries);
  g.tables.emplace_back(bytes, bytes + 10 * count);
  return 1;
}
void Reload() { g.log.push_back("reload"); }
LONG Unused() { return 0; }

class TextureModules : public engine::MediaModules {
 public:
  BOOL textureCalls(std::span<FARPROC, 16> slots) override {
    for (FARPROC& slot : slots) slot = platform::AsFarProc(&Unused);
    slots[0] = platform::AsFarProc(&CountTextures);
    slots[1] = platform::AsFarProc(&EnumTextures);
    slots[2] = platform::AsFarProc(&SelectTexture);
    slots[3] = platform::AsFarProc(&SetOutputSize);
    slots[4] = platform::AsFarProc(&GetParam);
    slots[5] = platform::AsFarProc(&SetParam);
    slots[6] = platform::AsFarProc(&Generate);
    slots[7] = platform::AsFarProc(&SetColorTable);
    slots[8] = platform::AsFarProc(&Reload);
    return TRUE;
  }
};

class TexturePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Calls{};
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(&modules_);
    flbForgetTextureModule();
  }
  void TearDown() override {
    for (qxPicture* p : pictures_) objFreeResource(&p->head);
    flbForgetTextureModule();
    engine::InstallMediaModules(nullptr);
  }
  qxPicture* Texture(LONG width, LONG height) {
    auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    picture->frame = RECT{0, 0, width, height};
    auto* extra = static_cast<qxPictureExtra*>(bxNewPtrN(sizeof(qxPictureExtra)));
    extra->type = type_code::kPictureExtra;
    extra->kind = kTextureDescription;
    extra->id = 7;
    std::strcpy(extra->name, "Marble");
    extra->flag = 1;
    extra->points = static_cast<qxTexturePoint*>(bxNewArrayPtrN(sizeof(qxTexturePoint), 3));
    extra->points[0] = qxTexturePoint{1, 0, 0};
    extra->points[1] = qxTexturePoint{5, 3 << 15, 0};
    extra->points[2] = qxTexturePoint{99, 1 << 16, 0};
    extra->pointCount = 3;
    extra->stops[0] = static_cast<qxTextureStop*>(bxNewArrayPtrN(sizeof(qxTextureStop), 2));
    extra->stops[0][0] = qxTextureStop{0, qxColor{255, 0, 0, 0}};
    extra->stops[0][1] = qxTextureStop{100, qxColor{10, 20, 30, 0}};
    extra->stopCounts[0] = 2;
    picture->texture = reinterpret_cast<qxObject*>(extra);
    pictures_.push_back(picture);
    return picture;
  }
  TextureModules modules_;
  std::vector<qxPicture*> pictures_;
};

TEST_F(TexturePictureTest, RenderSizeCoversThreeQuartersOfTheLargerSide) {
  struct Case {
    LONG width, height, size;
  };
  for (const Case& c : {Case{100, 60, 128}, Case{3000, 10, 2048}, Case{10, 10, 128}, Case{200, 50, 256},
                        Case{96, 96, 128}, Case{700, 1, 1024}}) {
    EXPECT_EQ(flbTextureRenderSize(c.width, c.height), c.size) << c.width << " x " << c.height;
  }
}

TEST_F(TexturePictureTest, TheModuleMakesThePicturesDib) {
  qxPicture* picture = Texture(100, 60);
  ASSERT_EQ(flbGenerateTexture(picture), 0);
  ASSERT_NE(picture->dib, HGLOBAL{});
  EXPECT_EQ(g.log, (std::vector<std::string>{"select 7", "reload", "table 250", "generate 128"}));
  // The switch gives parameter 1; an unknown parameter is not set.
  EXPECT_EQ(g.params, (std::vector<std::pair<WORD, double>>{{1, 1.0}, {5, 1.5}}));
  // Colour words in the module's order: 255 - red, 255 - blue, 255 - green; positions 2p + 2.
  ASSERT_EQ(g.tables.size(), 1u);
  const std::vector<BYTE>& table = g.tables[0];
  EXPECT_EQ((std::vector<BYTE>(table.begin() + 2, table.begin() + 6)), (std::vector<BYTE>{0, 255, 255, 0}));
  EXPECT_EQ((std::vector<BYTE>(table.begin() + 12, table.begin() + 16)), (std::vector<BYTE>{245, 225, 235, 0}));
  DWORD position = 0;
  std::memcpy(&position, table.data() + 16, 4);
  EXPECT_EQ(position, 202u);
  // Afterwards the module is left at its smallest size.
  EXPECT_EQ(g.width, 32);

  // A picture with a DIB has nothing to make.
  g.log.clear();
  EXPECT_EQ(flbGenerateTexture(picture), 0);
  EXPECT_TRUE(g.log.empty());
}

TEST_F(TexturePictureTest, AModuleWithoutTexturesCannotGenerate) {
  g.count = 0;
  qxPicture* picture = Texture(100, 60);
  EXPECT_EQ(flbGenerateTexture(picture), 2103);
  EXPECT_EQ(picture->dib, HGLOBAL{});
  g.count = 3;
  flbForgetTextureModule();
  reinterpret_cast<qxPictureExtra*>(picture->texture)->id = 8;
  EXPECT_EQ(flbGenerateTexture(picture), 2103);
  // The engine's own module has no texture 999.
  engine::InstallMediaModules(nullptr);
  flbForgetTextureModule();
  reinterpret_cast<qxPictureExtra*>(picture->texture)->id = 999;
  EXPECT_EQ(flbGenerateTexture(picture), 2103);
}

TEST_F(TexturePictureTest, TheEnginesOwnModuleGeneratesFromItsList) {
  engine::InstallMediaModules(nullptr);
  flbForgetTextureModule();
  qxPicture* picture = Texture(100, 60);
  reinterpret_cast<qxPictureExtra*>(picture->texture)->id = 1;
  ASSERT_EQ(flbGenerateTexture(picture), 0);
  ASSERT_NE(picture->dib, HGLOBAL{});
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(GlobalLock(picture->dib), &info));
  GlobalUnlock(picture->dib);
  EXPECT_EQ(info.biWidth, 128);
  EXPECT_EQ(info.biHeight, 128);
  flbForgetTextureModule();
}

}  // namespace texture_picture_test

namespace slide_previews_test {

// The tags of the top-level records of a written stream.
std::vector<std::string> RecordTags(LONG stream) {
  std::vector<std::string> tags;
  const LONG size = bxGetSize(stream);
  bxSetPos(stream, 0, 0);
  while (bxGetPos(stream) + 8 <= size) {
    BYTE head[8] = {};
    bxLread(stream, head, 8);
    tags.emplace_back(reinterpret_cast<const char*>(head), 4);
    const LONG length = head[4] << 24 | head[5] << 16 | head[6] << 8 | head[7];
    bxSetPos(stream, length, 1);
  }
  return tags;
}

TEST(SlidePreviews, EachPagesPreviewByItsForm) {
  qxPresentation* presentation = objNewPresentation();
  qxPage* first = objNewSlide();
  qxPage* second = objNewSlide();
  qxPage* slides = presentation->firstSlide;
  presentation->firstSlide = first;
  first->next = second;
  first->presentation = second->presentation = presentation;

  // The pages' previews are built as DIBs.
  LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  {
    spFileSession session(spFileSession::Kind::Save, stream);
    EXPECT_EQ(spWriteSlidePreviews(reinterpret_cast<qxObject*>(presentation), 1, nullptr), 0);
  }
  EXPECT_EQ(RecordTags(stream), (std::vector<std::string>{"PMMP", "PMMP"}));
  bxClose(stream, nullptr);

  // One page alone.
  stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  {
    spFileSession session(spFileSession::Kind::Save, stream);
    EXPECT_EQ(spWriteSlidePreviews(reinterpret_cast<qxObject*>(second), 1, presentation), 0);
  }
  EXPECT_EQ(RecordTags(stream).size(), 1u);
  bxClose(stream, nullptr);

  // Each preview by its form: a metafile, a DIB; none, or one of another form, is an error.
  qxPicture metafile{};
  const RECT frame{0, 0, 100, 100};
  HDC recorder = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  Rectangle(recorder, 0, 0, 10, 10);
  metafile.metafile = CloseEnhMetaFile(recorder);
  qxPicture dib{};
  bxPackedDib pixels = bxCreateDib(8, 4, 4);
  dib.dib = GlobalHandle(pixels);
  qxPicture empty{};
  stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  {
    spFileSession session(spFileSession::Kind::Save, stream);
    EXPECT_EQ(spWritePreviewRecord(&metafile), 0);
    EXPECT_EQ(spWritePreviewRecord(&dib), 0);
    EXPECT_EQ(spWritePreviewRecord(nullptr), 2100);
    EXPECT_EQ(spWritePreviewRecord(&empty), 2201);
  }
  EXPECT_EQ(RecordTags(stream), (std::vector<std::string>{"MFPV", "PMMP"}));
  bxClose(stream, nullptr);
  DeleteEnhMetaFile(metafile.metafile);
  bxFreeDibBlock(pixels);

  first->next = nullptr;
  presentation->firstSlide = slides;
  objFreeSlide(first);
  objFreeSlide(second);
  objDisposePresentation(presentation);
  engSetError(0, 0);
}

}  // namespace slide_previews_test
