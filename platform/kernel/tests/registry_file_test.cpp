// The registry's files: where they land, what a hand-written or damaged file
// gives, and that every name and byte survives being written and read back.
#include "registry_test_support.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace registry_test;
namespace fs = std::filesystem;

// HKEY_USERS is kept in this file. The tests that swap a file in from outside use it, so the keys
// that other tests hold under the current user's root stay untouched.
fs::path UsersFile() { return ConfigDir() / "registry-users.txt"; }

// Reads in binary so that carriage returns and bytes such as \xe9 compare exactly. A file that
// cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the file the way another process would: a new file renamed over it.
void ReplaceFile(const fs::path& file, const std::string& text) {
  // The new file sits in the same folder, so the rename stays within one file system and swaps the
  // content in a single step.
  fs::path temp = file;
  temp += ".new";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes it. The
  // rename must come after that, or a partly written file could be moved into place.
  std::ofstream(temp, std::ios::binary) << text;
  fs::rename(temp, file);
}

// Gives every sibling whose name begins with the file's own name plus ".damaged-". A set lets the
// caller tell a new copy from those that were there before.
std::set<fs::path> DamagedCopies(const fs::path& file) {
  std::set<fs::path> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0)
      found.insert(entry.path());
  return found;
}

TEST(RegistryFile, LandsInTheRunsOwnSettingsFolder) {
  KeyHolder user, machine;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, TestKeyPath().c_str(), user.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(user.get(), "Marker", "in the user file"), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, TestKeyPath().c_str(), machine.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(machine.get(), "Marker", "in the machine file"), ERROR_SUCCESS);

  // Both keys are still open here, so the values must reach the files without waiting for a close.
  std::string userText = ReadText(UserFile());
  std::string machineText = ReadText(MachineFile());
  // rfind with position 0 matches at the very start or not at all, so this checks that the header
  // is the first line.
  EXPECT_EQ(userText.rfind("QNDREG 1\n", 0), 0u);
  EXPECT_NE(userText.find("\"Marker\"=sz:\"in the user file\""), std::string::npos) << userText;
  EXPECT_EQ(userText.find("machine file"), std::string::npos);
  EXPECT_NE(machineText.find("\"Marker\"=sz:\"in the machine file\""), std::string::npos) << machineText;
  // Other users of the machine must get no read access to the user's settings.
  EXPECT_EQ(fs::status(UserFile()).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(RegistryFile, HandWrittenFilesAreRead) {
  // The text mixes CRLF and LF line ends and has a comment and an empty line. %25 and %5d stand
  // for '%' and ']' in a key name. The last section names the first key again in another case, and
  // its value must join that key.
  ReplaceFile(UsersFile(),
              "QNDREG 1\r\n"
              "# written by hand\n"
              "[Hand\\Made]\n"
              "@=sz:\"default\"\n"
              "\"Escapes\"=sz:\"q\\\" b\\\\ t\\t hi\\xe9\"\n"
              "\"Number\"=dword:0000002a\n"
              "\"List\"=multi_sz:\"a\\0bc\\0\"\n"
              "\"Blob\"=binary:00,ff,10\n"
              "\"Empty\"=binary:\n"
              "\"Odd\"=hex(11):01,02\n"
              "\n"
              "[Hand\\Per%25cent%5d]\n"
              "[hand\\made]\n"
              "\"Later\"=sz:\"merged into the same key\"\n");
  KeyHolder key, odd;
  ASSERT_EQ(RegOpenKeyExA(HKEY_USERS, "Hand\\Made", 0, KEY_READ, key.out()), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_USERS, "Hand\\Per%cent]", 0, KEY_READ, odd.out()), ERROR_SUCCESS);

  struct Case {
    const char* name;
    DWORD type;
    // Built with an explicit length, because a plain literal would stop at the first NUL.
    std::string bytes;
  };
  // Strings gain a closing NUL: "default" is 7 characters and comes back as 8 bytes. The list's 5
  // written bytes become 6 in the same way. The dword 0000002a comes back low byte first as 2a 00
  // 00 00, and the number in hex(11) is read as decimal 11.
  const std::vector<Case> cases = {
      {"", REG_SZ, std::string("default\0", 8)},
      {"Escapes", REG_SZ, std::string("q\" b\\ t\t hi\xe9\0", 13)},
      {"Number", REG_DWORD, std::string("\x2a\0\0\0", 4)},
      {"List", REG_MULTI_SZ, std::string("a\0bc\0\0", 6)},
      {"Blob", REG_BINARY, std::string("\0\xff\x10", 3)},
      {"Empty", REG_BINARY, std::string()},
      {"Odd", 11, std::string("\x01\x02", 2)},
      {"Later", REG_SZ, std::string("merged into the same key\0", 25)},
  };
  for (const auto& c : cases) {
    BYTE buffer[64];
    // The size goes in as the room in the buffer and comes back as the stored length, so it has to
    // be set anew for each case.
    DWORD type = 0, size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key.get(), c.name, nullptr, &type, buffer, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.bytes) << c.name;
  }
}

TEST(RegistryFile, DamagedFilesAreKeptAsideAndTheRootStartsEmpty) {
  std::string deep = "QNDREG 1\n[";
  // Builds k\k\...\k with 513 names and 512 separators, since the first name gets no backslash
  // before it.
  for (int i = 0; i < 513; ++i) deep += i ? "\\k" : "k";
  deep += "]\n";
  // Each text breaks the format in one place. A file of no bytes counts as damaged too, because it
  // lacks the header line. The long key name has 256 characters, one more than the registry's
  // limit of 255.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"foreign text", "[Software]\n\"a\"=sz:\"b\"\n"},
      {"newer version", "QNDREG 2\n[Software]\n"},
      {"unterminated quote", "QNDREG 1\n[Software]\n\"a\"=sz:\"b\n"},
      {"bad escape", "QNDREG 1\n[Software]\n\"a\"=sz:\"\\q\"\n"},
      {"bad hex", "QNDREG 1\n[Software]\n\"a\"=binary:0g\n"},
      {"dangling comma", "QNDREG 1\n[Software]\n\"a\"=binary:01,\n"},
      {"short dword", "QNDREG 1\n[Software]\n\"a\"=dword:2a\n"},
      {"unknown type", "QNDREG 1\n[Software]\n\"a\"=float:1\n"},
      {"value before a key", "QNDREG 1\n\"a\"=sz:\"b\"\n"},
      {"unterminated key", "QNDREG 1\n[Software\n"},
      {"NUL in a key name", "QNDREG 1\n[Soft%00ware]\n"},
      {"empty key name", "QNDREG 1\n[Software\\\\Quendar]\n"},
      {"key name too long", "QNDREG 1\n[" + std::string(256, 'k') + "]\n"},
      {"tree too deep", deep},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    // Copies from earlier cases stay in the folder, so this case's copy is found by comparing the
    // folder before and after.
    auto before = DamagedCopies(UsersFile());
    ReplaceFile(UsersFile(), text);

    HKEY key = 0;
    // The first call that meets the damaged file reports it and sets it aside. The same call
    // repeated below then succeeds.
    EXPECT_EQ(RegCreateKeyA(HKEY_USERS, "After", &key), ERROR_BADDB);
    auto after = DamagedCopies(UsersFile());
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const auto& copy : after) {
      if (!before.count(copy)) {
        EXPECT_EQ(ReadText(copy), text) << "the damaged file is kept as it was";
      }
    }

    ASSERT_EQ(RegCreateKeyA(HKEY_USERS, "After", &key), ERROR_SUCCESS) << "the root starts again empty";
    // Index 1 is past the single key "After", yet a null buffer is still reported as a bad
    // parameter. With a real buffer the same index ends the list, which shows that nothing from
    // the damaged text was kept.
    EXPECT_EQ(RegEnumKeyA(HKEY_USERS, 1, nullptr, 0), ERROR_INVALID_PARAMETER);
    char name[16];
    EXPECT_EQ(RegEnumKeyA(HKEY_USERS, 1, name, sizeof name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    // The replacement written for the new root must itself be readable, so it starts with the
    // header again.
    EXPECT_EQ(ReadText(UsersFile()).rfind("QNDREG 1\n", 0), 0u);
  }
}

TEST(RegistryFile, UnusualNamesAndBytesSurviveAReload) {
  // The names hold characters that mean something in the file: brackets around keys, '%' for
  // escapes, '#' for comments and '@' for the default value.
  const std::vector<std::string> keyNames = {"spaces  inside ", "per%cent", "brack]et[", "caf\xe9", "tab\there",
                                             "#not a comment", "@"};
  // A value really named "@" must stay apart from the default value, which the file writes as a
  // bare @.
  const std::vector<std::string> valueNames = {"quote\"d", "back\\slash", "=equals=", "@", "line\nbreak", "\xff"};
  // The length of 15 is given because the data starts with a NUL: ten special bytes, then a space
  // and "text".
  const std::string data("\0\x01\"\\\n\r\t\x7f\x80\xff text", 15);
  for (const auto& keyName : keyNames) {
    KeyHolder key;
    ASSERT_EQ(RegCreateKeyA(HKEY_USERS, ("Unusual\\" + keyName).c_str(), key.out()), ERROR_SUCCESS) << keyName;
    for (const auto& valueName : valueNames) {
      ASSERT_EQ(RegSetValueExA(key.get(), valueName.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                               static_cast<DWORD>(data.size())),
                ERROR_SUCCESS);
      // A string is stored beside each binary value, so both ways of writing data are tried with
      // every name.
      ASSERT_EQ(SetString(key.get(), (valueName + " text").c_str(), "t\xe9xt \"quoted\" \\ \x01"), ERROR_SUCCESS);
    }
  }
  // Without this the checks below could be answered from the tree in memory and would prove
  // nothing about the file.
  ReplaceFile(UsersFile(), ReadText(UsersFile()));  // the next call reads the file again

  for (const auto& keyName : keyNames) {
    KeyHolder key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_USERS, ("Unusual\\" + keyName).c_str(), 0, KEY_READ, key.out()), ERROR_SUCCESS)
        << keyName;
    for (const auto& valueName : valueNames) {
      BYTE buffer[32];
      DWORD size = sizeof buffer;
      ASSERT_EQ(RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), data) << keyName << " / " << valueName;
      EXPECT_EQ(GetString(key.get(), (valueName + " text").c_str()), "t\xe9xt \"quoted\" \\ \x01");
    }
  }
  char name[64];
  std::vector<std::string> listed;
  KeyHolder parent;
  ASSERT_EQ(RegOpenKeyA(HKEY_USERS, "Unusual", parent.out()), ERROR_SUCCESS);
  for (DWORD i = 0; RegEnumKeyA(parent.get(), i, name, sizeof name) == ERROR_SUCCESS; ++i) listed.push_back(name);
  // Compared as sets, so the order of enumeration is left open.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), std::set<std::string>(keyNames.begin(), keyNames.end()));
}

}  // namespace
