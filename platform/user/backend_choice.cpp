// Which backend runs: chosen once from QND_DISPLAY and the presence of a
// display, or set by a test.
#include <platform/user/display_backend.h>
#include <platform/user/windows.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform::display {

namespace {

// A static inside the function is built on first use, so a backend may register from another
// file's static initialiser.
std::map<std::string, BackendFactory>& Factories() {
  static std::map<std::string, BackendFactory> factories;
  return factories;
}

std::unique_ptr<Backend>& Active() {
  static std::unique_ptr<Backend> active;
  return active;
}

std::unique_ptr<Backend> Choose() {
  const char* wanted = std::getenv("QND_DISPLAY");
  const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // An empty QND_DISPLAY counts as unset. An unregistered name, or a factory that gives null, ends
  // at the headless backend below, so the result does not depend on sdl being registered.
  std::string name = wanted && *wanted ? wanted : (has_display ? "sdl" : "headless");
  auto it = Factories().find(name);
  if (name != "headless" && it != Factories().end())
    if (auto backend = it->second()) return backend;
  return MakeHeadlessBackend();
}

}  // namespace

Backend& Current() {
  auto& active = Active();
  if (!active) active = Choose();
  return *active;
}

bool SetBackend(std::unique_ptr<Backend> backend) {
  // A backend cannot be replaced while a top-level window exists. Active() is tested first, so
  // setting the first backend skips the window query.
  if (Active() && GetTopWindow(0)) return false;
  Active() = backend ? std::move(backend) : Choose();
  return true;
}

void RegisterBackend(const char* name, BackendFactory factory) {
  if (name && factory) Factories()[name] = factory;
}

}  // namespace platform::display
