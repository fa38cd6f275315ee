#include <platform/afx/module_state.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <mutex>
#include <vector>

namespace {

// The chain itself lives with the resource tables, so that the kernel's
// look-ups and the framework's see the same libraries in the same order.
struct ModuleState {
  std::mutex mutex;
  HINSTANCE instance = 0;
  HINSTANCE resource = 0;
};

ModuleState& state() {
  static ModuleState s;
  return s;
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
  if (module) platform::AddResourceModule(module);
}

void AfxRemoveResourceModule(HMODULE module) { platform::RemoveResourceModule(module); }

namespace {

// The resource handle first, then the libraries of the chain.
std::vector<HMODULE> searchOrder() {
  HINSTANCE first = AfxGetResourceHandle();
  std::vector<HMODULE> chain(platform::ResourceChainModules(nullptr, 0));
  chain.resize(platform::ResourceChainModules(chain.data(), chain.size()));
  std::vector<HMODULE> order{first};
  for (HMODULE m : chain)
    if (m != first) order.push_back(m);
  return order;
}

}  // namespace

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
