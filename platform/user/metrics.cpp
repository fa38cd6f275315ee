// System metrics of the classic desktop; screen sizes from the display.
#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/user/metrics.h>

extern "C" {

// Answers both queries from fixed numbers, except for the screen sizes, which are read from the
// current display at the time of the call. SystemParametersInfoA takes its work area from
// GetSystemMetrics, so the work area and the screen size agree. The keyboard speed is the one
// value kept between calls. An index that is not listed gives 0 without setting an error, whereas
// a refused action gives FALSE and sets one.
int GetSystemMetrics(int index) {
  // Only the screen sizes ask the display: the controls' classes register
  // (and load their cursors) while the library loads, before a program has
  // had its say on which display to use.
  const auto screen = [] { return platform::display::Current().screen_size(); };
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXTRACK: return screen().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXTRACK: return screen().cy;
    case SM_CXFULLSCREEN: return screen().cx;
    // The screen less one caption height: a display 600 high gives 581.
    case SM_CYFULLSCREEN: return screen().cy - 19;
    // A maximized window is larger than the screen by the 4-pixel sizing frame on both sides, so
    // 800 gives 808.
    case SM_CXMAXIMIZED: return screen().cx + 8;
    case SM_CYMAXIMIZED: return screen().cy + 8;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION:
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 13;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_ARRANGE: return 8;
  }
  // A caller cannot tell an index that is not listed from a metric that is really 0.
  return 0;
}

}  // extern "C"

namespace {

// The keyboard repeat speed: the classic desktop's fastest until a program
// sets another.
int keyboardSpeed = 31;

}  // namespace

extern "C" {

BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID value, UINT) {
  switch (action) {
    case SPI_SETKEYBOARDSPEED:
      // param is unsigned, so the upper limit is the one to check: 40 is stored as 31, and so is a
      // -1, which arrives as a huge number.
      keyboardSpeed = param > 31 ? 31 : static_cast<int>(param);
      return TRUE;
    case SPI_GETWORKAREA:
      // Leaving the switch leads to the error return at the end, so a null pointer fails like an
      // action that is not listed.
      if (!value) break;
      *static_cast<RECT*>(value) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      return TRUE;
    case SPI_GETBORDER:
    case SPI_GETKEYBOARDDELAY:
    case SPI_GETKEYBOARDSPEED:
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETDRAGFULLWINDOWS: {
      if (!value) break;
      const int answer = action == SPI_GETBORDER ? 1 : action == SPI_GETKEYBOARDDELAY ? 1
                         : action == SPI_GETKEYBOARDSPEED ? keyboardSpeed : action == SPI_GETWHEELSCROLLLINES ? 3 : 1;
      // The caller's variable must have the type written here for its action.
      if (action == SPI_GETWHEELSCROLLLINES)
        *static_cast<UINT*>(value) = static_cast<UINT>(answer);
      else if (action == SPI_GETDRAGFULLWINDOWS)
        *static_cast<BOOL*>(value) = answer;
      else
        *static_cast<int*>(value) = answer;
      return TRUE;
    }
  }
  // Nothing has been written through value when control gets here.
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // extern "C"
