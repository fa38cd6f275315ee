// The document's speller and the registry section "Dictionary": defaults
// written on first use, a user dictionary that no longer opens replaced by
// the default one, the list, add and remove functions (with a fake
// speller), and the hunspell speller on the system's dictionary.
#include <qndul50/settings.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app_fixture.h"
#include "spell_dictionary.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Log;

// Records every call; refuses the paths it is told to.
class FakeSpeller : public bxCSpellDictionary {
 public:
  FakeSpeller(Log& log, const std::set<std::string>& refused, bool loads) : log_(log), refused_(refused), loads_(loads) {}
  BOOL LoadSpellerLibrary() override {
    log_.push_back("LoadSpellerLibrary");
    return loads_;
  }
  void FreeSpellerLibrary() override { log_.push_back("FreeSpellerLibrary"); }
  BOOL OpenMainDictionary(LPCSTR path) override {
    log_.push_back(std::string("OpenMain ") + path);
    return !refused_.contains(path);
  }
  void CloseMainDictionary() override { log_.push_back("CloseMain"); }
  BOOL OpenUserDictionary(LPCSTR path, BOOL create) override {
    log_.push_back(std::string("OpenUser ") + path + (create ? " create" : ""));
    return !refused_.contains(path);
  }
  void CloseUserDictionary() override { log_.push_back("CloseUser"); }
  BOOL SpellWord(LPCSTR) override { return TRUE; }
  BOOL AddUserWord(LPCSTR) override { return TRUE; }

 private:
  Log& log_;
  const std::set<std::string>& refused_;
  bool loads_;
};

class SpellingServices : public qndTextFormattingServices {
 public:
  explicit SpellingServices(Log& log) : log_(log) {}
  std::unique_ptr<bxCSpellDictionary> CreateSpellDictionary() override {
    log_.push_back("CreateSpellDictionary");
    if (noSpeller) return nullptr;
    return std::make_unique<FakeSpeller>(log_, refused, loads);
  }
  std::set<std::string> refused;
  bool loads = true;
  bool noSpeller = false;

 private:
  Log& log_;
};

class DictionariesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto services = std::make_unique<SpellingServices>(app->log);
    services_ = services.get();
    app->m_neighbours.textFormatting = std::move(services);
    ASSERT_TRUE(Start());
    app->GetDirectory("Exe", "", exe_);
    store_ = app->GetUserStore();
    app->log.clear();
  }
  std::string Text(LPCSTR value) {
    CString text;
    return store_->GetString("Dictionary", value, "(none)", text) ? std::string(text) : "(none)";
  }
  LONG Number(LPCSTR value) {
    LONG number = -1;
    store_->GetInt("Dictionary", value, -1, &number);
    return number;
  }
  std::string InExe(const char* name) const { return std::string(exe_) + name; }

  SpellingServices* services_ = nullptr;
  bxCSettings* store_ = nullptr;
  CString exe_;
};

TEST_F(DictionariesTest, TheFirstSpellerWritesTheDefaults) {
  store_->DeleteSection("Dictionary");
  EXPECT_EQ(Doc()->OpenSpeller(), 0);
  EXPECT_EQ(Number("Which One"), 1);
  EXPECT_EQ(Number("Main In Use"), 0);
  EXPECT_EQ(Text("Main Path 0"), InExe("USEng.spl"));
  EXPECT_EQ(Number("User In Use"), 0);
  EXPECT_EQ(Text("User Path 0"), InExe("Custom.dic"));
  EXPECT_EQ(app->log, (Log{"CreateSpellDictionary", "LoadSpellerLibrary", "OpenMain " + InExe("USEng.spl"),
                           "OpenUser " + InExe("Custom.dic") + " create"}));
  app->log.clear();
  Doc()->CloseSpeller();
  EXPECT_EQ(app->log, (Log{"CloseMain", "CloseUser"}));
  // The next run keeps the speller object.
  app->log.clear();
  EXPECT_EQ(Doc()->OpenSpeller(), 0);
  EXPECT_EQ(app->log.front(), "OpenMain " + InExe("USEng.spl"));
}

TEST_F(DictionariesTest, AUserDictionaryThatDoesNotOpenBecomesCustomDic) {
  ASSERT_TRUE(Doc()->WriteDictionaryDefaults());
  store_->WriteString("Dictionary", "User Path 0", "C:\\gone\\Mine.dic");
  services_->refused = {"C:\\gone\\Mine.dic"};
  EXPECT_EQ(Doc()->OpenSpeller(), 0);
  EXPECT_EQ(Text("User Path 0"), InExe("Custom.dic"));
  EXPECT_EQ(app->log.back(), "OpenUser " + InExe("Custom.dic") + " create");

  // When the default does not open either, the speller goes: 4.
  Doc()->CloseSpeller();
  services_->refused.insert(InExe("Custom.dic"));
  app->log.clear();
  EXPECT_EQ(Doc()->OpenSpeller(), 4);
  EXPECT_EQ(app->log.back(), "FreeSpellerLibrary");
  EXPECT_EQ(Doc()->GetSpeller(), nullptr);
}

TEST_F(DictionariesTest, OpenStatusesNameWhatFailed) {
  struct Case {
    const char* name;
    bool noSpeller;
    bool loads;
    bool mainRefused;
    LONG status;
  };
  for (const Case c : {Case{"no speller object", true, true, false, 5}, Case{"no library", false, false, false, 2},
                       Case{"no main dictionary", false, true, true, 3}}) {
    SCOPED_TRACE(c.name);
    services_->noSpeller = c.noSpeller;
    services_->loads = c.loads;
    services_->refused = c.mainRefused ? std::set<std::string>{InExe("USEng.spl")} : std::set<std::string>{};
    EXPECT_EQ(Doc()->OpenSpeller(), c.status);
    EXPECT_EQ(Doc()->GetSpeller(), nullptr);
  }
}

TEST_F(DictionariesTest, ListingAddingAndRemovingUserDictionaries) {
  ASSERT_TRUE(Doc()->WriteDictionaryDefaults());
  std::vector<CString> list;
  LONG inUse = -1;
  EXPECT_EQ(Doc()->ListUserDictionaries(list, &inUse), 0);
  EXPECT_EQ(list, std::vector<CString>{"Custom.dic"});

  // A new path is added, made the one in use and opened once.
  EXPECT_EQ(Doc()->AddUserDictionary("C:\\words\\Names.dic"), 0);
  EXPECT_EQ(Text("User Path 1"), "C:\\words\\Names.dic");
  EXPECT_EQ(Number("User In Use"), 1);
  EXPECT_EQ(app->log.back(), "CloseUser");
  // The same path in another case only becomes the one in use again.
  EXPECT_EQ(Doc()->AddUserDictionary("C:\\words\\Law.dic"), 0);
  ASSERT_EQ(Number("User In Use"), 2);
  app->log.clear();
  EXPECT_EQ(Doc()->AddUserDictionary("c:\\WORDS\\names.DIC"), 0);
  EXPECT_EQ(Number("User In Use"), 1);
  EXPECT_EQ(Text("User Path 3"), "(none)");
  EXPECT_TRUE(app->log.empty()) << "no speller was opened";

  ASSERT_EQ(Doc()->ListUserDictionaries(list, &inUse), 0);
  EXPECT_EQ(list, (std::vector<CString>{"Custom.dic", "Names.dic", "Law.dic"}));
  EXPECT_EQ(inUse, 1);

  // Removing moves the later values down; the removed index stays in use
  // unless it was the last.
  EXPECT_EQ(Doc()->RemoveUserDictionary(1), 0);
  EXPECT_EQ(Text("User Path 1"), "C:\\words\\Law.dic");
  EXPECT_EQ(Text("User Path 2"), "(none)");
  EXPECT_EQ(Number("User In Use"), 1);
  EXPECT_EQ(Doc()->RemoveUserDictionary(1), 0);
  EXPECT_EQ(Text("User Path 1"), "(none)");
  EXPECT_EQ(Number("User In Use"), 0);

  // The main dictionary's path and the one in use.
  EXPECT_EQ(Doc()->SetMainDictionaryPath("C:\\spell\\British.spl"), 0);
  CString mainPath;
  Doc()->GetMainDictionaryPath(mainPath);
  EXPECT_STREQ(mainPath, "C:\\spell\\British.spl");
  EXPECT_EQ(Doc()->SetDictionaryInUse(0, FALSE), 0);
  ASSERT_EQ(Doc()->ListDictionaries(list, &inUse, FALSE), 0);
  EXPECT_EQ(list, std::vector<CString>{"British.spl"});
  store_->DeleteSection("Dictionary");
  EXPECT_EQ(Doc()->ListDictionaries(list, &inUse, FALSE), 6);
  Doc()->GetMainDictionaryPath(mainPath);
  EXPECT_STREQ(mainPath, "USEng.spl");
}

// The program's own speller: the default main dictionary is the system's
// American English one; a user dictionary is made when missing and keeps
// the words added to it.
TEST(HunspellDictionary, ChecksWordsAndKeepsTheUserDictionary) {
  if (!std::filesystem::exists(bxCHunspellDictionary::SystemFolder() + "/en_US.dic"))
    GTEST_SKIP() << "hunspell-en-us is not installed";
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "hunspell";
  std::filesystem::create_directories(folder);
  const std::string user = (folder / "Custom.dic").string();
  std::filesystem::remove(user);
  char windowsForm[MAX_PATH] = {};
  GetFullPathNameA(user.c_str(), MAX_PATH, windowsForm, nullptr);
  {
    bxCHunspellDictionary speller;
    EXPECT_FALSE(speller.OpenMainDictionary("C:\\nowhere\\USEng.spl")) << "before the library is loaded";
    ASSERT_TRUE(speller.LoadSpellerLibrary());
    ASSERT_TRUE(speller.OpenMainDictionary("C:\\nowhere\\USEng.spl"));
    EXPECT_FALSE(speller.OpenUserDictionary(windowsForm, FALSE)) << "missing and not to be made";
    ASSERT_TRUE(speller.OpenUserDictionary(windowsForm, TRUE));
    EXPECT_TRUE(std::filesystem::exists(user));
    EXPECT_TRUE(speller.SpellWord("presentation"));
    EXPECT_FALSE(speller.SpellWord("Quendar"));
    ASSERT_TRUE(speller.AddUserWord("Quendar"));
    EXPECT_TRUE(speller.SpellWord("Quendar"));
    speller.CloseUserDictionary();
    EXPECT_FALSE(speller.SpellWord("Quendar")) << "the user's words go with their dictionary";
    speller.FreeSpellerLibrary();
  }
  bxCHunspellDictionary again;
  ASSERT_TRUE(again.LoadSpellerLibrary());
  ASSERT_TRUE(again.OpenUserDictionary(windowsForm, FALSE));
  ASSERT_TRUE(again.OpenMainDictionary("USEng.spl"));
  EXPECT_TRUE(again.SpellWord("Quendar"));
  std::ifstream in(user);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Quendar\r");
}

}  // namespace
