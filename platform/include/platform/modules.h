// Shared libraries as modules: loading by Windows-form name, entry points by
// name or by ordinal number, reference counts and module file names.
//
// A library exports its numbered entry points through one table:
//
//   QND_ORDINAL_TABLE(
//       QND_ORDINAL(2, engOpen),
//       QND_ORDINAL(3, engClose));
#pragma once

#include <platform/types.h>

namespace platform {

// Casts between entry point types through void (*)(), which the compiler
// accepts as the generic function pointer type without a warning.
template <class Function>
Function ProcAs(FARPROC proc) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

template <class Function>
FARPROC AsFarProc(Function* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace platform

// One numbered entry point; the table ends with ordinal 0.
struct QndOrdinalEntry {
  WORD ordinal;
  const char* name;
  FARPROC proc;
};

// The entries live in the library's own internal array, so that filling it
// at load time (g++ does, as function addresses are not constant
// expressions for it) writes the library's own table even when another
// module exports the same name. The library exports a function that answers
// the table, which GetProcAddress calls; the static_assert only takes the
// semicolon that ends the table.
#define QND_ORDINAL_TABLE(...)                                                        \
  static const QndOrdinalEntry qndOwnOrdinalTable[] = {__VA_ARGS__, QND_ORDINAL_END}; \
  extern "C" __attribute__((visibility("default"), used)) const QndOrdinalEntry* QndOrdinalTable() { \
    return qndOwnOrdinalTable;                                                        \
  }                                                                                   \
  static_assert(true)
#define QND_ORDINAL(number, function)                                  \
  QndOrdinalEntry {                                                      \
    static_cast<WORD>(number), #function, platform::AsFarProc(&function) \
  }
#define QND_ORDINAL_END \
  QndOrdinalEntry { 0, nullptr, nullptr }

// The value GetProcAddress takes in place of a name to look up an ordinal.
#define QND_ORDINAL_NUMBER(number) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(number))))

// Reasons a library's DllMain is called with.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// LoadLibraryA's failure when a library's DllMain refused to attach.
#define ERROR_DLL_INIT_FAILED 1114L

extern "C" {

// A name with a folder is loaded from that folder only; a bare name is looked
// for in the program's folder, then in the platform library's folder, then
// on the host's library path (never in the current directory). "name.dll" and
// "name" are found as "libname.so" or "name.so", without regard to case.
// Loading a loaded module again returns its handle and counts a reference.
// When the call brings the library into the process, its exported
// `BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)` is called with
// DLL_PROCESS_ATTACH; FALSE makes it be called with DLL_PROCESS_DETACH, the
// library is unloaded and the call fails with ERROR_DLL_INIT_FAILED. Loader
// calls run under the module lock, which the calling thread may take again.
PLATFORM_API HMODULE LoadLibraryA(LPCSTR fileName);
// `procName` below 0x10000 is an ordinal, looked up in the module's QndOrdinalTable.
// Only the module's own symbols are found, never those of its dependencies.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Drops one reference; the module is unloaded and its handle retired at zero,
// after a call of its DllMain with DLL_PROCESS_DETACH when LoadLibraryA
// attached it. Handles of modules not loaded by LoadLibraryA (the program,
// linked libraries, a library's dependencies) stay while their objects are
// in the process, without keeping them there.
PLATFORM_API BOOL FreeLibrary(HMODULE module);
// The module of a loaded library by name, without counting a reference; null
// names the program.
PLATFORM_API HMODULE GetModuleHandleA(LPCSTR moduleName);
// The Windows-form path of the module's file (null: the program). A name cut
// short by the buffer is still terminated; the result is then the buffer size
// with ERROR_INSUFFICIENT_BUFFER.
PLATFORM_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// The system's version: major number in the low byte, minor number in the
// next, build number in the high word (top bit clear: the NT line). This
// layer reports 5.1, build 2600.
PLATFORM_API DWORD GetVersion();

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

// The same version as GetVersion, on the NT platform; FALSE with
// ERROR_INVALID_PARAMETER unless dwOSVersionInfoSize names the record.
PLATFORM_API BOOL GetVersionExA(LPOSVERSIONINFOA info);

}  // extern "C"

#define LoadLibrary LoadLibraryA
#define GetModuleHandle GetModuleHandleA
#define GetModuleFileName GetModuleFileNameA
#define GetVersionEx GetVersionExA
#define OSVERSIONINFO OSVERSIONINFOA

namespace platform {

// The module whose code or data holds an address, so a library can learn its
// own handle: platform::ModuleForAddress(reinterpret_cast<const void*>(&SomeFunction)).
// 0 when no loaded module holds it.
PLATFORM_API HMODULE ModuleForAddress(const void* address);

// TRUE while LoadLibraryA is opening the library that holds `address` on this
// thread, so that it will call the library's DllMain once the open is done. A
// library's constructor asks this to leave its start-up to the loader, and
// starts itself when it was linked at build time or opened otherwise.
PLATFORM_API BOOL LoaderCallsDllMain(const void* address);

}  // namespace platform
