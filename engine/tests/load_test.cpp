// The engine opened by LoadLibraryA in a program that does not link it, so
// the loader's DllMain call is what starts its modules.
#include <gtest/gtest.h>

#include <platform/core.h>
#include <platform/modules.h>

#include <string>
#include <vector>

// The engine's object handle, as its entry points declare it.
struct qxObject;

namespace {

std::vector<std::string> g_calls;
int g_refused = 0;

}  // namespace

// Seen by the engine in this program: notes each initialiser call and refuses one attach.
extern "C" __attribute__((visibility("default"))) BOOL engModuleProbe(int order, DWORD reason) {
  g_calls.push_back(std::to_string(order) + (reason == DLL_PROCESS_ATTACH ? "+" : "-"));
  return reason != DLL_PROCESS_ATTACH || order != g_refused;
}

namespace {

class EngineLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_refused = 0;
  }
};

TEST_F(EngineLoadTest, FailingSixthInitialiserFailsTheLoad) {
  g_refused = 6;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("qnden50.dll"), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1+", "2+", "3+", "4+", "5+", "6+", "5-", "4-", "3-", "2-", "1-"}));
  EXPECT_EQ(GetModuleHandleA("qnden50.dll"), 0u) << "the engine is unloaded";
}

TEST_F(EngineLoadTest, LoadStartsEveryModuleOnceAndUnloadStopsThemInReverse) {
  HMODULE engine = LoadLibraryA("qnden50.dll");
  ASSERT_NE(engine, 0u);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1+", "2+", "3+", "4+", "5+", "6+", "7+", "8+"}));
  using GetClass = LONG (*)(qxObject*, DWORD*);
  auto getClass = platform::ProcAs<GetClass>(GetProcAddress(engine, QND_ORDINAL_NUMBER(20)));
  ASSERT_NE(getClass, nullptr);
  EXPECT_EQ(getClass(nullptr, nullptr), 2);
  EXPECT_EQ(LoadLibraryA("qnden50.dll"), engine);
  EXPECT_TRUE(FreeLibrary(engine));
  EXPECT_EQ(g_calls.size(), 8u) << "only the last free stops the modules";

  g_calls.clear();
  EXPECT_TRUE(FreeLibrary(engine));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"8-", "7-", "6-", "5-", "4-", "3-", "2-", "1-"}));
  EXPECT_EQ(GetModuleHandleA("qnden50.dll"), 0u);
}

}  // namespace
