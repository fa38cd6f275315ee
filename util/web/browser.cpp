// Internet shortcut files, browser settings, and handing an address to a
// browser.
#include <platform/files.h>
#include <platform/process.h>
#include <platform/profile.h>
#include <platform/registry.h>
#include <qndul50/dde.h>
#include <qndul50/settings.h>
#include <qndul50/web.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kShortcutSection[] = "InternetShortcut";
constexpr char kHttpOpen[] = "Software\\classes\\http\\shell\\open";
constexpr DWORD kShortcutValueSize = 1033;

struct Browser {
  const char* key;
  const char* homeValue;
  const char* listSection;
  const char* listValue;
  const char* service;
};

const Browser* BrowserOf(DWORD kind) {
  static const Browser netscape{"Software\\Netscape\\Netscape Navigator", "Home Page", "URL History", "URL_%lu", "NETSCAPE"};
  static const Browser shell{"Software\\Netscape\\Netscape Navigator", "Home Page", "URL History", "URL_%lu", "NSShell"};
  static const Browser explorer{"Software\\Microsoft\\Internet Explorer", "Start Page", "TypedURLs", "url%lu", "IExplore"};
  switch (kind) {
    case BXURL_NETSCAPE: return &netscape;
    case BXURL_NSSHELL: return &shell;
    case BXURL_EXPLORER: return &explorer;
    default: return nullptr;
  }
}

// The default value of a key under HKEY_LOCAL_MACHINE, or nothing.
std::optional<std::string> MachineDefault(const std::string& key) {
  char value[1024];
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_LOCAL_MACHINE, key.c_str(), value, &size) != ERROR_SUCCESS) return std::nullopt;
  return std::string(value);
}

// Checks the record and settles the default browser: the browser whose DDE
// name is registered for "http". Without one, the kind stays BXURL_DEFAULT:
// the desktop's own browser, reached through its opener only.
bool CheckRequest(bxUrlRequest* request) {
  if (!request || request->size != sizeof(bxUrlRequest)) return false;
  if (request->kind == BXURL_SHORTCUT)
    return request->fileName && GetFileAttributesA(request->fileName) != INVALID_FILE_ATTRIBUTES;
  if (request->kind == BXURL_DEFAULT) {
    std::optional<std::string> application = MachineDefault(std::string(kHttpOpen) + "\\ddeexec\\Application");
    if (!application) return true;
    if (lstrcmpiA(application->c_str(), "IExplore") == 0)
      request->kind = BXURL_EXPLORER;
    else if (lstrcmpiA(application->c_str(), "NETSCAPE") == 0)
      request->kind = BXURL_NETSCAPE;
    else if (lstrcmpiA(application->c_str(), "NSShell") == 0)
      request->kind = BXURL_NSSHELL;
    else
      return false;
    return true;
  }
  return BrowserOf(request->kind) != nullptr;
}

// The section and value name of a list entry or the home page.
bool SettingName(const bxUrlRequest& request, const Browser& browser, std::string& section, std::string& name) {
  if (request.flags & BXURL_TYPED_LIST) {
    char value[64];
    wsprintfA(value, browser.listValue, static_cast<unsigned long>(request.indexOrAddress));
    section = browser.listSection;
    name = value;
    return true;
  }
  if (request.flags & BXURL_HOME_PAGE) {
    section = "Main";
    name = browser.homeValue;
    return true;
  }
  return false;
}

bool Deliver(const std::string& address, bxUrlRequest* request) {
  if (address.empty() || !request->buffer || request->bufferSize == 0) return false;
  lstrcpynA(request->buffer, address.c_str(), static_cast<int>(request->bufferSize));
  return true;
}

// The running browser's current address: the first quoted text of its answer.
std::optional<std::string> AskRunningBrowser(const Browser& browser, DWORD kind) {
  bxCDdeClient client;
  bxCDdeConversation conversation(&client, browser.service, "WWW_GetWindowInfo");
  char* data = nullptr;
  DWORD length = 0;
  if (!conversation.Request("-1", &data, &length, 5000) || !data) return std::nullopt;
  std::unique_ptr<char[]> owned(data);
  std::string answer(data, strnlen(data, length));
  size_t open = answer.find('"');
  if (open == std::string::npos) return std::nullopt;
  size_t close = answer.find_first_of(kind == BXURL_EXPLORER ? "\"" : "\"'", open + 1);
  return answer.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// The DDE command for the address: the registered template with its "%1"
// replaced by the address (never used as a format string).
std::string DdeCommand(const std::string& address) {
  std::string command = MachineDefault(std::string(kHttpOpen) + "\\ddeexec").value_or("%1");
  size_t marker = command.find("%1");
  if (marker == std::string::npos) return address;
  return command.replace(marker, 2, address);
}

bool OpenThroughDde(const Browser& browser, const std::string& address) {
  bxCDdeClient client;
  bxCDdeConversation conversation(&client, browser.service, "WWW_OpenURL");
  std::string command = DdeCommand(address);
  if (!conversation.Execute(command.c_str(), static_cast<DWORD>(command.size() + 1))) return false;
  if (std::string_view(browser.service) == "IExplore") {
    bxCDdeConversation activate(&client, browser.service, "WWW_Activate");
    activate.Execute("", 1);
  }
  return true;
}

// The registered open command's program and arguments (cut at its first
// '%'), or the desktop's opener, with the address appended as one argument.
bool StartBrowser(const std::string& address) {
  std::vector<std::string> argv;
  if (std::optional<std::string> command = MachineDefault(std::string(kHttpOpen) + "\\command")) {
    // The address takes the place of "%1", quotes and all.
    std::string program = command->substr(0, command->find('%'));
    while (!program.empty() && (program.back() == ' ' || program.back() == '"')) program.pop_back();
    argv = platform::SplitCommandLine(program);
  }
  if (argv.empty()) argv.push_back(platform::Opener());
  argv.push_back(address);
  HANDLE process = platform::StartProcess(argv);
  if (!process) return false;
  CloseHandle(process);
  return true;
}

std::string ExpandVariables(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t end = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
    const char* value = end != std::string::npos ? std::getenv(text.substr(i + 1, end - i - 1).c_str()) : nullptr;
    if (value) {
      out += value;
      i = end;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

extern "C" BOOL bxIsBrowserAddress(LPCSTR address) {
  if (address == nullptr) return FALSE;
  for (const char* scheme : {"http:", "https:", "ftp:", "file:"})
    if (strncasecmp(address, scheme, std::strlen(scheme)) == 0) return TRUE;
  return FALSE;
}

extern "C" BOOL bxGetUrlInfo(bxUrlRequest* request) {
  if (!CheckRequest(request)) return FALSE;
  if (request->kind == BXURL_SHORTCUT) {
    std::string value(kShortcutValueSize, '\0');
    DWORD length = GetPrivateProfileStringA(kShortcutSection, "URL", "", value.data(), kShortcutValueSize, request->fileName);
    value.resize(length);
    return Deliver(value, request);
  }
  const Browser* browser = BrowserOf(request->kind);
  if (!browser) return FALSE;
  std::string section, name;
  if (SettingName(*request, *browser, section, name)) {
    bxCRegSettings settings(HKEY_CURRENT_USER, browser->key);
    CString value;
    if (!settings.GetString(section.c_str(), name.c_str(), "", value)) return FALSE;
    return Deliver(static_cast<LPCSTR>(value), request);
  }
  if (request->flags & BXURL_ASK_RUNNING) {
    std::optional<std::string> address = AskRunningBrowser(*browser, request->kind);
    return address && Deliver(*address, request);
  }
  return FALSE;
}

extern "C" BOOL bxPutUrlInfo(bxUrlRequest* request) {
  if (!CheckRequest(request) || !request->buffer) return FALSE;
  if (request->kind == BXURL_SHORTCUT)
    return WritePrivateProfileStringA(kShortcutSection, "URL", request->buffer, request->fileName);
  const Browser* browser = BrowserOf(request->kind);
  std::string section, name;
  if (!browser || !SettingName(*request, *browser, section, name)) return FALSE;
  bxCRegSettings settings(HKEY_CURRENT_USER, browser->key);
  return settings.WriteString(section.c_str(), name.c_str(), request->buffer);
}

extern "C" BOOL bxOpenUrlInBrowser(bxUrlRequest* request) {
  const auto* given = reinterpret_cast<LPCSTR>(request != nullptr ? request->indexOrAddress : 0);
  // Mail addresses too: a show's mail links go to the desktop's opener this way.
  const bool mail = given != nullptr && strncasecmp(given, "mailto:", 7) == 0;
  if (!CheckRequest(request) || (!bxIsBrowserAddress(given) && !mail)) return FALSE;
  std::string address(reinterpret_cast<LPCSTR>(request->indexOrAddress));
  const Browser* browser = BrowserOf(request->kind);
  if (browser && !(request->flags & BXURL_TYPED_LIST) && OpenThroughDde(*browser, address)) return TRUE;
  if (!(request->flags & (BXURL_ASK_RUNNING | BXURL_TYPED_LIST))) return FALSE;
  return StartBrowser(address);
}

extern "C" BOOL bxIsBrowserInstalled(int kind) {
  const char* progId = kind == BXURL_EXPLORER ? "InternetExplorer.Application"
                       : (kind == BXURL_NETSCAPE || kind == BXURL_NSSHELL) ? "Netscape.Help.1"
                                                                           : nullptr;
  if (!progId) return FALSE;
  char value[MAX_PATH * 2];
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, (std::string(progId) + "\\CLSID").c_str(), value, &size) != ERROR_SUCCESS) return FALSE;
  std::string server = "CLSID\\" + std::string(value) + "\\LocalServer32";
  size = sizeof value;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, server.c_str(), value, &size) != ERROR_SUCCESS) return FALSE;
  std::string program = value;
  if (program.size() >= 2 && program.front() == '"') program = program.substr(1, program.find('"', 1) - 1);
  program = ExpandVariables(program);
  return !program.empty() && GetFileAttributesA(program.c_str()) != INVALID_FILE_ATTRIBUTES;
}
