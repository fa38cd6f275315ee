// A file path split into drive letter, directory, name and extension. Setting
// a text replaces only the parts it contains, so a path serves as a template.
// Plain value type: records copy it as raw bytes.
#pragma once

// DeleteFile is the platform's DeleteFileA here as it is for every caller.
#include <platform/files.h>

#include <cstdint>
#include <string>
#include <string_view>

struct FilePath {
  char drive = 0;                // upper-case letter, 0 when none
  char directory[256] = {};      // with leading and trailing backslashes
  char name[81] = {};
  char extension[5] = {};        // without the dot; five characters have no terminator: read it through Extension()

  // Takes the quoted part when the text holds a double quote. Null, and
  // nothing changed, when no file name results.
  FilePath* Set(const char* text);
  // A text with a colon or a leading backslash is used as it is; any other is
  // resolved against this path's drive and directory. The part up to the last
  // backslash becomes the directory.
  void SetDirectory(const char* text);
  void SetExtensionForType(std::int32_t code);
  std::int32_t GetTypeFromExtension() const;
  // A new unique file in the temporary folder ("TMP" prefix by default).
  FilePath* SetTempFileName(const char* prefix);

  // Null (and an empty buffer) when the buffer is null or too small.
  char* GetFullPath(char* out, int size) const;
  // The bare file name when the directory is the current one.
  char* GetRelativePath(char* out, int size) const;
  char* GetDirectoryPath(char* out, int size) const;
  char* GetFileName(char* out, int size) const;

  int Exists() const;
  // 1 when the file could be written; an existing file is left as it is.
  int CanCreate() const;
  int DeleteFile() const;

  std::string_view Extension() const;
  // Drive, colon, directory, the given name, dot and extension.
  std::string Compose(std::string_view baseName) const;
};

struct NumberedFilePath : FilePath {
  std::int32_t number = 0;

  void SetFrom(const FilePath& path);
  // The first four characters of the name and the number in four digits.
  char* GetFileName(char* out, int size) const;
  char* GetFullPath(char* out, int size) const;
  int Exists() const;

  std::string NumberedName() const;
};

static_assert(sizeof(FilePath) == 343, "records hold a path as its raw bytes");

// Copies text into a fixed field, cutting it to the field's size.
void CopyField(char* field, int size, const char* text, int length);
