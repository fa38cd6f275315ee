/*
 * Walks one DDE client instance through its life: initialise, create strings, try to connect, free
 * and shut down. Connecting is expected to fail in an orderly way, with an error the caller can
 * read. The steps depend on their order, because the string handles belong to the instance.
 */
#include <gtest/gtest.h>

#include <platform/dde.h>

namespace {

HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return 0; }

TEST(Dde, InstanceInitialisesButNoConversationConnects) {
  DWORD instance = 0;
  ASSERT_EQ(DdeInitializeA(&instance, Callback, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
  ASSERT_NE(instance, 0u);
  HSZ service = DdeCreateStringHandleA(instance, "IExplore", CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(instance, "WWW_OpenURL", CP_WINANSI);
  ASSERT_NE(service, 0u);
  ASSERT_NE(topic, 0u);
  char text[32];
  // The length returned leaves out the null: "WWW_OpenURL" has 11 characters.
  EXPECT_EQ(DdeQueryStringA(instance, topic, text, sizeof text, CP_WINANSI), 11u);
  EXPECT_STREQ(text, "WWW_OpenURL");

  EXPECT_EQ(DdeConnect(instance, service, topic, nullptr), 0u);
  EXPECT_EQ(DdeGetLastError(instance), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
  // Reading the error clears it, so the second read reports none.
  EXPECT_EQ(DdeGetLastError(instance), static_cast<UINT>(DMLERR_NO_ERROR));
  // Starts at 1 to show that a failed transaction still writes the result.
  DWORD result = 1;
  EXPECT_EQ(DdeClientTransaction(nullptr, 0, 0, topic, 1, XTYP_REQUEST, 5000, &result), 0u);
  EXPECT_EQ(result, 0u);

  EXPECT_TRUE(DdeFreeStringHandle(instance, service));
  EXPECT_FALSE(DdeFreeStringHandle(instance, service));
  EXPECT_TRUE(DdeFreeStringHandle(instance, topic));
  EXPECT_TRUE(DdeUninitialize(instance));
  EXPECT_FALSE(DdeUninitialize(instance));
  // The instance number is no longer valid after shutdown, so no string can be created for it.
  EXPECT_EQ(DdeCreateStringHandleA(instance, "x", CP_WINANSI), 0u);
}

}  // namespace
