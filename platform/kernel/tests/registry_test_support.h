// Helpers shared by the registry tests: a fresh key per test and the files
// of the settings folder the test run was given.
#pragma once

#include <platform/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace registry_test {

inline std::filesystem::path ConfigDir() { return std::filesystem::path(std::getenv("QND_CONFIG_DIR")); }
inline std::filesystem::path UserFile() { return ConfigDir() / "registry-current-user.txt"; }
inline std::filesystem::path MachineFile() { return ConfigDir() / "registry-local-machine.txt"; }

// "Software\QndTests\<suite>.<test>", so tests sharing one run never meet.
inline std::string TestKeyPath() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("Software\\QndTests\\") + info->test_suite_name() + "." + info->name();
}

// Closes the key when the test ends.
class KeyHolder {
 public:
  KeyHolder() = default;
  explicit KeyHolder(HKEY key) : key_(key) {}
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  HKEY get() const { return key_; }
  HKEY* out() { return &key_; }

 private:
  HKEY key_ = 0;
};

inline LONG SetString(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

inline std::string GetString(HKEY key, const char* name) {
  char buffer[512] = {};
  DWORD size = sizeof buffer;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return "<missing>";
  return buffer;
}

}  // namespace registry_test
