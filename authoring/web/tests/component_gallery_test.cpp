// The component gallery over a folder of description files: its
// categories, the entries it lists, new file names and its changes.
#include "web/components/component_clock.h"
#include "web/components/component_gallery.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each read moves the tick on and SetUp puts it back to 0, so names drawn from the clock come out
// the same in every run. An extra call to Tick before a name is made would shift that name.
DWORD g_tick = 0;
DWORD Tick() { return g_tick++; }
// 0x10 is 16, and the file names show the mix in decimal: tick 0 gives 00000016.cfg and tick 1
// gives 00000017.cfg.
DWORD Thread() { return 0x10; }
constexpr bxComponentClock kClock{Tick, Thread};

// Types 4 and 5 share category 3, and type 6 maps to category 4. The -1 at type 7 ends the table,
// so the 8=0 after it has no effect. CategoryNames0 holds the names asked for with TRUE,
// CategoryNames1 those asked for with FALSE.
constexpr char kStd[] =
    "[TypeToCategory]\n0=0\n1=0\n2=1\n3=2\n4=3\n5=3\n6=4\n7=-1\n8=0\n"
    "[CategoryNames0]\n0=Java\n1=ActiveX\n2=Plug-In\n3=Script\n4=HTML\n"
    "[CategoryNames1]\n0=Java Applets\n1=ActiveX Controls\n2=Plug-Ins\n3=Scripts\n4=HTML\n";

class ComponentGalleryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of this fixture's tests apart, and emptying the folder
    // drops files from an earlier run. QND_TEST_TMP has to be set, because a path cannot be built
    // from a null pointer.
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    g_tick = 0;
    SetComponentClock(&kClock);
  }
  void TearDown() override { SetComponentClock(nullptr); }

  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // gallery reads it.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  void Open() { gallery_.SetFolder(platform::WindowsPath(folder_.string()).c_str()); }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (bxComponentEntry* entry : gallery_.Entries()) names.emplace_back(entry->fileName);
    return names;
  }

  fs::path folder_;
  bxCComponentGallery gallery_;
};

TEST_F(ComponentGalleryTest, TheCategoryFileGivesTypesAndNames) {
  struct Case {
    const char* text;
    BOOL loaded;
    int count;
    LONG category8;  // the table stops at the first -1
  };
  // In the second row category 1 has a name in only one of the two lists, so the count stops at 1
  // although category 2 has both. The third row has names but no type before the -1, which makes
  // the load fail; its count is then expected to be 0.
  for (const Case& c : {Case{kStd, TRUE, 5, -1},
                        Case{"[TypeToCategory]\n0=0\n[CategoryNames0]\n0=A\n1=B\n2=C\n[CategoryNames1]\n0=a\n1=\n2=c\n",
                             TRUE, 1, -1},
                        Case{"[TypeToCategory]\n0=-1\n[CategoryNames0]\n0=A\n[CategoryNames1]\n0=a\n", FALSE, 1, -1},
                        Case{"[TypeToCategory]\n0=0\n", FALSE, 0, -1}}) {
    SCOPED_TRACE(c.text);
    Write("std.cfg", c.text);
    bxCComponentGallery gallery;
    gallery.SetFolder(platform::WindowsPath(folder_.string()).c_str());
    EXPECT_EQ(gallery.LoadCategories(), c.loaded);
    EXPECT_EQ(gallery.CategoryCount(), c.loaded ? c.count : 0);
    EXPECT_EQ(gallery.GetTypeCategory(8), c.category8);
  }
  // The last row left a file that does not load. The names below are asked for without calling
  // LoadCategories first.
  Write("std.cfg", kStd);
  Open();
  CString name;
  ASSERT_TRUE(gallery_.GetCategoryName(3, name, TRUE));
  EXPECT_EQ(std::string(name), "Script");
  ASSERT_TRUE(gallery_.GetCategoryName(3, name, FALSE));
  EXPECT_EQ(std::string(name), "Scripts");
  EXPECT_FALSE(gallery_.GetCategoryName(5, name, TRUE));
}

TEST_F(ComponentGalleryTest, WithoutACategoryFileNothingIsListed) {
  Write("a.cfg", "[General]\nName=A\nType=0\n");
  Open();
  EXPECT_FALSE(gallery_.LoadCategories());
  EXPECT_TRUE(Listed().empty());
}

TEST_F(ComponentGalleryTest, OnlyNamedFilesOfAListedTypeAppear) {
  Write("std.cfg", kStd);
  Write("Shown.cfg", "[General]\nName=Shown\nType=4\nGeneric=1\nDescr=A script\n");
  Write("ignored.cfg", "[General]\nName=Ignored\nType=4\nIgnore=1\n");
  // Type 16 has no row in kStd, while type 7 below has one that says -1; neither gives a category.
  Write("type16.cfg", "[General]\nName=Sixteen\nType=16\n");
  Write("unnamed.cfg", "[General]\nName=\nType=4\n");
  Write("nocategory.cfg", "[General]\nName=Seven\nType=7\n");
  Write("notype.cfg", "[General]\nName=None\n");
  // A folder whose name ends in .cfg must not be taken for a description.
  fs::create_directories(folder_ / "folder.cfg");
  Open();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Shown.cfg"}));
  bxComponentEntry* entry = gallery_.FindEntry("SHOWN.CFG");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->generic);
  EXPECT_EQ(std::string(entry->description), "A script");
  EXPECT_EQ(gallery_.FindGenericOfType(4), entry);
  // Type 4 maps to category 3, so Shown.cfg serves it. Category 4 would need a file of type 6, and
  // there is none.
  EXPECT_EQ(gallery_.FindTemplateForCategory(3), entry);
  EXPECT_EQ(gallery_.FindTemplateForCategory(4), nullptr);
}

TEST_F(ComponentGalleryTest, ANewFileNameSkipsOneThatExists) {
  Write("std.cfg", kStd);
  // The clock gives 0 and then 1; each is mixed with the thread id 0x10.
  Write("00000016.cfg", "[General]\nName=Taken\nType=4\n");
  Open();
  EXPECT_EQ(std::string(gallery_.NewFileName()), "00000017.cfg");
}

TEST_F(ComponentGalleryTest, AddedUpdatedAndRemovedEntriesChangeTheFolder) {
  Write("std.cfg", kStd);
  Open();
  bxCInternetComponent component(6);
  component.GetWorkingProps().Name() = "Block";
  component.m_strDescription = "Some HTML";
  bxComponentParamSpec script;
  script.name = "SCRIPT";
  script.value = "<b>hi</b>";
  script.role = kRoleContent;
  component.GetWorkingProps().AddParam(script);
  component.Commit();
  bxComponentEntry* entry = gallery_.AddEntry(component);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::string(entry->fileName), "00000016.cfg");
  ASSERT_TRUE(fs::exists(folder_ / "00000016.cfg"));

  // A second gallery holds nothing from the first, so what it finds must have come from the file
  // that AddEntry wrote.
  bxCComponentGallery reread;
  reread.SetFolder(platform::WindowsPath(folder_.string()).c_str());
  bxComponentEntry* found = reread.FindEntry("00000016.cfg");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found->name), "Block");
  bxCInternetComponent* loaded = reread.GetComponent(*found);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::string(ParamValue(*loaded->GetCommittedProps().FindParam("SCRIPT"))), "<b>hi</b>");

  component.GetWorkingProps().Name() = "Renamed";
  component.Commit();
  ASSERT_TRUE(gallery_.UpdateEntry(*entry, component));
  EXPECT_EQ(std::string(entry->name), "Renamed");
  ASSERT_TRUE(gallery_.RemoveEntry(entry));
  EXPECT_FALSE(fs::exists(folder_ / "00000016.cfg"));
  // The lookup goes by file name, as entry should not be used once it has been removed.
  EXPECT_EQ(gallery_.FindEntry("00000016.cfg"), nullptr);
}

}  // namespace
