// A 3D text record's properties. Its embedded files are written into the
// record's own working directory under their bare file names only.
#include <platform/files.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "model/text3d_dirs.h"

namespace {

constexpr size_t kNameMax = 30;
constexpr LONG kFileError = 11;

bool Given(WORD state) { return attrState(state) == kStateValid; }

std::string_view FilePart(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void CopyText(CHAR* to, size_t size, std::string_view text) {
  std::memset(to, 0, size);
  std::memcpy(to, text.data(), std::min(text.size(), size - 1));
}

LONG WriteEmbedded(qx3DText* record, const qx3DTextFile& file, std::string* path) {
  const std::string_view name(file.name, strnlen(file.name, sizeof file.name));
  if (!objIsBareFileName(name)) return kFileError;
  std::string dir;
  if (LONG status = obj3DTextWorkDir(record, &dir)) return status;
  *path = dir + "\\" + std::string(name);
  HANDLE h = CreateFileA(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) return kFileError;
  DWORD written = 0;
  const DWORD size = file.data != nullptr && file.size > 0 ? static_cast<DWORD>(file.size) : 0;
  const BOOL ok = size == 0 || (WriteFile(h, file.data, size, &written, nullptr) && written == size);
  CloseHandle(h);
  return ok ? qxOK : kFileError;
}

LONG ReadEmbedded(const CString& path, qx3DTextFile* file) {
  const std::string_view name = FilePart(static_cast<LPCSTR>(path));
  if (!objIsBareFileName(name) || name.size() >= sizeof file->name) return kFileError;
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) return kFileError;
  const DWORD size = GetFileSize(h, nullptr);
  if (size == INVALID_FILE_SIZE || size > 0x7FFFFFFF) {
    CloseHandle(h);
    return kFileError;
  }
  void* data = bxNewPtrN(static_cast<LONG>(std::max<DWORD>(size, 1)));
  if (data == nullptr) {
    CloseHandle(h);
    return qxOutOfMemory;
  }
  DWORD read = 0;
  const BOOL ok = size == 0 || (ReadFile(h, data, size, &read, nullptr) && read == size);
  CloseHandle(h);
  if (!ok) {
    bxDisposPtr(data);
    return kFileError;
  }
  bxDisposPtr(file->data);
  file->data = data;
  file->size = static_cast<LONG>(size);
  CopyText(file->name, sizeof file->name, name);
  return qxOK;
}

// An empty path takes the embedded file out of the record; any other is read in.
LONG SetEmbedded(const CString& path, qx3DTextFile* file) {
  if (!path.IsEmpty()) return ReadEmbedded(path, file);
  bxDisposPtr(file->data);
  file->data = nullptr;
  file->size = 0;
  std::memset(file->name, 0, sizeof file->name);
  return qxOK;
}

LONG MergePath(LONG index, LONG all, WORD* state, CString* slot, qx3DText* record, int which) {
  if (!attrWanted(all, *state)) return qxOK;
  const qx3DTextFile& file = record->files[which];
  if (file.name[0] == '\0') {
    attrMergeText(index, state, slot, "");
    return qxOK;
  }
  std::string path;
  if (LONG status = WriteEmbedded(record, file, &path)) return status;
  attrMergeText(index, state, slot, path.c_str());
  return qxOK;
}

}  // namespace

bool objIsBareFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':') return false;
  }
  return name.find_last_not_of(". ") != std::string_view::npos;
}

LONG propGet3DText(LONG index, qx3DText* record, qx3DTextProps* a) {
  const LONG all = a->all;
  if (attrWanted(all, a->nameState)) {
    attrMergeText(index, &a->nameState, &a->name, std::string(record->name, strnlen(record->name, sizeof record->name)).c_str());
  }
  if (LONG status = MergePath(index, all, &a->firstFileState, &a->firstFile, record, 0)) return status;
  if (LONG status = MergePath(index, all, &a->secondFileState, &a->secondFile, record, 1)) return status;
  if (attrWanted(all, a->mainFileState)) {
    std::string dir;
    if (LONG status = obj3DTextWorkDir(record, &dir)) return status;
    const std::string_view main(record->mainFile, strnlen(record->mainFile, sizeof record->mainFile));
    attrMergeText(index, &a->mainFileState, &a->mainFile, (dir + "\\" + std::string(FilePart(main))).c_str());
  }
  return qxOK;
}

LONG propSet3DText(qx3DText* record, qx3DTextProps* a) {
  if (Given(a->nameState)) CopyText(record->name, std::min(sizeof record->name, kNameMax + 1), static_cast<LPCSTR>(a->name));
  if (Given(a->mainFileState)) CopyText(record->mainFile, sizeof record->mainFile, static_cast<LPCSTR>(a->mainFile));
  if (Given(a->firstFileState)) {
    if (LONG status = SetEmbedded(a->firstFile, &record->files[0])) return status;
  }
  if (Given(a->secondFileState)) {
    if (LONG status = SetEmbedded(a->secondFile, &record->files[1])) return status;
  }
  return qxOK;
}
