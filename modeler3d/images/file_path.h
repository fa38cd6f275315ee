// A file path split into drive letter, directory (without the drive), name
// and extension (without the dot), each a fixed zero-terminated field.
#pragma once

struct FilePath {
  char drive[2] = {};
  char directory[256] = {};
  char name[81] = {};
  char extension[5] = {};

  // Parses the path (the text between double quotes when quoted); NULL when
  // no file name results. Parts longer than their fields are cut.
  FilePath* Set(const char* path);
};

// Copies text into a fixed field, cutting it to the field's size.
void CopyField(char* field, int size, const char* text, int length);
