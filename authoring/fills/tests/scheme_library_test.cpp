// The colour scheme library against the real engine and a folder of the
// test's own: file names made from scheme names, schemes saved and loaded
// back with their colours, one entry per name, reloads forced or not, a
// damaged file left out and named, deletion, and a page given a scheme of
// the same name.
#include "fills/scheme_library.h"
#include "fills_test_support.h"

#include "preferences/app_settings.h"

#include <platform/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SchemeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so files saved by one test do not show up in
    // another's list.
    folder = fills_test::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fills_test::SetFillsFolder("ColorSchemes", folder);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  }
  void TearDown() override { qxDisposeObject(presentation); }

  // Builds a scheme in memory; no file exists until Save is called. The colours step by 0x010203,
  // so a base of 0x102030 is followed by 0x112233 and a swapped or lost colour shows up in a
  // comparison. EXPECT is used because ASSERT cannot return from a method with a result.
  std::unique_ptr<bxCSchemeEntry> NewScheme(const char* name, DWORD base) {
    auto entry = std::make_unique<bxCSchemeEntry>();
    entry->TakeScheme(MakeOwnedObject(kColorSchemeType));
    EXPECT_TRUE(entry->SetName(name));
    bxSchemeColors colors{};
    for (int i = 0; i < kSchemeColorCount; ++i) colors[static_cast<size_t>(i)] = base + static_cast<DWORD>(i) * 0x010203;
    EXPECT_TRUE(entry->SetColors(colors));
    return entry;
  }

  fs::path folder;
  qxObject* presentation = nullptr;
};

TEST_F(SchemeLibraryTest, ASavedSchemeLoadsBackUnderItsFileName) {
  auto saved = NewScheme("Sunset / Blue #2", 0x102030);
  ASSERT_TRUE(saved->Save(nullptr, presentation));
  // The "/" and the "#" are dropped but the spaces around them stay, which leaves two spaces after
  // "Sunset".
  EXPECT_STREQ(saved->GetFileName(), "Sunset  Blue 2.QCS");
  ASSERT_TRUE(fs::exists(folder / "Sunset  Blue 2.QCS"));
  bxCSchemeList list;
  ASSERT_TRUE(list.Reload(FALSE, presentation));
  ASSERT_EQ(list.Entries().size(), 1u);
  // The lookup ignores case and goes by the name stored in the scheme, which still has the
  // characters the file name lost.
  bxCSchemeEntry* loaded = list.Find("sunset / blue #2");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->IsLoaded());
  bxSchemeColors want{}, got{};
  ASSERT_TRUE(saved->GetColors(want));
  ASSERT_TRUE(loaded->GetColors(got));
  EXPECT_EQ(got, want);
  EXPECT_TRUE(loaded->SameColors(*saved));
  // Deleting it right after removes its file.
  EXPECT_TRUE(loaded->DeleteFile());
  EXPECT_FALSE(fs::exists(folder / "Sunset  Blue 2.QCS"));
}

TEST_F(SchemeLibraryTest, ANameOfRemovedCharactersOnlyIsNotSaved) {
  // Nothing is left of this name for a file title, so Save without a file name must fail and write
  // nothing.
  auto entry = NewScheme("#/?!", 0);
  EXPECT_FALSE(entry->Save(nullptr, presentation));
  EXPECT_TRUE(fs::is_empty(folder));
  // A name given keeps its own extension made ".QCS".
  EXPECT_TRUE(entry->Save("Given.txt", presentation));
  EXPECT_TRUE(fs::exists(folder / "Given.QCS"));
}

TEST_F(SchemeLibraryTest, OneEntryPerNameAndReloadsOnlyWhenForced) {
  ASSERT_TRUE(NewScheme("Ocean", 0x000080)->Save("Ocean.QCS", presentation));
  // A second file with the same scheme name inside: the list keeps one entry for both.
  ASSERT_TRUE(NewScheme("Ocean", 0x008000)->Save("Ocean copy.QCS", presentation));
  std::ofstream(folder / "Broken.QCS") << "not a presentation";
  bxCSchemeList list;
  std::vector<CString> damaged;
  ASSERT_TRUE(list.Reload(FALSE, presentation, &damaged));
  EXPECT_EQ(list.Entries().size(), 1u);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_STREQ(damaged[0], "Broken.QCS");
  ASSERT_TRUE(NewScheme("Forest", 0x004000)->Save(nullptr, presentation));
  // An unforced reload of a list already filled succeeds without reading the folder, so the new
  // file stays unknown until the forced reload below.
  ASSERT_TRUE(list.Reload(FALSE, presentation));
  EXPECT_EQ(list.Find("Forest"), nullptr);
  ASSERT_TRUE(list.Reload(TRUE, presentation));
  EXPECT_NE(list.Find("Forest"), nullptr);
  EXPECT_EQ(list.Entries().size(), 2u);
}

TEST_F(SchemeLibraryTest, APageTakesTheSchemeOfItsSchemesName) {
  qxIterator walk{qxWalkSlides, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  ASSERT_NE(slide, nullptr);
  qxSchemeAttrs current{};
  current.all = 1;
  ASSERT_EQ(qxGetColorScheme(slide, &current), qxOK);
  // The colour array belongs to the caller and is freed here, while the entry is given a copy of
  // the scheme.
  std::free(current.colors);
  bxCSchemeEntry page;
  page.TakeScheme(CopyOwnedObject(current.scheme));
  CString name;
  ASSERT_TRUE(page.GetName(name));
  auto other = NewScheme("Elsewhere", 0x101010);
  EXPECT_FALSE(other->ApplyByName(slide));
  // Same name as the page's scheme but different colours, so finding these colours on the slide
  // afterwards proves that the scheme was applied.
  auto same = NewScheme(name, 0x303030);
  EXPECT_TRUE(same->ApplyByName(slide));
  bxCSchemeEntry after;
  qxSchemeAttrs read{};
  read.all = 1;
  ASSERT_EQ(qxGetColorScheme(slide, &read), qxOK);
  std::free(read.colors);
  after.TakeScheme(CopyOwnedObject(read.scheme));
  EXPECT_TRUE(after.SameColors(*same));
}

}  // namespace
