#include <platform/afx/module_state.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct ModuleState {
  std::mutex mutex;
  HINSTANCE instance = 0;
  HINSTANCE resource = 0;
  std::vector<HMODULE> chain;
};

ModuleState& state() {
  static ModuleState s;
  return s;
}

// The resource handle first, then the chain, without repeats.
std::vector<HMODULE> searchOrder() {
  ModuleState& s = state();
  std::lock_guard lock(s.mutex);
  HINSTANCE first = s.resource ? s.resource : (s.instance ? s.instance : GetModuleHandleA(nullptr));
  std::vector<HMODULE> order{first};
  for (HMODULE m : s.chain)
    if (m != first) order.push_back(m);
  return order;
}

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
  ModuleState& s = state();
  std::lock_guard lock(s.mutex);
  return s.instance ? s.instance : GetModuleHandleA(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE instance) {
  std::lock_guard lock(state().mutex);
  state().instance = instance;
}

HINSTANCE AfxGetResourceHandle() {
  ModuleState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.resource) return s.resource;
  return s.instance ? s.instance : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE resource) {
  std::lock_guard lock(state().mutex);
  state().resource = resource;
}

void AfxAddResourceModule(HMODULE module) {
  ModuleState& s = state();
  std::lock_guard lock(s.mutex);
  if (module && std::find(s.chain.begin(), s.chain.end(), module) == s.chain.end()) s.chain.push_back(module);
}

void AfxRemoveResourceModule(HMODULE module) {
  ModuleState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.chain, module);
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  std::vector<HMODULE> order = searchOrder();
  for (HMODULE m : order)
    if (FindResourceA(m, name, type)) return m;
  return order.front();
}

int AfxLoadString(UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  for (HMODULE m : searchOrder()) {
    int n = LoadStringA(m, id, buffer, size);
    if (n > 0) return n;
  }
  return 0;
}

CDynLinkLibrary::CDynLinkLibrary(HMODULE module) : m_hModule(module) { AfxAddResourceModule(module); }

CDynLinkLibrary::~CDynLinkLibrary() { AfxRemoveResourceModule(m_hModule); }
