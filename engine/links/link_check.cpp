// Checking the web addresses of a presentation: a HEAD request for each
// http and https address through the shared session, a look at the disk
// for file addresses; the results go into the presentation's link table.
#include <qnden50/links.h>

#include <platform/files.h>
#include <platform/inet.h>

#include <string>
#include <vector>

#include "links/dialup_guard.h"
#include "links/internet_settings.h"
#include "links/link_table.h"
#include "model/records.h"
#include "objects/walk.h"

namespace {

// Gathers addresses from the items' interactions, asks about them one after another and stores 1
// or 0 for each in the table. qxCheckPageLinks drives this: mode 0 just reads the table through
// LookUp, while other modes run checks, for one given address or, when it is null, for the whole
// presentation after emptying the table. CheckUrl splits an address and picks the HEAD request or
// the disk look; other schemes count as 0. One session serves the whole run and is released at its
// end.
constexpr DWORD kConnectTimeout = 60000;
constexpr DWORD kDataTimeout = 45000;
constexpr DWORD kRequestFlags = 0x84480000u;
constexpr BYTE kGoToAddress = 9;  // of the action word; its address is the media reference's data

void AddPageAddresses(qxPage* page, qxLinkTable& table) {
  for (qxItem* item = page->firstItem; item; item = objNextItemInTree(item)) {
    const qxInteraction* interaction = item->interaction;
    // The action is the low six bits of the word, so the two bits above them must be masked off:
    // 0x49 & 0x3F is 9 and matches.
    if (interaction == nullptr || (interaction->secondFlags & 0x3F) != kGoToAddress) continue;
    const auto* address = static_cast<const CHAR*>(interaction->media.data);
    // Status 0 stands until the check has run. An address linked from several items keeps one
    // entry, so it is requested once.
    if (address != nullptr && *address) table.set(address, 0);
  }
}

void CollectAddresses(qxPresentation* presentation, qxLinkTable& table) {
  for (qxPage* page = presentation->firstSlide; page; page = page->next) AddPageAddresses(page, table);
  for (qxPage* page = presentation->firstMaster; page; page = page->next) AddPageAddresses(page, table);
}

// 1 when the address answered 200 (after redirects), else 0.
LONG CheckHttp(HINTERNET session, const URL_COMPONENTSA& parts, const std::string& path) {
  HINTERNET connection = InternetConnectA(session, parts.lpszHostName, parts.nPort, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 1);
  if (!connection) return 0;
  const char* accept[] = {"*/*", nullptr};
  // The secure flag has to be added per request, since the connection is opened the same way for
  // http and https.
  DWORD flags = kRequestFlags | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  HINTERNET request = HttpOpenRequestA(connection, "HEAD", path.c_str(), nullptr, nullptr, accept, flags, 1);
  LONG good = 0;
  if (request && HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
    DWORD status = 0, length = sizeof status;
    // A status that cannot be read is no proof that the page is there.
    if (HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr))
      good = status == 200 ? 1 : 0;
  }
  // The request was opened on the connection, so it is closed first.
  if (request) InternetCloseHandle(request);
  InternetCloseHandle(connection);
  return good;
}

LONG CheckUrl(HINTERNET session, const std::string& address) {
  // A part too long for its buffer makes InternetCrackUrlA fail, and the address then counts as 0.
  char scheme[32], host[256], path[2048], user[128], password[128];
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszScheme = scheme;
  parts.dwSchemeLength = sizeof scheme;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  parts.lpszUserName = user;
  parts.dwUserNameLength = sizeof user;
  parts.lpszPassword = password;
  parts.dwPasswordLength = sizeof password;
  if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts)) return 0;
  if (parts.nScheme == INTERNET_SCHEME_HTTP || parts.nScheme == INTERNET_SCHEME_HTTPS)
    return CheckHttp(session, parts, *path ? path : "/");
  if (parts.nScheme == INTERNET_SCHEME_FILE) {
    std::string local = path;
    // "/C:/a.txt" becomes "C:/a.txt"; the size test keeps index 2 inside the string.
    if (local.size() > 2 && local[0] == '/' && local[2] == ':') local.erase(0, 1);
    DWORD attributes = GetFileAttributesA(local.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  }
  return 0;
}

// Tells an address the table does not hold (qxNoMedia) from one whose last check failed (qxNo). It
// makes no table.
LONG LookUp(qxPresentation* presentation, LPCSTR address) {
  const LONG* status = presentation->linkTable ? presentation->linkTable->find(address) : nullptr;
  if (!status) return qxNoMedia;
  return *status != 0 ? qxOK : qxNo;
}

}  // namespace

extern "C" LONG qxLinkCheckReserved(LONG_PTR, LONG_PTR, LONG_PTR) { return qxNotApplicable; }

extern "C" LONG qxCheckPageLinks(qxObject* object, LPCSTR address, LONG mode, qxLinkCheckCallback callback,
                                 LONG_PTR data) {
  if (!object || TypeOf(object) != type_code::kPresentation) return qxBadArgument;
  auto* presentation = reinterpret_cast<qxPresentation*>(object);
  if (mode == 0) return address ? LookUp(presentation, address) : qxBadArgument;

  qxLinkTable* table = expLinkTableOf(presentation);
  if (!table) return qxOutOfMemory;
  // Copies, because the loop changes the table, and a cancel empties it, while the addresses are
  // still in use.
  std::vector<std::string> addresses;
  if (address) {
    addresses.push_back(address);
  } else {
    table->clear();
    CollectAddresses(presentation, *table);
    if (table->entries().empty()) return qxOK;
    for (const auto& entry : table->entries()) addresses.push_back(entry.first);
  }

  expInternetSettings settings;
  const bool haveSettings = expReadInternetSettings(settings);
  LONG error = 0;
  HINTERNET session = expOpenInternetSession(haveSettings ? &settings : nullptr, kConnectTimeout, kDataTimeout, &error);
  if (!session) {
    // A single address's check keeps the statuses found before.
    if (!address) table->clear();
    return qxOutOfMemory;
  }
  const LONG total = static_cast<LONG>(addresses.size());
  LONG result = qxOK;
  for (LONG i = 0; i < total; ++i) {
    // The callback is asked before each check, and 0 cancels. A cancelled full run empties the
    // table, because entries not yet reached still hold 0 and would read as dead links.
    if (callback && callback(data, addresses[static_cast<size_t>(i)].c_str(), i, total) == 0) {
      if (!address) table->clear();
      result = qxNo;
      break;
    }
    table->set(addresses[static_cast<size_t>(i)], CheckUrl(session, addresses[static_cast<size_t>(i)]));
  }
  // The closing call has its index equal to the total and comes after a cancel too; its return
  // value is ignored.
  if (callback) callback(data, "", total, total);
  expReleaseInternetSession();
  expHangUpIfIdle(false);
  if (result != qxOK) return result;
  // A single check answers from the status just stored, qxOK or qxNo; a full run gives qxOK
  // whatever the statuses are.
  return address ? LookUp(presentation, address) : qxOK;
}
