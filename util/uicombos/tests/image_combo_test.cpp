// The image combo's records: cut texts, inserts keeping later data.
#include "combo_test.h"

#include <qndul50/imagecombo.h>

#include <string>

namespace {

using combotest::ComboTest;
using combotest::Parent;

TEST_F(ComboTest, ImageComboRecordsFollowTheList) {
  Parent parent;
  bxCImageComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 150, 200}, &parent, 3, 0));
  EXPECT_EQ(combo.AddString("012345678901234567890123456789"), 0);
  EXPECT_EQ(std::string(combo.GetItemText(0)), "012345678901234567890123");
  EXPECT_EQ(combo.AddString("b"), 1);
  EXPECT_EQ(combo.AddString("c"), 2);
  for (int i = 0; i < 3; ++i) {
    combo.SetItemImage(i, 10 + i);
    combo.SetItemValue(i, 100 + i);
  }
  EXPECT_EQ(combo.InsertString(1, "new"), 1);
  EXPECT_EQ(combo.GetCount(), 4);
  EXPECT_EQ(combo.GetItemImage(2), 11);
  EXPECT_EQ(combo.GetItemValue(3), 102);
  EXPECT_EQ(combo.GetItemImage(1), 0);
  EXPECT_EQ(combo.InsertString(9, "end"), 4);

  EXPECT_EQ(combo.SetItemValue(9, 1), -1);
  EXPECT_EQ(combo.GetItemValue(9), -1);
  EXPECT_EQ(combo.GetItemValuePtr(9), nullptr);
  EXPECT_EQ(combo.DeleteString(9), -1);
  EXPECT_EQ(combo.DeleteString(0), 4);
  EXPECT_EQ(std::string(combo.GetItemText(0)), "new");
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetItemImage(0), -1);
}

TEST_F(ComboTest, SortedImageComboKeepsTheTableParallel) {
  Parent parent;
  bxCImageComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, RECT{0, 0, 150, 200},
                           &parent, 3, 0));
  for (const char* text : {"Pie", "area", "Column"}) combo.AddString(text);
  std::vector<std::string> texts;
  for (int i = 0; i < combo.GetCount(); ++i) {
    // The list's data is the record, whose text comes first.
    EXPECT_EQ(reinterpret_cast<LPCSTR>(combo.GetItemData(i)), combo.GetItemText(i));
    texts.emplace_back(combo.GetItemText(i));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"area", "Column", "Pie"}));
}

}  // namespace
