// Directory objects: one folder of the file system that can be made,
// removed, emptied, renamed and copied, with its parent and children.
#pragma once

#include <platform/afx.h>
#include <platform/types.h>
#include <qndul50/export.h>

#include <memory>

// A file-system item that holds a path.
class QNDUL_API bxCFileItem {
 public:
  virtual ~bxCFileItem() = default;
  // The path with a trailing '\' (withSeparator) or without one.
  virtual BOOL GetPath(CString& path, BOOL withSeparator) const = 0;
  virtual std::unique_ptr<bxCFileItem> GetParent(BOOL mustExist) const = 0;
  virtual std::unique_ptr<bxCFileItem> GetChild(LPCSTR name, BOOL mustExist) const = 0;
  virtual BOOL Create(BOOL withParents) = 0;
  virtual BOOL Remove(BOOL force) = 0;
  virtual BOOL DeleteContents(BOOL force) = 0;
  virtual BOOL Rename(LPCSTR newPath) = 0;
  virtual BOOL Exists() const = 0;
  virtual BOOL IsRelative() const = 0;
  virtual BOOL Assign(const bxCFileItem& item) = 0;
  virtual BOOL SetPath(LPCSTR path) = 0;

 protected:
  CString m_strPath;
};

class QNDUL_API bxCDirectory : public bxCFileItem {
 public:
  bxCDirectory() = default;
  explicit bxCDirectory(LPCSTR path) { SetPath(path); }

  BOOL GetPath(CString& path, BOOL withSeparator) const override;
  std::unique_ptr<bxCFileItem> GetParent(BOOL mustExist) const override;
  std::unique_ptr<bxCFileItem> GetChild(LPCSTR name, BOOL mustExist) const override;
  BOOL Create(BOOL withParents) override;
  // Deletes the contents, then the folder; with force, read-only, hidden
  // and system attributes are cleared first.
  BOOL Remove(BOOL force) override;
  // Deletes every file and, recursively, every subfolder (names starting
  // with '.' are skipped). A symbolic link is removed as a link; what it
  // points at is never entered or deleted.
  BOOL DeleteContents(BOOL force) override;
  BOOL Rename(LPCSTR newPath) override;
  BOOL Exists() const override;
  BOOL IsRelative() const override;
  BOOL Assign(const bxCFileItem& item) override;
  BOOL SetPath(LPCSTR path) override;

  // Copies the source folder's files and subfolders into this one, which must exist.
  BOOL CopyFrom(const bxCDirectory& source);
  BOOL GetVolumeInfo(BOOL* removable, BOOL* longNames) const;
};
