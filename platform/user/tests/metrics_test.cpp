// System metrics, system colours, message boxes.
#include "recorder.h"

#include <platform/gdi.h>

namespace usertest {
namespace {

// Checks fixed metrics, system colours and recorded message boxes through the public calls. The
// tests have no fixture, so what they change is process-wide and outlives them. The keyboard test
// therefore ends on the speed it started with, the colour test puts the classic grey back, and the
// message box tests clear the shared record before they count anything.
TEST(Metrics, ClassicValuesAndScreenFromTheDisplay) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  // An index that names no metric reads as 0.
  EXPECT_EQ(GetSystemMetrics(12345), 0);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1024);
}

TEST(Metrics, KeyboardSpeedIsKeptUntilSetAgain) {
  // Starts outside the valid range, so a call that succeeds without writing would show.
  int speed = -1;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
  EXPECT_EQ(speed, 31);
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETKEYBOARDSPEED, 0, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
  EXPECT_EQ(speed, 0);
  // The new speed travels in the second argument, and 40 is held to the top of the range, 31.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETKEYBOARDSPEED, 40, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
  EXPECT_EQ(speed, 31);
}

TEST(SysColors, StandardColoursBrushesAndChanges) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColorBrush(99), 0u);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_TRUE(face);
  // Both names are the same colour index, so the cached brush comes back rather than a new one.
  EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
  DeleteObject(face);  // system brushes survive
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(face, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  const INT index = COLOR_BTNFACE;
  const COLORREF grey = RGB(212, 208, 200);
  ASSERT_TRUE(SetSysColors(1, &index, &grey));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), grey);
  // The handle fetched before the change now reports the new colour, so holders need not fetch it
  // again.
  GetObjectA(face, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, grey);
  const COLORREF classic = RGB(192, 192, 192);
  SetSysColors(1, &index, &classic);
}

TEST(MessageBoxes, DefaultAnswersAndScriptedHandler) {
  platform::user::ClearMessageBoxRecord();
  struct Case {
    UINT type;
    int answer;
  };
  // The default button decides the answer: the third of Yes, No, Cancel is Cancel, and the second
  // of Abort, Retry, Ignore is Retry.
  for (const Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDOK}, Case{MB_YESNO | MB_ICONQUESTION, IDYES},
                       Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, Case{MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
                       Case{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}})
    EXPECT_EQ(MessageBoxA(0, "Text", "Caption", c.type), c.answer) << c.type;
  const auto boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes[0].text, "Text");
  EXPECT_EQ(boxes[0].caption, "Caption");
  // The handler's answer replaces the default one, which would be IDYES here. The previous handler
  // is returned so that it can be put back.
  auto old = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest& r) {
    return r.text == "Save?" ? IDNO : IDCANCEL;
  });
  EXPECT_EQ(MessageBoxA(0, "Save?", nullptr, MB_YESNOCANCEL), IDNO);
  platform::user::SetMessageBoxHandler(std::move(old));
  // Still six: a box answered by a handler is not recorded.
  EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 6u);
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(platform::user::RecordedBeeps(), (std::vector<UINT>{MB_ICONHAND}));
}

TEST(MessageBoxes, OnlyABoxWithTheErrorIconCountsAsAnError) {
  platform::user::ClearMessageBoxRecord();
  // The icon is a field, not a set of flags: MB_ICONWARNING (0x30) contains the bit of
  // MB_ICONERROR (0x10), so testing that bit alone would count a warning as an error.
  for (const UINT type : {MB_OK, MB_ICONWARNING | MB_OK, MB_ICONINFORMATION, MB_ICONQUESTION | MB_YESNO}) {
    MessageBoxA(0, "Note", "Caption", type);
    EXPECT_FALSE(platform::user::RecordedErrorBox()) << type;
  }
  MessageBoxA(0, "Failed", "Caption", MB_ICONERROR | MB_OK);
  EXPECT_TRUE(platform::user::RecordedErrorBox());
  platform::user::ClearMessageBoxRecord();
  EXPECT_FALSE(platform::user::RecordedErrorBox());
}

}  // namespace
}  // namespace usertest
