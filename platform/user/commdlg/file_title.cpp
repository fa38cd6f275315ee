// GetFileTitleA: the name part of a path, as the file dialogs show it.
#include <platform/user/commdlg.h>

#include <algorithm>
#include <cstring>
#include <string_view>

extern "C" short GetFileTitleA(LPCSTR file, LPSTR title, WORD size) {
  if (!file) return -1;
  const std::string_view path(file);
  const size_t cut = path.find_last_of("\\/:");
  const std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (name.empty() || name.find_first_of("*?\"<>|") != std::string_view::npos) return -1;
  if (name.size() + 1 > size || !title) return static_cast<short>(std::min<size_t>(name.size() + 1, 0x7FFF));
  std::memcpy(title, name.data(), name.size());
  title[name.size()] = '\0';
  return 0;
}
