// The files that media positions point into: a process-wide list of file
// requests, each known by a small id that media states keep.
#pragma once

#include <platform/types.h>
#include <qndul50/streams.h>

struct qxPresentation;

struct flbFileAlias {
  LONG id;
  LONG temporary;  // non-zero: the file is deleted when the alias goes
  bxFileDesc request;
  LONG memoryLength;  // a memory file's size when it was registered
  CHAR previousPath[260];
  LONG renamedBefore;  // aliases with a smaller id were registered before the rename
};

// The alias of the stream's file, registered once per distinct file (newest
// first); the stream becomes the borrowed handle. 0 when the stream cannot
// be described.
LONG flbAliasAdd(LONG stream);
// The alias of a file of its own, by path; 0 for an empty path.
LONG flbAliasAddPath(LPCSTR path);
const flbFileAlias* flbFindAlias(LONG id);
BOOL flbAliasExists(LPCSTR path);
void flbAliasRename(LPCSTR oldPath, LPCSTR newPath, LONG flags);
// Whether two requests name the same file: the same memory block, or the
// same path and stream name (letters folded).
bool flbSameFile(const bxFileDesc& a, const bxFileDesc& b);
// Opens an alias's request: its path (with its storage stream when it names
// one), or its memory block as a memory stream; -1 when neither opens. With
// `resolve` a renamed file's old path is replaced by its new one.
LONG flbOpenRequest(const flbFileAlias& alias, BOOL resolve);
// Opens the file of the alias for reading, under the name it has now (a file
// moved aside since keeps serving its data); without the alias, the path.
// -1 when neither opens.
LONG flbOpenAliasOrPath(LONG id, LPCSTR path);
// Drops an alias; a temporary file goes unless another alias names it.
void flbDropAlias(LONG id);
// A memory file is its caller's block, sure to hold its bytes only while the
// presentation read from it lives: its alias goes with the last presentation
// tied to it, so a later block at the same address is not taken for it. Other
// aliases are left alone.
void flbTieMemoryAlias(LONG id, const qxPresentation* owner);
// Deletes every temporary file and forgets every alias.
void flbFreeAliases();
// The stream handed over by the file reader, -1 when none.
LONG flbBorrowedHandle();
void flbForgetBorrowedHandle();
