// A folder name ending in a backslash, with the path operations the program
// uses to find its files and to build file names.
#pragma once

#include "images/file_path.h"
#include "images/simple_string.h"

class DirectoryPath : public SimpleString {
 public:
  DirectoryPath() = default;
  // Keeps the text up to and including its last backslash.
  explicit DirectoryPath(const char* path);
  ~DirectoryPath() override = default;

  virtual int Resolve(const char* path);
  virtual int MakeCurrent();
  virtual void SetToCurrent();
  virtual int Exists();
  virtual void MakeFilePath(FilePath* out, const char* name, const char* extension);
  virtual void MakeFilePathFromName(FilePath* out, const char* fileName);
  virtual void MakeFilePath2(FilePath* out, const char* name, const char* extension);
  virtual void MakeFilePathFromName2(FilePath* out, const char* fileName);
  virtual int SetToTemp();
  virtual void StripToDirectory(SimpleString& text);
  virtual void StripDirectory(SimpleString& text);
  virtual void StripExtension(SimpleString& text);

 private:
  void AppendBackslashIfMissing();
};
