#include <platform/registry.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "Software\\Quendar\\SettingsTest";

// The same expectations run against both stores where they agree.
struct StoreCase {
  const char* label;
  std::unique_ptr<bxCSettings> (*make)();
};

std::unique_ptr<bxCSettings> makeRegistry() { return std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, kKey); }
std::unique_ptr<bxCSettings> makeIni() { return std::make_unique<bxCIniSettings>("settings_test.ini"); }

class BothStores : public testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override {
    store_ = GetParam().make();
    store_->DeleteSection("Prefs");
    store_->DeleteSection("Empty");
  }
  std::unique_ptr<bxCSettings> store_;
};

TEST_P(BothStores, WritesAndReadsBack) {
  ASSERT_TRUE(store_->WriteString("Prefs", "Name", "Quendar"));
  ASSERT_TRUE(store_->WriteInt("Prefs", "Count", 42));
  const BYTE blob[] = {1, 2, 3, 250};
  ASSERT_TRUE(store_->WriteBinary("Prefs", "Blob", blob, sizeof blob));

  CString text;
  EXPECT_TRUE(store_->GetString("Prefs", "Name", "x", text));
  EXPECT_EQ(text, "Quendar");
  LONG n = 0;
  EXPECT_TRUE(store_->GetInt("Prefs", "Count", 7, &n));
  EXPECT_EQ(n, 42);
  BYTE back[4] = {};
  EXPECT_TRUE(store_->GetBinary("Prefs", "Blob", back, sizeof back));
  EXPECT_EQ(std::memcmp(back, blob, sizeof blob), 0);
  BYTE shorter[3] = {9, 9, 9};
  EXPECT_FALSE(store_->GetBinary("Prefs", "Blob", shorter, sizeof shorter));
  EXPECT_EQ(shorter[0], 9);

  EXPECT_TRUE(store_->DeleteValue("Prefs", "Name"));
  store_->GetString("Prefs", "Name", "gone", text);
  EXPECT_EQ(text, "gone");
}

TEST_P(BothStores, EnumeratesNames) {
  store_->WriteString("Prefs", "a", "1");
  store_->WriteString("Prefs", "b", "2");
  store_->WriteString("Prefs", "c", "3");
  std::set<std::string> names;
  CString name;
  for (BOOL more = store_->EnumFirst("Prefs", name); more; more = store_->EnumNext(name))
    names.insert(std::string(name));
  EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(store_->EnumNext(name));
  store_->EnumEnd();
  EXPECT_FALSE(store_->EnumFirst("Empty", name));
  EXPECT_FALSE(store_->EnumNext(name));
}

TEST_P(BothStores, ScrambledValuesDifferEachTimeAndReadBack) {
  const char secret[] = "dial-up";
  ASSERT_TRUE(store_->WriteScrambledBinary("Prefs", "S1", secret, sizeof secret));
  ASSERT_TRUE(store_->WriteScrambledBinary("Prefs", "S2", secret, sizeof secret));
  std::vector<BYTE> raw1(4 + 2 * sizeof secret), raw2(raw1.size());
  ASSERT_TRUE(store_->GetBinary("Prefs", "S1", raw1.data(), static_cast<UINT>(raw1.size())));
  ASSERT_TRUE(store_->GetBinary("Prefs", "S2", raw2.data(), static_cast<UINT>(raw2.size())));
  EXPECT_NE(raw1, raw2);
  EXPECT_EQ(std::string(raw1.begin(), raw1.end()).find("dial"), std::string::npos);
  char back[sizeof secret] = {};
  EXPECT_TRUE(store_->GetScrambledBinary("Prefs", "S1", back, sizeof back));
  EXPECT_STREQ(back, secret);
  EXPECT_TRUE(store_->GetScrambledBinary("Prefs", "S2", back, sizeof back));
  EXPECT_STREQ(back, secret);
  EXPECT_FALSE(store_->GetScrambledBinary("Prefs", "S1", back, sizeof back - 1));
  std::vector<BYTE> zeros(4 + 2 * 3, 0);
  store_->WriteBinary("Prefs", "Z", zeros.data(), static_cast<UINT>(zeros.size()));
  EXPECT_FALSE(store_->GetScrambledBinary("Prefs", "Z", back, 3));
}

INSTANTIATE_TEST_SUITE_P(Stores, BothStores,
                         testing::Values(StoreCase{"Registry", makeRegistry}, StoreCase{"Ini", makeIni}),
                         [](const auto& info) { return std::string(info.param.label); });

// Where the two stores part ways on a missing value.
TEST(SettingsFallbacks, MissingIntegerIsFalseInTheRegistryButTrueInAnIniFile) {
  bxCRegSettings reg(HKEY_CURRENT_USER, kKey);
  bxCIniSettings ini("settings_test.ini");
  LONG value = 0;
  EXPECT_FALSE(reg.GetInt("Missing", "Nothing", 17, &value));
  EXPECT_EQ(value, 17);
  value = 0;
  EXPECT_TRUE(ini.GetInt("Missing", "Nothing", 17, &value));
  EXPECT_EQ(value, 17);
}

TEST(SettingsFallbacks, IntegerOfAStringValueIsTheDefault) {
  bxCRegSettings reg(HKEY_CURRENT_USER, kKey);
  reg.WriteString("Types", "Text", "12");
  LONG value = 0;
  EXPECT_FALSE(reg.GetInt("Types", "Text", -1, &value));
  EXPECT_EQ(value, -1);
  char buffer[4];
  EXPECT_FALSE(reg.GetStringBuf("Types", "Missing", "def", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "def");
}

TEST(SettingsFallbacks, ReadingAMissingSectionCreatesItsKey) {
  bxCRegSettings reg(HKEY_CURRENT_USER, kKey);
  reg.DeleteSection("Fresh");
  CString text;
  EXPECT_FALSE(reg.GetString("Fresh", "Value", "default", text));
  EXPECT_EQ(text, "default");
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quendar\\SettingsTest\\Fresh", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(SettingsFallbacks, SubKeysEnumerate) {
  bxCRegSettings reg(HKEY_CURRENT_USER, kKey);
  reg.WriteInt("Tree\\One", "x", 1);
  reg.WriteInt("Tree\\Two", "x", 2);
  CString name;
  std::set<std::string> names;
  for (BOOL more = reg.EnumFirstSubKey("Tree", name); more; more = reg.EnumNext(name)) names.insert(std::string(name));
  EXPECT_EQ(names, (std::set<std::string>{"One", "Two"}));
}

TEST(SettingsFallbacks, LongIniStringsAreReadWhole) {
  bxCIniSettings ini("settings_test.ini");
  std::string longText(600, 'x');
  longText[599] = 'y';
  ASSERT_TRUE(ini.WriteString("Long", "Value", longText.c_str()));
  CString text;
  EXPECT_TRUE(ini.GetString("Long", "Value", "", text));
  EXPECT_EQ(std::string(text), longText);
}

TEST(SettingsFallbacks, AStoreWithoutItsKeyStringFailsEveryRead) {
  bxCUserRegSettings user;
  EXPECT_FALSE(user.HasRoot());
  CString text;
  EXPECT_FALSE(user.GetString("Prefs", "Name", "fallback", text));
  EXPECT_EQ(text, "fallback");
  LONG value = 0;
  EXPECT_FALSE(user.GetInt("Prefs", "Count", 5, &value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(user.WriteString("Prefs", "Name", "x"));
}

TEST(SettingsRecentFiles, KeepsEntriesInTheStoreUnderNumbers) {
  bxCRegSettings reg(HKEY_CURRENT_USER, kKey);
  reg.DeleteSection("Recent");
  {
    bxCRecentFileList list(0xE110, "Recent", "File%d", 4, 30, &reg);
    list.Add("C:\\first.qsd");
    list.Add("C:\\second.qsd");
    list.WriteList();
  }
  CString text;
  EXPECT_TRUE(reg.GetString("Recent", "0", "", text));
  EXPECT_EQ(text, "C:\\second.qsd");
  EXPECT_FALSE(reg.GetString("Recent", "2", "", text));
  bxCRecentFileList list(0xE110, "Recent", "File%d", 4, 30, &reg);
  list.ReadList();
  EXPECT_EQ(list[1], "C:\\first.qsd");
  EXPECT_TRUE(list[2].IsEmpty());
}

}  // namespace
