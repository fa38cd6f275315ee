// Section addresses, counts, sorted adds and item values.
#include "combo_test.h"

#include <qndul50/sectioncombo.h>

#include <string>

namespace {

using combotest::ComboTest;
using combotest::Parent;

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

class SectionComboTest : public ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    parent_ = std::make_unique<Parent>();
  }
  void TearDown() override {
    combo_.reset();
    parent_.reset();
    ComboTest::TearDown();
  }
  bxCSectionComboBox& Make(DWORD style = kStyle) {
    combo_ = std::make_unique<bxCSectionComboBox>();
    EXPECT_TRUE(combo_->Create(style, RECT{0, 0, 150, 200}, parent_.get(), 9, 0));
    return *combo_;
  }
  std::unique_ptr<Parent> parent_;
  std::unique_ptr<bxCSectionComboBox> combo_;
};

TEST_F(SectionComboTest, AddressesWalkTheSectionCounts) {
  bxCSectionComboBox& combo = Make();
  for (int i = 0; i < 3; ++i) combo.AddString(0, "a");
  combo.SetSectionCount(3);
  for (int i = 0; i < 2; ++i) combo.AddString(2, "c");
  struct Case {
    int index;
    DWORD address;
  };
  for (const Case& c : {Case{0, BX_SECTION_ADDRESS(0, 0)}, Case{2, BX_SECTION_ADDRESS(2, 0)},
                        Case{3, BX_SECTION_ADDRESS(0, 2)}, Case{4, BX_SECTION_ADDRESS(1, 2)},
                        Case{5, BX_SECTION_ADDRESS(0, 3)}, Case{-1, BX_SECTION_NONE}}) {
    EXPECT_EQ(combo.AddressOf(c.index), c.address) << c.index;
  }
  EXPECT_EQ(combo.IndexOf(1, 2), 4);
  EXPECT_EQ(combo.IndexOf(-1, 2), -1);
  EXPECT_EQ(combo.GetSectionItemCount(-1), 5);
  EXPECT_EQ(combo.GetSectionItemCount(1), 0);
}

TEST_F(SectionComboTest, DeleteChecksTheRangeAndResetKeepsSections) {
  bxCSectionComboBox& combo = Make();
  for (int i = 0; i < 5; ++i) combo.AddString(0, "x");
  EXPECT_EQ(combo.DeleteString(5, 0), CB_ERR);
  EXPECT_EQ(combo.DeleteString(-1, 0), CB_ERR);
  EXPECT_EQ(combo.DeleteString(0, -1), CB_ERR);
  EXPECT_EQ(combo.GetCount(), 5);
  EXPECT_EQ(combo.DeleteString(BX_SECTION_ADDRESS(4, 0)), 4);
  EXPECT_EQ(combo.GetSectionItemCount(0), 4);

  combo.AddString(4, "far");
  EXPECT_EQ(combo.GetSectionCount(), 5) << "adding to section 4 creates sections up to 4";
  EXPECT_EQ(combo.GetSectionItemCount(3), 0);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetSectionCount(), 5);
  EXPECT_EQ(combo.GetSectionItemCount(4), 0);
}

TEST_F(SectionComboTest, SortedEqualTextGoesBeforeItsEqual) {
  bxCSectionComboBox& combo = Make(kStyle | CBS_SORT);
  combo.AddString(0, "zulu");
  for (const char* text : {"beta", "delta", "alpha"}) combo.AddString(1, text);
  combo.SetItemValue(1, 1, 77);
  const DWORD added = combo.AddString(1, "beta");
  EXPECT_EQ(added, BX_SECTION_ADDRESS(1, 1));
  std::vector<std::string> section;
  for (int i = 0; i < combo.GetSectionItemCount(1); ++i) {
    CString text;
    combo.GetLBText(i, 1, text);
    section.emplace_back(static_cast<LPCSTR>(text));
  }
  EXPECT_EQ(section, (std::vector<std::string>{"alpha", "beta", "beta", "delta"}));
  EXPECT_EQ(combo.GetItemValue(1, 1), 0u);
  EXPECT_EQ(combo.GetItemValue(2, 1), 77u) << "the older equal item moved down with its value";
}

TEST_F(SectionComboTest, SortedAddsStayInOrderAfterItemsChangedPastTheClass) {
  bxCSectionComboBox& combo = Make(kStyle | CBS_SORT);
  for (const char* text : {"kilo", "bravo", "tango", "echo"}) combo.AddString(0, text);
  // Items removed and added through the plain combo box's messages.
  combo.CComboBox::DeleteString(1);
  combo.CComboBox::InsertString(0, "alpha");
  combo.SetSectionCount(1);
  for (const char* text : {"golf", "zulu", "charlie"}) combo.AddString(0, text);
  std::vector<std::string> texts;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.CComboBox::GetLBText(i, text);
    texts.emplace_back(static_cast<LPCSTR>(text));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "bravo", "charlie", "golf", "kilo", "tango", "zulu"}));
}

TEST_F(SectionComboTest, ValuesSelectionAndSearch) {
  bxCSectionComboBox& combo = Make();
  combo.AddString(0, "one");
  combo.AddString(1, "two");
  combo.AddString(1, "three");
  EXPECT_EQ(combo.SetItemValue(BX_SECTION_ADDRESS(1, 1), 0xCAFE), 0);
  EXPECT_EQ(combo.GetItemValue(BX_SECTION_ADDRESS(1, 1)), 0xCAFEu);
  EXPECT_EQ(combo.SetItemValue(7, 1, 1), CB_ERR);
  EXPECT_EQ(combo.GetItemValue(7, 1), 0u);
  // A value given with the text, in order after the section's items.
  EXPECT_EQ(combo.AddString(1, "four", 0xBEEF), BX_SECTION_ADDRESS(2, 1));
  EXPECT_EQ(combo.GetItemValue(2, 1), 0xBEEFu);

  combo.SetCurSel(1, 1);
  short item = -1;
  short section = -1;
  EXPECT_EQ(combo.GetCurSel(&item, &section), 1);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(combo.GetCurSel(), BX_SECTION_ADDRESS(1, 1));
  EXPECT_EQ(combo.FindStringExact(BX_SECTION_NONE, "two"), BX_SECTION_ADDRESS(0, 1));
  EXPECT_EQ(combo.FindStringExact(BX_SECTION_NONE, "none"), BX_SECTION_NONE);
  EXPECT_EQ(combo.GetLBTextLen(0, 1), 3);
}

TEST_F(SectionComboTest, AddsReachTheComboBoxAndMoveItsSelection) {
  bxCSectionComboBox& combo = Make();
  combo.AddString(1, "late", 5);
  combo.SetCurSel(0, 1);
  // An item put before the selection: the combo box itself sees it.
  EXPECT_EQ(combo.AddString(0, "early", 9), BX_SECTION_ADDRESS(0, 0));
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.CComboBox::GetCurSel(), 1);
  EXPECT_EQ(combo.GetCurSel(), BX_SECTION_ADDRESS(0, 1));
  CString text;
  combo.CComboBox::GetLBText(0, text);
  EXPECT_STREQ(text, "early");
  EXPECT_EQ(combo.GetItemValue(0, 1), 5u);
  EXPECT_EQ(combo.GetItemValue(0, 0), 9u);
}

TEST_F(SectionComboTest, ItemDataNamesARecordOnlyWhileItsItemHasIt) {
  bxCSectionComboBox& combo = Make();
  for (DWORD i = 0; i < 100; ++i) combo.AddString(0, "item", i);
  for (const int item : {0, 15, 16, 47, 48, 99}) EXPECT_EQ(combo.GetItemValue(item, 0), static_cast<DWORD>(item));
  const ULONG_PTR record = combo.CComboBox::GetItemData(5);
  // Data pointing inside a record, or at a record given back, is not ours.
  combo.CComboBox::SetItemData(6, record + 1);
  EXPECT_EQ(combo.GetItemValue(6, 0), 0u);
  EXPECT_EQ(combo.DeleteString(5, 0), 99);
  combo.CComboBox::SetItemData(10, record);
  EXPECT_EQ(combo.GetItemValue(10, 0), 0u);
  EXPECT_EQ(combo.GetItemValue(11, 0), 12u);
  combo.ResetContent();
  EXPECT_EQ(combo.AddString(0, "again", 7), BX_SECTION_ADDRESS(0, 0));
  EXPECT_EQ(combo.GetItemValue(0, 0), 7u);
}

// Without strings of its own the value is the text argument, and sorting
// asks the compare operation.
class ValueCombo : public bxCSectionComboBox {
 protected:
  int CompareSectionItems(LPCOMPAREITEMSTRUCT item) override {
    const auto a = static_cast<DWORD>(item->itemData1);
    const auto b = static_cast<DWORD>(item->itemData2);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  void DeleteSectionItem(LPDELETEITEMSTRUCT item) override { deleted.push_back(static_cast<DWORD>(item->itemData)); }

 public:
  std::vector<DWORD> deleted;
};

TEST_F(SectionComboTest, WithoutStringsValuesAreTheTextArgument) {
  ValueCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, RECT{0, 0, 100, 100},
                           parent_.get(), 10, 0));
  for (DWORD value : {30u, 10u, 20u}) combo.AddString(0, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(value)));
  std::vector<DWORD> values;
  for (int i = 0; i < 3; ++i) values.push_back(combo.GetItemValue(i, 0));
  EXPECT_EQ(values, (std::vector<DWORD>{10, 20, 30}));
  combo.DeleteString(1, 0);
  EXPECT_EQ(combo.deleted, (std::vector<DWORD>{20}));
  // A reset tells of every item, and sorted adds start afresh after it.
  combo.ResetContent();
  EXPECT_EQ(combo.deleted, (std::vector<DWORD>{20, 10, 30}));
  for (DWORD value : {50u, 40u}) combo.AddString(0, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(value)));
  EXPECT_EQ(combo.GetItemValue(0, 0), 40u);
  EXPECT_EQ(combo.GetItemValue(1, 0), 50u);
  EXPECT_EQ(combo.GetSectionItemCount(0), 2);
}

}  // namespace
