// Names inside animation scripts: model, group and object-file names turned
// into paths by script version and kind, the search for a file in its own
// folder and the program's folders, and numbered 8-character file names.
#pragma once

#include <cstdint>

#include "images/file_path.h"

inline constexpr int kFileKindModel = 0;
inline constexpr int kFileKindGroup = 1;
inline constexpr int kFileKindObject = 2;  // metamorphosis target

inline constexpr int kRememberedFolderSize = 185;  // 184 characters and the zero

// Where a model, group or object file was last found.
struct RememberedFile {
  char folder[kRememberedFolderSize];
  char name[81];
  char extension[5];
};

// The folders and switches of the program's preferences that the search uses.
struct ScriptFilePreferences {
  RememberedFile files[3] = {
      {"MODELS\\", "Untitled", "MDL"},
      {"objects\\", "untitled", "grp"},
      {"models\\", "untitled", "obf"},
  };
  char workFolder[kRememberedFolderSize] = "";
  char pictureFolder[kRememberedFolderSize] = "PICTURES\\";
  char batchFolder[kRememberedFolderSize] = "batch\\";
};

inline constexpr std::uint32_t kOptionExactPathsOnly = 0x80;  // no search, nothing remembered

extern ScriptFilePreferences ScriptFiles;
extern std::uint32_t ProgramOptionFlags;

extern "C" {

// 0, or -1 when the line has no usable name.
int ResolveScriptFileName(FilePath* path, const char* line, std::int32_t position, int version, int kind);
// The position of the next double quote at or after *position (also stored
// there); 0 when there is none.
std::int32_t FindQuote(const char* text, std::int32_t* position);
// 0 found (path names it), -1 not found (path keeps the last folder tried).
int LocateScriptFile(FilePath* path, int kind);
int FilePathExists(const FilePath* path);
// The name, folder or extension of the text between the first double quote
// and the next; 1 when the text holds a double quote, else 0 (out emptied).
int QuotedPathName(const char* text, char* out, int size);
int QuotedPathFolder(const char* text, char* out, int size);
int QuotedPathExtension(const char* text, char* out, int size);
// out = base (cut) and number (at most 5 characters, zero-padded to digits),
// 8 characters at most; base null means out itself. Answers the number part.
char* MakeNumberedName(char* out, const char* base, int number, int digits);
// base null means the name itself is cut to its base.
void SplitNumberedName(char* name, char* base, int* number, int* digits);

}  // extern "C"
