// The Internet functions: splitting, canonicalising and combining addresses
// (the platform's rules and buffer limits), HTTP requests over libcurl with
// certificate checks always on (only http and https are fetched), and FTP
// sessions that keep one control connection per connect.
#pragma once

#include <platform/core.h>
#include <platform/files.h>
#include <platform/ole.h>
#include <platform/types.h>

typedef HANDLE HINTERNET;
typedef HINTERNET* LPHINTERNET;
typedef WORD INTERNET_PORT;

enum INTERNET_SCHEME {
  INTERNET_SCHEME_PARTIAL = -2,
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_DEFAULT = 0,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_GOPHER = 2,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
  INTERNET_SCHEME_FILE = 5,
  INTERNET_SCHEME_NEWS = 6,
  INTERNET_SCHEME_MAILTO = 7,
  INTERNET_SCHEME_SOCKS = 8,
  INTERNET_SCHEME_JAVASCRIPT = 9,
  INTERNET_SCHEME_VBSCRIPT = 10,
  INTERNET_SCHEME_RES = 11,
};

// A component is left alone when its pointer is null and its length 0; with
// a null pointer and a non-zero length it is pointed at inside the address;
// with a buffer it is copied there (length in: the buffer's size; out: the
// text's length, or the size needed when the buffer is too small).
struct URL_COMPONENTSA {
  DWORD dwStructSize;
  LPSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPSTR lpszUserName;
  DWORD dwUserNameLength;
  LPSTR lpszPassword;
  DWORD dwPasswordLength;
  LPSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};
typedef URL_COMPONENTSA* LPURL_COMPONENTSA;
#define URL_COMPONENTS URL_COMPONENTSA

#define INTERNET_MAX_HOST_NAME_LENGTH 256
#define INTERNET_MAX_USER_NAME_LENGTH 128
#define INTERNET_MAX_PASSWORD_LENGTH 128
#define INTERNET_MAX_PORT_NUMBER_LENGTH 5
#define INTERNET_MAX_PORT_NUMBER_VALUE 65535
#define INTERNET_MAX_PATH_LENGTH 2048
#define INTERNET_MAX_SCHEME_LENGTH 32
#define INTERNET_MAX_URL_LENGTH (INTERNET_MAX_SCHEME_LENGTH + sizeof("://") + INTERNET_MAX_PATH_LENGTH)

#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_DEFAULT_GOPHER_PORT 70
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443
#define INTERNET_DEFAULT_SOCKS_PORT 1080

// Canonicalise and crack flags.
#define ICU_ESCAPE 0x80000000u
#define ICU_USERNAME 0x40000000u
#define ICU_NO_ENCODE 0x20000000u
#define ICU_DECODE 0x10000000u
#define ICU_NO_META 0x08000000u
#define ICU_ENCODE_SPACES_ONLY 0x04000000u
#define ICU_BROWSER_MODE 0x02000000u
#define ICU_ENCODE_PERCENT 0x00001000u

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3

#define INTERNET_SERVICE_FTP 1
#define INTERNET_SERVICE_HTTP 3

#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_SEND_TIMEOUT 5
#define INTERNET_OPTION_CONTROL_SEND_TIMEOUT 5
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6
#define INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT 6
#define INTERNET_OPTION_DATA_SEND_TIMEOUT 7
#define INTERNET_OPTION_DATA_RECEIVE_TIMEOUT 8

#define FTP_TRANSFER_TYPE_UNKNOWN 0x00000000u
#define FTP_TRANSFER_TYPE_ASCII 0x00000001u
#define FTP_TRANSFER_TYPE_BINARY 0x00000002u

#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_FLAG_RAW_DATA 0x40000000u
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000u
#define INTERNET_FLAG_ASYNC 0x10000000u
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000u
#define INTERNET_FLAG_PASSIVE 0x08000000u
#define INTERNET_FLAG_SECURE 0x00800000u
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000u
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000u
#define INTERNET_FLAG_NO_COOKIES 0x00080000u
#define INTERNET_FLAG_IGNORE_CERT_DATE_INVALID 0x00002000u
#define INTERNET_FLAG_IGNORE_CERT_CN_INVALID 0x00001000u
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100u
#define INTERNET_FLAG_TRANSFER_BINARY 0x00000002u

#define HTTP_QUERY_CONTENT_TYPE 1
#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_LAST_MODIFIED 11
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_STATUS_TEXT 20
#define HTTP_QUERY_RAW_HEADERS_CRLF 22
#define HTTP_QUERY_LOCATION 33
#define HTTP_QUERY_CUSTOM 65535
#define HTTP_QUERY_FLAG_NUMBER 0x20000000u
#define HTTP_QUERY_MODIFIER_FLAGS_MASK 0xF0000000u

#define HTTP_STATUS_OK 200
#define HTTP_STATUS_NOT_FOUND 404

#define ERROR_INTERNET_OUT_OF_HANDLES 12001L
#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_EXTENDED_ERROR 12003L
#define ERROR_INTERNET_INTERNAL_ERROR 12004L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_INVALID_OPTION 12009L
#define ERROR_INTERNET_BAD_OPTION_LENGTH 12010L
#define ERROR_INTERNET_INCORRECT_USER_NAME 12013L
#define ERROR_INTERNET_INCORRECT_PASSWORD 12014L
#define ERROR_INTERNET_INVALID_OPERATION 12016L
#define ERROR_INTERNET_OPERATION_CANCELLED 12017L
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018L
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_CONNECTION_RESET 12031L
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037L
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038L
#define ERROR_INTERNET_INVALID_CA 12045L
#define ERROR_HTTP_HEADER_NOT_FOUND 12150L
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157L

#define INET_E_CANNOT_CONNECT ((HRESULT)0x800C0004L)
#define INET_E_RESOURCE_NOT_FOUND ((HRESULT)0x800C0005L)
#define INET_E_DOWNLOAD_FAILURE ((HRESULT)0x800C0008L)

extern "C" {

// `urlLength` 0: the address ends at its terminator. Splits
// scheme://user:password@host:port/path?extra; when the extra part is not
// asked for, the path holds it. ICU_DECODE (or ICU_ESCAPE) decodes %XX in
// copied parts. ERROR_INTERNET_UNRECOGNIZED_SCHEME without a scheme,
// ERROR_INTERNET_INVALID_URL for a bad host or port,
// ERROR_INSUFFICIENT_BUFFER when a buffer is short (the parts that fit are
// copied).
PLATFORM_API BOOL InternetCrackUrlA(LPCSTR url, DWORD urlLength, DWORD flags, LPURL_COMPONENTSA components);
// Encodes unsafe characters (%XX), removes "." and ".." segments of the
// path, gives a bare host a "/" path. `length` in: the buffer's size; out:
// the text's length, or the size needed (ERROR_INSUFFICIENT_BUFFER).
PLATFORM_API BOOL InternetCanonicalizeUrlA(LPCSTR url, LPSTR buffer, LPDWORD length, DWORD flags);
// Resolves `relative` against `base`, then canonicalises.
PLATFORM_API BOOL InternetCombineUrlA(LPCSTR base, LPCSTR relative, LPSTR buffer, LPDWORD length, DWORD flags);

PLATFORM_API HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass, DWORD flags);
// Sends the request and returns once the response's headers are in; an
// HTTP error status still opens (ask HttpQueryInfoA). Redirects are
// followed over http and https only.
PLATFORM_API HINTERNET InternetOpenUrlA(HINTERNET session, LPCSTR url, LPCSTR headers, DWORD headersLength,
                                        DWORD flags, DWORD_PTR context);
// Fills the buffer unless the document ends first; 0 bytes read is its end.
// A transfer cut short fails (ERROR_INTERNET_CONNECTION_RESET and friends).
PLATFORM_API BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
PLATFORM_API BOOL InternetCloseHandle(HINTERNET handle);
PLATFORM_API BOOL HttpQueryInfoA(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength,
                                 LPDWORD index);

// Saves the whole document or nothing: the data go to a temporary file in
// the target's folder that replaces the target only when complete. HTTP
// errors fail (INET_E_RESOURCE_NOT_FOUND for 404). Progress callbacks are
// not supported (E_NOTIMPL when one is given).
// Options 2 and 5 to 8 (time-outs in milliseconds, a DWORD) on a session or
// connection; a connection takes its session's values when it is made.
PLATFORM_API BOOL InternetSetOptionA(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength);
// FTP: logs in at once (ERROR_INTERNET_INCORRECT_USER_NAME or _PASSWORD for a
// refused login). HTTP: connects at the first request. A server given as
// "host:port" reaches that port when the port asked is the default (or 0).
PLATFORM_API HINTERNET InternetConnectA(HINTERNET session, LPCSTR serverName, INTERNET_PORT port, LPCSTR userName,
                                        LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context);
PLATFORM_API HINTERNET HttpOpenRequestA(HINTERNET connection, LPCSTR verb, LPCSTR objectName, LPCSTR version,
                                        LPCSTR referrer, LPCSTR* acceptTypes, DWORD flags, DWORD_PTR context);
PLATFORM_API BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                                   DWORD optionalLength);

// FTP calls. A server's refusal fails with ERROR_INTERNET_EXTENDED_ERROR and
// its reply is kept for InternetGetLastResponseInfoA (per thread).
PLATFORM_API BOOL FtpSetCurrentDirectoryA(HINTERNET connection, LPCSTR directory);
PLATFORM_API BOOL FtpGetCurrentDirectoryA(HINTERNET connection, LPSTR directory, LPDWORD length);
PLATFORM_API BOOL FtpCreateDirectoryA(HINTERNET connection, LPCSTR directory);
PLATFORM_API BOOL FtpRemoveDirectoryA(HINTERNET connection, LPCSTR directory);
PLATFORM_API BOOL FtpDeleteFileA(HINTERNET connection, LPCSTR fileName);
PLATFORM_API BOOL FtpRenameFileA(HINTERNET connection, LPCSTR existing, LPCSTR newName);
// Sends a local file (Windows-form path) in binary; ASCII is not offered.
PLATFORM_API BOOL FtpPutFileA(HINTERNET connection, LPCSTR localFile, LPCSTR newRemoteFile, DWORD flags,
                              DWORD_PTR context);
// A command of the caller's; only commands without a data transfer
// (fExpectResponse FALSE) are offered.
PLATFORM_API BOOL FtpCommandA(HINTERNET connection, BOOL expectResponse, DWORD flags, LPCSTR command,
                              DWORD_PTR context, HINTERNET* ftpCommand);
// Lists the current directory (a null pattern, "*" or "*.*"), or the entries
// of it that match a pattern with * and ?, or a named directory's entries
// ("dir/*"). ERROR_NO_MORE_FILES when nothing matches. The listing is read
// whole when the find starts.
PLATFORM_API HINTERNET FtpFindFirstFileA(HINTERNET connection, LPCSTR searchFile, LPWIN32_FIND_DATAA findData,
                                         DWORD flags, DWORD_PTR context);
PLATFORM_API BOOL InternetFindNextFileA(HINTERNET find, LPVOID findData);
// The last FTP reply on this thread. `length` in: the buffer's size; out: the
// text's length, or the size needed (ERROR_INSUFFICIENT_BUFFER).
PLATFORM_API BOOL InternetGetLastResponseInfoA(LPDWORD error, LPSTR buffer, LPDWORD length);

PLATFORM_API HRESULT URLDownloadToFileA(LPVOID caller, LPCSTR url, LPCSTR fileName, DWORD reserved, LPVOID callback);

}  // extern "C"

#define InternetCrackUrl InternetCrackUrlA
#define InternetCanonicalizeUrl InternetCanonicalizeUrlA
#define InternetCombineUrl InternetCombineUrlA
#define InternetOpen InternetOpenA
#define InternetOpenUrl InternetOpenUrlA
#define HttpQueryInfo HttpQueryInfoA
#define URLDownloadToFile URLDownloadToFileA
#define InternetSetOption InternetSetOptionA
#define InternetConnect InternetConnectA
#define HttpOpenRequest HttpOpenRequestA
#define HttpSendRequest HttpSendRequestA
#define FtpSetCurrentDirectory FtpSetCurrentDirectoryA
#define FtpGetCurrentDirectory FtpGetCurrentDirectoryA
#define FtpCreateDirectory FtpCreateDirectoryA
#define FtpRemoveDirectory FtpRemoveDirectoryA
#define FtpDeleteFile FtpDeleteFileA
#define FtpRenameFile FtpRenameFileA
#define FtpPutFile FtpPutFileA
#define FtpCommand FtpCommandA
#define FtpFindFirstFile FtpFindFirstFileA
#define InternetFindNextFile InternetFindNextFileA
#define InternetGetLastResponseInfo InternetGetLastResponseInfoA
