#include <platform/afx/module_state.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <algorithm>
#include <mutex>
#include <vector>

// The chain itself lives with the resource tables, so that the kernel's
// look-ups and the framework's see the same libraries in the same order.
namespace {

std::mutex& StateMutex() {
  static std::mutex mutex;
  return mutex;
}

thread_local AFX_MODULE_STATE* t_state = nullptr;

}  // namespace

AFX_MODULE_STATE::AFX_MODULE_STATE(BOOL dll, HINSTANCE instance)
    : m_hCurrentInstanceHandle(instance), m_bDLL(dll) {}

AFX_MODULE_STATE* AfxGetAppModuleState() {
  static AFX_MODULE_STATE program(FALSE);
  return &program;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_state ? t_state : AfxGetAppModuleState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = AfxGetModuleState();
  t_state = state == AfxGetAppModuleState() ? nullptr : state;
  return previous;
}

HINSTANCE AfxGetInstanceHandle() {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  std::lock_guard lock(StateMutex());
  return s->m_hCurrentInstanceHandle ? s->m_hCurrentInstanceHandle : GetModuleHandleA(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE instance) {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  std::lock_guard lock(StateMutex());
  s->m_hCurrentInstanceHandle = instance;
}

HINSTANCE AfxGetResourceHandle() {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  std::lock_guard lock(StateMutex());
  if (s->m_hCurrentResourceHandle) return s->m_hCurrentResourceHandle;
  return s->m_hCurrentInstanceHandle ? s->m_hCurrentInstanceHandle : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE resource) {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  std::lock_guard lock(StateMutex());
  s->m_hCurrentResourceHandle = resource;
}

void AfxAddResourceModule(HMODULE module) {
  if (module) platform::AddResourceModule(module);
}

void AfxRemoveResourceModule(HMODULE module) { platform::RemoveResourceModule(module); }

namespace {

// The resource handle first, then the libraries of the chain, then the
// framework's own table, which any of them may override.
std::vector<HMODULE> searchOrder() {
  HINSTANCE first = AfxGetResourceHandle();
  std::vector<HMODULE> chain(platform::ResourceChainModules(nullptr, 0));
  chain.resize(platform::ResourceChainModules(chain.data(), chain.size()));
  std::vector<HMODULE> order{first};
  for (HMODULE m : chain)
    if (m != first) order.push_back(m);
  // Asked once: finding the module of an address searches the library's
  // whole symbol table, and every string load comes here.
  static const HMODULE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&AfxLoadString));
  if (own && std::find(order.begin(), order.end(), own) == order.end()) order.push_back(own);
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
