// Programs and web addresses named by a presentation. A program starts
// from an argument vector, never through a shell, and only once the user
// allowed launches for that presentation file (or a setting allows them);
// only http, https and mailto addresses open.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/process.h>
#include <platform/registry.h>
#include <qndul50/web.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "show/interactions.h"
#include "show/show.h"
#include "show/show_services.h"
#include "show/slide_sounds.h"
#include "show/voices.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Quendar\\Show";
constexpr char kLaunchSetting[] = "LaunchPrograms";
constexpr LONG kWaitForUncover = 3;

// Presentation files whose launches the user allowed in this session.
std::set<std::string>& AllowedFiles() {
  static std::set<std::string> files;
  return files;
}

bool LaunchSettingAllows() {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const bool read = RegQueryValueExA(key, kLaunchSetting, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) ==
                    ERROR_SUCCESS && type == REG_DWORD;
  RegCloseKey(key);
  return read && value != 0;
}


std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A program named relative to the presentation keeps only its name and
// extension; a name that ends with a dot becomes an ".exe".
std::string ProgramName(const std::string& program, const std::string& directory) {
  std::string name = program;
  if (!program.empty() && program[0] == '.' && !directory.empty() && directory[0] == '.') {
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (!name.empty() && name.back() == '.') name += "exe";
  }
  return name;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

BOOL shwLaunchPermitted(shwShowRecord* show, const std::string& file) {
  if (LaunchSettingAllows()) return TRUE;
  if (AllowedFiles().count(file) != 0) return TRUE;
  if (!engine::showServices().shwAskLaunchPermission(show, file.c_str())) return FALSE;
  AllowedFiles().insert(file);
  return TRUE;
}

std::vector<std::string> shwProgramArguments(const CHAR* program, const CHAR* arguments, const CHAR* directory) {
  std::vector<std::string> argv{ProgramName(program, directory)};
  for (std::string& argument : platform::SplitCommandLine(std::string("x ") + arguments)) argv.push_back(std::move(argument));
  argv.erase(argv.begin() + 1);
  return argv;
}

BOOL shwLaunchProgram(shwShowRecord* show, qxInteraction* it) {
  if (show->windowed() || show->programLaunched || CommandOf(it) != 8) return FALSE;
  const std::string program = ProgramTextOf(it, 0);
  if (program.empty() || !shwLaunchPermitted(show, show->presentation->file.path)) return FALSE;
  const std::string directory = ProgramTextOf(it, 2);
  // The working directory is taken relative to the presentation's folder.
  std::string folder = FolderOf(show->presentation->file.path);
  if (!directory.empty()) {
    const bool relative = directory[0] == '.' || (directory.find(':') == std::string::npos && directory[0] != '\\' && directory[0] != '/');
    folder = relative && !folder.empty() ? folder + "\\" + directory : directory;
  }
  shwSchedule(show, kWaitForUncover);
  std::vector<std::string> argv = shwProgramArguments(program.c_str(), ProgramTextOf(it, 1), directory.c_str());
  // A bare name is looked for in the working folder first, as the current directory would be.
  if (!folder.empty() && argv[0].find_first_of("\\/:") == std::string::npos) {
    const std::string local = folder + "\\" + argv[0];
    if (GetFileAttributesA(local.c_str()) != INVALID_FILE_ATTRIBUTES) argv[0] = local;
  }
  if (!engine::showServices().shwStartProgram(argv, folder)) return FALSE;
  show->programLaunched = TRUE;
  return TRUE;
}

BOOL shwWebAddressAllowed(const CHAR* address) {
  if (address == nullptr) return FALSE;
  const std::string text = Lower(address);
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    if (text.rfind(scheme, 0) == 0 && text.size() > std::strlen(scheme)) return TRUE;
  }
  return FALSE;
}

BOOL shwOpenWebAddress(shwShowRecord* show, const CHAR* address, BOOL shift) {
  (void)show;
  if (!shwWebAddressAllowed(address)) return FALSE;
  bxUrlRequest request{};
  request.size = sizeof request;
  request.kind = BXURL_DEFAULT;
  request.flags = shift ? BXURL_ASK_RUNNING | BXURL_TYPED_LIST : BXURL_ASK_RUNNING;
  request.indexOrAddress = reinterpret_cast<LONG_PTR>(address);
  return engine::showServices().bxOpenUrlInBrowser(&request);
}

void shwServiceWebAddress(shwShowRecord* show) {
  if (show->pendingAddress.empty() && show->addressCountdown == 0) return;
  if (--show->addressCountdown >= 1) return;
  if (show->addressItem != nullptr && show->addressItem->voice != 0 && shwVoicePlaying(show, show->addressItem->voice)) {
    return;
  }
  const std::string address = std::move(show->pendingAddress);
  show->pendingAddress.clear();
  show->addressCountdown = 0;
  shwStopSlideSounds(show, show->currentSlide, nullptr);
  shwOpenWebAddress(show, address.c_str(), show->addressShift);
}
