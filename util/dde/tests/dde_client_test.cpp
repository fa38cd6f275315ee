/*
 * Checks that a client gets an instance while its conversations stay unconnected, with or without
 * a client, and that Execute and Request then return FALSE.
 */
#include <gtest/gtest.h>

#include <qndul50/dde.h>

namespace {

TEST(DdeClient, InitialisesButConversationsNeverConnect) {
  bxCDdeClient client;
  EXPECT_NE(client.m_dwInstance, 0u);
  bxCDdeConversation conversation(&client, "IExplore", "WWW_OpenURL");
  EXPECT_FALSE(conversation.IsConnected());
  EXPECT_NE(conversation.m_hszService, 0u);
  EXPECT_NE(conversation.m_hszTopic, 0u);

  const char command[] = "\"http://example.test/\",,-1,0,,,,";
  EXPECT_FALSE(conversation.Execute(command, sizeof command));
  // Starts from a non-null pointer and a non-zero length, so the checks below prove that Request
  // cleared both.
  char* data = reinterpret_cast<char*>(1);
  DWORD length = 99;
  EXPECT_FALSE(conversation.Request("-1", &data, &length, 5000));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0u);
}

TEST(DdeClient, AConversationWithoutAClientStaysEmpty) {
  bxCDdeConversation conversation(nullptr, "NETSCAPE", "WWW_Activate");
  EXPECT_FALSE(conversation.IsConnected());
  EXPECT_EQ(conversation.m_hszService, 0u);
  EXPECT_FALSE(conversation.Execute("", 1));
}

}  // namespace
