/*
 * Maps a profile name to a host file, reads that file into a ProfileText and rewrites it under
 * locks. A caller resolves the name first, then passes the path on to be read or edited. An edit
 * reads the file again through the same reader, so its callback works on the text as it is on disk
 * once the locks are held. Seeding and editing share one mutex and take the folder lock after it;
 * plain reads take neither.
 */
#include "kernel/profile_file.h"

#include "internal/host_path.h"
#include "internal/text_codec.h"
#include "kernel/registry_files.h"
#include "kernel/registry_tree.h"

#include <platform/core.h>

#include <mutex>
#include <string_view>

namespace platform::profile {

namespace fs = std::filesystem;

namespace {

// What the suite reads from the stand-ins: number, date and time settings
// and the MCI devices of media file extensions.
constexpr std::string_view kWinIniSeed =
    "[intl]\n"
    "iCountry=1\n"
    "sDecimal=.\n"
    "sThousand=,\n"
    "sCurrency=$\n"
    "iDigits=2\n"
    "iLzero=1\n"
    "iNegNumber=1\n"
    "iCurrency=0\n"
    "iCurrDigits=2\n"
    "iNegCurr=0\n"
    "sShortDate=M/d/yyyy\n"
    "sLongDate=dddd, MMMM d, yyyy\n"
    "sTimeFormat=h:mm:ss tt\n"
    "s1159=AM\n"
    "s2359=PM\n"
    "\n"
    "[mci extensions]\n"
    "wav=waveaudio\n"
    "mid=sequencer\n"
    "avi=AviVideo\n"
    "mpg=MPEGVideo\n"
    "mov=QTWVideo\n"
    "qt=QTWVideo\n";

constexpr std::string_view kSystemIniSeed =
    "[mci]\n"
    "waveaudio=mciwave.drv\n"
    "sequencer=mciseq.drv\n"
    "AviVideo=mciavi.drv\n"
    "MPEGVideo=mciqtz.drv\n"
    "QTWVideo=mciqtw.drv\n";

// Built on the first call, so it is ready whenever it is first needed. It is not recursive: an
// `edit` callback must not call EditProfile, nor resolve a WIN.INI or SYSTEM.INI that still has to
// be seeded.
std::mutex& EditMutex() {
  static std::mutex mutex;
  return mutex;
}

// An entry of `folder` whose name equals `name` without regard to case.
std::optional<fs::path> FindInFolder(const fs::path& folder, std::string_view ansiName) {
  // The exact spelling is tried first, and the folder is scanned only when that misses. A folder
  // that cannot be opened gives an empty scan, hence no match.
  fs::path exact = folder / HostFileName(ansiName);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (registry::NamesEqual(AnsiFileName(entry.path().filename().string()), ansiName)) return entry.path();
  }
  return std::nullopt;
}

fs::path SettingsFile(std::string_view ansiName) {
  fs::path folder = SettingsFolder();
  if (auto found = FindInFolder(folder, ansiName)) return *found;
  std::string_view seed;
  if (registry::NamesEqual(ansiName, "win.ini")) seed = kWinIniSeed;
  if (registry::NamesEqual(ansiName, "system.ini")) seed = kSystemIniSeed;
  // Other names get a path but no file; the first edit that changes something makes it.
  if (seed.empty()) return folder / HostFileName(ansiName);
  fs::path file = folder / (registry::NamesEqual(ansiName, "win.ini") ? "win.ini" : "system.ini");
  std::lock_guard lock(EditMutex());
  if (EnsureSettingsFolder(folder)) {
    FolderLock folderLock(folder);
    // Looked up again now that both locks are held: the file may have appeared since the search
    // above, and the seed would replace its contents.
    if (!IdentityOf(file).exists) WriteFileAtomically(file, seed);
  }
  return file;
}

}  // namespace

std::optional<fs::path> ResolveProfile(const char* fileName) {
  std::string_view name = fileName ? fileName : "win.ini";
  if (name.empty()) return std::nullopt;
  if (name.find_first_of("\\/:") == std::string_view::npos) return SettingsFile(name);
  std::string host = HostPath(name);
  if (host.empty()) return std::nullopt;
  return fs::path(host);
}

std::optional<ProfileText> ReadProfile(const fs::path& file, bool* exists) {
  FileIdentity identity = IdentityOf(file);
  if (exists) *exists = identity.exists;
  // A missing file is no failure, which lets EditProfile start a new one from empty text. Nothing
  // is returned only for a file that exists but cannot be read.
  if (!identity.exists) return ProfileText{};
  auto bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return ProfileText::Parse(*bytes);
}

bool EditProfile(const fs::path& file, const std::function<bool(ProfileText&)>& edit) {
  std::lock_guard lock(EditMutex());
  fs::path folder = file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // Only the settings folder is made on demand; a missing folder anywhere else fails the edit.
    if (folder != SettingsFolder() || !EnsureSettingsFolder(folder)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return false;
    }
  }
  FolderLock folderLock(folder);
  auto text = ReadProfile(file);
  if (!text) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // An edit that changed nothing is a success and leaves the file untouched.
  if (!edit(*text)) return true;
  // A link stays a link: the file it points to is the one replaced.
  fs::path target = fs::is_symlink(file, ec) ? fs::canonical(file, ec) : file;
  // A link that cannot be resolved, say because its target is gone, is written at its own path
  // instead.
  if (ec) target = file;
  if (!WriteFileAtomically(target, text->serialize(), 0644)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace platform::profile
