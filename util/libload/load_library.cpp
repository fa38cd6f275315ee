#include <platform/core.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <qndul50/libload.h>

#include <optional>
#include <string>
#include <vector>

#include "own_module.h"

namespace {

std::string suiteFileName(LONG type, LPCSTR given) {
  auto named = [](const char* letters) { return std::string("qnd") + letters + "50"; };
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 13: case 16: return named("en");
    case 6: return named("ft");
    case 7: return named("pp");
    case 8: return named("fl");
    case 9: return named("p7");
    case 12: return named("as");
    case 14: return "msvfw32";
    default: return given ? given : "";
  }
}

// A name whose extension (after the last dot of the last component) is
// shorter than two characters gets "dll" after its dot.
std::string withExtension(std::string name) {
  size_t slash = name.find_last_of("\\/");
  size_t dot = name.rfind('.');
  bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasDot && name.size() - dot - 1 >= 2) return name;
  if (!hasDot) name += '.';
  name.resize(name.rfind('.') + 1);
  return name + "dll";
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string moduleFolder(HMODULE module) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  return n == 0 || n >= MAX_PATH ? std::string() : folderOf(path);
}

bool isFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file in `folder` that the platform loads for `name`: the name itself,
// or the host library file of a ".dll" name (libNAME.so, NAME.so).
std::optional<std::string> fileInFolder(const std::string& folder, const std::string& name) {
  std::vector<std::string> candidates{name};
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && lstrcmpiA(name.c_str() + dot, ".dll") == 0) {
    std::string stem = name.substr(0, dot);
    candidates.push_back("lib" + stem + ".so");
    candidates.push_back(stem + ".so");
  }
  for (const std::string& candidate : candidates)
    if (isFile(folder + candidate)) return folder + candidate;
  return std::nullopt;
}

bool hasFolder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// Restores the current directory and the error mode when the load is done.
class LoadScope {
 public:
  LoadScope() : mode_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {
    char cwd[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, cwd);
    if (n > 0 && n < MAX_PATH) saved_ = cwd;
  }
  ~LoadScope() {
    if (!saved_.empty()) SetCurrentDirectoryA(saved_.c_str());
    SetErrorMode(mode_);
  }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  UINT mode_;
  std::string saved_;
};

}  // namespace

extern "C" HMODULE bxLoadLibrary(LONG type, LPSTR name, HMODULE* module) {
  if (module) *module = 0;
  if (type == 0 && (!name || !*name)) return 0;
  std::string fileName = suiteFileName(type, name);
  if (fileName.empty()) return 0;
  fileName = withExtension(fileName);

  LoadScope scope;
  std::string utilityFolder = moduleFolder(qndul::OwnModule());
  std::string programFolder = moduleFolder(0);

  // A name with a folder is taken as it is (made full against the current
  // directory, as the caller wrote it); a bare name is looked for beside the
  // utility library, then beside the program.
  std::optional<std::string> found;
  if (hasFolder(fileName)) {
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(fileName.c_str(), MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH) found = fileInFolder(folderOf(full), full + folderOf(full).size());
  } else {
    for (const std::string& folder : {utilityFolder, programFolder})
      if (!found && !folder.empty()) found = fileInFolder(folder, fileName);
  }

  if (type == BXLIB_LOCATE) {
    if (!found || !name) return 0;
    lstrcpynA(name, found->c_str(), MAX_PATH);
    if (module) *module = BXLIB_FOUND;
    return module ? 1 : BXLIB_FOUND;
  }

  // Load from the found file's folder so its own dependencies resolve; a
  // name found nowhere goes to the platform's search, which never looks in
  // the current directory.
  if (found) SetCurrentDirectoryA(folderOf(*found).c_str());
  HMODULE handle = found ? LoadLibraryA(found->c_str()) : (hasFolder(fileName) ? 0 : LoadLibraryA(fileName.c_str()));
  if (!handle) return 0;
  if (!module) return handle;
  *module = handle;
  return 1;
}
