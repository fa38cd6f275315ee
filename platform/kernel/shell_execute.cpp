// ShellExecute's "open": addresses and documents go to the desktop's opener
// as one argument; programs start with their parameters. Nothing passes
// through a shell.
#include "internal/host_path.h"
#include "internal/text_codec.h"

#include <platform/process.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace {

// "scheme:rest" with a scheme of two or more characters (one letter is a drive).
bool IsAddress(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

HINSTANCE Started(HANDLE process) {
  if (!process) return SE_ERR_NOASSOC;
  CloseHandle(process);
  return 42;
}

}  // namespace

extern "C" HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (!file || !*file) return SE_ERR_FNF;
  if (verb && lstrcmpiA(verb, "open") != 0) return SE_ERR_NOASSOC;
  platform::ProcessStart start;
  if (directory) start.currentDirectory = directory;

  if (IsAddress(file)) return Started(platform::StartProcess({platform::Opener(), file}, start));

  std::string host = platform::HostPath(file);
  struct stat info {};
  if (host.empty() || stat(host.c_str(), &info) != 0) return SE_ERR_FNF;
  if (S_ISREG(info.st_mode) && access(host.c_str(), X_OK) == 0) {
    std::vector<std::string> argv = {file};
    if (parameters) {
      std::vector<std::string> rest = platform::SplitCommandLine(std::string("x ") + parameters);
      argv.insert(argv.end(), rest.begin() + 1, rest.end());
    }
    HANDLE process = platform::StartProcess(argv, start);
    return process ? Started(process) : SE_ERR_ACCESSDENIED;
  }
  return Started(platform::StartProcess({platform::Opener(), platform::Utf8ToAnsi(host)}, start));
}
