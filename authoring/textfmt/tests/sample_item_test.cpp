// The formatting dialogs' sample item drawn on a memory bitmap, as the
// sample areas draw it: its text shows inside the area, and a sample that
// is not ready shows the button face only.
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <qndtest/outside_tools.h>

#include <string>

#include "objects/text_formats.h"
#include "textfmt/format_fields.h"
#include "textfmt/sample_item.h"
#include "textfmt/search_view.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;
using textfmt_test::Scratch;

constexpr int kWidth = 240;
constexpr int kHeight = 64;

// A whole character format, one value each: 24-point black text.
qxTextFormat BlackText() {
  qxTextFormat format{};
  for (qxTextFormatField field : {qxTfFont, qxTfRunBit0, qxTfRunBit1, qxTfSize, qxTfColor, qxTfRunBit2, qxTfRunBit3,
                                  qxTfRunBit6, qxTfRunBit7})
    format.states[field] = 1;
  format.font = 1;
  format.size = 24;
  return format;
}

// The sample drawn into a bitmap of the area's size, as a PNG's path.
std::string DrawSample(bxCSampleItem& sample, BOOL ready, const char* name) {
  const HDC screen = ::GetDC(0);
  const HDC dc = ::CreateCompatibleDC(screen);
  const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
  ::ReleaseDC(0, screen);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  DRAWITEMSTRUCT area{};
  area.CtlType = ODT_STATIC;
  area.hDC = dc;
  area.rcItem = {0, 0, kWidth, kHeight};
  sample.Draw(area, ready, 0);
  ::SelectObject(dc, old);
  const std::string png = Scratch(name).string();
  EXPECT_TRUE(QndSaveBitmapPng(bitmap, png.c_str()));
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return png;
}

// The dark pixels of the picture within the rectangle, as ImageMagick counts them.
long DarkPixels(const std::string& png, const RECT& r = {0, 0, kWidth, kHeight}) {
  const std::string crop = std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
                           std::to_string(r.left) + "+" + std::to_string(r.top);
  const std::string count = qndtest::CommandOutput("convert '" + png + "' -crop " + crop +
                                                   " +repage -colorspace Gray -threshold 25% -negate "
                                                   "-format '%[fx:round(mean*w*h)]' info:");
  return std::stol(count);
}

class SampleItem : public testing::Test {
 protected:
  void SetUp() override {
    area = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
    ASSERT_NE(area, 0u);
  }
  void TearDown() override { ::DestroyWindow(area); }

  // A sample made, written, formatted and sized in the dialogs' order.
  void Make(bxCSampleItem& sample, LPCSTR text) {
    ASSERT_NE(sample.Get(), nullptr);
    ASSERT_EQ(WriteItemText(sample.Get(), text), qxOK);
    SelectItemText(sample.Get(), TRUE, FALSE, 0, ItemPlainText(sample.Get()).GetLength());
    ASSERT_EQ(ApplyTextFormat(sample.Get(), FontSampleFormat(BlackText())), qxOK);
    sample.SizeTo(CWnd::FromHandle(area));
  }

  Presentation presentation;
  HWND area = 0;
};

TEST_F(SampleItem, ItsTextShowsInsideTheSunkenEdge) {
  QND_REQUIRE_PROGRAMS("convert");
  bxCSampleItem sample(presentation.Get());
  Make(sample, "Sample Text");
  const std::string drawn = DrawSample(sample, TRUE, "sample_ready.png");
  // 24-point text leaves hundreds of dark pixels; the edge's dark line is
  // left out of the count.
  EXPECT_GT(DarkPixels(drawn, {3, 3, kWidth - 3, kHeight - 3}), 200);
  const std::string hidden = DrawSample(sample, FALSE, "sample_hidden.png");
  EXPECT_EQ(DarkPixels(hidden, {3, 3, kWidth - 3, kHeight - 3}), 0);
}

}  // namespace
