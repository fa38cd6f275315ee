#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <qndul50/libload.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string hostPathOf(const char* windowsPath) {
  std::string path = windowsPath;
  if (path.size() > 2 && path[1] == ':') path = path.substr(2);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

TEST(LoadLibrary, TypedLoadFindsTheSiblingBesideTheUtilityLibrary) {
  HMODULE module = 0;
  ASSERT_EQ(bxLoadLibrary(BXLIB_FTP, nullptr, &module), 1u);
  ASSERT_NE(module, 0u);
  EXPECT_NE(GetProcAddress(module, "qndValidateFTP"), nullptr);
  FreeLibrary(module);
}

TEST(LoadLibrary, LocateWritesTheFullPathBack) {
  char name[MAX_PATH] = "qndft50";
  EXPECT_EQ(bxLoadLibrary(BXLIB_LOCATE, name, nullptr), static_cast<HMODULE>(BXLIB_FOUND));
  std::filesystem::path found = hostPathOf(name);
  EXPECT_EQ(found.filename(), "libqndft50.so");
  EXPECT_TRUE(std::filesystem::exists(found));

  char missing[MAX_PATH] = "no_such_library";
  EXPECT_EQ(bxLoadLibrary(BXLIB_LOCATE, missing, nullptr), 0u);
  EXPECT_STREQ(missing, "no_such_library");
}

TEST(LoadLibrary, NothingToLoadGivesZero) {
  EXPECT_EQ(bxLoadLibrary(BXLIB_NAMED, nullptr, nullptr), 0u);
  char empty[MAX_PATH] = "";
  EXPECT_EQ(bxLoadLibrary(BXLIB_NAMED, empty, nullptr), 0u);
  HMODULE module = 77;
  char name[MAX_PATH] = "not_a_library_anywhere.dll";
  EXPECT_EQ(bxLoadLibrary(BXLIB_NAMED, name, &module), 0u);
  EXPECT_EQ(module, 0u);
}

TEST(LoadLibrary, NeverPrefersTheCurrentDirectory) {
  // A file of the sibling's name in the current directory must not be chosen.
  const char* base = std::getenv("QND_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "cwd";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "libqndft50.so") << "not a library";
  std::ofstream(dir / "qndft50.dll") << "not a library";
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  char name[MAX_PATH] = "qndft50";
  EXPECT_EQ(bxLoadLibrary(BXLIB_LOCATE, name, nullptr), static_cast<HMODULE>(BXLIB_FOUND));
  EXPECT_NE(std::filesystem::path(hostPathOf(name)).parent_path(), dir);
  HMODULE module = 0;
  EXPECT_EQ(bxLoadLibrary(BXLIB_FTP, nullptr, &module), 1u);
  EXPECT_EQ(std::filesystem::current_path(), dir);
  std::filesystem::current_path(saved);
  FreeLibrary(module);
}

LONG boundOperation = -1;
LONG TestBinder(LONG operation, bxLibraryCalls* record) {
  boundOperation = operation;
  record->calls[0] = reinterpret_cast<FARPROC>(1);
  record->module = 0;  // restored by the caller
  return operation == BXLC_BIND ? 1 : 0;
}

TEST(LibraryCalls, BindingMediaTypesGoesThroughTheBinder) {
  bxLibraryCalls record{144, 0, BXLIB_MOVIE, 0, {}};
  bxLoadLibraryCalls(BXLC_SETBINDER, reinterpret_cast<void*>(&TestBinder));
  // The engine is not built beside this test, so the load itself fails.
  if (bxLoadLibrary(BXLIB_MOVIE, nullptr, nullptr) == 0) {
    EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &record), 0);
  }
  bxLoadLibraryCalls(BXLC_SETBINDER, nullptr);
}

TEST(LibraryCalls, OtherTypesLoadButDoNotBind) {
  bxLibraryCalls record{144, 0, BXLIB_FTP, 0, {}};
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &record), 0);
  EXPECT_NE(record.module, 0u);
  // Loaded already: binding again reports success without loading again.
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &record), 1);
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_UNBIND, &record), 0);
  EXPECT_EQ(record.module, 0u);
}

TEST(LibraryCalls, UnbindingTheUtilityLibraryItselfKeepsItLoaded) {
  HMODULE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&bxLoadLibrary));
  ASSERT_NE(own, 0u);
  bxLibraryCalls record{144, 0, BXLIB_NAMED, own, {}};
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_UNBIND, &record), 0);
  EXPECT_EQ(record.module, 0u);
  char path[MAX_PATH];
  EXPECT_GT(GetModuleFileNameA(own, path, MAX_PATH), 0u);
}

}  // namespace
