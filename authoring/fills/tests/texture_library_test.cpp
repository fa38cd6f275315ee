// Custom texture files against the real engine and a textures folder of the
// test's own: a typed name cut at its dot, names that would leave the
// folder kept inside it or refused, a saved texture listed as "<name>" and
// loaded back with the picture of the load gone, a damaged file left out
// and named, and every object the list holds disposed with it
// (LeakSanitizer).
#include "fills/texture_library.h"
#include "fills_test_support.h"
#include "textured_fixture.h"

#include "objects/walk_helpers.h"

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class TextureLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fills_test::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    folder = root / "Textures";
    fs::create_directories(folder);
    fills_test::SetFillsFolder("Textures", folder);
    ASSERT_NO_FATAL_FAILURE(fills_test::LoadTexturedPresentation(TEXTURED_QSD, presentation, texture));
  }
  void TearDown() override { qxDisposeObject(presentation); }

  void Rename(qxObject* of, const char* name) {
    qxTextureProps props{};
    props.nameState = qxStateValid;
    props.name = name;
    ASSERT_EQ(qxSetObjectProperties(of, &props), qxOK);
  }

  int Resources() {
    bxCIterator walk;
    walk.kind = qxWalkResources;
    int count = 0;
    qxObject* resource = nullptr;
    for (LONG st = qxGetFirst(presentation, &walk, &resource); st == qxOK && resource != nullptr;
         st = qxGetNext(&walk, &resource))
      ++count;
    return count;
  }

  fs::path root, folder;
  qxObject* presentation = nullptr;
  bxOwnedObject texture;
};

TEST_F(TextureLibraryTest, ATypedNameIsCutAtItsDotAndLoadsBack) {
  bxOwnedObject saved;
  CString title;
  ASSERT_EQ(SaveCustomTexture(texture.get(), "Marble.old", presentation, saved, title), bxTextureSave::kSaved);
  EXPECT_STREQ(title, "Marble");
  EXPECT_TRUE(fs::exists(folder / "Marble.QTR"));
  EXPECT_TRUE(IsCustomTexture(saved.get()));
  const int before = Resources();
  bxOwnedObject loaded = LoadCustomTexture("Marble", presentation);
  ASSERT_TRUE(loaded);
  EXPECT_STREQ(TextureName(loaded.get()), "Marble");
  // The picture the load put into the presentation went once its texture was copied.
  EXPECT_EQ(Resources(), before);
}

TEST_F(TextureLibraryTest, HostileNamesStayInTheFolderOrAreRefused) {
  struct Case {
    const char* typed;
    bxTextureSave result;
    const char* file;
  };
  const Case cases[] = {{"..\\x", bxTextureSave::kNoName, nullptr},
                        {"a/b", bxTextureSave::kSaved, "ab.QTR"},
                        {"", bxTextureSave::kNoName, nullptr},
                        {"C:\\evil", bxTextureSave::kSaved, "Cevil.QTR"}};
  for (const Case& c : cases) {
    bxOwnedObject saved;
    CString title;
    EXPECT_EQ(SaveCustomTexture(texture.get(), c.typed, presentation, saved, title), c.result) << c.typed;
    if (c.file != nullptr) {
      EXPECT_TRUE(fs::exists(folder / c.file)) << c.typed;
    }
  }
  // Only the two plain names were written, all of them inside the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
  // A presentation's texture named to reach outside names no file there.
  std::ofstream(root / "evil.QTR") << "kept";
  Rename(texture.get(), "..\\evil");
  EXPECT_FALSE(IsCustomTexture(texture.get()));
  EXPECT_FALSE(DeleteCustomTexture(texture.get()));
  EXPECT_TRUE(fs::exists(root / "evil.QTR"));
}

TEST_F(TextureLibraryTest, TheListHoldsTheFilesTexturesAndNamesADamagedOne) {
  bxOwnedObject saved;
  CString title;
  ASSERT_EQ(SaveCustomTexture(texture.get(), "Granite", presentation, saved, title), bxTextureSave::kSaved);
  std::ofstream(folder / "Broken.QTR") << "not a picture";
  std::vector<CString> failed;
  const std::vector<bxTextureEntry> entries = ListTextures(presentation, &failed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_STREQ(failed[0], "Broken.QTR");
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries[0].owned);
  EXPECT_EQ(entries[0].texture, entries[0].owned.get());
  EXPECT_STREQ(entries[0].text, "<Granite>");
  EXPECT_TRUE(DeleteCustomTexture(saved.get()));
  EXPECT_FALSE(fs::exists(folder / "Granite.QTR"));
}

TEST_F(TextureLibraryTest, ATextureNamedLikeAFileShowsItsNameInBrackets) {
  qxTextureProps props{};
  props.textureNameState = qxStateValid;
  ASSERT_EQ(qxGetObjectProperties(texture.get(), &props), qxOK);
  const CString title = props.textureName;
  bxOwnedObject saved;
  CString saveTitle;
  ASSERT_EQ(SaveCustomTexture(texture.get(), "Granite", presentation, saved, saveTitle), bxTextureSave::kSaved);
  struct Case {
    const char* name;
    CString shown;
  };
  // A name of no file, and an empty name, show the title even with files in the folder.
  const Case cases[] = {{"Granite", "<Granite>"}, {"Basalt", title}, {"", title}};
  for (const Case& c : cases) {
    Rename(texture.get(), c.name);
    EXPECT_STREQ(TextureEntryText(texture.get()), c.shown) << c.name;
  }
}

}  // namespace
