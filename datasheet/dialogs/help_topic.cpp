// Help file paths and topic numbers.
#include "dialogs/help_topic.h"

std::string dshHelpPathFrom(const std::string& helpValue, const std::string& installPath) {
  if (helpValue.empty()) return {};
  if (helpValue[0] == '\\' || (helpValue.size() > 1 && helpValue[1] == ':')) return helpValue;
  std::string path = installPath;
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + helpValue;
}

std::string dshReadHelpPath(bxCSettings& machine) {
  CString help;
  machine.GetString("Directories", "DataSheet Help", "", help);
  if (help.IsEmpty()) return {};
  CString install;
  machine.GetString("General", "InstallPath", "c:\\", install);
  return dshHelpPathFrom(static_cast<LPCSTR>(help), static_cast<LPCSTR>(install));
}

uint32_t dshHelpTopic(uint32_t helpNumber, uint32_t controlId) {
  return ((helpNumber & 0xFFFF) << 16) + (controlId & 0xFFFF);
}
