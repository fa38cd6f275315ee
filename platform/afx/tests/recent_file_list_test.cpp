#include <platform/afx.h>

#include <gtest/gtest.h>

namespace {

TEST(RecentFileList, AddMovesToTheHeadAndDropsTheOldest) {
  CRecentFileList list(0xE110, "Recent File List", "File%d", 3);
  list.Add("C:\\a.qsd");
  list.Add("C:\\b.qsd");
  list.Add("C:\\c.qsd");
  list.Add("C:\\A.QSD");
  EXPECT_EQ(list[0], "C:\\A.QSD");
  EXPECT_EQ(list[1], "C:\\c.qsd");
  EXPECT_EQ(list[2], "C:\\b.qsd");
  list.Add("C:\\d.qsd");
  EXPECT_EQ(list[0], "C:\\d.qsd");
  EXPECT_EQ(list[2], "C:\\c.qsd");
  list.Remove(0);
  EXPECT_EQ(list[0], "C:\\A.QSD");
  EXPECT_TRUE(list[2].IsEmpty());
}

TEST(RecentFileList, WritesAndReadsTheProfile) {
  AfxSetRegistryKey("Test Company");
  {
    CRecentFileList list(0xE110, "Recent File List", "File%d", 4);
    list.Add("C:\\one.qsd");
    list.Add("C:\\two.qsd");
    list.WriteList();
  }
  EXPECT_EQ(AfxGetProfileString("Recent File List", "File1"), "C:\\two.qsd");
  CRecentFileList list(0xE110, "Recent File List", "File%d", 4);
  list.ReadList();
  EXPECT_EQ(list[0], "C:\\two.qsd");
  EXPECT_EQ(list[1], "C:\\one.qsd");
  EXPECT_TRUE(list[2].IsEmpty());
  AfxSetRegistryKey(nullptr);
}

TEST(RecentFileList, DisplayNames) {
  CRecentFileList list(0xE110, "Recent", "File%d", 2, 21);
  list.Add("C:\\work\\deck.qsd");
  list.Add("C:\\projects\\alpha\\beta\\gamma\\show.qsd");
  CString name;
  EXPECT_TRUE(list.GetDisplayName(name, 1, "C:\\work", 7));
  EXPECT_EQ(name, "deck.qsd");
  // The menu shows the host's form; the list keeps the layer's.
  EXPECT_TRUE(list.GetDisplayName(name, 0, "C:\\work", 7));
  EXPECT_EQ(name, "/.../gamma/show.qsd");
  EXPECT_EQ(list[0], "C:\\projects\\alpha\\beta\\gamma\\show.qsd");
  EXPECT_EQ(AfxAbbreviateName("C:\\projects\\alpha\\beta\\gamma\\show.qsd", 21, TRUE), "C:\\...\\gamma\\show.qsd");
  EXPECT_EQ(AfxAbbreviateName("C:\\a\\averyveryverylongname.txt", 10, TRUE), "averyveryverylongname.txt");
  EXPECT_EQ(AfxAbbreviateName("C:\\a\\averyveryverylongname.txt", 10, FALSE), "");
}

}  // namespace
