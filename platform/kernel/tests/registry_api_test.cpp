#include "registry_test_support.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace registry_test;
using Bytes = std::vector<BYTE>;

class RegistryApi : public testing::Test {
 protected:
  void SetUp() override {
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TestKeyPath().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, key_.out(), &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  }
  HKEY key() const { return key_.get(); }

 private:
  KeyHolder key_;
};

Bytes BytesOf(const char* text, size_t size) { return Bytes(text, text + size); }

struct ValueCase {
  const char* label;
  DWORD type;
  Bytes given;
  Bytes stored;  // what reads back
};

TEST_F(RegistryApi, ValuesReadBackWithSizeQueriesAndShortBuffers) {
  const std::vector<ValueCase> cases = {
      {"sz", REG_SZ, BytesOf("hello", 6), BytesOf("hello", 6)},
      {"sz without terminator", REG_SZ, BytesOf("hello", 5), BytesOf("hello", 6)},
      {"empty sz", REG_SZ, {}, BytesOf("", 1)},
      {"expand_sz", REG_EXPAND_SZ, BytesOf("%TEMP%\\x", 9), BytesOf("%TEMP%\\x", 9)},
      {"multi_sz", REG_MULTI_SZ, BytesOf("one\0two\0", 9), BytesOf("one\0two\0", 9)},
      {"multi_sz short one terminator", REG_MULTI_SZ, BytesOf("one\0two", 8), BytesOf("one\0two\0", 9)},
      {"dword", REG_DWORD, {0x2A, 0, 0, 0x80}, {0x2A, 0, 0, 0x80}},
      {"binary with zeros", REG_BINARY, {0, 1, 0, 0xFF}, {0, 1, 0, 0xFF}},
      {"empty binary", REG_BINARY, {}, {}},
      {"qword kept", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"unknown type kept", 0x1234, {9, 8, 7}, {9, 8, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(RegSetValueExA(key(), c.label, 0, c.type, c.given.data(), static_cast<DWORD>(c.given.size())),
              ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExA(key(), c.label, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.stored.size());

    Bytes buffer(c.stored.size() + 4, 0xEE);
    size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RegQueryValueExA(key(), c.label, nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.stored.size());
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + size), c.stored);

    if (!c.stored.empty()) {
      Bytes shortBuffer(c.stored.size(), 0xEE);
      size = static_cast<DWORD>(c.stored.size() - 1);
      EXPECT_EQ(RegQueryValueExA(key(), c.label, nullptr, nullptr, shortBuffer.data(), &size), ERROR_MORE_DATA);
      EXPECT_EQ(size, c.stored.size());
      EXPECT_EQ(shortBuffer, Bytes(c.stored.size(), 0xEE)) << "a short buffer is left alone";
    }
  }
}

TEST_F(RegistryApi, ErrorCodes) {
  KeyHolder closed;
  ASSERT_EQ(RegCreateKeyA(key(), "Closed", closed.out()), ERROR_SUCCESS);
  HKEY stale = closed.get();
  ASSERT_EQ(RegCloseKey(stale), ERROR_SUCCESS);
  *closed.out() = 0;

  KeyHolder parent;
  ASSERT_EQ(RegCreateKeyA(key(), "Parent\\Child", parent.out()), ERROR_SUCCESS);
  BYTE buffer[16];
  DWORD size = sizeof buffer;
  char name[8];
  DWORD nameSize = sizeof name;
  HKEY out = 0;

  struct Case {
    const char* label;
    LONG result;
    LONG expected;
  };
  const std::vector<Case> cases = {
      {"query missing value", RegQueryValueExA(key(), "absent", nullptr, nullptr, buffer, &size),
       ERROR_FILE_NOT_FOUND},
      {"query with buffer and no size", RegQueryValueExA(key(), "absent", nullptr, nullptr, buffer, nullptr),
       ERROR_INVALID_PARAMETER},
      {"open missing key", RegOpenKeyExA(key(), "Nowhere", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND},
      {"delete missing key", RegDeleteKeyA(key(), "Nowhere"), ERROR_FILE_NOT_FOUND},
      {"delete key with subkeys", RegDeleteKeyA(key(), "Parent"), ERROR_ACCESS_DENIED},
      {"delete missing value", RegDeleteValueA(key(), "absent"), ERROR_FILE_NOT_FOUND},
      {"delete a root", RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED},
      {"enumerate past the end", RegEnumKeyA(key(), 5, name, sizeof name), ERROR_NO_MORE_ITEMS},
      {"enumerate values of none", RegEnumValueA(key(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
       ERROR_NO_MORE_ITEMS},
      {"create with leading separator", RegCreateKeyExA(key(), "\\Lead", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                         &out, nullptr),
       ERROR_BAD_PATHNAME},
      {"key name too long", RegCreateKeyA(key(), std::string(256, 'k').c_str(), &out), ERROR_INVALID_PARAMETER},
      {"null handle", RegOpenKeyExA(0, "x", 0, KEY_READ, &out), ERROR_INVALID_HANDLE},
      {"made-up handle", RegQueryValueExA(0x12345, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE},
      {"closed handle query", RegQueryValueExA(stale, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE},
      {"closed handle set", RegSetValueExA(stale, "x", 0, REG_DWORD, buffer, 4), ERROR_INVALID_HANDLE},
      {"closed handle close", RegCloseKey(stale), ERROR_INVALID_HANDLE},
      {"closed handle enumerate", RegEnumKeyA(stale, 0, name, sizeof name), ERROR_INVALID_HANDLE},
      {"closed handle flush", RegFlushKey(stale), ERROR_INVALID_HANDLE},
      {"set with null data", RegSetValueExA(key(), "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER},
      {"closing a root", RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.label;
  EXPECT_EQ(out, 0u) << "a failed open leaves a null handle";
}

TEST_F(RegistryApi, CreateReportsNewOrExistingAndOpensBothWays) {
  DWORD disposition = 0;
  KeyHolder first, second, opened;
  ASSERT_EQ(RegCreateKeyExA(key(), "A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, first.out(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  ASSERT_EQ(RegCreateKeyExA(key(), "A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, second.out(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_NE(first.get(), second.get());

  ASSERT_EQ(SetString(first.get(), "v", "through first"), ERROR_SUCCESS);
  EXPECT_EQ(GetString(second.get(), "v"), "through first");
  ASSERT_EQ(RegOpenKeyA(key(), "A\\B", opened.out()), ERROR_SUCCESS);
  EXPECT_EQ(GetString(opened.get(), "v"), "through first");

  HKEY same = 0;
  EXPECT_EQ(RegOpenKeyA(key(), nullptr, &same), ERROR_SUCCESS);
  EXPECT_EQ(same, key()) << "an empty subkey gives back the same handle";
}

TEST_F(RegistryApi, NamesAreCaseInsensitiveAndCasePreserving) {
  KeyHolder made, opened;
  ASSERT_EQ(RegCreateKeyA(key(), "MixedCase\\Inner", made.out()), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(key(), "MIXEDCASE\\inner", 0, KEY_READ, opened.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(made.get(), "ValueName", "first"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(made.get(), "VALUENAME", "second"), ERROR_SUCCESS);
  EXPECT_EQ(GetString(opened.get(), "valuename"), "second");

  char name[32];
  DWORD nameSize = sizeof name;
  ASSERT_EQ(RegEnumValueA(made.get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "ValueName");
  EXPECT_EQ(RegEnumValueA(made.get(), 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  ASSERT_EQ(RegEnumKeyA(key(), 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "MixedCase");

  KeyHolder again;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(key(), "mixedcase", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, again.out(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
}

TEST_F(RegistryApi, EnumeratesKeysSortedAndValuesInOrder) {
  for (const char* sub : {"delta", "Alpha", "charlie", "Bravo"}) {
    KeyHolder made;
    ASSERT_EQ(RegCreateKeyA(key(), sub, made.out()), ERROR_SUCCESS);
  }
  std::vector<std::string> keys;
  char name[64];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    FILETIME time{};
    LONG status = RegEnumKeyExA(key(), i, name, &size, nullptr, nullptr, nullptr, &time);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, std::strlen(name));
    EXPECT_NE(time.dwHighDateTime, 0u);
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));

  DWORD seven = 7;
  ASSERT_EQ(SetString(key(), "zeta", "z"), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key(), "a-number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&seven), 4), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key(), nullptr, "the default, longest value"), ERROR_SUCCESS);

  struct Expected {
    const char* name;
    DWORD type;
    DWORD size;
  };
  const std::array<Expected, 3> expected = {{{"zeta", REG_SZ, 2}, {"a-number", REG_DWORD, 4}, {"", REG_SZ, 27}}};
  for (DWORD i = 0; i < expected.size(); ++i) {
    DWORD nameSize = sizeof name, type = 0, dataSize = 0;
    ASSERT_EQ(RegEnumValueA(key(), i, name, &nameSize, nullptr, &type, nullptr, &dataSize), ERROR_SUCCESS);
    EXPECT_STREQ(name, expected[i].name);
    EXPECT_EQ(type, expected[i].type);
    EXPECT_EQ(dataSize, expected[i].size);
  }

  char tiny[3];
  DWORD tinySize = sizeof tiny;
  EXPECT_EQ(RegEnumKeyExA(key(), 0, tiny, &tinySize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  BYTE small[1];
  DWORD nameSize = sizeof name, smallSize = sizeof small;
  EXPECT_EQ(RegEnumValueA(key(), 0, name, &nameSize, nullptr, nullptr, small, &smallSize), ERROR_MORE_DATA);
  EXPECT_EQ(smallSize, 2u);

  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key(), nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxValueName,
                             &maxValue, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 4u);
  EXPECT_EQ(maxSubKey, 7u);
  EXPECT_EQ(values, 3u);
  EXPECT_EQ(maxValueName, 8u);
  EXPECT_EQ(maxValue, 27u);
}

TEST_F(RegistryApi, DefaultValuesThroughQueryValueAndSetValue) {
  ASSERT_EQ(RegSetValueA(key(), "Shell\\Open", REG_SZ, "open it", 0), ERROR_SUCCESS);
  char text[32];
  LONG size = sizeof text;
  ASSERT_EQ(RegQueryValueA(key(), "Shell\\Open", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "open it");
  EXPECT_EQ(size, 8);

  size = 0;
  ASSERT_EQ(RegQueryValueA(key(), "Shell\\Open", nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8);
  size = 4;
  EXPECT_EQ(RegQueryValueA(key(), "Shell\\Open", text, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8);

  size = sizeof text;
  ASSERT_EQ(RegQueryValueA(key(), "Shell", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "") << "a key without a default value reads as empty";
  EXPECT_EQ(size, 1);
  EXPECT_EQ(RegQueryValueA(key(), "Missing", text, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegSetValueA(key(), "Shell", REG_DWORD, "x", 0), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryApi, DeletingKeysAndValues) {
  KeyHolder child;
  ASSERT_EQ(RegCreateKeyA(key(), "Doomed", child.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(child.get(), "v", "x"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(child.get(), "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(child.get(), "v", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

  ASSERT_EQ(RegDeleteKeyA(key(), "DOOMED"), ERROR_SUCCESS);
  HKEY out = 0;
  EXPECT_EQ(RegOpenKeyExA(key(), "Doomed", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(child.get(), "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED)
      << "a handle to a deleted key reports it";
  EXPECT_EQ(RegCloseKey(child.get()), ERROR_SUCCESS);
  *child.out() = 0;
}

TEST_F(RegistryApi, ReadOnlyHandlesRefuseChanges) {
  KeyHolder reader;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TestKeyPath().c_str(), 0, KEY_READ, reader.out()), ERROR_SUCCESS);
  DWORD one = 1;
  HKEY out = 0;
  EXPECT_EQ(RegSetValueExA(reader.get(), "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(reader.get(), "New", 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(reader.get(), "v"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueExA(reader.get(), "v", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryRoots, ClassesRootIsMachineSoftwareClasses) {
  KeyHolder viaClasses, viaMachine;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".qsd", viaClasses.out()), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueA(viaClasses.get(), nullptr, REG_SZ, "Quendar.Show", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.QSD", 0, KEY_READ, viaMachine.out()),
            ERROR_SUCCESS);
  EXPECT_EQ(GetString(viaMachine.get(), ""), "Quendar.Show");
}

TEST(RegistryRoots, UserAndMachineAreSeparateTrees) {
  KeyHolder user, machine;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, TestKeyPath().c_str(), user.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(user.get(), "where", "user"), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, TestKeyPath().c_str(), machine.out()), ERROR_SUCCESS);
  EXPECT_EQ(GetString(machine.get(), "where"), "<missing>");
}

}  // namespace
