// The recent-documents list: newest first, without duplicates, bounded,
// cleared by a null entry, an entry taken out alone, and read back safely
// from a damaged file.
#include "shell_fixture.h"

#include "shell/recent_docs.h"

#include <cstring>
#include <fstream>

namespace shelltest {
namespace {

class RecentDocsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The list can hold entries from an earlier test, so each test starts by clearing it, once the
    // base class has mapped D:.
    SHAddToRecentDocs(SHARD_PATH, nullptr);
  }
};

TEST_F(RecentDocsTest, NewestFirstWithoutDuplicates) {
  SHAddToRecentDocs(SHARD_PATH, "D:\\Docs\\report.txt");
  SHAddToRecentDocs(SHARD_PATH, "D:\\notes");
  List pidl(ILCreateFromPathA("D:\\Docs\\Plans"));
  SHAddToRecentDocs(SHARD_PIDL, pidl.get());
  // Matches the first entry but for case, so it moves to the front and takes the new spelling,
  // with the drive letter made upper case. Four additions leave three entries.
  SHAddToRecentDocs(SHARD_PATH, "d:\\docs\\REPORT.TXT");
  EXPECT_EQ(platform::RecentDocs(),
            (std::vector<std::string>{"D:\\docs\\REPORT.TXT", "D:\\Docs\\Plans", "D:\\notes"}));
  SHAddToRecentDocs(SHARD_PATH, nullptr);
  EXPECT_TRUE(platform::RecentDocs().empty());
}

TEST_F(RecentDocsTest, AForgottenPathLeavesTheRestInOrder) {
  for (const char* path : {"D:\\one.qsd", "D:\\Two.qsd", "D:\\three.qsd"}) SHAddToRecentDocs(SHARD_PATH, path);
  platform::ForgetRecentDoc("d:\\TWO.QSD");
  // A path that is not in the list changes nothing.
  platform::ForgetRecentDoc("D:\\never.qsd");
  EXPECT_EQ(platform::RecentDocs(), (std::vector<std::string>{"D:\\three.qsd", "D:\\one.qsd"}));
}

TEST_F(RecentDocsTest, KeepsABoundedList) {
  for (size_t i = 0; i < platform::kMaxRecentDocs + 5; ++i)
    SHAddToRecentDocs(SHARD_PATH, ("D:\\file" + std::to_string(i)).c_str());
  std::vector<std::string> docs = platform::RecentDocs();
  ASSERT_EQ(docs.size(), platform::kMaxRecentDocs);
  EXPECT_EQ(docs.front(), "D:\\file" + std::to_string(platform::kMaxRecentDocs + 4));
  // The names run from file0 to the bound plus 4, so five too many are added and file0 to file4
  // drop off the end.
  EXPECT_EQ(docs.back(), "D:\\file5");
}

TEST_F(RecentDocsTest, IgnoresWhatIsNoDocument) {
  SHAddToRecentDocs(SHARD_PATH, "D:\\notes");
  // The saved text has one path on each line, so a name with a line break would read back as two
  // entries.
  SHAddToRecentDocs(SHARD_PATH, "D:\\bad\nname");
  // Neither of the two kinds used here, so the entry is ignored.
  SHAddToRecentDocs(0x77, "D:\\other");
  std::vector<BYTE> damaged = {0xFF, 0x7F, 'D'};
  LPMALLOC malloc = nullptr;
  SHGetMalloc(&malloc);
  void* block = malloc->Alloc(damaged.size());
  std::memcpy(block, damaged.data(), damaged.size());
  SHAddToRecentDocs(SHARD_PIDL, block);
  malloc->Free(block);
  EXPECT_EQ(platform::RecentDocs(), (std::vector<std::string>{"D:\\notes"}));
}

TEST(RecentDocsFile, DamagedTextKeepsOnlyGoodLines) {
  // Lost on the way are the empty line, the second C:\A as a duplicate, the lines with a control
  // character or a carriage return, and the 400-character one.
  std::string text = "C:\\a\n\nC:\\A\nbad\x01line\nC:\\b\r\n" + std::string(400, 'x') + "\nC:\\c";
  EXPECT_EQ(platform::shell::ParseRecentDocs(text), (std::vector<std::string>{"C:\\a", "C:\\c"}));
  std::string many;
  for (int i = 0; i < 40; ++i) many += "C:\\f" + std::to_string(i) + "\n";
  // The bound holds for reading as well as for adding.
  EXPECT_EQ(platform::shell::ParseRecentDocs(many).size(), platform::kMaxRecentDocs);
}

}  // namespace
}  // namespace shelltest
