// What a file manager does when a file is dropped on a window: the XDND
// exchange of a drag source, for the desktop tests. Usage:
//   xdnd_drop_source <target X window id> <root x> <root y> <file path>...
// Announces text/uri-list to the window (XdndEnter, XdndPosition), drops
// (XdndDrop) once the window accepts, hands over "file://<path>" for each
// path, a line each, when the window asks for the selection, and ends with 0 on XdndFinished; 1 when
// the window is not XDND-aware or does not answer within ten seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, copy, uriList;
  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        copy(XInternAtom(d, "XdndActionCopy", False)),
        uriList(XInternAtom(d, "text/uri-list", False)) {}
};

void Send(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &event);
  XFlush(d);
}

// The version of XDND the window speaks, 0 when it speaks none.
long AwareVersion(Display* d, Window target, const Atoms& atoms) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(d, target, atoms.aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && count == 1)
    version = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data != nullptr) XFree(data);
  return version;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s window x y path...\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 1;
  const Window target = std::strtoul(argv[1], nullptr, 0);
  const long x = std::atol(argv[2]), y = std::atol(argv[3]);
  std::string uri;
  for (int i = 4; i < argc; ++i) uri += std::string("file://") + argv[i] + "\r\n";
  const Atoms atoms(d);
  const long version = std::min(AwareVersion(d, target, atoms), 5L);
  if (version < 3) return 1;
  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
  Send(d, target, atoms.enter, static_cast<long>(source), version << 24, static_cast<long>(atoms.uriList), 0, 0);
  Send(d, target, atoms.position, static_cast<long>(source), 0, (x << 16) | y, CurrentTime,
       static_cast<long>(atoms.copy));
  bool dropped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(d) == 0) {
      struct timespec pause {0, 20 * 1000 * 1000};
      nanosleep(&pause, nullptr);
      continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
      if ((event.xclient.data.l[1] & 1) == 0) return 1;  // refused
      Send(d, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (event.type == SelectionRequest) {
      XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.requestor = request.requestor;
      answer.xselection.selection = request.selection;
      answer.xselection.target = request.target;
      answer.xselection.time = request.time;
      answer.xselection.property = None;
      if (request.target == atoms.uriList) {
        const Atom property = request.property != None ? request.property : request.target;
        XChangeProperty(d, request.requestor, property, atoms.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uri.data()), static_cast<int>(uri.size()));
        answer.xselection.property = property;
      }
      XSendEvent(d, request.requestor, False, NoEventMask, &answer);
      XFlush(d);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      XCloseDisplay(d);
      return 0;
    }
  }
  XCloseDisplay(d);
  return 1;
}
