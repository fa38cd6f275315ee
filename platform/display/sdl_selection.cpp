// Kept apart from the backend: the window system's headers define names
// that the layer's own headers use. Xlib is the copy SDL loaded, its calls
// taken by name, over a connection of this reading's own so that SDL's
// event pump never sees the replies.
#include "display/sdl_selection.h"

#include <dlfcn.h>

#include <climits>
#include <thread>
#include <type_traits>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define QND_HAVE_XLIB 1
#endif

namespace platform::display {

#if defined(QND_HAVE_XLIB)
namespace {

struct Xlib {
  void* library = nullptr;
  decltype(&XOpenDisplay) OpenDisplay = nullptr;
  decltype(&XCloseDisplay) CloseDisplay = nullptr;
  decltype(&XInternAtom) InternAtom = nullptr;
  decltype(&XGetSelectionOwner) GetSelectionOwner = nullptr;
  decltype(&XCreateSimpleWindow) CreateSimpleWindow = nullptr;
  decltype(&XDestroyWindow) DestroyWindow = nullptr;
  decltype(&XSelectInput) SelectInput = nullptr;
  decltype(&XConvertSelection) ConvertSelection = nullptr;
  decltype(&XCheckTypedWindowEvent) CheckTypedWindowEvent = nullptr;
  decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&XFree) Free = nullptr;
  decltype(&XFlush) Flush = nullptr;

  Xlib() {
    library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return;
    const auto take = [this](auto& call, const char* name) { call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name)); };
    take(OpenDisplay, "XOpenDisplay");
    take(CloseDisplay, "XCloseDisplay");
    take(InternAtom, "XInternAtom");
    take(GetSelectionOwner, "XGetSelectionOwner");
    take(CreateSimpleWindow, "XCreateSimpleWindow");
    take(DestroyWindow, "XDestroyWindow");
    take(SelectInput, "XSelectInput");
    take(ConvertSelection, "XConvertSelection");
    take(CheckTypedWindowEvent, "XCheckTypedWindowEvent");
    take(GetWindowProperty, "XGetWindowProperty");
    take(Free, "XFree");
    take(Flush, "XFlush");
  }
  ~Xlib() {
    if (library != nullptr) ::dlclose(library);
  }
  bool Ready() const {
    return OpenDisplay && CloseDisplay && InternAtom && GetSelectionOwner && CreateSimpleWindow && DestroyWindow &&
           SelectInput && ConvertSelection && CheckTypedWindowEvent && GetWindowProperty && Free && Flush;
  }
};

// The next event of the type for the window, waiting up to `limit`.
bool WaitForEvent(const Xlib& x, Display* display, Window window, int type, XEvent* event,
                  std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    x.Flush(display);
    if (x.CheckTypedWindowEvent(display, window, type, event)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The property's whole value, taken away (which tells a sender of pieces
// to send the next); its type in `type`.
bool TakeProperty(const Xlib& x, Display* display, Window window, Atom property, std::string* value, Atom* type) {
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (x.GetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, type, &format, &count,
                          &after, &data) != Success)
    return false;
  if (data != nullptr) {
    value->assign(reinterpret_cast<const char*>(data), count * static_cast<unsigned long>(format / 8));
    x.Free(data);
  } else {
    value->clear();
  }
  return true;
}

// The next PropertyNotify telling of a new value of the property.
bool WaitForNewValue(const Xlib& x, Display* display, Window window, Atom property, std::chrono::milliseconds limit) {
  XEvent event{};
  do {
    if (!WaitForEvent(x, display, window, PropertyNotify, &event, limit)) return false;
  } while (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue);
  return true;
}

// The window system hands each client its own range of resource ids, the
// same high bits for all its windows.
constexpr uint64_t kClientBits = ~uint64_t{0x1FFFFF};

}  // namespace

SelectionText ReadSelectionText(uint64_t ownWindow, std::chrono::milliseconds limit) {
  const Xlib x;
  if (!x.Ready() || ownWindow == 0) return {};
  Display* display = x.OpenDisplay(nullptr);
  if (display == nullptr) return {};
  SelectionText read;
  std::optional<std::string>& text = read.text;
  const Atom clipboard = x.InternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = x.InternAtom(display, "UTF8_STRING", False);
  const Atom pieces = x.InternAtom(display, "INCR", False);
  const Atom property = x.InternAtom(display, "QND_SELECTION", False);
  const Window owner = x.GetSelectionOwner(display, clipboard);
  read.foreign = owner != None && (owner & kClientBits) != (ownWindow & kClientBits);
  if (read.foreign) {
    const Window window = x.CreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    x.SelectInput(display, window, PropertyChangeMask);
    x.ConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XEvent event{};
    std::string value;
    Atom type = None;
    if (WaitForEvent(x, display, window, SelectionNotify, &event, limit) && event.xselection.property != None &&
        TakeProperty(x, display, window, property, &value, &type)) {
      if (type != pieces) {
        text = std::move(value);
      } else {
        // Taking the announcement asked for the first piece; an empty piece
        // ends. The notice of the announcement itself finds no property.
        std::string whole;
        while (WaitForNewValue(x, display, window, property, limit) &&
               TakeProperty(x, display, window, property, &value, &type)) {
          if (type == None) continue;
          if (value.empty()) {
            text = std::move(whole);
            break;
          }
          whole += value;
        }
      }
    }
    x.DestroyWindow(display, window);
  }
  x.CloseDisplay(display);
  return read;
}
#else
SelectionText ReadSelectionText(uint64_t, std::chrono::milliseconds) { return {}; }
#endif

}  // namespace platform::display
