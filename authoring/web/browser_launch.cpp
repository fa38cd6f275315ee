// Starting a preview browser on an address.
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/process.h>
#include <qndul50/strclass.h>
#include <qndul50/web.h>

#include <strings.h>

#include <string>
#include <vector>

#include "web/browser_list.h"
#include "web/web_ids.h"

namespace {

// A file address of the layer's own form ("file:///C:\dir\page.htm") as the
// host's programs read it ("file:///dir/page.htm").
std::string HostAddress(const std::string& address) {
  constexpr char kFile[] = "file:///";
  const size_t prefix = sizeof kFile - 1;
  // The length test guarantees that the character after the drive letter exists. Addresses without
  // a drive, web addresses among them, pass unchanged.
  if (address.size() < prefix + 2 || strncasecmp(address.c_str(), kFile, prefix) != 0 || address[prefix + 1] != ':')
    return address;
  return "file://" + platform::DisplayPath(address.substr(prefix));
}

// The command's arguments with the address put in.
std::vector<std::string> Arguments(const CString& command, const std::string& address) {
  // Split before the address goes in, so an address with spaces stays one argument.
  std::vector<std::string> argv = platform::SplitCommandLine(static_cast<LPCSTR>(command));
  bool placed = false;
  for (std::string& argument : argv) {
    // The search resumes behind the inserted address; a %1 inside the address itself would
    // otherwise be replaced again without end.
    for (size_t at = argument.find("%1"); at != std::string::npos; at = argument.find("%1", at + address.size())) {
      argument.replace(at, 2, address);
      placed = true;
    }
  }
  // A command without a placeholder gets the address as its last argument.
  if (!placed) argv.push_back(address);
  return argv;
}

}  // namespace

BOOL bxCBrowserPair::Launch(LPCSTR address) const {
  if (!bxIsBrowserAddress(address)) return FALSE;
  const std::string host = HostAddress(address);
  if (m_strName == bxCString(IDS_SYSTEM_DEFAULT_BROWSER)) {
    bxUrlRequest request{};
    request.size = sizeof request;
    request.kind = BXURL_DEFAULT;
    request.flags = BXURL_ASK_RUNNING;
    // The request holds a bare pointer into `host`, which must live until the call returns.
    request.indexOrAddress = reinterpret_cast<LONG_PTR>(host.c_str());
    // If this fails, the stored command is tried next.
    if (bxOpenUrlInBrowser(&request)) return TRUE;
  }
  if (m_strCommand.IsEmpty()) return FALSE;
  const std::vector<std::string> argv = Arguments(m_strCommand, host);
  if (argv.empty()) return FALSE;
  const HANDLE process = platform::StartProcess(argv);
  if (process == 0) return FALSE;
  // Closing the handle does not end the browser; it merely gives up our hold on the process.
  CloseHandle(process);
  return TRUE;
}
