/*
 * Exercises the Windows-style module calls against real shared libraries: loading under several
 * spellings, lookup by name and ordinal, reference counts, file names, search rules and DllMain
 * notices. Handles and their counts belong to the whole process, so a test that loads a module
 * also frees it, and the DllMain tests rely on the test module being out of the process when they
 * begin. Error codes are read straight after the failing call, before another call can replace
 * them. The DllMain tests talk with the test module through environment variables.
 */
#include <platform/core.h>
#include <platform/modules.h>

#include "internal/host_path.h"
#include "scratch_dir.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using Add = int (*)(int, int);
using Twice = int (*)(int);

// Builds the string from the returned length, so a failed call that returns 0 gives an empty
// string. A handle of 0 stands for the program itself.
std::string FileName(HMODULE module) {
  char buffer[MAX_PATH];
  DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
  return std::string(buffer, n);
}

TEST(Modules, LoadByNameAndCallByNameAndOrdinal) {
  // Three spellings of one library: bare, upper case with the Windows extension, and the host's
  // own file name with prefix and suffix.
  const char* names[] = {"kernel_test_module", "KERNEL_TEST_MODULE.DLL", "libkernel_test_module.so"};
  for (const char* name : names) {
    HMODULE module = LoadLibraryA(name);
    ASSERT_NE(module, 0u) << name;
    auto add = platform::ProcAs<Add>(GetProcAddress(module, "KernelTestAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    // The ordinal must give the very pointer the name gave, so the two ways of lookup have to
    // agree.
    auto byNumber = platform::ProcAs<Add>(GetProcAddress(module, QND_ORDINAL_NUMBER(1)));
    EXPECT_EQ(byNumber, add);
    auto twice = platform::ProcAs<Twice>(GetProcAddress(module, QND_ORDINAL_NUMBER(7)));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);

    // Ordinals may have gaps: 1 and 7 are filled in this module while 2 is not, and the gap is
    // reported like an unknown name.
    EXPECT_EQ(GetProcAddress(module, QND_ORDINAL_NUMBER(2)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // A plain dlsym on a library handle also searches that library's dependencies, so a symbol
    // found there has to be turned down.
    EXPECT_EQ(GetProcAddress(module, "GetLastError"), nullptr) << "a dependency's symbols are not the module's";
    EXPECT_TRUE(FreeLibrary(module));
  }
}

// Resolved when the program is linked, not through GetProcAddress; C linkage keeps the name
// unmangled.
extern "C" int KernelLinkedNegate(int a);

// Holds two modules at once whose tables overlap on purpose: ordinal 1 is negate in one and add in
// the other, 3 exists just in the linked one and 7 just in the loaded one. A table shared between
// libraries would fail one of these lookups.
TEST(Modules, EachLibraryKeepsItsOwnOrdinalTable) {
  // The direct call shows that the library is in the process before LoadLibraryA is asked for it.
  ASSERT_EQ(KernelLinkedNegate(4), -4);
  HMODULE loaded = LoadLibraryA("kernel_test_module");
  ASSERT_NE(loaded, 0u);
  HMODULE linked = LoadLibraryA("kernel_linked_module");
  ASSERT_NE(linked, 0u);
  ASSERT_NE(linked, loaded);

  auto negate = platform::ProcAs<Twice>(GetProcAddress(linked, QND_ORDINAL_NUMBER(1)));
  ASSERT_NE(negate, nullptr);
  EXPECT_EQ(negate(5), -5);
  auto square = platform::ProcAs<Twice>(GetProcAddress(linked, QND_ORDINAL_NUMBER(3)));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square(5), 25);
  EXPECT_EQ(GetProcAddress(linked, QND_ORDINAL_NUMBER(7)), nullptr);

  auto add = platform::ProcAs<Add>(GetProcAddress(loaded, QND_ORDINAL_NUMBER(1)));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  auto twice = platform::ProcAs<Twice>(GetProcAddress(loaded, QND_ORDINAL_NUMBER(7)));
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(GetProcAddress(loaded, QND_ORDINAL_NUMBER(3)), nullptr);

  EXPECT_TRUE(FreeLibrary(linked));
  EXPECT_TRUE(FreeLibrary(loaded));
}

TEST(Modules, ReferencesAreCounted) {
  HMODULE first = LoadLibraryA("kernel_test_module.dll");
  HMODULE second = LoadLibraryA("kernel_test_module");
  ASSERT_NE(first, 0u);
  EXPECT_EQ(first, second) << "one module, one handle";
  // Asking for the handle takes no reference: the two frees below, matching the two loads, are
  // enough to retire it.
  EXPECT_EQ(GetModuleHandleA("Kernel_Test_Module.dll"), first);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(first, "KernelTestAdd"), nullptr) << "one reference is left";
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddress(first, "KernelTestAdd"), nullptr) << "the handle is retired";
  // A retired handle gives a different error from a missing entry, so a caller can tell the two
  // failures apart.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Modules, FileNamesAreWindowsForm) {
  HMODULE module = LoadLibraryA("kernel_test_module.dll");
  std::string name = FileName(module);
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(name.rfind("C:\\", 0), 0u) << name;
  // 25 is the length of the expected ending, backslash included.
  EXPECT_EQ(name.substr(name.size() - 25), "\\libkernel_test_module.so");

  // This load adds a second reference, which is given back at once so that the final free below is
  // the last one.
  HMODULE byPath = LoadLibraryA(name.c_str());
  EXPECT_EQ(byPath, module) << "a full Windows-form path loads the same module";
  FreeLibrary(byPath);

  char small[8];
  // Eight bytes hold seven characters and the terminator. The return value is the buffer size, not
  // the length needed, so the error code is what marks the name as cut.
  EXPECT_EQ(GetModuleFileNameA(module, small, sizeof small), 8u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), name.substr(0, 7)) << "cut short but terminated";
  FreeLibrary(module);

  std::string program = FileName(GetModuleHandleA(nullptr));
  EXPECT_NE(program.find("platform_kernel_tests"), std::string::npos) << program;
  EXPECT_EQ(FileName(0), program);
}

TEST(Modules, ModuleForAddressFindsTheOwner) {
  // The address of a platform function serves as the key; the library that holds its code must be
  // the answer.
  HMODULE platformModule = platform::ModuleForAddress(reinterpret_cast<const void*>(&LoadLibraryA));
  ASSERT_NE(platformModule, 0u);
  std::string name = FileName(platformModule);
  EXPECT_EQ(name.substr(name.size() - 15), "\\libplatform.so") << name;
  EXPECT_EQ(GetModuleHandleA("platform.dll"), platformModule);
  // The test made no load of its own here, yet the free succeeds, and the next line checks that
  // the handle still works.
  EXPECT_TRUE(FreeLibrary(platformModule)) << "a module the loader brought in stays";
  EXPECT_EQ(platform::ModuleForAddress(reinterpret_cast<const void*>(&LoadLibraryA)), platformModule);

  // Static storage lies in the program's own image; a local variable would lie on the stack, which
  // belongs to no module.
  static int inProgram = 0;
  EXPECT_EQ(platform::ModuleForAddress(&inProgram), GetModuleHandleA(nullptr));
  EXPECT_EQ(platform::ModuleForAddress(nullptr), 0u);
}

TEST(Modules, BareNamesNeverComeFromTheCurrentDirectory) {
  platform::testing::ScratchDir scratch;
  char module_path[MAX_PATH];
  HMODULE module = LoadLibraryA("kernel_test_module");
  ASSERT_NE(GetModuleFileNameA(module, module_path, sizeof module_path), 0u);
  // Copies a loadable library under a name found just in the scratch folder, so a failure to load
  // it by bare name comes from the search rule and not from a bad file. HostPath turns the
  // Windows-form path into one std::filesystem can open.
  fs::copy_file(platform::HostPath(module_path), scratch.path() / "libcwd_only_module.so");
  FreeLibrary(module);

  // The current directory is shared by the whole process, so it is saved here and put back once
  // the relative loads are done.
  fs::path saved = fs::current_path();
  fs::current_path(scratch.path());
  EXPECT_EQ(LoadLibraryA("cwd_only_module.dll"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  HMODULE explicitly = LoadLibraryA(".\\cwd_only_module.dll");
  EXPECT_NE(explicitly, 0u) << "a name with a folder is taken from that folder";
  FreeLibrary(explicitly);
  fs::current_path(saved);

  EXPECT_EQ(LoadLibraryA("no_such_module.dll"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA(""), 0u);
  EXPECT_EQ(GetModuleHandleA("no_such_module.dll"), 0u);
}

// Clears what the test module noted in the environment, and the refusal.
class DllMainTest : public ::testing::Test {
 protected:
  // The environment outlives a test and the module adds to its notes, so both variables are
  // cleared before each test. TearDown repeats this to keep a leftover refusal from failing loads
  // in later tests.
  void SetUp() override {
    unsetenv("KERNEL_TEST_MODULE_REFUSE");
    unsetenv("KERNEL_TEST_MODULE_CALLS");
  }
  void TearDown() override { SetUp(); }
  static std::string Calls() {
    // An unset variable comes back as null, which a std::string must not be built from; it reads
    // as no calls.
    const char* calls = std::getenv("KERNEL_TEST_MODULE_CALLS");
    return calls ? calls : "";
  }
};

TEST_F(DllMainTest, AttachedOnFirstLoadAndDetachedAtLastFree) {
  HMODULE first = LoadLibraryA("kernel_test_module.dll");
  ASSERT_NE(first, 0u);
  // A load through LoadLibraryA notes "loader;" first, where a plain dlopen notes "alone;" as a
  // later test shows.
  EXPECT_EQ(Calls(), "loader;attach;");
  HMODULE second = LoadLibraryA("kernel_test_module");
  EXPECT_EQ(second, first);
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(Calls(), "loader;attach;") << "a second load and its free reach no DllMain";
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(Calls(), "loader;attach;detach;");
  EXPECT_EQ(GetModuleHandleA("kernel_test_module.dll"), 0u) << "unloaded";
}

TEST_F(DllMainTest, RefusedAttachFailsTheLoadAndUnloads) {
  setenv("KERNEL_TEST_MODULE_REFUSE", "1", 1);
  // Clears the error so that the code checked below must have been set by this load.
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("kernel_test_module.dll"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // A refused attach is still followed by a detach before the library goes away.
  EXPECT_EQ(Calls(), "loader;attach;detach;");
  EXPECT_EQ(GetModuleHandleA("kernel_test_module.dll"), 0u) << "unloaded";

  unsetenv("KERNEL_TEST_MODULE_REFUSE");
  HMODULE module = LoadLibraryA("kernel_test_module.dll");
  EXPECT_NE(module, 0u) << "a later load starts afresh";
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(DllMainTest, LibraryInTheProcessAlreadyIsNotAttached) {
  // This first load serves to learn the library's full path; the free unloads it again, and its
  // notes are wiped before the real check.
  HMODULE found = LoadLibraryA("kernel_test_module.dll");
  ASSERT_NE(found, 0u);
  char path[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(found, path, sizeof path), 0u);
  FreeLibrary(found);
  unsetenv("KERNEL_TEST_MODULE_CALLS");

  // Opened behind the loader's back, as a library linked at build time is.
  void* dl = dlopen(platform::HostPath(path).c_str(), RTLD_NOW);
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(Calls(), "alone;");
  HMODULE module = LoadLibraryA("kernel_test_module.dll");
  ASSERT_NE(module, 0u);
  // Gives back the loader's reference; the one from dlopen keeps the library in the process until
  // dlclose.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Calls(), "alone;") << "DllMain belongs to the load that brought the library in";
  dlclose(dl);
  // The platform library came in with the program and not through LoadLibraryA, so the answer for
  // an address inside it is false.
  EXPECT_FALSE(platform::LoaderCallsDllMain(reinterpret_cast<const void*>(&LoadLibraryA)));
}

}  // namespace

TEST(Modules, VersionExAnswersTheNtPlatform) {
  OSVERSIONINFOA info{};
  // The caller must fill in the size field first; a zeroed structure is refused.
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  // GetVersion packs the major version in the low byte and the build in the high word: 0x0A280105
  // would give major 5 and build 0x0A28, which is 2600.
  EXPECT_EQ(info.dwMajorVersion, GetVersion() & 0xFF);
  EXPECT_EQ(info.dwBuildNumber, GetVersion() >> 16);
}
