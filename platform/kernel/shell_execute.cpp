// ShellExecute's "open": addresses and documents go to the desktop's opener
// as one argument; programs start with their parameters; an Internet
// shortcut (".url") opens only the web address it names. Nothing passes
// through a shell.
#include "internal/host_path.h"
#include "internal/text_codec.h"
#include "kernel/profile_text.h"

#include <platform/process.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsShortcut(std::string_view path) {
  return path.size() > 4 && StartsWithNoCase(path.substr(path.size() - 4), ".url");
}

// The "URL" of a shortcut's [InternetShortcut] section, when it is a web
// address: anything else a shortcut may name (files, other programs'
// schemes) is not opened from one.
std::optional<std::string> ShortcutAddress(const std::string& hostPath) {
  constexpr std::streamsize kLargest = 64 * 1024;
  std::ifstream in(hostPath, std::ios::binary);
  std::string bytes;
  bytes.resize(static_cast<size_t>(kLargest) + 1);
  in.read(bytes.data(), kLargest + 1);
  if (in.bad() || in.gcount() > kLargest) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::optional<std::string> url = platform::profile::ProfileText::Parse(bytes).value("InternetShortcut", "URL");
  if (!url) return std::nullopt;
  const size_t rest = StartsWithNoCase(*url, "http://") ? 7 : StartsWithNoCase(*url, "https://") ? 8 : 0;
  if (rest == 0 || url->size() == rest) return std::nullopt;
  for (const char c : *url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return url;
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

  // A bare or relative name is looked for in the given directory, as the
  // shell takes a document named beside its working directory.
  std::string named = file;
  const bool relative = named.find(':') == std::string::npos && named[0] != '\\' && named[0] != '/';
  if (relative && directory && *directory) {
    named = directory;
    if (named.back() != '\\' && named.back() != '/') named += '\\';
    named += file;
  }
  std::string host = platform::HostPath(named.c_str());
  struct stat info {};
  if (host.empty() || stat(host.c_str(), &info) != 0) return SE_ERR_FNF;
  if (S_ISREG(info.st_mode) && IsShortcut(host)) {
    const std::optional<std::string> address = ShortcutAddress(host);
    if (!address) return SE_ERR_ACCESSDENIED;
    return Started(platform::StartProcess({platform::Opener(), *address}, start));
  }
  if (S_ISREG(info.st_mode) && access(host.c_str(), X_OK) == 0) {
    std::vector<std::string> argv = {named};
    if (parameters) {
      std::vector<std::string> rest = platform::SplitCommandLine(std::string("x ") + parameters);
      argv.insert(argv.end(), rest.begin() + 1, rest.end());
    }
    HANDLE process = platform::StartProcess(argv, start);
    return process ? Started(process) : SE_ERR_ACCESSDENIED;
  }
  return Started(platform::StartProcess({platform::Opener(), platform::AnsiFileName(host)}, start));
}
