/*
 * Checks the address's scheme, then fills a request for the system's browser launcher and returns
 * the launcher's answer.
 */
#include "web/link_open.h"

#include <platform/user.h>
#include <qndul50/web.h>

#include <strings.h>

#include <cstring>

namespace {

bool IsWebAddress(LPCSTR url) {
  for (const char* scheme : {"http:", "https:", "ftp:"})
    if (strncasecmp(url, scheme, std::strlen(scheme)) == 0) return true;
  return false;
}

}  // namespace

BOOL bxOpenLinkInBrowser(LPCSTR url) {
  if (url == nullptr || !IsWebAddress(url)) {
    MessageBeep(0);
    return FALSE;
  }
  bxUrlRequest request{};
  request.size = sizeof request;
  request.kind = BXURL_DEFAULT;
  request.flags = BXURL_ASK_RUNNING;
  request.indexOrAddress = reinterpret_cast<LONG_PTR>(url);
  return bxOpenUrlInBrowser(&request);
}
