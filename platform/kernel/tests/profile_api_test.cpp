// Profile files: lookups, listings and the buffer-size rule, edits that keep
// the rest of the file as it was, structures, and the WIN.INI stand-in.
#include <platform/profile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProfileFile : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    file_ = fs::path(std::getenv("QND_TEST_TMP")) / (std::string(info->name()) + ".ini");
    std::ofstream(file_, std::ios::binary) << kSample;
    // The layer sees Windows-form paths; drive C: is the host's root.
    name_ = "C:" + file_.string();
    for (char& c : name_)
      if (c == '/') c = '\\';
  }
  const char* name() const { return name_.c_str(); }
  std::string text() const { return ReadText(file_); }

  static constexpr const char* kSample =
      "; settings of the test\r\n"
      "[General]\r\n"
      "Name = Quendar  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "; a comment inside\r\n"
      "Count=42\r\n"
      "\r\n"
      "[Second]\r\n"
      "alpha=1\r\n"
      "beta=2\r\n";

  fs::path file_;
  std::string name_;
};

std::string Get(const char* section, const char* key, const char* def, const char* file, DWORD size = 256) {
  std::vector<char> buffer(size + 1, '#');
  DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
  return std::string(buffer.data(), n);
}

// The whole buffer up to the double NUL, NULs shown as '|'.
std::string List(const char* section, const char* file, DWORD size, DWORD* result) {
  std::vector<char> buffer(size, '#');
  *result = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, file);
  std::string shown;
  for (DWORD i = 0; i < size; ++i) {
    shown += buffer[i] ? buffer[i] : '|';
    if (i > 0 && !buffer[i] && !buffer[i - 1]) break;
  }
  return shown;
}

TEST_F(ProfileFile, ValuesAreTrimmedUnquotedAndMatchedWithoutCase) {
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"General", "Name", "", "Quendar"},
      {"GENERAL", "name", "", "Quendar"},
      {" General ", " Name\t", "", "Quendar"},
      {"General", "Quoted", "", "  spaced  "},
      {"General", "Single", "", "x"},
      {"General", "Missing", "fallback  ", "fallback"},
      {"General", "Missing", nullptr, ""},
      {"Nowhere", "Name", "d", "d"},
      {"General", "; a comment inside", "d", "d"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(c.section, c.key, c.def, name()), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(Get("General", "Name", "d", "C:\\no\\such\\folder\\x.ini"), "d");
}

TEST_F(ProfileFile, ListingsOfSectionsAndKeysEndInADoubleNul) {
  DWORD n = 0;
  EXPECT_EQ(List(nullptr, name(), 64, &n), "General|Second||");
  EXPECT_EQ(n, 15u);
  EXPECT_EQ(List("general", name(), 64, &n), "Name|Quoted|Single|Count||");
  EXPECT_EQ(n, 25u);
  EXPECT_EQ(List("Nowhere", name(), 64, &n), "||");
  EXPECT_EQ(n, 0u);

  std::vector<char> names(64);
  EXPECT_EQ(GetPrivateProfileSectionNamesA(names.data(), 64, name()), 15u);
  EXPECT_EQ(std::string(names.data(), 16), std::string("General\0Second\0\0", 16));
}

TEST_F(ProfileFile, ShortBuffersFollowTheSizeRule) {
  struct Case {
    const char* section;
    const char* key;
    DWORD size;
    std::string shown;
    DWORD result;
  };
  const std::vector<Case> cases = {
      // A value: size - 1 characters and a terminator.
      {"General", "Name", 5, "Quen", 4},
      {"General", "Name", 8, "Quendar", 7},
      {"General", "Name", 1, "", 0},
      // A list: cut at size - 2 and ended with two NULs.
      {nullptr, nullptr, 11, "General|S||", 9},
      {nullptr, nullptr, 10, "General||", 8},
      {nullptr, nullptr, 9, "General||", 7},
      {"Second", nullptr, 5, "alp||", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.section ? c.section : "<sections>") << " size " << c.size);
    if (c.key) {
      std::vector<char> buffer(c.size + 4, '#');
      DWORD n = GetPrivateProfileStringA(c.section, c.key, "", buffer.data(), c.size, name());
      EXPECT_EQ(n, c.result);
      EXPECT_EQ(std::string(buffer.data()), c.shown);
      EXPECT_EQ(buffer[c.size], '#') << "nothing is written past the buffer";
    } else {
      DWORD n = 0;
      EXPECT_EQ(List(c.section, name(), c.size, &n), c.shown);
      EXPECT_EQ(n, c.result);
    }
  }
}

TEST_F(ProfileFile, IntegersReadDecimalHexSignedAndUnsigned) {
  const std::vector<std::pair<const char*, UINT>> cases = {
      {"42", 42}, {"  7 apples", 7}, {"-5", static_cast<UINT>(-5)}, {"0x1F", 31}, {"4294967295", 0xFFFFFFFFu},
      {"abc", 0}, {"", 99},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(WritePrivateProfileStringA("Numbers", "n", text, name()));
    EXPECT_EQ(GetPrivateProfileIntA("Numbers", "n", 99, name()), expected) << "'" << text << "'";
  }
  EXPECT_EQ(GetPrivateProfileIntA("Numbers", "absent", 99, name()), 99u);
  EXPECT_EQ(GetPrivateProfileIntA("General", "Count", 0, name()), 42u);
}

TEST_F(ProfileFile, ChangingOneKeyKeepsTheRestOfTheFile) {
  ASSERT_TRUE(WritePrivateProfileStringA("general", "COUNT", "43", name()));
  std::string expected = kSample;
  expected.replace(expected.find("Count=42"), 8, "Count=43");
  EXPECT_EQ(text(), expected);

  ASSERT_TRUE(WritePrivateProfileStringA("General", "Added", "new", name()));
  ASSERT_TRUE(WritePrivateProfileStringA("Third", "k", "v", name()));
  expected.replace(expected.find("Count=43\r\n") + 10, 0, "Added=new\r\n");
  expected += "\r\n[Third]\r\nk=v\r\n";
  EXPECT_EQ(text(), expected);
}

TEST_F(ProfileFile, NullTextDeletesAKeyAndNullKeyASection) {
  ASSERT_TRUE(WritePrivateProfileStringA("General", "Quoted", nullptr, name()));
  EXPECT_EQ(Get("General", "Quoted", "gone", name()), "gone");
  ASSERT_TRUE(WritePrivateProfileStringA("SECOND", nullptr, nullptr, name()));
  DWORD n = 0;
  EXPECT_EQ(List(nullptr, name(), 64, &n), "General||");
  EXPECT_NE(text().find("; a comment inside"), std::string::npos) << "comments stay";
  EXPECT_TRUE(WritePrivateProfileStringA("Nowhere", "x", nullptr, name()));

  std::string absent = name_ + ".absent";
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, absent.c_str()));
  EXPECT_FALSE(fs::exists(file_.string() + ".absent")) << "deleting from no file makes none";
}

TEST_F(ProfileFile, WritingCreatesTheFileButNotItsFolder) {
  std::string fresh = name_ + ".fresh";
  ASSERT_TRUE(WritePrivateProfileStringA("Made", "k", "v", fresh.c_str()));
  EXPECT_EQ(ReadText(file_.string() + ".fresh"), "[Made]\nk=v\n");
  EXPECT_FALSE(WritePrivateProfileStringA("Made", "k", "v", "C:\\no\\such\\folder\\x.ini"));
}

TEST_F(ProfileFile, TextThatWouldBreakTheFileIsRefused) {
  const std::string before = text();
  EXPECT_FALSE(WritePrivateProfileStringA("General", "k", "one\r\n[Injected]\r\nx=y", name()));
  EXPECT_FALSE(WritePrivateProfileStringA("General", "k=v", "x", name()));
  EXPECT_FALSE(WritePrivateProfileStringA("Gen]eral", "k", "x", name()));
  EXPECT_FALSE(WritePrivateProfileStringA("General", "[k]", "x", name()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(text(), before);
}

TEST_F(ProfileFile, SectionsAreReadAndReplacedWhole) {
  std::vector<char> buffer(128);
  DWORD n = GetPrivateProfileSectionA("General", buffer.data(), 128, name());
  std::string expected = "Name=Quendar\0Quoted=\"  spaced  \"\0Single='x'\0Count=42\0\0"s;
  EXPECT_EQ(n, expected.size() - 1);
  EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
  EXPECT_EQ(GetPrivateProfileSectionA("General", buffer.data(), 10, name()), 8u) << "a list cut at size - 2";
  EXPECT_EQ(std::string(buffer.data(), 10), "Name=Que\0\0"s);

  ASSERT_TRUE(WritePrivateProfileSectionA("general", "one=1\0two=2\0", name()));
  EXPECT_EQ(Get("General", "two", "", name()), "2");
  EXPECT_EQ(Get("General", "Count", "none", name()), "none");
  EXPECT_EQ(Get("Second", "beta", "", name()), "2");
  EXPECT_NE(text().find("two=2\r\n\r\n[Second]"), std::string::npos) << text();
}

TEST_F(ProfileFile, StructuresCarryAChecksum) {
  const BYTE data[] = {0x01, 0xFF, 0x10, 0x00};
  ASSERT_TRUE(WritePrivateProfileStructA("Bin", "Data", const_cast<BYTE*>(data), sizeof data, name()));
  EXPECT_EQ(Get("Bin", "Data", "", name()), "01FF100010");

  BYTE out[4] = {};
  EXPECT_TRUE(GetPrivateProfileStructA("Bin", "Data", out, sizeof out, name()));
  EXPECT_EQ(std::vector<BYTE>(out, out + 4), std::vector<BYTE>(data, data + 4));

  struct Case {
    const char* stored;
    UINT size;
  };
  const std::vector<Case> bad = {{"01FF100011", 4}, {"01FF1000", 4}, {"01FF100010", 3}, {"01FG100010", 4}};
  for (const auto& c : bad) {
    ASSERT_TRUE(WritePrivateProfileStringA("Bin", "Bad", c.stored, name()));
    BYTE untouched[4] = {7, 7, 7, 7};
    EXPECT_FALSE(GetPrivateProfileStructA("Bin", "Bad", untouched, c.size, name())) << c.stored;
    EXPECT_EQ(untouched[0], 7) << c.stored;
  }
  EXPECT_FALSE(GetPrivateProfileStructA("Bin", "Absent", out, sizeof out, name()));
  ASSERT_TRUE(WritePrivateProfileStructA("Bin", "Data", nullptr, 0, name()));
  EXPECT_EQ(Get("Bin", "Data", "gone", name()), "gone");
}

TEST(ProfileSettingsFolder, WinIniIsSeededInTheSettingsFolder) {
  fs::path folder = std::getenv("QND_CONFIG_DIR");
  char text[16];
  EXPECT_EQ(GetProfileStringA("intl", "sDecimal", "?", text, sizeof text), 1u);
  EXPECT_STREQ(text, ".");
  EXPECT_TRUE(fs::exists(folder / "win.ini"));
  EXPECT_EQ(GetProfileIntA("Intl", "iCountry", 0), 1u);
  EXPECT_EQ(GetPrivateProfileStringA("mci extensions", "WAV", "", text, sizeof text, "WIN.INI"), 9u);
  EXPECT_STREQ(text, "waveaudio");
  for (const char* extension : {"mid", "avi", "mpg", "mov"})
    EXPECT_GT(GetProfileStringA("mci extensions", extension, "", text, sizeof text), 0u) << extension;
  EXPECT_GT(GetPrivateProfileStringA("mci", nullptr, "", text, sizeof text, "system.ini"), 0u);

  ASSERT_TRUE(WriteProfileStringA("intl", "sDecimal", ","));
  EXPECT_EQ(GetPrivateProfileStringA("INTL", "SDECIMAL", "?", text, sizeof text, nullptr), 1u);
  EXPECT_STREQ(text, ",");
  EXPECT_EQ(GetProfileStringA("intl", "sThousand", "?", text, sizeof text), 1u) << "the rest of the seed stays";
}

TEST(ProfileSettingsFolder, BareNamesLiveInTheSettingsFolder) {
  fs::path folder = std::getenv("QND_CONFIG_DIR");
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", "Torvex.prf"));
  EXPECT_EQ(ReadText(folder / "Torvex.prf"), "[S]\nk=v\n");
  char text[8];
  EXPECT_EQ(GetPrivateProfileStringA("s", "K", "", text, sizeof text, "TORVEX.PRF"), 1u);

  // A settings folder that does not exist yet is made on the first write.
  std::string moved = (folder / "moved").string() + "/";
  setenv("QND_CONFIG_DIR", moved.c_str(), 1);
  bool written = WritePrivateProfileStringA("S", "k", "v", "Fresh.ini");
  setenv("QND_CONFIG_DIR", folder.c_str(), 1);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadText(folder / "moved" / "Fresh.ini"), "[S]\nk=v\n");
}

TEST(ProfileSettingsFolder, WindowsDirectoryIsTheSettingsFolder) {
  fs::path folder = std::getenv("QND_CONFIG_DIR");
  std::string expected = "C:" + folder.string();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), expected.size());
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(GetWindowsDirectoryA(buffer, 4), expected.size() + 1) << "too small a buffer gets the size needed";

  // A settings folder that does not exist yet is made.
  fs::path moved = folder / "fresh";
  setenv("QND_CONFIG_DIR", moved.c_str(), 1);
  UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  setenv("QND_CONFIG_DIR", folder.c_str(), 1);
  EXPECT_EQ(length, expected.size() + 6);
  EXPECT_TRUE(fs::is_directory(moved));
}

}  // namespace
