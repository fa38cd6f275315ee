// Window classes by module, global and system, with their atoms.
#include "user/system_classes.h"
#include "user/window.h"
#include "user/window_class.h"

#include <platform/core.h>
#include <platform/resources.h>
#include <platform/user/metrics.h>

#include <cstring>
#include <mutex>

namespace platform::user {

namespace {

struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<WindowClass>> classes;
  // The counter only moves forward, so unregistering a class does not hand its atom to the next
  // one registered.
  ATOM next_atom = 0xC000;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// A name is either a string, compared without regard to case, or an atom carried in the pointer's
// value, as MAKEINTATOM makes it. The test must come first, because an atom is not an address that
// can be read.
bool SameName(const WindowClass& c, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  return lstrcmpiA(c.name.c_str(), name) == 0;
}

// Null also passes IS_INTRESOURCE, so it is ruled out before anything else; an empty string is
// refused too.
bool ValidName(LPCSTR name) { return name && (IS_INTRESOURCE(name) ? name != nullptr : name[0] != 0); }

// The module's own class of that name (system classes excluded).
std::shared_ptr<WindowClass> FindLocal(LPCSTR name, HINSTANCE instance) {
  // Takes no lock itself: both callers hold the registry's mutex around the call.
  for (auto& c : registry().classes)
    if (!c->system && c->instance == instance && SameName(*c, name)) return c;
  return nullptr;
}

ATOM Register(const WNDCLASSEXA& wc, bool system) {
  // A new class must be named by a string, although lookups also accept an atom. The two extra
  // sizes may each be 0 to 40000 bytes.
  if (!wc.lpfnWndProc || !ValidName(wc.lpszClassName) || IS_INTRESOURCE(wc.lpszClassName) || wc.cbClsExtra < 0 ||
      wc.cbWndExtra < 0 || wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto& c : r.classes) {
    // System classes clash only with each other, so a module may register its own "Button" beside
    // the system one, and FindClass then gives that module its own. Two modules may share a name
    // unless both classes have CS_GLOBALCLASS.
    const bool clash = system ? c->system : (!c->system && (c->instance == wc.hInstance ||
                                                           ((c->style & CS_GLOBALCLASS) && (wc.style & CS_GLOBALCLASS))));
    if (clash && SameName(*c, wc.lpszClassName)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  // The record is shared: the registry holds one reference, and a window's window_class is
  // another. Names are copied into it, so the caller's strings need not outlive the call.
  auto c = std::make_shared<WindowClass>();
  c->atom = r.next_atom++;
  c->name = wc.lpszClassName;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->class_extra = wc.cbClsExtra;
  c->window_extra = wc.cbWndExtra;
  c->instance = system ? 0 : wc.hInstance;
  c->icon = wc.hIcon;
  c->small_icon = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A null menu name also takes this branch and leaves menu_id at 0, which Fill reads as no menu
  // number.
  if (IS_INTRESOURCE(wc.lpszMenuName))
    c->menu_id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wc.lpszMenuName));
  else
    c->menu_name = wc.lpszMenuName;
  c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  c->system = system;
  r.classes.push_back(c);
  return c->atom;
}

// The small icon has no counterpart in the older structure and stays null. cbSize must be set,
// because RegisterClassExA refuses other sizes.
WNDCLASSEXA FromClass(const WNDCLASSA& wc) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc.style;
  ex.lpfnWndProc = wc.lpfnWndProc;
  ex.cbClsExtra = wc.cbClsExtra;
  ex.cbWndExtra = wc.cbWndExtra;
  ex.hInstance = wc.hInstance;
  ex.hIcon = wc.hIcon;
  ex.hCursor = wc.hCursor;
  ex.hbrBackground = wc.hbrBackground;
  ex.lpszMenuName = wc.lpszMenuName;
  ex.lpszClassName = wc.lpszClassName;
  return ex;
}

std::shared_ptr<WindowClass> ClassOfWindow(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->window_class : nullptr;
}

}  // namespace

// The order of the searches decides which class wins when several share a name: the module's own,
// then a global one, then a system one, then any other module's. The lock covers all four, so the
// list cannot change between them.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
  if (!ValidName(name)) return nullptr;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto c = FindLocal(name, instance)) return c;
  for (auto& c : r.classes)
    if (!c->system && (c->style & CS_GLOBALCLASS) && SameName(*c, name)) return c;
  for (auto& c : r.classes)
    if (c->system && SameName(*c, name)) return c;
  // One process runs every module: a library may use a class its program
  // registered.
  for (auto& c : r.classes)
    if (!c->system && SameName(*c, name)) return c;
  return nullptr;
}

HBRUSH ClassBrush(const WindowClass& window_class) {
  const auto value = static_cast<ULONG_PTR>(window_class.background);
  // A background may be a system colour's index plus one instead of a brush handle; the plus one
  // keeps colour 0 apart from no brush. COLOR_WINDOW + 1 is 6, which gives the brush of colour 5.
  // Zero falls through and is returned as it is.
  if (value > 0 && value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return window_class.background;
}

ATOM RegisterSystemClass(const WNDCLASSEXA& window_class) { return Register(window_class, true); }

// The result only borrows the name pointer; Register copies the text. Extra bytes start at zero,
// so a control that needs some sets them before registering.
WNDCLASSEXA ControlClass(LPCSTR name, UINT style, WNDPROC proc, LPCSTR cursor) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(0, cursor);
  wc.lpszClassName = name;
  return wc;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// The two name pointers lead into the class record itself, so they are good only as long as that
// record lives, and the caller must not free them. cbSize is left as the caller had it.
void Fill(const WindowClass& c, WNDCLASSEXA& out) {
  out.style = c.style;
  out.lpfnWndProc = c.proc;
  out.cbClsExtra = c.class_extra;
  out.cbWndExtra = c.window_extra;
  out.hInstance = c.instance;
  out.hIcon = c.icon;
  out.hIconSm = c.small_icon;
  out.hCursor = c.cursor;
  out.hbrBackground = c.background;
  out.lpszMenuName = c.menu_id ? MAKEINTRESOURCEA(c.menu_id) : (c.menu_name.empty() ? nullptr : c.menu_name.c_str());
  out.lpszClassName = c.name.c_str();
}

// Class long values by index; extra bytes at 0 and up.
bool ClassValue(WindowClass& c, int index, size_t width, ULONG_PTR* get, const LONG_PTR* set) {
  // Hands back the old value before storing the new one, which is what makes a set call return the
  // previous value.
  auto swap = [&](auto& field) {
    using T = std::remove_reference_t<decltype(field)>;
    *get = static_cast<ULONG_PTR>(field);
    if (set) field = static_cast<T>(*set);
    return true;
  };
  if (index >= 0) {
    // The whole value has to fit: with 8 extra bytes, index 4 works for a width of 4 (4 + 4 = 8)
    // but not for a width of 8 (12 > 8).
    if (static_cast<size_t>(index) + width > c.extra.size()) return false;
    ULONG_PTR value = 0;
    // Copied bytewise because the index need not be aligned. Value starts at zero, so a 4-byte
    // read leaves the other bytes clear.
    std::memcpy(&value, c.extra.data() + index, width);
    *get = value;
    if (set) std::memcpy(c.extra.data() + index, set, width);
    return true;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND: return swap(c.background);
    case GCLP_HCURSOR: return swap(c.cursor);
    case GCLP_HICON: return swap(c.icon);
    case GCLP_HICONSM: return swap(c.small_icon);
    case GCLP_HMODULE: return swap(c.instance);
    case GCL_STYLE: return swap(c.style);
    case GCL_CBWNDEXTRA: return swap(c.window_extra);
    case GCL_CBCLSEXTRA:
      *get = static_cast<ULONG_PTR>(c.class_extra);
      // Returning !set makes a field read-only: a read succeeds, while a write changes nothing and
      // ends in ERROR_INVALID_INDEX.
      return !set;
    case GCW_ATOM:
      *get = c.atom;
      return !set;
    case GCLP_WNDPROC:
      *get = reinterpret_cast<ULONG_PTR>(c.proc);
      if (set) c.proc = reinterpret_cast<WNDPROC>(*set);
      return true;
    case GCLP_MENUNAME:
      *get = reinterpret_cast<ULONG_PTR>(c.menu_name.c_str());
      return !set;
  }
  return false;
}

// A result of 0 can be a failure or a stored zero; only a refused index sets the last error here.
// The shared pointer taken first keeps the class alive while its fields are used.
ULONG_PTR ClassLong(HWND hwnd, int index, size_t width, const LONG_PTR* set) {
  auto c = ClassOfWindow(hwnd);
  if (!c) return 0;
  std::lock_guard lock(registry().mutex);
  ULONG_PTR value = 0;
  if (!ClassValue(*c, index, width, &value, set)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return value;
}

}  // namespace

extern "C" {

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WNDCLASSEXA ex = FromClass(*wndClass);
  return RegisterClassExA(&ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
  if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*wndClass, false);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
    WindowClass& c = **it;
    // Only the module's own classes can go: a system class or another module's is passed over and
    // ends as not existing.
    if (c.system || c.instance != instance || !ValidName(className) || !SameName(c, className)) continue;
    // The class stays registered while its count of windows is above zero.
    if (c.windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    r.classes.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wndClass) {
  if (!wndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<WindowClass> c;
  {
    std::lock_guard lock(registry().mutex);
    // The lock is dropped before FindClass takes it again; the shared pointer keeps the class
    // alive even if it is unregistered in between.
    c = ValidName(className) ? FindLocal(className, instance) : nullptr;
  }
  if (!c) c = FindClass(className, instance);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  Fill(*c, *wndClass);
  // The atom, as the platform returns it, is the answer's truth value.
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass) {
  if (!wndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  // Goes through a local extended structure, so the caller's is untouched when no class is found.
  const BOOL found = GetClassInfoExA(instance, className, &ex);
  if (!found) return FALSE;
  wndClass->style = ex.style;
  wndClass->lpfnWndProc = ex.lpfnWndProc;
  wndClass->cbClsExtra = ex.cbClsExtra;
  wndClass->cbWndExtra = ex.cbWndExtra;
  wndClass->hInstance = ex.hInstance;
  wndClass->hIcon = ex.hIcon;
  wndClass->hCursor = ex.hCursor;
  wndClass->hbrBackground = ex.hbrBackground;
  wndClass->lpszMenuName = ex.lpszMenuName;
  wndClass->lpszClassName = ex.lpszClassName;
  return found;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) { return ClassLong(hwnd, index, sizeof(LONG_PTR), nullptr); }

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  return ClassLong(hwnd, index, sizeof(LONG_PTR), &value);
}

DWORD GetClassLongA(HWND hwnd, int index) {
  return static_cast<DWORD>(ClassLong(hwnd, index, sizeof(LONG), nullptr));
}

DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
  // ClassLong reads the new value through a LONG_PTR pointer, so the 32-bit value is widened
  // first, keeping its sign. For extra bytes just 4 of its bytes are stored.
  const LONG_PTR wide = value;
  return static_cast<DWORD>(ClassLong(hwnd, index, sizeof(LONG), &wide));
}

int GetClassNameA(HWND hwnd, LPSTR className, int maxCount) {
  auto c = ClassOfWindow(hwnd);
  if (!c || !className || maxCount <= 0) return 0;
  // The count includes the closing zero, so a longer name is cut: "Button" with a count of 4 gives
  // "But" and returns 3.
  lstrcpynA(className, c->name.c_str(), maxCount);
  return lstrlenA(className);
}

}  // extern "C"
