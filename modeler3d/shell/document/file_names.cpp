#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "shell/document/mv_doc.h"

CString ProjectSaveName(const CString& typed) {
  CString name = typed;
  const int dot = name.ReverseFind('.');
  const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  if (dot < 0 || dot < slash) return name + ".3dt";
  if (dot == name.GetLength() - 1) return name.Left(dot) + ".3dt";
  return name;
}

bool HasProjectExtension(const char* path) {
  FilePath parsed;
  if (path == nullptr || parsed.Set(path) == nullptr) return false;
  std::string extension(parsed.Extension());
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "3dt";
}

OpenKind KindOfFile(const FilePath& path) {
  std::string extension(path.Extension());
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "mdl") return OpenKind::Model;
  if (extension == "scr" || extension == "3dt") return OpenKind::Script;
  return OpenKind::None;
}
