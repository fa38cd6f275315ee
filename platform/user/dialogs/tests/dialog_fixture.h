// Test controls with known WM_GETDLGCODE answers, a builder of in-memory
// dialog templates, a recording dialog procedure and key injection.
#pragma once

#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// These names serve both as window classes and as the item classes written into templates. All
// four share TestControlProc, which tells them apart by class name.
constexpr const char* kButton = "DlgTestButton";  // answers by its BS_ type
constexpr const char* kEdit = "DlgTestEdit";      // wants characters and arrows, has a selection
constexpr const char* kLabel = "DlgTestLabel";    // a static label
constexpr const char* kTabber = "DlgTestTabber";  // wants Tab

struct Entry {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// One log for all test controls, in order of arrival; SetUp and TearDown empty it.
inline std::vector<Entry>& ControlLog() {
  static std::vector<Entry> log;
  return log;
}

inline LRESULT CALLBACK TestControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before it is handled, so a message sent from inside a handler appears after the one
  // that caused it.
  ControlLog().push_back({hwnd, message, wParam, lParam});
  char name[32] = {};
  GetClassNameA(hwnd, name, sizeof name);
  const std::string cls = name;
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  switch (message) {
    case WM_GETDLGCODE:
      if (cls == kEdit) return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
      if (cls == kLabel) return DLGC_STATIC;
      if (cls == kTabber) return DLGC_WANTTAB;
      if (cls == kButton) {
        switch (style & BS_TYPEMASK) {
          case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
          case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
          case BS_RADIOBUTTON:
          case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        }
        // Other button types, such as check boxes, are plain buttons without a push or radio flag.
        return DLGC_BUTTON;
      }
      return 0;
    case BM_SETSTYLE:
      // Only the type bits change. Turning BS_PUSHBUTTON into BS_DEFPUSHBUTTON keeps WS_TABSTOP,
      // WS_VISIBLE and the rest, and the next WM_GETDLGCODE answers by the new type.
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      return 0;
    case BM_SETCHECK:
      // The check state lives in the window's user data, which tests must therefore not use for
      // anything else.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      return 0;
    case BM_GETCHECK:
      return GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    case BM_CLICK:
      // Checks this button only; the others of its group are not cleared here.
      if ((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SetWindowLongPtrA(hwnd, GWLP_USERDATA, BST_CHECKED);
      // Sent, not posted: the parent has handled the command by the time BM_CLICK returns.
      SendMessageA(GetParent(hwnd), WM_COMMAND, MAKELONG(GetDlgCtrlID(hwnd), BN_CLICKED), static_cast<LPARAM>(hwnd));
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline void RegisterTestControls() {
  // The static initializer runs once per process, since a class name can be registered only once
  // while SetUp runs for every test.
  static const bool done = [] {
    for (const char* name : {kButton, kEdit, kLabel, kTabber}) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = TestControlProc;
      wc.lpszClassName = name;
      // A system colour stands in for a brush as its index plus one.
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
      RegisterClassA(&wc);
    }
    return true;
  }();
  (void)done;
}

// In-memory templates, written field by field in the platform's layout.
class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short cx, short cy, std::string title = "Test", bool extended = false,
                  DWORD help_id = 0)
      : style_(style), cx_(cx), cy_(cy), title_(std::move(title)), extended_(extended), help_id_(help_id) {}

  // Sets DS_SETFONT as well, because bytes() writes the font fields only when that bit is on.
  TemplateBuilder& font(WORD points, std::string face) {
    style_ |= DS_SETFONT;
    points_ = points;
    face_ = std::move(face);
    return *this;
  }
  TemplateBuilder& at(short x, short y) {
    x_ = x;
    y_ = y;
    return *this;
  }
  TemplateBuilder& ex_style(DWORD ex) {
    ex_style_ = ex;
    return *this;
  }
  // WS_CHILD and WS_VISIBLE are added to each item, so callers pass only the remaining style bits.
  TemplateBuilder& item(const char* cls, std::string text, DWORD id, DWORD style, short x, short y, short cx,
                        short cy, DWORD help_id = 0) {
    items_.push_back({cls, std::move(text), id, static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE), x, y, cx, cy, help_id});
    return *this;
  }

  // Writes the header, the optional font and then the items. With the title "Test" and the font
  // "MS Sans Serif" the classic header takes 22 bytes, the title 10, the point size 2 and the face
  // 28. That makes 62, so two zero bytes follow and the first item starts at 64.
  std::vector<BYTE> bytes() const {
    std::vector<BYTE> out;
    if (extended_) {
      // The words 1 and 0xFFFF mark the extended layout, which also puts the extended style before
      // the style, the reverse of the classic order.
      word(out, 1);
      word(out, 0xFFFF);
      dword(out, help_id_);
      dword(out, ex_style_);
      dword(out, style_);
    } else {
      dword(out, style_);
      dword(out, ex_style_);
    }
    word(out, static_cast<WORD>(items_.size()));
    for (short v : {x_, y_, cx_, cy_}) word(out, static_cast<WORD>(v));
    word(out, 0);  // no menu
    word(out, 0);  // the dialog class
    text(out, title_);
    if (style_ & DS_SETFONT) {
      word(out, points_);
      if (extended_) {
        // The extended font block adds a weight, here 400 for normal, then one byte each for
        // italic and character set.
        word(out, 400);
        out.push_back(0);
        out.push_back(0);
      }
      text(out, face_);
    }
    for (const Item& it : items_) {
      while (out.size() % 4) out.push_back(0);
      if (extended_) {
        dword(out, it.help_id);
        dword(out, 0);
        dword(out, it.style);
      } else {
        dword(out, it.style);
        dword(out, 0);
      }
      for (short v : {it.x, it.y, it.cx, it.cy}) word(out, static_cast<WORD>(v));
      // The id takes 32 bits in the extended layout and 16 in the classic one, where larger ids
      // lose their upper half.
      if (extended_)
        dword(out, it.id);
      else
        word(out, static_cast<WORD>(it.id));
      // Written as a string. Its first word is at most 0x00FF, so it cannot be mistaken for the
      // 0xFFFF that introduces a numeric class.
      text(out, it.cls);
      text(out, it.text);
      word(out, 0);  // no creation data
    }
    return out;
  }

 private:
  struct Item {
    std::string cls;
    std::string text;
    DWORD id;
    DWORD style;
    short x, y, cx, cy;
    DWORD help_id;
  };
  // Low byte first: 0x1234 is stored as 34 12.
  static void word(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
  }
  static void dword(std::vector<BYTE>& out, DWORD v) {
    word(out, static_cast<WORD>(v));
    word(out, static_cast<WORD>(v >> 16));
  }
  static void text(std::vector<BYTE>& out, const std::string& s) {
    // Each byte becomes one 16-bit character. Reading it as unsigned keeps 0xFC at 0x00FC, where a
    // signed char would give 0xFFFC.
    for (unsigned char c : s) word(out, c);
    word(out, 0);
  }

  DWORD style_;
  short cx_, cy_;
  std::string title_;
  bool extended_;
  DWORD help_id_;
  DWORD ex_style_ = 0;
  short x_ = 10, y_ = 10;
  WORD points_ = 0;
  std::string face_;
  std::vector<Item> items_;
};

// What the dialog procedure of a test does; returns its answer.
using DialogBehaviour = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

struct DialogRecord {
  std::vector<Entry> messages;
  std::vector<int> commands;  // the ids of WM_COMMAND, in order
  DialogBehaviour behaviour;
};

// Shared by all dialogs of a test. A test sets `behaviour` here, before Create if it has to see
// the creation messages.
inline DialogRecord& Dialogs() {
  static DialogRecord record;
  return record;
}

// Records first, then lets the test's behaviour answer. Without one, only WM_INITDIALOG gets TRUE,
// which accepts the default focus.
inline INT_PTR CALLBACK RecordingDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialogs().messages.push_back({hwnd, message, wParam, lParam});
  if (message == WM_COMMAND) Dialogs().commands.push_back(LOWORD(wParam));
  if (Dialogs().behaviour) return Dialogs().behaviour(hwnd, message, wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestControls();
    ControlLog().clear();
    Dialogs() = {};
  }

  void TearDown() override {
    // Asks for the top window afresh each time, since destroying one may take the windows it owns
    // along.
    for (HWND top = GetTopWindow(0); top; top = GetTopWindow(0)) DestroyWindow(top);
    Pump();
    Dialogs() = {};
    ControlLog().clear();
    // Key state outlives the windows, so a modifier still held would leak into the next test.
    for (UINT key : {VK_SHIFT, VK_CONTROL, VK_MENU})
      if (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) platform::display::InjectKey(key, false);
    Pump();
  }

  // The template bytes need to live only until the call returns. The dialog is modeless; tests
  // drive it through Pump.
  static HWND Create(const TemplateBuilder& builder, HWND parent = 0) {
    const std::vector<BYTE> bytes = builder.bytes();
    return CreateDialogIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                      RecordingDialogProc, 0);
  }

  // Runs everything queued through the dialog's keyboard handling.
  static void Pump(HWND dialog = 0) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      // Dropped, so that a leftover quit does not end the loop early or reach a later test.
      if (msg.message == WM_QUIT) continue;
      // IsWindow is asked for every message, because an earlier one may have closed the dialog.
      if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Presses and releases a key, with modifiers held around it.
  static void Press(HWND dialog, UINT key, std::initializer_list<UINT> held = {}) {
    for (UINT h : held) platform::display::InjectKey(h, true);
    platform::display::InjectKey(key, true);
    platform::display::InjectKey(key, false);
    for (UINT h : held) platform::display::InjectKey(h, false);
    // The whole key sequence is queued before the first message is handled.
    Pump(dialog);
  }

  static int Id(HWND hwnd) { return GetDlgCtrlID(hwnd); }

  static std::vector<Entry> ControlMessages(HWND hwnd, UINT message) {
    std::vector<Entry> out;
    for (const Entry& e : ControlLog())
      if (e.hwnd == hwnd && e.message == message) out.push_back(e);
    return out;
  }

  // Matches by message alone, so with two dialogs open the entries of both are returned, unlike
  // ControlMessages, which also matches the window.
  static std::vector<Entry> DialogMessages(UINT message) {
    std::vector<Entry> out;
    for (const Entry& e : Dialogs().messages)
      if (e.message == message) out.push_back(e);
    return out;
  }
};

}  // namespace dlgtest
