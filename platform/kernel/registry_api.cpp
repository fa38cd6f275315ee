// The registry functions: handles of opened keys name a root and a path, so
// a key deleted or replaced behind a handle is found missing, never dangling.
#include <platform/registry.h>

#include "internal/handle_table.h"
#include "kernel/registry_store.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using platform::HandleKind;
using platform::HandleTable;
namespace reg = platform::registry;
using reg::Key;
using reg::RootId;

// The path runs from the root, not from the key the handle was opened through, so it can be
// resolved without any other handle. `access` is the mask after Granted has expanded it.
struct OpenKey {
  RootId root;
  std::vector<std::string> path;
  REGSAM access;
};

HandleTable<OpenKey>& Handles() {
  static HandleTable<OpenKey> table(HandleKind::RegistryKey);
  return table;
}

constexpr REGSAM kFullAccess = KEY_ALL_ACCESS;

// Expanded at opening because Allows compares single rights, and the MAXIMUM_ALLOWED bit is none
// of them.
REGSAM Granted(REGSAM asked) { return (asked & MAXIMUM_ALLOWED) ? kFullAccess : asked; }

// A handle resolved into its own copy of root, path and rights, so a call in progress does not
// depend on the table entry staying there. `predefined` marks the four built-in roots, which are
// never missing and cannot be deleted.
struct KeyRef {
  RootId root;
  std::vector<std::string> path;
  REGSAM access;
  bool predefined;
};

std::optional<KeyRef> Lookup(HKEY key) {
  switch (key) {
    // Not a root of its own but a path below the local machine, so a key made here is also found
    // under HKEY_LOCAL_MACHINE in Software\Classes.
    case HKEY_CLASSES_ROOT: return KeyRef{RootId::LocalMachine, {"Software", "Classes"}, kFullAccess, true};
    case HKEY_CURRENT_USER: return KeyRef{RootId::CurrentUser, {}, kFullAccess, true};
    case HKEY_LOCAL_MACHINE: return KeyRef{RootId::LocalMachine, {}, kFullAccess, true};
    case HKEY_USERS: return KeyRef{RootId::Users, {}, kFullAccess, true};
    default: break;
  }
  const OpenKey* open = Handles().get(key);
  if (!open) return std::nullopt;
  return KeyRef{open->root, open->path, open->access, false};
}

// The key a handle stands for. The classes root is made on first use; any
// other missing key was deleted behind its handle.
Key* Locate(Key& root, const KeyRef& ref) {
  if (!ref.predefined) return reg::Resolve(root, ref.path);
  // For the other predefined keys the path is empty and the loop leaves the root itself. Keys made
  // here are not reported through `changed`.
  Key* key = &root;
  for (const auto& name : ref.path) key = &key->addSubkey(name);
  return key;
}

// A `needed` of 0 passes for any handle; creating and opening use that and leave the rights to
// their own code.
bool Allows(const KeyRef& ref, REGSAM needed) { return (ref.access & needed) == needed; }

// Runs `op` on the handle's key, reading or (with `write`) changing the tree.
template <class Op>
LONG WithKey(HKEY handle, REGSAM needed, bool write, Op op) {
  // The handle and its rights are checked before the store is entered, so a bad call ends without
  // touching the tree. A key that has gone from the tree shows up only inside, as
  // ERROR_KEY_DELETED.
  auto ref = Lookup(handle);
  if (!ref) return ERROR_INVALID_HANDLE;
  if (!Allows(*ref, needed)) return ERROR_ACCESS_DENIED;
  auto body = [&](Key& root, bool& changed) -> LONG {
    Key* key = Locate(root, *ref);
    if (!key) return ERROR_KEY_DELETED;
    return op(*key, changed);
  };
  reg::RootStore& store = reg::Store(ref->root);
  if (write) return store.modify(body);
  // Reading runs the same body with a flag nobody looks at, so `op` must not change the tree when
  // `write` is false.
  return store.read([&](Key& root) {
    bool ignored = false;
    return body(root, ignored);
  });
}

// Splits and checks a subkey text. Names longer than the platform allows are
// refused before anything is made.
LONG ParseSubKey(LPCSTR subKey, const KeyRef& base, std::vector<std::string>& parts) {
  parts = reg::SplitPath(subKey ? subKey : "");
  for (const auto& part : parts)
    if (part.size() > reg::kMaxKeyName) return ERROR_INVALID_PARAMETER;
  // The base counts towards the depth, so opening in small steps does not get past the limit.
  // Below HKEY_CLASSES_ROOT, "a\b" counts as 4: two parts of its own and two of the base.
  if (base.path.size() + parts.size() > reg::kMaxDepth) return ERROR_BADKEY;
  return ERROR_SUCCESS;
}

LONG AddHandle(const KeyRef& base, const std::vector<std::string>& parts, REGSAM access, PHKEY result) {
  auto open = std::make_unique<OpenKey>();
  open->root = base.root;
  open->path = base.path;
  // The new handle's path is the base path with the parts added: ".wav" opened below
  // HKEY_CLASSES_ROOT is kept as Software, Classes, .wav.
  open->path.insert(open->path.end(), parts.begin(), parts.end());
  open->access = Granted(access);
  HKEY handle = Handles().add(std::move(open));
  if (!handle) return ERROR_OUTOFMEMORY;
  *result = handle;
  return ERROR_SUCCESS;
}

// String values always end in their terminator(s), so sizes read back
// include them even when a caller counted only the characters.
std::vector<uint8_t> StoredData(DWORD type, const BYTE* data, DWORD size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // Added only when missing, so text passed with its terminator is not given a second one.
    if (bytes.empty() || bytes.back() != 0) bytes.push_back(0);
  } else if (type == REG_MULTI_SZ) {
    if (bytes.empty() || bytes.back() != 0) bytes.push_back(0);
    // A list ends in two zeros, one for its last string and one for the list. The three bytes of
    // "a\0b" become "a\0b\0" above and "a\0b\0\0" here. Empty input stays a single zero, which the
    // size check lets through.
    if (bytes.size() >= 2 && bytes[bytes.size() - 2] != 0) bytes.push_back(0);
  }
  return bytes;
}

// Copies `bytes` to a caller's buffer whose size is in/out, the platform's
// way: a null buffer asks only for the size.
LONG CopyOut(const std::vector<uint8_t>& bytes, LPBYTE data, LPDWORD size) {
  auto needed = static_cast<DWORD>(bytes.size());
  // A buffer must come with a size; the callers check that. If it is too small nothing is copied,
  // and the size needed goes back with ERROR_MORE_DATA.
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::copy(bytes.begin(), bytes.end(), data);
  }
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

// Copies a name whose buffer size (in, with the terminator) becomes its
// length (out, without); a short buffer is left alone.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
  // The terminator needs room too: "abc" is refused with a size of 3, while a size of 4 copies
  // four bytes and reports 3. On refusal the size stays as it was.
  if (*size <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void SetFileTime(LPFILETIME out, int64_t ticks) {
  if (!out) return;
  out->dwLowDateTime = static_cast<DWORD>(ticks);
  // Made unsigned before the shift, so no sign bits are drawn into the high half.
  out->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
}

// Creating a key ignores the class it is given, so each query reports an empty one.
void ClearClass(LPSTR keyClass, LPDWORD classSize) {
  if (!classSize) return;
  if (keyClass && *classSize > 0) keyClass[0] = '\0';
  *classSize = 0;
}

}  // namespace

extern "C" LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                                PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  auto base = Lookup(key);
  if (!base) return ERROR_INVALID_HANDLE;
  if (subKey && subKey[0] == '\\') return ERROR_BAD_PATHNAME;
  std::vector<std::string> parts;
  // The whole path is checked before the first key is made, so a name too long at the end does not
  // leave half a path behind.
  if (LONG status = ParseSubKey(subKey, *base, parts); status != ERROR_SUCCESS) return status;
  bool created = false;
  // No right is asked for here, because a path that already exists is merely opened.
  LONG status = WithKey(key, 0, true, [&](Key& start, bool& changed) -> LONG {
    Key* at = &start;
    for (const auto& name : parts) {
      bool made = false;
      // The right is the same at each level, so a refusal comes at the first missing key, before
      // anything has been made.
      if (!at->findSubkey(name) && !Allows(*base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      at = &at->addSubkey(name, &made);
      if (made) at->lastWrite = reg::NowTicks();
      // One new level is enough: "A\B\C" with only A present makes B and C and reports
      // REG_CREATED_NEW_KEY.
      created = created || made;
    }
    changed = created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  // The handle is added after the store call is over. If that fails, the keys made above remain.
  return AddHandle(*base, parts, access, result);
}

extern "C" LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  // With no subkey the caller gets the same handle back, not a second one. Closing the result of
  // an opened key therefore closes the original too.
  if (!subKey || !*subKey) {
    if (!Lookup(key)) return ERROR_INVALID_HANDLE;
    *result = key;
    return ERROR_SUCCESS;
  }
  return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, nullptr, result, nullptr);
}

extern "C" LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  auto base = Lookup(key);
  if (!base) return ERROR_INVALID_HANDLE;
  std::vector<std::string> parts;
  if (LONG status = ParseSubKey(subKey, *base, parts); status != ERROR_SUCCESS) return status;
  // A missing base gives ERROR_KEY_DELETED from WithKey, a missing subkey ERROR_FILE_NOT_FOUND.
  // The key found is not held: it can be deleted later, and the new handle then reports that.
  LONG status = WithKey(key, 0, false, [&](Key& start, bool&) -> LONG {
    return reg::Resolve(start, parts) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (status != ERROR_SUCCESS) return status;
  return AddHandle(*base, parts, access, result);
}

extern "C" LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  // As in RegCreateKeyA, the same handle is returned and must be closed only once.
  if (!subKey || !*subKey) {
    if (!Lookup(key)) return ERROR_INVALID_HANDLE;
    *result = key;
    return ERROR_SUCCESS;
  }
  return RegOpenKeyExA(key, subKey, 0, MAXIMUM_ALLOWED, result);
}

extern "C" LONG RegCloseKey(HKEY key) {
  // Predefined handles are not in the table, so closing one does nothing and succeeds. The test
  // relies on their values lying together between these two.
  if (key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS) return ERROR_SUCCESS;
  return Handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Only checks the handle; nothing is asked of the store.
extern "C" LONG RegFlushKey(HKEY key) { return Lookup(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

extern "C" LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  return WithKey(key, KEY_QUERY_VALUE, false, [&](Key& at, bool&) -> LONG {
    // A null name means the key's default value, which is kept under the empty name.
    const reg::Value* value = at.findValue(valueName ? valueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the type is known even when the buffer turns out too small.
    if (type) *type = value->type;
    return CopyOut(value->data, data, dataSize);
  });
}

extern "C" LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  std::string_view name = valueName ? valueName : "";
  if (name.size() > reg::kMaxValueName) return ERROR_INVALID_PARAMETER;
  // Terminators are added before the comparison below, so setting the same text with and without
  // its terminator counts as the same value.
  std::vector<uint8_t> bytes = StoredData(type, data, dataSize);
  return WithKey(key, KEY_SET_VALUE, true, [&](Key& at, bool& changed) -> LONG {
    const reg::Value* old = at.findValue(name);
    // Setting what is already there leaves both the time stamp and `changed` alone.
    if (old && old->type == type && old->data == bytes) return ERROR_SUCCESS;
    at.setValue(name, type, std::move(bytes));
    at.lastWrite = reg::NowTicks();
    changed = true;
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, PLONG dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  // The size is signed here; cast to DWORD further down, a negative one would pass as a huge
  // buffer.
  if (dataSize && *dataSize < 0) return ERROR_INVALID_PARAMETER;
  auto path = reg::SplitPath(subKey ? subKey : "");
  return WithKey(key, KEY_QUERY_VALUE, false, [&](Key& start, bool&) -> LONG {
    Key* at = reg::Resolve(start, path);
    if (!at) return ERROR_FILE_NOT_FOUND;
    // An unset default value reads as the empty text.
    std::vector<uint8_t> text{0};
    if (const reg::Value* value = at->findValue("")) {
      // This call has no way to return a type, so a default value that is not text is refused.
      if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
      text = value->data;
    }
    DWORD size = dataSize ? static_cast<DWORD>(*dataSize) : 0;
    LONG status = CopyOut(text, reinterpret_cast<LPBYTE>(data), dataSize ? &size : nullptr);
    // Also written back when the buffer was too small, so the caller learns the size to ask for.
    if (dataSize) *dataSize = static_cast<LONG>(size);
    return status;
  });
}

extern "C" LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  auto base = Lookup(key);
  if (!base) return ERROR_INVALID_HANDLE;
  std::vector<std::string> path;
  if (LONG status = ParseSubKey(subKey, *base, path); status != ERROR_SUCCESS) return status;
  // The length argument is ignored: the text runs to its NUL, and the terminator is stored with
  // it.
  std::vector<uint8_t> bytes(data, data + std::strlen(data) + 1);
  // KEY_SET_VALUE on the handle covers the whole call, including any missing levels made on the
  // way.
  return WithKey(key, KEY_SET_VALUE, true, [&](Key& start, bool& changed) -> LONG {
    Key* at = &start;
    for (const auto& name : path) {
      bool made = false;
      at = &at->addSubkey(name, &made);
      changed = changed || made;
    }
    const reg::Value* old = at->findValue("");
    if (old && old->type == REG_SZ && old->data == bytes) return ERROR_SUCCESS;
    at->setValue("", REG_SZ, std::move(bytes));
    at->lastWrite = reg::NowTicks();
    changed = true;
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  auto base = Lookup(key);
  if (!base) return ERROR_INVALID_HANDLE;
  std::vector<std::string> parts = reg::SplitPath(subKey);
  std::vector<std::string> full = base->path;
  full.insert(full.end(), parts.begin(), parts.end());
  // An empty subkey deletes the handle's own key, which works for opened keys but not for
  // predefined ones. The `full` test also catches a root opened through an ordinary handle, and it
  // guarantees the last element that the code below takes off.
  if (full.empty() || (base->predefined && parts.empty())) return ERROR_ACCESS_DENIED;
  // Goes to the store directly instead of through WithKey, because the parent to change can lie
  // above the handle's own key.
  return reg::Store(base->root).modify([&](Key& root, bool& changed) -> LONG {
    if (!base->predefined && !reg::Resolve(root, base->path)) return ERROR_KEY_DELETED;
    std::vector<std::string> parentPath(full.begin(), full.end() - 1);
    Key* parent = reg::Resolve(root, parentPath);
    Key* target = parent ? parent->findSubkey(full.back()) : nullptr;
    // A missing parent and a missing key give the same error.
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Nothing is deleted recursively; subkeys have to be removed first, from the bottom up.
    if (!target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->removeSubkey(full.back());
    // `target` is gone by now, so the change is stamped on the parent.
    parent->lastWrite = reg::NowTicks();
    changed = true;
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return WithKey(key, KEY_SET_VALUE, true, [&](Key& at, bool& changed) -> LONG {
    if (!at.removeValue(valueName ? valueName : "")) return ERROR_FILE_NOT_FOUND;
    at.lastWrite = reg::NowTicks();
    changed = true;
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass,
                              LPDWORD classSize, LPFILETIME lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  return WithKey(key, KEY_ENUMERATE_SUB_KEYS, false, [&](Key& at, bool&) -> LONG {
    // The index counts the list as it stands at this call. No snapshot is kept, so keys added or
    // deleted between calls can shift the ones still to come.
    if (index >= at.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    const Key& sub = *at.subkeys[index];
    if (LONG status = CopyName(sub.name, name, nameSize); status != ERROR_SUCCESS) return status;
    ClearClass(keyClass, classSize);
    SetFileTime(lastWriteTime, sub.lastWrite);
    return ERROR_SUCCESS;
  });
}

extern "C" LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize) {
  // The size is a copy, so the caller does not get the name's length back, only the terminated
  // text.
  return RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

extern "C" LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                              LPBYTE data, LPDWORD dataSize) {
  if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  return WithKey(key, KEY_QUERY_VALUE, false, [&](Key& at, bool&) -> LONG {
    if (index >= at.values.size()) return ERROR_NO_MORE_ITEMS;
    const reg::Value& value = at.values[index];
    // A name that does not fit ends the call before type and data are written. When only the data
    // does not fit, name and type are already filled in.
    if (LONG status = CopyName(value.name, name, nameSize); status != ERROR_SUCCESS) return status;
    if (type) *type = value.type;
    return CopyOut(value.data, data, dataSize);
  });
}

extern "C" LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                                 LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                                 LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                                 LPFILETIME lastWriteTime) {
  return WithKey(key, KEY_QUERY_VALUE, false, [&](Key& at, bool&) -> LONG {
    size_t longestKey = 0, longestName = 0, largestValue = 0;
    // Name lengths leave out the terminator, but CopyName wants room for it: for a longest name of
    // 8 the enumeration needs a buffer of 9. Value sizes are bytes as stored, with terminators
    // included.
    for (const auto& sub : at.subkeys) longestKey = std::max(longestKey, sub->name.size());
    for (const auto& value : at.values) {
      longestName = std::max(longestName, value.name.size());
      largestValue = std::max(largestValue, value.data.size());
    }
    ClearClass(keyClass, classSize);
    if (subKeys) *subKeys = static_cast<DWORD>(at.subkeys.size());
    if (maxSubKeyLength) *maxSubKeyLength = static_cast<DWORD>(longestKey);
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(at.values.size());
    if (maxValueNameLength) *maxValueNameLength = static_cast<DWORD>(longestName);
    if (maxValueLength) *maxValueLength = static_cast<DWORD>(largestValue);
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    SetFileTime(lastWriteTime, at.lastWrite);
    return ERROR_SUCCESS;
  });
}
