#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/modules.h>

#include <vector>

#include <platform/atm.h>

namespace {

struct Calls {
  int moves = 0;
  int lines = 0;
  int curves = 0;
  int closes = 0;
  int stopAfter = -1;
  std::vector<ATMFixedPoint> points;
  int Next() { return stopAfter < 0 || --stopAfter > 0 ? 1 : 0; }
};

Calls* calls = nullptr;

int Move(const ATMFixedPoint* p, void*) {
  ++calls->moves;
  calls->points.push_back(*p);
  return calls->Next();
}
int Line(const ATMFixedPoint* p, void*) {
  ++calls->lines;
  calls->points.push_back(*p);
  return calls->Next();
}
int Curve(const ATMFixedPoint*, const ATMFixedPoint*, const ATMFixedPoint* p3, void*) {
  ++calls->curves;
  calls->points.push_back(*p3);
  return calls->Next();
}
int Close(void*) {
  ++calls->closes;
  return 1;
}

class AtmLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryA("ATMLIB");
    ASSERT_NE(module, static_cast<HMODULE>(0));
    loaded = platform::ProcAs<int (*)()>(GetProcAddress(module, "ATMProperlyLoaded"));
    finish = platform::ProcAs<void (*)()>(GetProcAddress(module, "ATMFinish"));
    selected = platform::ProcAs<int (*)(HDC)>(GetProcAddress(module, "ATMFontSelected"));
    outline = platform::ProcAs<decltype(&ATMGetOutlineA)>(GetProcAddress(module, "ATMGetOutlineA"));
    ASSERT_TRUE(loaded && finish && selected && outline);
    ASSERT_EQ(loaded(), 1);
    dc = CreateCompatibleDC(0);
    calls = &recorded;
  }
  void TearDown() override {
    if (old) SelectObject(dc, old);
    if (font) DeleteObject(font);
    DeleteDC(dc);
    finish();
    FreeLibrary(module);
    calls = nullptr;
  }
  void Select(const char* face, int height) {
    font = CreateFontA(height, 0, 0, 0, 400, 0, 0, 0, 1, 2, 0, 2, 2, face);
    old = SelectObject(dc, font);
  }
  int Outline(int character) {
    const ATMFixedMatrix identity{0x10000, 0, 0, 0x10000, 0, 0};
    return outline(dc, character, &identity, Move, Line, Curve, Close, nullptr);
  }

  HMODULE module = 0;
  int (*loaded)() = nullptr;
  void (*finish)() = nullptr;
  int (*selected)(HDC) = nullptr;
  decltype(&ATMGetOutlineA) outline = nullptr;
  HDC dc = 0;
  HFONT font = 0;
  HGDIOBJ old = 0;
  Calls recorded;
};

TEST_F(AtmLibraryTest, TakesType1FacesAndLeavesTrueTypeOnes) {
  Select("Nimbus Sans", 100);
  EXPECT_EQ(selected(dc), 1);
  SelectObject(dc, old);
  DeleteObject(font);
  Select("DejaVu Sans", 100);
  EXPECT_EQ(selected(dc), 0);
  EXPECT_EQ(Outline('O'), kATMNotSelected);
  EXPECT_EQ(recorded.moves, 0);
}

TEST_F(AtmLibraryTest, AnOIsTwoClosedCurvedContours) {
  Select("Nimbus Sans", 100);
  ASSERT_EQ(Outline('O'), kATMNoErr);
  EXPECT_EQ(recorded.moves, 2);
  EXPECT_EQ(recorded.closes, 2);
  EXPECT_GT(recorded.curves, 4);
  // Points are 16.16 at the font's em: an O is tens of pixels wide, not thousands.
  for (const ATMFixedPoint& p : recorded.points) {
    EXPECT_LT(p.x, 100 << 16);
    EXPECT_GT(p.x, 0);
  }
}

TEST_F(AtmLibraryTest, ACallbackAnsweringZeroStopsTheWalk) {
  Select("Nimbus Sans", 100);
  recorded.stopAfter = 3;
  EXPECT_EQ(Outline('B'), kATMCancelled);
  EXPECT_EQ(recorded.moves + recorded.lines + recorded.curves, 3);
  EXPECT_EQ(outline(dc, 'B', nullptr, Move, Line, Curve, Close, nullptr), kATMBadParameter);
}

TEST_F(AtmLibraryTest, ASpaceHasNoContour) {
  Select("Nimbus Sans", 100);
  EXPECT_EQ(Outline(' '), kATMNoErr);
  EXPECT_EQ(recorded.moves, 0);
}

}  // namespace
