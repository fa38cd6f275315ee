// The system's library names stand for the platform library, and its entry
// points are found by their plain names as well as their ANSI names.
#include <platform/core.h>
#include <platform/modules.h>

#include <gtest/gtest.h>

namespace {

HMODULE PlatformModule() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&GetProcAddress)); }

TEST(SystemModules, NamesAnswerThePlatformLibrary) {
  ASSERT_NE(PlatformModule(), 0u);
  for (const char* name : {"Shell32", "shell32.dll", "SHELL32.DLL", "User32", "kernel32.dll", "Gdi32", "COMDLG32",
                           "comctl32.dll", "Advapi32"}) {
    EXPECT_EQ(GetModuleHandleA(name), PlatformModule()) << name;
    HMODULE loaded = LoadLibraryA(name);
    EXPECT_EQ(loaded, PlatformModule()) << name;
    EXPECT_TRUE(FreeLibrary(loaded)) << name;
  }
  // The module stays after FreeLibrary: the platform is never unloaded.
  EXPECT_NE(GetProcAddress(GetModuleHandleA("Shell32"), "GetProcAddress"), nullptr);
}

TEST(SystemModules, OtherNamesAreNotTheSystem) {
  for (const char* name : {"Shell33", "shell32.exe", "C:\\windows\\shell32.dll", "shell"}) {
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleA(name), 0u) << name;
    EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND}) << name;
  }
}

TEST(SystemModules, PlainNamesFallBackToTheAnsiForm) {
  HMODULE shell = GetModuleHandleA("Shell32");
  FARPROC plain = GetProcAddress(shell, "GetModuleFileName");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain, GetProcAddress(shell, "GetModuleFileNameA"));
  EXPECT_EQ(plain, platform::AsFarProc(&GetModuleFileNameA));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(shell, "NoSuchEntryPoint"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_PROC_NOT_FOUND});
}

}  // namespace
