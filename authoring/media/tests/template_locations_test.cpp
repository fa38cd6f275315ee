// The template chooser's locations on a temporary tree: default locations
// up to the first gap, the General tab's folder, the category folders, the
// files of a folder (never its folders, all of thousands) and their names.
#include "media/template_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

bxProfileLookup Store(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const std::string& section, const std::string& value) {
    const auto found = values.find(section + "/" + value);
    return found == values.end() ? std::string() : found->second;
  };
}

TEST(TemplateLocations, DefaultLocationsEndAtTheFirstGap) {
  EXPECT_EQ(ReadDefaultLocations(Store({{"TemplateLocations/DefLoc 0", "Local"}, {"TemplateLocations/DefLoc 2", "Net"}})),
            std::vector<std::string>{"Local"});
  EXPECT_EQ(ReadDefaultLocations(Store({{"TemplateLocations/DefLoc 0", "A"}, {"TemplateLocations/DefLoc 1", "B"},
                                        {"TemplateLocations/DefLoc 2", ""}, {"TemplateLocations/DefLoc 3", "D"}})),
            (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(ReadDefaultLocations(Store({})).empty());
}

TEST(TemplateLocations, FoldersOfLocationsAndTabs) {
  const bxProfileLookup store = Store({{"Directories/Local", "C:\\Quendar\\Template"}, {"Directories/TEMPLATE", "Pres"}});
  EXPECT_EQ(DefaultLocationFolder(store, "Local"), "C:\\Quendar\\Template\\");
  EXPECT_EQ(DefaultLocationFolder(store, "Missing"), "");
  EXPECT_EQ(GeneralTabFolder("C:\\"), "C:\\");
  EXPECT_EQ(GeneralTabFolder("C:\\T\\"), "C:\\T");
  EXPECT_EQ(CategoryTabFolder(store, "C:\\T", "TEMPLATE"), "C:\\T\\Pres");
  EXPECT_EQ(CategoryTabFolder(store, "C:\\T\\", "HTMLTEMPLATE"), "");
}

class TemplateTree : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("template_tree_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Sub.qst");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }
  std::filesystem::path root_;
};

TEST_F(TemplateTree, ListsTemplateFilesNeverFolders) {
  Touch("blank.QST");
  Touch("Agenda.qdt");
  Touch("notes.txt");
  EXPECT_EQ(ListTemplateFiles(root_.string(), {"qst", "qdt"}), (std::vector<std::string>{"Agenda.qdt", "blank.QST"}));
  EXPECT_TRUE(ListTemplateFiles((root_ / "missing").string(), {"qst"}).empty());
}

TEST_F(TemplateTree, ThousandsOfTemplatesListWhole) {
  for (int i = 0; i < 3000; ++i) Touch("a_rather_long_template_name_" + std::to_string(10000 + i) + ".qst");
  const std::vector<std::string> files = ListTemplateFiles(root_.string(), {"qst"});
  ASSERT_EQ(files.size(), 3000u);
  EXPECT_EQ(files.front(), "a_rather_long_template_name_10000.qst");
  EXPECT_EQ(files.back(), "a_rather_long_template_name_12999.qst");
}

TEST(TemplateLocations, FriendlyNames) {
  const bxProfileLookup store = Store({{"NameMap (Templates)/corp.qst", "Corporate Blue.qst"}});
  EXPECT_EQ(TemplateFriendlyName(store, "NameMap (Templates)", "corp.qst"), "Corporate Blue");
  EXPECT_EQ(TemplateFriendlyName(store, "NameMap (Templates)", "bLANK.QST"), "Blank");
  EXPECT_EQ(TemplateFriendlyName(store, "", "corp.qst"), "Corp");
}

}  // namespace
