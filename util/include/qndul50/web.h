// Web and browser functions: Internet shortcut files, a browser's home page
// and typed-address list, opening an address in the browser, downloading an
// address into a file, and splitting an address into its parts.
#pragma once

#include <platform/inet.h>
#include <platform/types.h>
#include <qndul50/export.h>

// bxUrlRequest kinds.
#define BXURL_SHORTCUT 1
#define BXURL_NETSCAPE 2
#define BXURL_EXPLORER 3
#define BXURL_NSSHELL 4
#define BXURL_DEFAULT 1000

// bxUrlRequest flags.
#define BXURL_ASK_RUNNING 0x1
#define BXURL_TYPED_LIST 0x2  // a typed-address entry; when opening: no DDE
#define BXURL_HOME_PAGE 0x4

// Service codes of bxCrackUrl and bxParseUrl.
#define BX_INET_SERVICE_FTP 1
#define BX_INET_SERVICE_GOPHER 2
#define BX_INET_SERVICE_HTTP 3
#define BX_INET_SERVICE_UNK 0x1000
#define BX_INET_SERVICE_FILE 0x1001
#define BX_INET_SERVICE_MAILTO 0x1002
#define BX_INET_SERVICE_NEWS 0x1006
#define BX_INET_SERVICE_HTTPS 0x100B

// Buffer sizes bxCrackUrl fills.
#define BX_URL_HOST_SIZE 256
#define BX_URL_PATH_SIZE 2048
#define BX_URL_USER_SIZE 128
#define BX_URL_PASSWORD_SIZE 128

struct bxUrlRequest {
  DWORD size;          // sizeof(bxUrlRequest)
  DWORD kind;          // BXURL_*; BXURL_DEFAULT is replaced when the request is checked
  LPCSTR fileName;     // the shortcut file (BXURL_SHORTCUT)
  DWORD flags;         // BXURL_ASK_RUNNING, BXURL_TYPED_LIST, BXURL_HOME_PAGE
  LONG_PTR indexOrAddress;  // the list entry's number, or the address to open (LPCSTR)
  LPSTR buffer;        // the address read, or the address to write
  DWORD bufferSize;
};

// Asked with the callback value, the position and the callback data; FALSE cancels.
typedef BOOL (*bxDownloadProgress)(LONG_PTR value, LONG position, LPVOID data);

extern "C" {

// Reads an address by the request's kind (an Internet shortcut file, the typed-address list, the home page)
// into its buffer; FALSE when there is none.
QNDUL_API BOOL bxGetUrlInfo(bxUrlRequest* request);
// Writing browser settings is not available here: always FALSE.
QNDUL_API BOOL bxPutUrlInfo(bxUrlRequest* request);
// TRUE for the addresses a browser is given: http, https, ftp and file
// (any case); a script or another scheme is not one.
QNDUL_API BOOL bxIsBrowserAddress(LPCSTR address);
// Hands a browser address (bxIsBrowserAddress) or a mail address to a browser: DDE where a browser answers (never on this
// desktop), else with BXURL_ASK_RUNNING or BXURL_TYPED_LIST the registered
// "http" open command, or the desktop's opener, with the address as its one
// last argument. No shell is involved.
QNDUL_API BOOL bxOpenUrlInBrowser(bxUrlRequest* request);
// FALSE: no browser of the system's kinds is installed here (bxOpenUrlInBrowser still reaches the desktop's).
QNDUL_API BOOL bxIsBrowserInstalled(int kind);
// 1 when the whole document was saved, -1 when the callback cancelled, 0 on
// an Internet, HTTP or file error. The file is replaced only when the whole
// document has arrived.
QNDUL_API int bxDownloadUrl(LPCSTR url, LPCSTR fileName, bxDownloadProgress callback, LONG_PTR value, LONG start,
                            LONG step, LPVOID data);
// Host, path, user and password go to buffers of the BX_URL_*_SIZE sizes.
QNDUL_API BOOL bxCrackUrl(LPCSTR url, DWORD* service, LPSTR host, LPSTR path, INTERNET_PORT* port, LPSTR user,
                          LPSTR password, DWORD canonicalizeFlags, DWORD crackFlags);
// The components record must give buffers for the parts it asks for: the
// address is canonicalised into a temporary copy first.
QNDUL_API BOOL bxParseUrl(LPCSTR url, URL_COMPONENTSA* components, DWORD* service, INTERNET_PORT* port,
                          DWORD canonicalizeFlags, DWORD crackFlags);

}  // extern "C"
