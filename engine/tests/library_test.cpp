/*
 * Checks how the library starts and stops its modules, and that its entry points can be found by
 * ordinal and by name. The module tests replace the entries of engModuleTable with procedures that
 * log each call in g_calls, then drive DllMain or the attach and detach functions and compare the
 * log. Module state is global to the process, so the fixture must stop the real modules before the
 * swap and start them again afterwards.
 */
#include <gtest/gtest.h>

#include <platform/modules.h>
#include <qnden50/objects.h>

#include <string>
#include <vector>

#include "errors/message_box.h"
#include "library/module_table.h"

namespace {

// One entry per call, in order: the module number followed by + for a process attach or - for any
// other reason.
std::vector<std::string> g_calls;

// Instance 6 reports failure on attach and success otherwise. Any other number behaves like
// Succeeding.
template <int N>
LONG Recording(HINSTANCE, DWORD reason, LPVOID) {
  g_calls.push_back(std::to_string(N) + (reason == DLL_PROCESS_ATTACH ? "+" : "-"));
  return N == 6 && reason == DLL_PROCESS_ATTACH ? 0 : 1;
}

template <int N>
LONG Succeeding(HINSTANCE, DWORD reason, LPVOID) {
  g_calls.push_back(std::to_string(N) + (reason == DLL_PROCESS_ATTACH ? "+" : "-"));
  return 1;
}

// Swaps the table for recording procedures and puts the real ones back.
class ModuleTableTest : public ::testing::Test {
 protected:
  // The real modules are stopped while their own procedures are still in the table. Saving comes
  // after that, so the saved entries are those of stopped modules.
  void SetUp() override {
    engDetachModules(0, nullptr);
    for (int i = 0; i < kEngModuleCount; ++i) saved_[i] = engModuleTable[i];
    g_calls.clear();
  }
  // Runs in the reverse order: the logging modules are stopped first, then the table is restored,
  // and only then can the attach start the real modules that later tests rely on.
  void TearDown() override {
    engDetachModules(0, nullptr);
    for (int i = 0; i < kEngModuleCount; ++i) engModuleTable[i] = saved_[i];
    // The real initialisers read the engine's own resources.
    EXPECT_TRUE(DllMain(engInstance(), DLL_PROCESS_ATTACH, nullptr));
  }
  EngModuleEntry saved_[kEngModuleCount];
};

}  // namespace

TEST_F(ModuleTableTest, FailingSixthStopsLoadAndOnlyStartedModulesStop) {
  const EngModuleProc procs[] = {Succeeding<1>, Succeeding<2>, Succeeding<3>, Succeeding<4>,
                                 Succeeding<5>, Recording<6>,  Succeeding<7>, Succeeding<8>};
  for (int i = 0; i < kEngModuleCount; ++i) engModuleTable[i] = {0, procs[i]};
  EXPECT_FALSE(DllMain(0, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1+", "2+", "3+", "4+", "5+", "6+"}));
  // The index counts from 0, so this is the seventh module, which was never started. The sixth was
  // called but failed, and so it is missing from the stop calls below.
  EXPECT_EQ(engModuleTable[6].result, 0);
  g_calls.clear();
  EXPECT_TRUE(DllMain(0, DLL_PROCESS_DETACH, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"5-", "4-", "3-", "2-", "1-"}));
}

TEST_F(ModuleTableTest, AfterAFailedStartEntryPointsRefuseWork) {
  const EngModuleProc procs[] = {Succeeding<1>, Succeeding<2>, Succeeding<3>, Succeeding<4>,
                                 Succeeding<5>, Recording<6>,  Succeeding<7>, Succeeding<8>};
  for (int i = 0; i < kEngModuleCount; ++i) engModuleTable[i] = {0, procs[i]};
  EXPECT_FALSE(engAttachModules(0, nullptr));
  EXPECT_FALSE(DllMain(0, DLL_PROCESS_ATTACH, nullptr)) << "a second attach answers the first";
  EXPECT_EQ(g_calls.size(), 6u) << "and runs no initialiser again";
  EXPECT_FALSE(engLoadSucceeded());
  qxObject* object = nullptr;
  EXPECT_EQ(qxCreateObject(0x0200, &object, nullptr), qxNotApplicable);
  EXPECT_EQ(object, nullptr);
  qxIterator walk{7, nullptr, 0, nullptr, nullptr, 0, 0};
  EXPECT_EQ(qxGetFirst(nullptr, &walk, &object), qxNotApplicable);
  // Detaching also clears the remembered failure, so creating an object works again although no
  // module has been started since.
  engDetachModules(0, nullptr);
  EXPECT_EQ(qxCreateObject(0x0200, &object, nullptr), qxOK);
  EXPECT_EQ(qxDisposeObject(object), qxOK);
}

TEST_F(ModuleTableTest, UnloadRunsChartFirstAndViewsLast) {
  const EngModuleProc procs[] = {Succeeding<1>, Succeeding<2>, Succeeding<3>, Succeeding<4>,
                                 Succeeding<5>, Succeeding<6>, Succeeding<7>, Succeeding<8>};
  for (int i = 0; i < kEngModuleCount; ++i) engModuleTable[i] = {0, procs[i]};
  EXPECT_TRUE(DllMain(0, DLL_PROCESS_ATTACH, nullptr));
  g_calls.clear();
  EXPECT_TRUE(DllMain(0, DLL_PROCESS_DETACH, nullptr));
  // Modules stop in the reverse of their start order, so the last one started is the first to be
  // logged.
  EXPECT_EQ(g_calls.front(), "8-");
  EXPECT_EQ(g_calls.back(), "1-");
  EXPECT_TRUE(DllMain(0, DLL_THREAD_ATTACH, nullptr));
}

TEST(EngineLibrary, LoadsAndFindsEntryPointsByOrdinal) {
  HMODULE module = LoadLibraryA("qnden50.dll");
  ASSERT_NE(module, 0u);
  using GetClass = LONG (*)(qxObject*, DWORD*);
  // The ordinal travels in the argument that otherwise holds a name. An ordinal that is not
  // exported, such as 999, gives null.
  auto getClass = platform::ProcAs<GetClass>(GetProcAddress(module, QND_ORDINAL_NUMBER(20)));
  ASSERT_NE(getClass, nullptr);
  EXPECT_EQ(getClass(nullptr, nullptr), 2);
  EXPECT_NE(GetProcAddress(module, QND_ORDINAL_NUMBER(203)), nullptr);
  EXPECT_EQ(GetProcAddress(module, QND_ORDINAL_NUMBER(999)), nullptr);
  using LoadSucceeded = BOOL (*)();
  auto loaded = platform::ProcAs<LoadSucceeded>(GetProcAddress(module, "engLoadSucceeded"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded());
  FreeLibrary(module);
}
