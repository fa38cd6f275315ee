// Item id lists as bytes: splitting a list into its items without reading past
// the bytes it may use, and building lists from path components.
#pragma once

#include <platform/shell.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// Lists from callers whose block the shell's allocator does not know are read
// no further than this.
inline constexpr size_t kMaxForeignListBytes = 64 * 1024;

// The items of a list (each with its count field) up to the zero terminator;
// nullopt when an item's count is 1, runs past `bytes` or no terminator fits.
std::optional<std::vector<std::span<const BYTE>>> SplitIdList(std::span<const BYTE> bytes);

// The bytes a caller's list may occupy: up to the end of its allocator block,
// else kMaxForeignListBytes. Empty for null.
std::span<const BYTE> CallerBytes(LPCITEMIDLIST pidl);

// The path components of the items ("C:\", then one name each); nullopt when an
// item is not one of ours (a first item other than a drive, a later one with a
// separator, a zero byte or nothing in it).
std::optional<std::vector<std::string>> ComponentsOf(const std::vector<std::span<const BYTE>>& items);

// "C:\" and then each name of a full Windows-form path; nullopt for anything
// that is not a drive path.
std::optional<std::vector<std::string>> SplitWindowsPath(std::string_view fullPath);

// The path of components: "C:\" alone, else the names joined with '\'.
std::string JoinComponents(const std::vector<std::string>& components);

// The encoded list of components, terminator included.
std::vector<BYTE> EncodeIdList(const std::vector<std::string>& components);

// A copy of encoded bytes in the shell's allocator; null when out of memory.
LPITEMIDLIST ToCaller(std::span<const BYTE> bytes);

// The components of a caller's list, nullopt when damaged or foreign.
std::optional<std::vector<std::string>> ComponentsOfList(LPCITEMIDLIST pidl);

// The Windows-form path of a caller's list; nullopt for the desktop or a damaged list.
std::optional<std::string> PathOfList(LPCITEMIDLIST pidl);

}  // namespace platform::shell
