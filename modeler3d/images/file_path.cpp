#include "images/file_path.h"

#include <cstring>
#include <string_view>

void CopyField(char* field, int size, const char* text, int length) {
  const int n = length < size - 1 ? length : size - 1;
  if (n > 0) std::memcpy(field, text, static_cast<size_t>(n));
  field[n > 0 ? n : 0] = '\0';
}

FilePath* FilePath::Set(const char* path) {
  *this = FilePath{};
  if (!path) return nullptr;
  std::string_view text(path);
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    const size_t close = text.find('"');
    if (close != std::string_view::npos) text = text.substr(0, close);
  }
  if (text.size() >= 2 && text[1] == ':') {
    drive[0] = text[0];
    text.remove_prefix(2);
  }
  const size_t slash = text.find_last_of("\\/");
  if (slash != std::string_view::npos) {
    CopyField(directory, sizeof directory, text.data(), static_cast<int>(slash + 1));
    text.remove_prefix(slash + 1);
  }
  const size_t dot = text.rfind('.');
  std::string_view base = text;
  if (dot != std::string_view::npos) {
    base = text.substr(0, dot);
    const std::string_view ext = text.substr(dot + 1);
    CopyField(extension, sizeof extension, ext.data(), static_cast<int>(ext.size()));
  }
  CopyField(name, sizeof name, base.data(), static_cast<int>(base.size()));
  return name[0] ? this : nullptr;
}
