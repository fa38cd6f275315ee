/*
 * Maps names between the Windows form and the host form through the platform layer, and prepares
 * the mode of a finished temporary file.
 */
#include "images/host_files.h"

#include <sys/stat.h>

#include "platform/internal/host_path.h"

std::string HostFileName(const char* name) { return platform::HostPath(name ? name : ""); }

std::string FullWindowsName(const std::string& name) { return platform::FullWindowsPath(name); }

std::string WindowsFolderName(const std::string& hostFolder) {
  std::string name = platform::WindowsPath(hostFolder);
  if (!name.empty() && name.back() != '\\') name.push_back('\\');
  return name;
}

void GiveCreatedFileMode(const std::string& hostTemporary, const std::string& hostFinal) {
  struct stat replaced {};
  mode_t mode = 0;
  if (::stat(hostFinal.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    // 07777 keeps the permission, set-id and sticky bits and drops the file type.
    mode = replaced.st_mode & 07777;
  } else {
    // The umask is only readable by setting it; it is put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0644.
    mode = 0666 & ~mask;
  }
  ::chmod(hostTemporary.c_str(), mode);
}
