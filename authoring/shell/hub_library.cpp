// Binding the hub library's entry points by name.
#include "shell/hub_library.h"

#include <platform/modules.h>

namespace {

struct Binding {
  bool tried = false;
  HMODULE module = 0;
  bxHubLibrary entries{};
  bool bound = false;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

template <class Function>
bool Bind(HMODULE module, LPCSTR name, Function*& slot) {
  FARPROC proc = ::GetProcAddress(module, name);
  slot = proc != nullptr ? platform::ProcAs<Function*>(proc) : nullptr;
  return slot != nullptr;
}

// Replaces whatever was bound: the old module is released and the table cleared before the new
// load, so function pointers copied from an earlier table must not be called afterwards.
BOOL Load(Binding& binding, LPCSTR path) {
  if (binding.module != 0) ::FreeLibrary(binding.module);
  binding = Binding{};
  // Set before loading, so a failed load is not tried again by bxGetHubLibrary.
  binding.tried = true;
  binding.module = ::LoadLibraryA(path);
  if (binding.module == 0) return FALSE;
  bxHubLibrary& e = binding.entries;
  const HMODULE m = binding.module;
  // The chain stops at the first missing name and leaves the later slots null; bound then stays
  // false and bxGetHubLibrary returns null rather than a partial table.
  binding.bound = Bind(m, "bxhRegister", e.Register) && Bind(m, "bxhUnregister", e.Unregister) &&
                  Bind(m, "bxhQueryRenderFormats", e.QueryRenderFormats) &&
                  Bind(m, "bxhRequestData", e.RequestData) && Bind(m, "bxhGetData", e.GetData) &&
                  Bind(m, "bxhStartDrag", e.StartDrag) && Bind(m, "bxhMouseMove", e.MouseMove) &&
                  Bind(m, "bxhEndDrag", e.EndDrag) && Bind(m, "bxhSendData", e.SendData) &&
                  Bind(m, "bxhExecuteApp", e.ExecuteApp);
  return binding.bound ? TRUE : FALSE;
}

}  // namespace

const bxHubLibrary* bxGetHubLibrary() {
  Binding& binding = TheBinding();
  if (!binding.tried) Load(binding, "qndhb50");
  return binding.bound ? &binding.entries : nullptr;
}

BOOL bxBindHubLibrary(LPCSTR path) { return Load(TheBinding(), path); }
