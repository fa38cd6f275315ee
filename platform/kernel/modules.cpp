// Modules over the host's dynamic loader. A module handle stands for one
// loaded object (identified by its link map), however often it was opened.
#include <platform/core.h>
#include <platform/modules.h>

#include "internal/handle_table.h"
#include "internal/host_path.h"
#include "internal/text_codec.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

using DllEntry = BOOL (*)(HINSTANCE, DWORD, LPVOID);

struct Module {
  void* dl = nullptr;         // one loader reference per outstanding LoadLibraryA
  link_map* map = nullptr;    // identifies the loaded object
  ElfW(Addr) base = 0;        // the object's load address and file, to tell when it has left
  std::string file;
  int references = 0;         // outstanding LoadLibraryA calls
  // Found without LoadLibraryA (the program, a linked library, a library's
  // dependency): the handle holds no loader reference and stays while the
  // object is in the process.
  bool pinned = false;
  DllEntry entry = nullptr;   // the DllMain that LoadLibraryA attached, detached at the last FreeLibrary
};

struct ModuleTable {
  // Recursive: a DllMain or a library constructor may use the module functions.
  std::recursive_mutex mutex;
  HandleTable<Module> modules{HandleKind::Module};
  std::unordered_map<const link_map*, HANDLE> by_map;
};

ModuleTable& Modules() {
  static ModuleTable table;
  return table;
}

link_map* MapOf(void* dl) {
  link_map* map = nullptr;
  return dl && dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

link_map* ProgramMap() {
  static link_map* map = MapOf(dlopen(nullptr, RTLD_NOW));
  return map;
}

std::string ProgramPath() {
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  path.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return path;
}

std::string HostFileOf(const link_map* map) {
  if (!map || map == ProgramMap() || !map->l_name || !*map->l_name) return ProgramPath();
  return map->l_name;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string Folded(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// Host file names a module name may have: "x.dll" and "x" are libx.so or
// x.so; any other extension is taken as it is.
std::vector<std::string> CandidateNames(std::string_view fileName) {
  std::string name(fileName);
  size_t dot = name.rfind('.');
  std::string stem;
  if (dot == std::string::npos)
    stem = name;
  else if (dot + 1 == name.size())
    stem = name.substr(0, dot);
  else if (Folded(name.substr(dot)) == ".dll")
    stem = name.substr(0, dot);
  else
    return {name};
  return {"lib" + stem + ".so", stem + ".so"};
}

bool IsRegularFile(const std::string& host) {
  struct stat info;
  return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name in a host folder, matched without regard to case as other paths are.
std::string FindInFolder(const std::string& folder, const std::string& ansiName) {
  std::string windowsFolder = WindowsPath(folder);
  std::string host = windowsFolder.empty() ? folder + "/" + HostFileName(ansiName)
                                           : HostPath(windowsFolder + "\\" + ansiName);
  return IsRegularFile(host) ? host : std::string();
}

std::string PlatformFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&LoadLibraryA), &info) || !info.dli_fname) return {};
  return FolderOf(info.dli_fname);
}

// Records a loader reference as a module handle. Called with the table locked.
HANDLE Adopt(void* dl, bool pin) {
  link_map* map = MapOf(dl);
  if (!map) {
    if (dl) dlclose(dl);
    return 0;
  }
  ModuleTable& table = Modules();
  auto found = table.by_map.find(map);
  if (found != table.by_map.end()) {
    Module* module = table.modules.get(found->second);
    if (pin) {
      module->pinned = true;
      dlclose(dl);
    } else {
      ++module->references;
    }
    return found->second;
  }
  auto module = std::make_unique<Module>();
  module->dl = dl;
  module->map = map;
  module->base = map->l_addr;
  module->file = map->l_name ? map->l_name : "";
  module->pinned = pin;
  module->references = pin ? 0 : 1;
  HANDLE handle = table.modules.add(std::move(module));
  // A pinned handle must not keep its object (and whatever the object's
  // symbols bound to) in the process: it lets go of the reference now and
  // is retired when the object leaves.
  if (!handle || pin) dlclose(dl);
  if (!handle) return 0;
  table.by_map[map] = handle;
  return handle;
}

HANDLE ProgramHandle() {
  std::lock_guard lock(Modules().mutex);
  // Asked at every string and resource lookup: the program's handle is made
  // once and kept while it stays valid (the program itself never leaves).
  static HANDLE program = 0;
  if (program == 0 || Modules().modules.get(program) == nullptr) program = Adopt(dlopen(nullptr, RTLD_NOW), true);
  return program;
}

// The host file LoadLibraryA is opening on this thread while dlopen runs the
// library's constructors.
thread_local const std::string* t_opening = nullptr;

class OpeningScope {
 public:
  explicit OpeningScope(const std::string& path) : saved_(t_opening) { t_opening = &path; }
  ~OpeningScope() { t_opening = saved_; }
  OpeningScope(const OpeningScope&) = delete;
  OpeningScope& operator=(const OpeningScope&) = delete;

 private:
  const std::string* saved_;
};

bool SameFile(const char* a, const char* b) {
  struct stat infoA;
  struct stat infoB;
  return stat(a, &infoA) == 0 && stat(b, &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
         infoA.st_ino == infoB.st_ino;
}

// Whether the object at `path` is in the process already; `path` without a
// folder is looked up the way dlopen does.
bool AlreadyLoaded(const std::string& path) {
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (dl) dlclose(dl);
  return dl != nullptr;
}

Module* Lookup(HMODULE handle) {
  Module* module = Modules().modules.get(handle);
  if (!module) SetLastError(ERROR_INVALID_HANDLE);
  return module;
}

// The symbol only when the module itself defines it, not one of its dependencies.
void* OwnSymbol(const Module& module, const char* name) {
  void* symbol = dlsym(module.dl, name);
  if (!symbol) return nullptr;
  Dl_info info{};
  link_map* owner = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP)) return nullptr;
  return owner == module.map ? symbol : nullptr;
}

int NoteLoadedObject(dl_phdr_info* info, size_t, void* data) {
  auto* loaded = static_cast<std::vector<std::pair<ElfW(Addr), std::string>>*>(data);
  loaded->emplace_back(info->dlpi_addr, info->dlpi_name ? info->dlpi_name : "");
  return 0;
}

// Retires the pinned handles whose objects an unload took out of the process
// (a library's dependencies go with it). Called with the table locked.
void RetireUnloaded() {
  ModuleTable& table = Modules();
  std::vector<std::pair<ElfW(Addr), std::string>> loaded;
  dl_iterate_phdr(NoteLoadedObject, &loaded);
  for (auto it = table.by_map.begin(); it != table.by_map.end();) {
    Module* module = table.modules.get(it->second);
    const bool present = std::find(loaded.begin(), loaded.end(), std::pair{module->base, module->file}) != loaded.end();
    if (module->references == 0 && !present) {
      table.modules.remove(it->second);
      it = table.by_map.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops one LoadLibraryA reference; the last one retires the handle (a
// pinned one once its object has left) and lets the library go. Called with
// the table locked.
void Release(HMODULE handle, Module* module) {
  void* dl = module->dl;
  if (--module->references == 0 && !module->pinned) {
    Modules().by_map.erase(module->map);
    Modules().modules.remove(handle);
  }
  dlclose(dl);
  RetireUnloaded();
}

// Calls the DllMain of a library LoadLibraryA has just brought in; on refusal
// detaches and unloads it. Called with the table locked.
bool Attach(HMODULE handle) {
  Module* module = Modules().modules.get(handle);
  auto entry = reinterpret_cast<DllEntry>(OwnSymbol(*module, "DllMain"));
  if (!entry) return true;
  module->entry = entry;
  if (entry(handle, DLL_PROCESS_ATTACH, nullptr)) return true;
  entry(handle, DLL_PROCESS_DETACH, nullptr);
  if ((module = Modules().modules.get(handle))) {
    module->entry = nullptr;
    Release(handle, module);
  }
  return false;
}

// The system's own library names ("Shell32", "user32.dll"...) stand for the
// platform library, which provides what they export.
bool IsSystemModuleName(std::string_view name) {
  if (FileNameOffset(name) != 0) return false;
  std::string folded = Folded(std::string(name));
  if (folded.size() > 4 && folded.ends_with(".dll")) folded.resize(folded.size() - 4);
  static constexpr std::string_view kNames[] = {"shell32", "user32",   "kernel32", "gdi32",
                                                 "comdlg32", "comctl32", "advapi32"};
  return std::find(std::begin(kNames), std::end(kNames), folded) != std::end(kNames);
}

}  // namespace

BOOL LoaderCallsDllMain(const void* address) {
  if (!t_opening) return FALSE;
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname) return FALSE;
  const std::string& opening = *t_opening;
  if (opening.find('/') != std::string::npos) return SameFile(info.dli_fname, opening.c_str());
  // A bare name was found on the host's library path under that very name.
  std::string_view file = info.dli_fname;
  return file.substr(file.rfind('/') + 1) == opening;
}

HMODULE ModuleForAddress(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (map == ProgramMap()) return ProgramHandle();
  std::lock_guard lock(Modules().mutex);
  auto found = Modules().by_map.find(map);
  if (found != Modules().by_map.end()) return found->second;
  return Adopt(dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD), true);
}

}  // namespace platform

using platform::Module;

extern "C" HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string_view name = fileName;
  if (platform::IsSystemModuleName(name)) return platform::ModuleForAddress(reinterpret_cast<const void*>(&LoadLibraryA));
  size_t cut = platform::FileNameOffset(name);
  std::vector<std::string> candidates = platform::CandidateNames(name.substr(cut));

  std::vector<std::string> paths;
  if (cut > 0) {
    std::string folder(name.substr(0, cut));
    for (const std::string& candidate : candidates) {
      std::string host = platform::HostPath(folder + candidate);
      if (platform::IsRegularFile(host)) paths.push_back(host);
    }
  } else {
    for (const std::string& folder : {platform::FolderOf(platform::ProgramPath()), platform::PlatformFolder()}) {
      if (folder.empty()) continue;
      for (const std::string& candidate : candidates) {
        std::string host = platform::FindInFolder(folder, candidate);
        if (!host.empty()) paths.push_back(host);
      }
    }
    // Last, the host's own library path; a bare name never reaches the current directory.
    for (const std::string& candidate : candidates) paths.push_back(platform::HostFileName(candidate));
  }

  std::lock_guard lock(platform::Modules().mutex);
  for (const std::string& path : paths) {
    const bool fresh = !platform::AlreadyLoaded(path);
    void* dl = nullptr;
    {
      platform::OpeningScope opening(path);
      dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!dl) continue;
    HMODULE handle = platform::Adopt(dl, false);
    if (!handle) continue;
    if (fresh && !platform::Attach(handle)) {
      SetLastError(ERROR_DLL_INIT_FAILED);
      return 0;
    }
    return handle;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return 0;
}

extern "C" BOOL FreeLibrary(HMODULE handle) {
  platform::ModuleTable& table = platform::Modules();
  std::lock_guard lock(table.mutex);
  Module* module = platform::Lookup(handle);
  if (!module) return FALSE;
  if (module->references == 0) return TRUE;
  if (module->references == 1) {
    // The library says goodbye while its handle still works.
    if (platform::DllEntry entry = std::exchange(module->entry, nullptr)) entry(handle, DLL_PROCESS_DETACH, nullptr);
    if (!(module = table.modules.get(handle))) return TRUE;
  }
  platform::Release(handle, module);
  return TRUE;
}

extern "C" FARPROC GetProcAddress(HMODULE handle, LPCSTR procName) {
  if (handle == 0) handle = platform::ProgramHandle();
  std::lock_guard lock(platform::Modules().mutex);
  Module* module = platform::Lookup(handle);
  if (!module) return nullptr;
  if (!procName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto value = reinterpret_cast<ULONG_PTR>(procName);
  if (value < 0x10000) {
    using TableFunction = const QndOrdinalEntry* (*)();
    void* exported = platform::OwnSymbol(*module, "QndOrdinalTable");
    const QndOrdinalEntry* table = exported ? reinterpret_cast<TableFunction>(exported)() : nullptr;
    for (const QndOrdinalEntry* entry = table; entry && entry->ordinal != 0; ++entry)
      if (entry->ordinal == value && entry->proc) return entry->proc;
  } else if (void* symbol = platform::OwnSymbol(*module, procName)) {
    return reinterpret_cast<FARPROC>(symbol);
  } else if (handle == platform::ModuleForAddress(reinterpret_cast<const void*>(&LoadLibraryA))) {
    // The platform's text functions exist in their ANSI form only.
    if (void* ansi = platform::OwnSymbol(*module, (std::string(procName) + "A").c_str()))
      return reinterpret_cast<FARPROC>(ansi);
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

namespace {

struct Search {
  std::vector<std::string> names;  // folded candidate file names
  std::string found;
};

int MatchLoadedObject(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  std::string path = info->dlpi_name;
  std::string base = platform::Folded(platform::AnsiFileName(path.substr(path.rfind('/') + 1)));
  if (std::find(search->names.begin(), search->names.end(), base) == search->names.end()) return 0;
  search->found = path;
  return 1;
}

}  // namespace

extern "C" HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return platform::ProgramHandle();
  std::string_view name = moduleName;
  if (platform::IsSystemModuleName(name)) return platform::ModuleForAddress(reinterpret_cast<const void*>(&LoadLibraryA));
  Search search;
  for (std::string& candidate : platform::CandidateNames(name.substr(platform::FileNameOffset(name))))
    search.names.push_back(platform::Folded(std::move(candidate)));
  dl_iterate_phdr(MatchLoadedObject, &search);
  if (search.found.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::lock_guard lock(platform::Modules().mutex);
  void* dl = dlopen(search.found.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  link_map* map = platform::MapOf(dl);
  auto known = platform::Modules().by_map.find(map);
  if (known != platform::Modules().by_map.end()) {
    dlclose(dl);
    return known->second;
  }
  return platform::Adopt(dl, true);
}

extern "C" DWORD GetVersion() { return DWORD{2600} << 16 | 1u << 8 | 5u; }

extern "C" BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD version = GetVersion();
  info->dwMajorVersion = version & 0xFF;
  info->dwMinorVersion = (version >> 8) & 0xFF;
  info->dwBuildNumber = version >> 16;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}

extern "C" DWORD GetModuleFileNameA(HMODULE handle, LPSTR fileName, DWORD size) {
  if (handle == 0) handle = platform::ProgramHandle();
  std::string path;
  {
    std::lock_guard lock(platform::Modules().mutex);
    Module* module = platform::Lookup(handle);
    if (!module) return 0;
    path = platform::WindowsPath(platform::HostFileOf(module->map));
  }
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(fileName, path.data(), size - 1);
  fileName[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}
