// A DDE client instance and its conversations, used to drive web browsers.
// Without DDE servers on the desktop, conversations never connect and their
// transactions fail.
#pragma once

#include <platform/afx.h>
#include <platform/dde.h>
#include <platform/types.h>
#include <qndul50/export.h>

class QNDUL_API bxCDdeClient : public CObject {
 public:
  bxCDdeClient();
  ~bxCDdeClient() override;
  bxCDdeClient(const bxCDdeClient&) = delete;
  bxCDdeClient& operator=(const bxCDdeClient&) = delete;

  DWORD m_dwInstance = 0;  // 0 when initialisation failed
};

class QNDUL_API bxCDdeConversation : public CObject {
 public:
  bxCDdeConversation(bxCDdeClient* client, LPCSTR service, LPCSTR topic);
  ~bxCDdeConversation() override;
  bxCDdeConversation(const bxCDdeConversation&) = delete;
  bxCDdeConversation& operator=(const bxCDdeConversation&) = delete;

  BOOL IsConnected() const { return m_hConv != 0; }
  // `length` counts the terminating zero the callers pass.
  BOOL Execute(LPCSTR data, DWORD length);
  // The item's text in a new buffer the caller frees with delete[] (null
  // for empty data) and its length. FALSE without a conversation or data.
  BOOL Request(LPCSTR item, char** data, DWORD* length, DWORD timeout);

  bxCDdeClient* m_pClient;
  HCONV m_hConv = 0;
  HSZ m_hszService = 0;
  HSZ m_hszTopic = 0;
};
