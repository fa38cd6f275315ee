// The resource chain: a library's resources found from the program while
// the library is loaded, the program's own resources first.
#include "data/res_test_ids.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <platform/gdi.h>
#include <platform/res.h>
#include <platform/user/images.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks up the same ids before, during and after a library's stay in memory, through the program's
// handle, a null handle and the library's own. String turns a missing text into an empty one,
// because LoadStringA then returns a length of 0, so absence can be compared like a text. The
// order matters: the first lookup proves that the text really comes from the library.
std::string String(HINSTANCE module, UINT id) {
  char text[64];
  int n = LoadStringA(module, id, text, sizeof text);
  return std::string(text, static_cast<size_t>(n));
}

TEST(ResourceChain, LibraryResourcesFoundFromTheProgram) {
  HINSTANCE program = GetModuleHandleA(nullptr);
  EXPECT_EQ(String(program, IDS_LIBRARY_ONLY), "");

  HMODULE library = LoadLibraryA("res_chain_library");
  ASSERT_NE(library, 0u);
  EXPECT_EQ(String(program, IDS_LIBRARY_ONLY), "From the library");
  EXPECT_EQ(String(0, IDS_LIBRARY_ONLY), "From the library");
  EXPECT_EQ(String(program, IDS_BOTH), "From the program");
  EXPECT_EQ(String(library, IDS_BOTH), "The library's own");
  EXPECT_EQ(platform::ModuleOfResource(FindResourceA(program, MAKEINTRESOURCE(IDB_LIBRARY), RT_BITMAP)), library);
  EXPECT_EQ(platform::ModuleOfResource(FindResourceA(program, MAKEINTRESOURCE(IDB_RGB24), RT_BITMAP)), program);
  HBITMAP bitmap = LoadBitmapA(program, MAKEINTRESOURCE(IDB_LIBRARY));
  EXPECT_NE(bitmap, 0u);
  DeleteObject(bitmap);
  // A library's handle finds only the library's resources.
  EXPECT_EQ(FindResourceA(library, MAKEINTRESOURCE(IDB_RGB24), RT_BITMAP), 0u);

  // This gives back the one reference taken by LoadLibraryA above, so the library unloads and its
  // resources must vanish from the lookups below.
  ASSERT_TRUE(FreeLibrary(library));
  EXPECT_EQ(String(program, IDS_LIBRARY_ONLY), "");
  EXPECT_EQ(FindResourceA(program, MAKEINTRESOURCE(IDB_LIBRARY), RT_BITMAP), 0u);
}

}  // namespace
