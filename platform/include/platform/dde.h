// The client side of dynamic data exchange. The desktop has no DDE servers,
// so an instance initialises, string handles work, and every conversation
// fails to connect with DMLERR_NO_CONV_ESTABLISHED.
#pragma once

#include <platform/types.h>

typedef HANDLE HCONV;
typedef HANDLE HSZ;
typedef HANDLE HDDEDATA;

struct CONVCONTEXT {
  UINT cb;
  UINT wFlags;
  UINT wCountryID;
  int iCodePage;
  DWORD dwLangID;
  DWORD dwSecurity;
  LPVOID qos;
};
typedef CONVCONTEXT* PCONVCONTEXT;

typedef HDDEDATA(CALLBACK* PFNCALLBACK)(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second,
                                         HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

#define APPCMD_CLIENTONLY 0x00000010L
#define APPCLASS_STANDARD 0x00000000L

#define XCLASS_BOOL 0x1000
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XTYPF_NOBLOCK 0x0002
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)

#define DDE_FACK 0x8000
#define TIMEOUT_ASYNC 0xFFFFFFFFu
#define CP_WINANSI 1004

#define DMLERR_NO_ERROR 0
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_NO_CONV_ESTABLISHED 0x400A

extern "C" {

// DMLERR_NO_ERROR and a new instance id in *instance (which must be 0).
PLATFORM_API UINT DdeInitializeA(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
PLATFORM_API BOOL DdeUninitialize(DWORD instance);
// The last error of the instance, cleared by reading it.
PLATFORM_API UINT DdeGetLastError(DWORD instance);

PLATFORM_API HSZ DdeCreateStringHandleA(DWORD instance, LPCSTR text, int codePage);
PLATFORM_API BOOL DdeFreeStringHandle(DWORD instance, HSZ text);
PLATFORM_API DWORD DdeQueryStringA(DWORD instance, HSZ text, LPSTR buffer, DWORD size, int codePage);

// Always 0: there is no server to talk to.
PLATFORM_API HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context);
PLATFORM_API BOOL DdeDisconnect(HCONV conversation);
PLATFORM_API HDDEDATA DdeClientTransaction(LPBYTE data, DWORD length, HCONV conversation, HSZ item, UINT format,
                                           UINT type, DWORD timeout, LPDWORD result);
PLATFORM_API DWORD DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD length, DWORD offset);
PLATFORM_API BOOL DdeFreeDataHandle(HDDEDATA data);

}  // extern "C"

#define DdeInitialize DdeInitializeA
#define DdeCreateStringHandle DdeCreateStringHandleA
#define DdeQueryString DdeQueryStringA
