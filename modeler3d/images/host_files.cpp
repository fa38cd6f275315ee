#include "images/host_files.h"

#include "platform/internal/host_path.h"

std::string HostFileName(const char* name) { return platform::HostPath(name ? name : ""); }

std::string FullWindowsName(const std::string& name) { return platform::FullWindowsPath(name); }

std::string WindowsFolderName(const std::string& hostFolder) {
  std::string name = platform::WindowsPath(hostFolder);
  if (!name.empty() && name.back() != '\\') name.push_back('\\');
  return name;
}
