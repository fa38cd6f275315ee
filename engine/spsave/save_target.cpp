// The save target. A save writes a working file in the target's folder and
// syncs it; the old file is never deleted: a backup is a second hard link
// renamed over the backup name, and the working file replaces the target in
// one rename that is on disk when it returns. A crash at any step leaves the
// target with its old or its new content.
#include "spsave/save_target.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/mmio.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include "errors/error_report.h"
#include "errors/error_state.h"
#include "loader/aliases.h"
#include "loader/media_loader.h"
#include "render/cursors.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

#define SAVE_FAIL(id) engSetError((id), EngWhere(engine_module::kSpsave, __LINE__))

constexpr char kDataStream[] = "Quendar Data";
constexpr int kLinkAttempts = 8;

std::string FolderOf(LPCSTR path) {
  std::string text = path;
  size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".\\") : text.substr(0, cut + 1);
}

bool Exists(LPCSTR path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(LPCSTR path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Writable(LPCSTR path) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, path, MAX_PATH);
  return bxOpenEx(name, BXF_EXIST | BXF_WRITE | BXF_NOHOOK) == 1;
}

// Puts the file's data on disk.
bool SyncFile(LPCSTR path) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool synced = FlushFileBuffers(file);
  return CloseHandle(file) && synced;
}

// Gives the file a second, temporary name in its own folder; the file keeps
// its own name. 0, 2006 or 2010.
LONG LinkAside(LPCSTR path, char (&temporary)[MAX_PATH]) {
  std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
    // The made name is reserved by an empty file, which the link takes the place of.
    if (bxGetTempFile(nullptr, temporary, folder.c_str(), 0, BXT_IN_FOLDER) != 0) return SAVE_FAIL(engine_message::kCannotCreate);
    DeleteFileA(temporary);
    if (CreateHardLinkA(temporary, path, nullptr)) return 0;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  temporary[0] = '\0';
  return SAVE_FAIL(engine_message::kCannotRename);
}

// The old target becomes the backup, and stays the target until the working
// file replaces it.
LONG KeepBackup(LPCSTR target) {
  char backup[MAX_PATH];
  spBackupName(target, backup);
  if (LONG error = spMoveAsideOldFile(backup)) return error;
  char temporary[MAX_PATH];
  if (LONG error = LinkAside(target, temporary)) return error;
  flbCloseFile();
  if (mmioRenameA(temporary, backup, nullptr, 0) != 0) {
    DeleteFileA(temporary);
    return SAVE_FAIL(engine_message::kCannotRename);
  }
  flbAliasRename(target, backup, 0);
  return 0;
}

LONG OpenTarget(spSaveTarget& t) {
  if (t.targetName[0] != '\0') {
    // A folder of that name is there and cannot be written as a file.
    if (IsFolder(t.targetName)) return SAVE_FAIL(engine_message::kCannotReplace);
    t.existed = Exists(t.targetName);
    if (t.existed && !Writable(t.targetName)) return SAVE_FAIL(engine_message::kCannotReplace);
    if (std::strcmp(t.workingName, "1") == 0) {
      lstrcpynA(t.workingName, t.targetName, MAX_PATH);
      t.stream = bxOpenEx(t.workingName, BXF_CREATE | BXF_WRITE);
      if (t.stream == -1) return SAVE_FAIL(engine_message::kCannotCreate);
    } else {
      std::string folder = FolderOf(t.targetName);
      if (bxGetTempFile(&t.stream, t.workingName, folder.c_str(), 0, BXT_IN_FOLDER | BXT_OPEN | BXT_REMEMBER) != 0)
        return SAVE_FAIL(engine_message::kCannotCreate);
    }
  } else if (t.stream == -1 || t.stream == 0) {
    t.existed = FALSE;
    if (bxGetTempFile(&t.stream, t.workingName, nullptr, 0, BXT_SYSTEM_TEMP | BXT_OPEN | BXT_REMEMBER) != 0)
      return SAVE_FAIL(engine_message::kCannotCreate);
  }
  if (t.storage) {
    LONG closed = bxClose(t.stream, nullptr);
    t.stream = -1;
    // A compound file is made only where no file is.
    if (closed != 0 || !DeleteFileA(t.workingName)) return SAVE_FAIL(engine_message::kCannotCreate);
    bxStorageInfo info{};
    t.stream = bxOpenStream(t.workingName, kDataStream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &info);
    if (t.stream == -1) return SAVE_FAIL(engine_message::kCannotCreate);
  }
  return 0;
}

void FinishTarget(spSaveTarget& t) {
  if (t.stream != -1 && t.stream != 0) {
    HGLOBAL block = 0;
    LONG closed = bxClose(t.stream, &block);
    t.stream = -1;
    t.outHandle = block;
    if (closed != 0 && t.error == 0) t.error = SAVE_FAIL(engine_message::kCannotClose);
  }
  bool onDisk = t.targetName[0] != '\0';
  if (t.error == 0 && onDisk) {
    if (!SyncFile(t.workingName)) {
      t.error = SAVE_FAIL(engine_message::kCannotClose);
    } else if (lstrcmpiA(t.workingName, t.targetName) != 0) {
      if (t.existed) t.error = t.backup ? KeepBackup(t.targetName) : spMoveAsideOldFile(t.targetName);
      if (t.error == 0 && mmioRenameA(t.workingName, t.targetName, nullptr, 0) != 0)
        t.error = SAVE_FAIL(engine_message::kCannotRename);
    }
  }
  gfxEndWaitCursor();
  if (t.error != 0) {
    spReportError(t.error, TRUE);
    // "1" still asks for a direct write that never began: there is no file.
    if (t.workingName[0] != '\0' && std::strcmp(t.workingName, "1") != 0) {
      DeleteFileA(t.workingName);
      bxGetTempFile(nullptr, nullptr, t.workingName, 0, BXT_FORGET);
    }
  } else if (onDisk) {
    bxGetTempFile(nullptr, nullptr, t.workingName, 0, BXT_FORGET);
  }
}

}  // namespace

void spBackupName(LPCSTR target, LPSTR backup) {
  std::string name = target;
  size_t folder = name.find_last_of("\\/");
  size_t dot = name.find_last_of('.');
  std::string stem = dot == std::string::npos || (folder != std::string::npos && dot < folder) ? name : name.substr(0, dot);
  std::string made = stem + ".bak";
  if (lstrcmpiA(made.c_str(), target) == 0) made = stem + ".bk1";
  lstrcpynA(backup, made.c_str(), MAX_PATH);
}

extern "C" LONG spOpenSaveTarget(spSaveTarget* target, LONG open) {
  if (!target) return SAVE_FAIL(engine_message::kUnspecified);
  if (open) {
    engSetError(0, 0);
    gfxBeginWaitCursor();
    target->error = OpenTarget(*target);
  } else {
    FinishTarget(*target);
  }
  return target->error;
}

extern "C" LONG spMoveAsideOldFile(LPCSTR path) {
  if (!path || !Exists(path)) return 0;
  if (flbAliasExists(path)) {
    flbCloseFile();
    char temporary[MAX_PATH];
    if (LONG error = LinkAside(path, temporary)) return error;
    bxGetTempFile(nullptr, nullptr, temporary, 0, BXT_LIST);
    flbAliasRename(path, temporary, 1);
    return 0;
  }
  // The file stays until it is replaced; one that cannot be replaced is refused now.
  return Writable(path) ? 0 : SAVE_FAIL(engine_message::kDirectoryReadOnly);
}

extern "C" LONG spRenameFile(LPCSTR oldPath, LPCSTR newPath) {
  if (!oldPath || !newPath) return SAVE_FAIL(engine_message::kCannotRename);
  flbCloseFile();
  if (mmioRenameA(oldPath, newPath, nullptr, 0) != 0) return SAVE_FAIL(engine_message::kCannotRename);
  flbAliasRename(oldPath, newPath, 0);
  return 0;
}
