/*
 * Opens a DDEML client instance, connects conversations to a service and topic, and sends execute
 * commands or text requests through them. A conversation keeps a pointer to its client and reads
 * the instance id again in Request and in its destructor, so the client must outlive it. Without a
 * connection, Execute and Request return FALSE.
 */
#include <platform/clipboard.h>
#include <qndul50/dde.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

HDDEDATA CALLBACK ClientCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return type == XTYP_ADVDATA ? static_cast<HDDEDATA>(DDE_FACK) : 0;
}

}  // namespace

bxCDdeClient::bxCDdeClient() {
  DWORD instance = 0;
  if (DdeInitializeA(&instance, ClientCallback, APPCLASS_STANDARD | APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR)
    m_dwInstance = instance;
}

bxCDdeClient::~bxCDdeClient() {
  if (m_dwInstance) DdeUninitialize(m_dwInstance);
}

bxCDdeConversation::bxCDdeConversation(bxCDdeClient* client, LPCSTR service, LPCSTR topic) : m_pClient(client) {
  if (!client || !client->m_dwInstance) return;
  m_hszService = DdeCreateStringHandleA(client->m_dwInstance, service, CP_WINANSI);
  m_hszTopic = DdeCreateStringHandleA(client->m_dwInstance, topic, CP_WINANSI);
  if (m_hszService && m_hszTopic) m_hConv = DdeConnect(client->m_dwInstance, m_hszService, m_hszTopic, nullptr);
}

bxCDdeConversation::~bxCDdeConversation() {
  if (m_hConv) DdeDisconnect(m_hConv);
  if (m_pClient && m_pClient->m_dwInstance) {
    if (m_hszTopic) DdeFreeStringHandle(m_pClient->m_dwInstance, m_hszTopic);
    if (m_hszService) DdeFreeStringHandle(m_pClient->m_dwInstance, m_hszService);
  }
}

// TRUE means only that the transaction was started, since TIMEOUT_ASYNC does not wait for the
// server. No terminator is added, so a caller that wants one sent counts it in `length`.
BOOL bxCDdeConversation::Execute(LPCSTR data, DWORD length) {
  if (!m_hConv || !data) return FALSE;
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[length]);
  if (!bytes) return FALSE;
  std::memcpy(bytes.get(), data, length);
  DWORD result = 0;
  return DdeClientTransaction(bytes.get(), length, m_hConv, 0, 0, XTYP_EXECUTE, TIMEOUT_ASYNC, &result) != 0;
}

// Both outputs are cleared before any check, so a failure leaves null and 0. On success the caller
// owns `*data` and releases it with delete[]. An empty reply still returns TRUE, with null and 0.
BOOL bxCDdeConversation::Request(LPCSTR item, char** data, DWORD* length, DWORD timeout) {
  if (data) *data = nullptr;
  if (length) *length = 0;
  if (!m_hConv || !item || !data || !length) return FALSE;
  HSZ itemHandle = DdeCreateStringHandleA(m_pClient->m_dwInstance, item, CP_WINANSI);
  if (!itemHandle) return FALSE;
  DWORD result = 0;
  HDDEDATA reply = DdeClientTransaction(nullptr, 0, m_hConv, itemHandle, CF_TEXT, XTYP_REQUEST, timeout, &result);
  BOOL ok = reply != 0;
  if (reply) {
    // The first call, without a buffer, only asks for the size.
    DWORD size = DdeGetData(reply, nullptr, 0, 0);
    if (size > 0) {
      std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
      if (buffer && DdeGetData(reply, reinterpret_cast<LPBYTE>(buffer.get()), size, 0) == size) {
        *data = buffer.release();
        *length = size;
      } else {
        ok = FALSE;
      }
    }
    DdeFreeDataHandle(reply);
  }
  DdeFreeStringHandle(m_pClient->m_dwInstance, itemHandle);
  return ok;
}
