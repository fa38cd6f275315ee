/*
 * Loads a filter library with its support library, keeps both in a FilterSession and runs an
 * import through them. RunImportFilter opens the session, fills the call and driver blocks,
 * creates the status record and calls the filter's ImportFile, giving it CgiDriverEntry and
 * FilterProgress to call back. The session's destructor releases everything on every way out. File
 * names come from one table keyed by picture format.
 */
#include "filters/filter_host.h"

#include <platform/memory.h>
#include <platform/modules.h>

#include "filters/cgi_driver.h"

namespace {

struct FilterFiles {
  int format;
  const char* import;
  const char* exporter;
  const char* options;
};

constexpr FilterFiles kFiles[] = {
    {1, "ibtga2.flt", "ebtga2.flt", "ebtga2.ini"}, {2, "ibtif2.flt", "ebtif2.flt", "ebtif2.ini"},
    {3, "ibpcx2.flt", "ebpcx2.flt", nullptr},      {4, "ibbmp2.flt", "ebbmp2.flt", "ebbmp2.ini"},
    {5, "ibgif2.flt", "ebgif2.flt", nullptr},      {7, "ibjpg2.flt", "ebjpg2.flt", "ebjpg2.ini"},
    {9, "ibpng2.flt", "ebpng2.flt", nullptr},
};

// Codes without a row, such as 6 and 8, give null, and the three name functions pass that on just
// as they pass on a missing option file.
const FilterFiles* FilesOf(int format) {
  for (const FilterFiles& files : kFiles)
    if (files.format == format) return &files;
  return nullptr;
}

// The status record in its movable block: owner, instances, status window,
// abort flag, show-status switch and the progress bookkeeping.
struct FilterStatus {
  uint32_t owner;
  uint32_t instance;
  uint32_t resourceInstance;
  uint32_t statusWindow;
  int32_t abort;
  int32_t showStatus;
  int32_t version;
  int32_t progress[8];
};
// Seven 4-byte fields and eight progress values make 28 + 32 = 60 bytes; the check catches a
// change that would shift the layout.
static_assert(sizeof(FilterStatus) == 60);

// The host variables of the import; the filters may write them.
int32_t importVariables[3];

template <class Proc>
Proc EntryAs(HMODULE module, const char* name) {
  return platform::ProcAs<Proc>(GetProcAddress(module, name));
}

}  // namespace

const char* ImportFilterName(int format) {
  const FilterFiles* files = FilesOf(format);
  return files ? files->import : nullptr;
}

const char* ExportFilterName(int format) {
  const FilterFiles* files = FilesOf(format);
  return files ? files->exporter : nullptr;
}

const char* OptionFileName(int format) {
  const FilterFiles* files = FilesOf(format);
  return files ? files->options : nullptr;
}

HMODULE LoadFilterLibrary(const char* path) {
  if (!path || !*path) return 0;
  const HMODULE module = LoadLibraryA(path);
  return module < 33 ? 0 : module;
}

HMODULE LoadGdiSupport(const char* filterPath) {
  if (!filterPath) return 0;
  const std::string path(filterPath);
  // The cut keeps the separator: "C:\F\a.flt" gives "C:\F\ISGDI32.DLL" and "C:a.flt" gives
  // "C:ISGDI32.DLL".
  size_t cut = path.rfind('\\');
  if (cut == std::string::npos) cut = path.rfind(':');
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  return LoadFilterLibrary((folder + "ISGDI32.DLL").c_str());
}

// The answer is 1 when the run is to stop. Kinds 2 and 3 raise the abort flag, and kind 0 with
// subkind 0 reports it once and clears it. After a kind 2 call, kind 1 answers 1 as often as it is
// asked, the first 0/0 call answers 1 and the next one 0.
extern "C" int32_t FilterProgress(uint32_t status, int32_t kind, int32_t subkind, int32_t, int32_t, int32_t,
                                  int32_t) {
  if (!status) return 0;
  // The status is a handle to movable memory, so the record may be touched only between lock and
  // unlock.
  auto* record = static_cast<FilterStatus*>(GlobalLock(status));
  if (!record) return 0;
  int32_t answer = record->abort;
  switch (kind) {
    case 0:
      answer = 0;
      if (subkind == 0 && record->abort) {
        record->abort = 0;
        answer = 1;
      }
      break;
    case 2:
    case 3:
      record->abort = 1;
      answer = 1;
      break;
    default: break;
  }
  GlobalUnlock(status);
  return answer;
}

// DestroySetup is code inside the filter, so it has to run before that library is freed. The tests
// let a session that opened only in part release just what it holds.
FilterSession::~FilterSession() {
  if (status_) GlobalFree(status_);
  if (setup_)
    if (auto destroy = EntryAs<filter_abi::DestroySetupProc>(filter_, "DestroySetup")) destroy(setup_);
  if (filter_) FreeLibrary(filter_);
  if (support_) FreeLibrary(support_);
}

// On failure the handles acquired so far stay in the members for the destructor to release. Call
// it once per session, since a second call would overwrite them. A filter without CreateSetup
// counts as failed.
bool FilterSession::Open(const char* filterPath) {
  support_ = LoadGdiSupport(filterPath);
  if (!support_) return false;
  filter_ = LoadFilterLibrary(filterPath);
  if (!filter_) return false;
  auto create = EntryAs<filter_abi::CreateSetupProc>(filter_, "CreateSetup");
  setup_ = create ? create(0, 0, 0, 0) : 0;
  return setup_ != 0;
}

// Needs an opened filter for the version query. The zeroed block leaves abort and show-status off.
// If the allocation fails, the status stays 0, which FilterProgress answers with 0.
void FilterSession::CreateStatus(HWND owner, HINSTANCE instance) {
  auto version = EntryAs<filter_abi::FilterVersionProc>(filter_, "IMSGetFilterVersion");
  const int32_t number = version ? version() : 0;
  status_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(FilterStatus));
  if (auto* record = static_cast<FilterStatus*>(GlobalLock(status_))) {
    record->owner = owner;
    record->instance = instance;
    record->resourceInstance = instance;
    record->version = number;
    GlobalUnlock(status_);
  }
}

// A filter without EscapeSetup skips the escape silently, so callers cannot tell whether it was
// taken.
void FilterSession::Escape(int32_t code, void* data) const {
  if (auto escape = EntryAs<filter_abi::EscapeSetupProc>(filter_, "EscapeSetup")) escape(setup_, code, 4, data, 0, 0);
}

FARPROC FilterSession::Entry(const char* name) const { return GetProcAddress(filter_, name); }

int32_t RunImportFilter(HWND owner, HINSTANCE instance, void* userData, const char* filterPath,
                        const char* filePath) {
  ClearCgiFailureCode();
  FilterSession session;
  if (!session.Open(filterPath)) return filter_result::kNotLoaded;

  // Both blocks live on this stack frame, which is enough because ImportFile returns before they
  // go.
  filter_abi::FilterCallBlock call{};
  filter_abi::FilterDriverBlock driver{};
  call.importSetup = session.Setup();
  call.userData = reinterpret_cast<uintptr_t>(userData);
  call.hostA = &importVariables[0];
  call.hostB = &importVariables[1];
  call.hostC = &importVariables[2];
  call.driver = &driver;
  driver.kind = 2;
  driver.progress = &FilterProgress;
  driver.importEntry = &CgiDriverEntry;

  session.CreateStatus(owner, instance);
  // The record has to exist before its handle is copied into the driver block, or the progress
  // callback would get 0 and never report an abort.
  driver.status = session.Status();
  HMODULE support = session.Support();
  session.Escape(82, &support);

  auto import = platform::ProcAs<filter_abi::ImportFileProc>(session.Entry("ImportFile"));
  // A loaded filter without this entry gives 1, not the not-loaded result of a failed Open.
  if (!import) return 1;
  return import(0, "", "", filePath, &call);
}
