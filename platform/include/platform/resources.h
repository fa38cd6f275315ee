// Resources of modules: each module carries a table, generated at build time
// from its resource script, that it registers when it is loaded. Names and
// types are ids (MAKEINTRESOURCE) or texts compared without regard to case.
#pragma once

#include <platform/types.h>

#include <cstddef>

#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)

extern "C" {

// A module of 0 is the program itself. Looked up with the program's handle,
// a resource the program lacks is searched for in the libraries of the
// resource chain, in the order they joined it.
PLATFORM_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The loaded resource (a handle LockResource takes); 0 for a bad resource.
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes, read-only; null for a bad handle.
PLATFORM_API LPVOID LockResource(HGLOBAL loaded);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
// Resources stay with their module; nothing is freed. Always FALSE.
PLATFORM_API BOOL FreeResource(HGLOBAL loaded);
// Copies string `id` of the module's string tables, cut to size - 1 bytes;
// the count copied, 0 when there is no such string.
PLATFORM_API int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);

}  // extern "C"

#define FindResource FindResourceA
#define LoadString LoadStringA

namespace platform {

// One resource of a module's table. A type or name given by id has a null
// text and the id; one given by text has the text.
struct ResourceEntry {
  const char* typeName;
  WORD typeId;
  const char* name;
  WORD nameId;
  const BYTE* data;
  DWORD size;
};

// Called by a module's generated table when the module is loaded (and with
// Unregister when it is unloaded); `anchor` is any address inside the
// module, which tells the module handle the table belongs to.
PLATFORM_API void RegisterModuleResources(const void* anchor, const ResourceEntry* entries, size_t count);
PLATFORM_API void UnregisterModuleResources(const void* anchor);

// The resource chain: a library joins it (once) so that its resources are
// found from the program that loaded it, and leaves it before it unloads.
PLATFORM_API void AddResourceModule(HMODULE module);
PLATFORM_API void RemoveResourceModule(HMODULE module);
// The module that holds a found resource (a library of the chain when the
// program's handle found it there); 0 for a bad handle.
PLATFORM_API HMODULE ModuleOfResource(HRSRC resource);
// A resource of the table that holds `neighbour`, else of its module as
// FindResourceA finds it: the pictures of an icon or cursor group are named
// by ids that count from 1 in each script, so a group's own table answers
// for them when a module carries several tables.
PLATFORM_API HRSRC FindResourceBeside(HRSRC neighbour, LPCSTR name, LPCSTR type);
// The libraries of the chain in order, at most `capacity` of them into
// `modules`; the number in the chain.
PLATFORM_API size_t ResourceChainModules(HMODULE* modules, size_t capacity);

}  // namespace platform
