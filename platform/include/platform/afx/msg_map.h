// Message map entries. Each entry macro names the message and a dispatcher
// instantiated for the handler itself: the dispatcher cracks wParam and
// lParam into the arguments the message carries and calls the handler
// through its own member-pointer type, converting handles to framework
// objects (CWnd* and classes derived from it, CDC*, CMenu*) through their
// FromHandle. A handler of the wrong shape fails to compile.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/wnd.h>

#include <type_traits>
#include <utility>

// The generic colour message an ON_WM_CTLCOLOR entry stands for; the
// WM_CTLCOLOR* messages reach it with their kind as the third argument.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// What OnCmdMsg fills in instead of calling, when asked whether a command
// has a handler.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PDISPATCH pfnDispatch;
};

namespace afx_dispatch {

template <class>
struct Handler;
template <class R, class C, class... A>
struct Handler<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
};

template <auto H, class... Args>
LRESULT Invoke(CCmdTarget& target, Args&&... args) {
  using Traits = Handler<decltype(H)>;
  auto& object = static_cast<typename Traits::Class&>(target);
  if constexpr (std::is_void_v<typename Traits::Result>) {
    (object.*H)(std::forward<Args>(args)...);
    return 0;
  } else {
    return static_cast<LRESULT>((object.*H)(std::forward<Args>(args)...));
  }
}

// A handle argument: becomes the handle itself, or the framework object of
// the handler's parameter type (CWnd*, CDC*, CMenu* and derived classes);
// null when the window's object is of another class (a trackbar or up-down
// control reaching a handler that takes a scroll bar).
struct HandleArg {
  HANDLE handle;
  operator HANDLE() const { return handle; }
  template <class T>
  operator T*() const {
    return dynamic_cast<T*>(T::FromHandle(handle));
  }
};

// A point argument, for handlers taking POINT or a class built from one.
struct PointArg {
  POINT point;
  template <class T>
  operator T() const {
    if constexpr (std::is_same_v<T, POINT>) {
      return point;
    } else {
      return T(point);
    }
  }
};

inline HandleArg Handle(UINT_PTR value) { return HandleArg{static_cast<HANDLE>(value)}; }
inline PointArg Point(LPARAM lParam) { return PointArg{POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}}; }
template <class T>
T* Ptr(LPARAM lParam) {
  return reinterpret_cast<T*>(lParam);
}

#define AFX_DISPATCHER(name, ...)                                     \
  template <auto H>                                                   \
  BOOL name(CCmdTarget& t, AFX_DISPATCH& c) {                         \
    [[maybe_unused]] const WPARAM w = c.wParam;                       \
    [[maybe_unused]] const LPARAM l = c.lParam;                       \
    c.lResult = Invoke<H>(t __VA_OPT__(, ) __VA_ARGS__);              \
    return TRUE;                                                      \
  }

AFX_DISPATCHER(NoArgs)
AFX_DISPATCHER(CreateStruct, Ptr<CREATESTRUCT>(l))
AFX_DISPATCHER(DcArg, Handle(w))
AFX_DISPATCHER(CtlColor, Handle(w), Handle(static_cast<UINT_PTR>(l)), static_cast<UINT>(c.nCode))
AFX_DISPATCHER(Size, static_cast<UINT>(w), static_cast<int>(LOWORD(l)), static_cast<int>(HIWORD(l)))
AFX_DISPATCHER(Move, static_cast<int>(static_cast<short>(LOWORD(l))), static_cast<int>(static_cast<short>(HIWORD(l))))
AFX_DISPATCHER(MinMax, Ptr<MINMAXINFO>(l))
AFX_DISPATCHER(WindowPos, Ptr<WINDOWPOS>(l))
AFX_DISPATCHER(NcCalcSize, static_cast<BOOL>(w), Ptr<NCCALCSIZE_PARAMS>(l))
AFX_DISPATCHER(ShowWindow, static_cast<BOOL>(w), static_cast<UINT>(l))
AFX_DISPATCHER(Activate, static_cast<UINT>(LOWORD(w)), Handle(static_cast<UINT_PTR>(l)), static_cast<BOOL>(HIWORD(w)))
AFX_DISPATCHER(ActivateApp, static_cast<BOOL>(w), static_cast<DWORD>(l))
AFX_DISPATCHER(MouseActivate, Handle(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)))
AFX_DISPATCHER(Bool, static_cast<BOOL>(w))
AFX_DISPATCHER(WndArg, Handle(w))
AFX_DISPATCHER(Timer, static_cast<UINT_PTR>(w))
AFX_DISPATCHER(Mouse, static_cast<UINT>(w), Point(l))
AFX_DISPATCHER(MouseWheel, static_cast<UINT>(LOWORD(w)), static_cast<short>(HIWORD(w)), Point(l))
AFX_DISPATCHER(Key, static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)))
AFX_DISPATCHER(HelpInfo, Ptr<HELPINFO>(l))
AFX_DISPATCHER(ContextMenu, Handle(w), Point(l))
AFX_DISPATCHER(SysCommand, static_cast<UINT>(w), l)
AFX_DISPATCHER(Scroll, static_cast<UINT>(LOWORD(w)), static_cast<UINT>(static_cast<short>(HIWORD(w))),
               Handle(static_cast<UINT_PTR>(l)))
AFX_DISPATCHER(ScrollReflect, static_cast<UINT>(LOWORD(w)), static_cast<UINT>(static_cast<short>(HIWORD(w))))
AFX_DISPATCHER(CtlColorReflect, Handle(w), static_cast<UINT>(c.nCode))
AFX_DISPATCHER(ItemFromKey, static_cast<UINT>(LOWORD(w)), Handle(static_cast<UINT_PTR>(l)), static_cast<UINT>(HIWORD(w)))
AFX_DISPATCHER(SetCursor, Handle(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l)))
AFX_DISPATCHER(HitTest, Point(l))
AFX_DISPATCHER(MenuArg, Handle(w))
AFX_DISPATCHER(InitMenuPopup, Handle(w), static_cast<UINT>(LOWORD(l)), static_cast<BOOL>(HIWORD(l)))
AFX_DISPATCHER(MenuSelect, static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)), Handle(static_cast<UINT_PTR>(l)))
AFX_DISPATCHER(DeleteItem, static_cast<int>(w), Ptr<DELETEITEMSTRUCT>(l))
AFX_DISPATCHER(CompareItem, static_cast<int>(w), Ptr<COMPAREITEMSTRUCT>(l))
AFX_DISPATCHER(ParentNotify, static_cast<UINT>(w), l)
AFX_DISPATCHER(ChangeCbChain, static_cast<HWND>(w), static_cast<HWND>(l))
AFX_DISPATCHER(Message, w, l)

// Commands and notifications.
AFX_DISPATCHER(IdArg, c.nID)
AFX_DISPATCHER(CmdUI, static_cast<CCmdUI*>(c.pExtra))
AFX_DISPATCHER(Notify, static_cast<AFX_NOTIFY*>(c.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(c.pExtra)->pResult)
AFX_DISPATCHER(NotifyRange, c.nID, static_cast<AFX_NOTIFY*>(c.pExtra)->pNMHDR,
               static_cast<AFX_NOTIFY*>(c.pExtra)->pResult)

#undef AFX_DISPATCHER

// Owner-draw handlers answer TRUE: the item was drawn or measured.
template <auto H>
BOOL DrawItem(CCmdTarget& t, AFX_DISPATCH& c) {
  Invoke<H>(t, static_cast<int>(c.wParam), Ptr<DRAWITEMSTRUCT>(c.lParam));
  c.lResult = TRUE;
  return TRUE;
}
template <auto H>
BOOL MeasureItem(CCmdTarget& t, AFX_DISPATCH& c) {
  Invoke<H>(t, static_cast<int>(c.wParam), Ptr<MEASUREITEMSTRUCT>(c.lParam));
  c.lResult = TRUE;
  return TRUE;
}
template <auto H>
BOOL DrawItemReflect(CCmdTarget& t, AFX_DISPATCH& c) {
  Invoke<H>(t, Ptr<DRAWITEMSTRUCT>(c.lParam));
  c.lResult = TRUE;
  return TRUE;
}
template <auto H>
BOOL MeasureItemReflect(CCmdTarget& t, AFX_DISPATCH& c) {
  Invoke<H>(t, Ptr<MEASUREITEMSTRUCT>(c.lParam));
  c.lResult = TRUE;
  return TRUE;
}

// The _EX forms: the handler's BOOL says whether it took the command.
template <auto H>
BOOL CommandEx(CCmdTarget& t, AFX_DISPATCH& c) {
  return Invoke<H>(t, c.nID) != 0;
}
template <auto H>
BOOL ReflectEx(CCmdTarget& t, AFX_DISPATCH&) {
  return Invoke<H>(t) != 0;
}
template <auto H>
BOOL NotifyEx(CCmdTarget& t, AFX_DISPATCH& c) {
  auto* notify = static_cast<AFX_NOTIFY*>(c.pExtra);
  return Invoke<H>(t, c.nID, notify->pNMHDR, notify->pResult) != 0;
}
template <auto H>
BOOL NotifyReflectEx(CCmdTarget& t, AFX_DISPATCH& c) {
  auto* notify = static_cast<AFX_NOTIFY*>(c.pExtra);
  return Invoke<H>(t, notify->pNMHDR, notify->pResult) != 0;
}

}  // namespace afx_dispatch

#define AFX_MSG_ENTRY(message, dispatcher, handler) \
  {(message), 0, 0, 0, &afx_dispatch::dispatcher<&ThisClass::handler>, nullptr},

// Window messages.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, CreateStruct, OnCreate)
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, CreateStruct, OnNcCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, NoArgs, OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, NoArgs, OnNcDestroy)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, NoArgs, OnClose)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, NoArgs, OnPaint)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, NoArgs, OnNcPaint)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, DcArg, OnEraseBkgnd)
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, CtlColor, OnCtlColor)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, Size, OnSize)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, Move, OnMove)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, MinMax, OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, WindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY(WM_NCCALCSIZE, NcCalcSize, OnNcCalcSize)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, Activate, OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, ActivateApp, OnActivateApp)
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, MouseActivate, OnMouseActivate)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, Bool, OnEnable)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, WndArg, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, WndArg, OnKillFocus)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, Timer, OnTimer)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, Mouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, Mouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, Mouse, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, MouseWheel, OnMouseWheel)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, Key, OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, Key, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, Key, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, Key, OnSysChar)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, NoArgs, OnGetDlgCode)
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELP, HelpInfo, OnHelpInfo)
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, SysCommand, OnSysCommand)
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, Scroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, Scroll, OnVScroll)
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, MeasureItem, OnMeasureItem)
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, DeleteItem, OnDeleteItem)
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, CompareItem, OnCompareItem)
#define ON_WM_CHARTOITEM() AFX_MSG_ENTRY(WM_CHARTOITEM, ItemFromKey, OnCharToItem)
#define ON_WM_VKEYTOITEM() AFX_MSG_ENTRY(WM_VKEYTOITEM, ItemFromKey, OnVKeyToItem)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, HitTest, OnNcHitTest)
#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, MenuArg, OnInitMenu)
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, MenuSelect, OnMenuSelect)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, NoArgs, OnCancelMode)
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, WndArg, OnCaptureChanged)
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, ParentNotify, OnParentNotify)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, NoArgs, OnSysColorChange)
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, NoArgs, OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, WndArg, OnPaletteChanged)
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, WndArg, OnDropFiles)
#define ON_WM_CHANGECBCHAIN() AFX_MSG_ENTRY(WM_CHANGECBCHAIN, ChangeCbChain, OnChangeCbChain)
#define ON_WM_DRAWCLIPBOARD() AFX_MSG_ENTRY(WM_DRAWCLIPBOARD, NoArgs, OnDrawClipboard)

// Messages a parent reflects back to the control they concern.
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColorReflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, DrawItemReflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, MeasureItemReflect, MeasureItem)
#define ON_WM_HSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, ScrollReflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, ScrollReflect, VScroll)

// Any message, registered messages, user messages: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) \
  {(message), 0, 0, 0, &afx_dispatch::Message<&ThisClass::fn>, nullptr},
// `variable` is a UINT holding the id RegisterWindowMessage gave.
#define ON_REGISTERED_MESSAGE(variable, fn) \
  {0xC000, 0, 0, 0, &afx_dispatch::Message<&ThisClass::fn>, &(variable)},

#define AFX_CODE_ENTRY(message, code, first, last, dispatcher, fn) \
  {(message), static_cast<WORD>(code), static_cast<UINT>(first), static_cast<UINT>(last), \
   &afx_dispatch::dispatcher<&ThisClass::fn>, nullptr},

// Commands: void fn(); ranges void fn(UINT id); _EX BOOL fn(UINT id).
#define ON_COMMAND(id, fn) AFX_CODE_ENTRY(WM_COMMAND, CN_COMMAND, id, id, NoArgs, fn)
#define ON_COMMAND_EX(id, fn) AFX_CODE_ENTRY(WM_COMMAND, CN_COMMAND, id, id, CommandEx, fn)
#define ON_COMMAND_RANGE(first, last, fn) AFX_CODE_ENTRY(WM_COMMAND, CN_COMMAND, first, last, IdArg, fn)
#define ON_COMMAND_EX_RANGE(first, last, fn) AFX_CODE_ENTRY(WM_COMMAND, CN_COMMAND, first, last, CommandEx, fn)
// void fn(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, fn) AFX_CODE_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, CmdUI, fn)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
  AFX_CODE_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, CmdUI, fn)

// Control notifications through WM_COMMAND: void fn(); ranges void fn(UINT id).
#define ON_CONTROL(code, id, fn) AFX_CODE_ENTRY(WM_COMMAND, code, id, id, NoArgs, fn)
#define ON_CONTROL_RANGE(code, first, last, fn) AFX_CODE_ENTRY(WM_COMMAND, code, first, last, IdArg, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_EN_HSCROLL(id, fn) ON_CONTROL(EN_HSCROLL, id, fn)
#define ON_EN_VSCROLL(id, fn) ON_CONTROL(EN_VSCROLL, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)

// WM_NOTIFY: void fn(NMHDR*, LRESULT*); ranges void fn(UINT id, NMHDR*,
// LRESULT*); _EX BOOL fn(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn) AFX_CODE_ENTRY(WM_NOTIFY, code, id, id, Notify, fn)
#define ON_NOTIFY_RANGE(code, first, last, fn) AFX_CODE_ENTRY(WM_NOTIFY, code, first, last, NotifyRange, fn)
#define ON_NOTIFY_EX(code, id, fn) AFX_CODE_ENTRY(WM_NOTIFY, code, id, id, NotifyEx, fn)
#define ON_NOTIFY_EX_RANGE(code, first, last, fn) AFX_CODE_ENTRY(WM_NOTIFY, code, first, last, NotifyEx, fn)

// Notifications reflected to the control that sent them. The plain forms
// keep the notification from the parent; the _EX forms pass it on to the
// parent when they return FALSE.
#define ON_CONTROL_REFLECT(code, fn) AFX_CODE_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, NoArgs, fn)
#define ON_CONTROL_REFLECT_EX(code, fn) AFX_CODE_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, ReflectEx, fn)
#define ON_NOTIFY_REFLECT(code, fn) AFX_CODE_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, Notify, fn)
#define ON_NOTIFY_REFLECT_EX(code, fn) AFX_CODE_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, NotifyReflectEx, fn)
