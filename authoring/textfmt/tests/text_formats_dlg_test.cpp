// The Text Formats dialog run modally with injected input over the real
// engine's text styles: two styles with different fonts show the font
// mixed and the sample not ready, a chosen font reaches both when the
// dialog's styles are applied, No to the apply question discards the page
// edits, the repeat buttons keep to 1 to 10, the sample holds exactly its
// text, and the dialog looks as reviewed.
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <platform/afx/document.h>
#include <qnden50/properties.h>

#include <vector>

#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "textfmt/text_formats_dlg.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::ExpectLooksAsReviewed;
using textfmt_test::Presentation;
using textfmt_test::TextOf;
using ScriptedFormats = qndtest::ScriptedDialog<bxCTextFormatsDlg>;

constexpr UINT kStyleListBox = 1480;
constexpr UINT kFewer = 1481;
constexpr UINT kMore = 1482;
constexpr LONG kSlideTitle = 4;
constexpr LONG kBodyText = 5;

LONG FontOfStyle(qxObject* presentation, LONG number) {
  qxTextStyleAttrs style{};
  style.number = number;
  style.formatState = 1;
  style.format.all = 1;
  qxGetTextStyle(presentation, &style);
  return LONG{style.format.font};
}

void SetFontOfStyle(qxObject* presentation, LONG number, LONG font) {
  qxTextStyleAttrs style{};
  style.number = number;
  style.formatState = 1;
  style.nameState = 3;
  style.format.states[qxTfFont] = 1;
  style.format.font = font;
  qxSetTextStyle(presentation, &style);
}

// Both styles chosen in the list, as a shift click would.
void ChooseBoth(CWnd& d) {
  d.SendDlgItemMessage(kStyleListBox, LB_SETSEL, TRUE, kBodyText - 1);
  d.SendMessage(WM_COMMAND, static_cast<WPARAM>((LBN_SELCHANGE << 16) | kStyleListBox),
                static_cast<LPARAM>(::GetDlgItem(d.m_hWnd, kStyleListBox)));
}

class TextFormatsDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_NE(RegisterUnitEditClass(), nullptr);
    SetFontOfStyle(presentation.Get(), kSlideTitle, 1);
    SetFontOfStyle(presentation.Get(), kBodyText, 2);
  }
  Presentation presentation;
};

TEST_F(TextFormatsDialog, TwoStylesMergeAndAChosenFontReachesBoth) {
  ScriptedFormats dialog(presentation.Get(), kSlideTitle, nullptr);
  dialog.body = [&](ScriptedFormats& d) {
    EXPECT_EQ(d.Format().states[qxTfFont], 1);
    EXPECT_EQ(d.Format().states[qxTfSize], 1) << "the size page's edit starts empty, yet the style's size stays";
    EXPECT_TRUE(d.IsSampleReady()) << "one style gives every field";
    Click(d, kMore);
    EXPECT_EQ(TextOf(d.SampleItem()), "Paragraph 1. Paragraph 1.\nParagraph 2. Paragraph 2.\nParagraph 3. Paragraph 3.")
        << "exactly the new text";
    ExpectLooksAsReviewed(d, "text_formats.png");
    ChooseBoth(d);
    EXPECT_EQ(d.Format().states[qxTfFont], 2) << "the fonts differ";
    EXPECT_FALSE(d.IsSampleReady());
    for (int i = 0; i < 10; ++i) Click(d, kMore);
    EXPECT_EQ(d.RepeatCount(), 10);
    for (int i = 0; i < 12; ++i) Click(d, kFewer);
    EXPECT_EQ(d.RepeatCount(), 1);
    d.Format().states[qxTfFont] = 1;
    d.Format().font = 3;
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.ApplyStyles(), qxOK);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kSlideTitle), 3);
  EXPECT_EQ(FontOfStyle(presentation.Get(), kBodyText), 3);
}

TEST_F(TextFormatsDialog, NoToTheApplyQuestionDiscardsThePageEdits) {
  qndtest::RecordedMessageBoxes boxes(IDNO);
  ScriptedFormats dialog(presentation.Get(), kSlideTitle, nullptr);
  dialog.body = [&](ScriptedFormats& d) {
    d.Format().font = 3;
    d.UpdatePreview(TRUE);
    ChooseBoth(d);
    Click(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes.texts,
            std::vector<std::string>{"Do you want to apply the changes made to the formerly selected format(s)?"});
  EXPECT_EQ(FontOfStyle(presentation.Get(), kSlideTitle), 1);
}

// The presentation's owner, which the engine tells of each change: what
// the cursor was when it heard.
class WatchingDocument : public CDocument {
 public:
  void SetModifiedFlag(BOOL modified) override {
    cursors.push_back(GetCursor());
    CDocument::SetModifiedFlag(modified);
  }
  std::vector<HCURSOR> cursors;
};

TEST_F(TextFormatsDialog, TheStylesAreWrittenUnderTheWaitCursor) {
  WatchingDocument owner;
  qxPresentationProps props{};
  props.ownerState = qxStateValid;
  props.owner = &owner;
  ASSERT_EQ(qxSetObjectProperties(presentation.Get(), &props), qxOK);
  ScriptedFormats dialog(presentation.Get(), kSlideTitle, nullptr);
  dialog.body = [&](ScriptedFormats& d) { Click(d, IDOK); };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  dialog.Format().font = 3;
  const HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
  SetCursor(arrow);
  owner.cursors.clear();
  ASSERT_EQ(dialog.ApplyStyles(), qxOK);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(owner.cursors, std::vector<HCURSOR>{LoadCursorA(0, IDC_WAIT)});
  props.owner = nullptr;
  qxSetObjectProperties(presentation.Get(), &props);
}

}  // namespace
