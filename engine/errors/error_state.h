// The engine's process-wide first-error state and the mapping of message
// identifiers to status codes.
#pragma once

#include <platform/types.h>

// Where an error was raised: module number << 16 | source line.
constexpr DWORD EngWhere(DWORD module, DWORD line) { return module << 16 | (line & 0xFFFF); }

namespace engine_module {
constexpr DWORD kSpfileio = 1;
constexpr DWORD kSpload = 2;
constexpr DWORD kSpsave = 3;
constexpr DWORD kSpfile = 7;
constexpr DWORD kChtfnx04 = 11;
constexpr DWORD kEngutil = 14;
constexpr DWORD kExpmain = 18;
constexpr DWORD kQxcontnt = 19;
constexpr DWORD kLinkTable = 20;
}  // namespace engine_module

namespace engine_message {
constexpr LONG kReadFailed = 2000;
constexpr LONG kWriteFailed = 2001;
constexpr LONG kUnexpectedEnd = 2002;
constexpr LONG kCannotReplace = 2003;
constexpr LONG kFileNotFound = 2004;
constexpr LONG kCannotCreate = 2006;
constexpr LONG kCannotClose = 2007;
constexpr LONG kDirectoryReadOnly = 2009;
constexpr LONG kCannotRename = 2010;
constexpr LONG kSeekFailed = 2011;
constexpr LONG kBadTag = 2012;
constexpr LONG kNoMemory = 2100;
constexpr LONG kCannotLoadResource = 2101;
constexpr LONG kDataMissing = 2200;
constexpr LONG kUnspecified = 2201;
constexpr LONG kBadData = 2202;
constexpr LONG kNotAvailable = 2203;
constexpr LONG kUserAborted = 2304;
}  // namespace engine_message

struct EngErrorState {
  LONG pending;
  DWORD line;
  const char* module;  // points into the module table; null when unknown
};

extern "C" {

// Records the first error; where 0 clears the state. Returns `id`.
LONG engSetError(LONG id, DWORD where);
// The status code for a message identifier.
LONG spStatusFromMessage(LONG id);
// The current state, for the error dialog and for tests.
EngErrorState engGetErrorState();
// Forgets the recorded identifier once it was shown; line and module stay.
void engForgetErrorId();

}  // extern "C"
