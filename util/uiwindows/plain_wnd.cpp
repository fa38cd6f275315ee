// bxCPlainWnd and the entry points that do nothing.
#include <qndul50/noop.h>
#include <qndul50/plainwnd.h>

IMPLEMENT_DYNAMIC(bxCPlainWnd, CWnd)

extern "C" void bxReleaseMMIOFileHandle(HANDLE) {}

extern "C" void bxStubNoOp() {}
