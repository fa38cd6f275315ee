// Select a Pictograph over the remembered choice and the default file: a
// pictograph chart gets the presentation's pictograph, or the dialog ends
// at once as the remembered choice says, and a ticked box remembers it.
#include "charts/select_pictograph_dlg.h"

#include <qndtest/framework_windows.h>
#include <qndul50/settings.h>
#include <qnden50/charts.h>

#include "charts_fixture.h"
#include "objects/object_creation.h"

namespace {

using PictographDialog = qndtest::ScriptedDialog<bxCSelectPictographDlg>;

class SelectPictographTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0201);
    file = windowsPath(Folder("pictograph") / "Person.qpc");
  }
  void TearDown() override {
    Remember(0);
    DefaultFile("");
    ChartsFixture::TearDown();
  }
  static void Remember(LONG choice) { bxCUserRegSettings().WriteInt("Confirmations", "Need Select Pictograph", choice); }
  static void DefaultFile(const std::string& path) {
    bxCMachineRegSettings().WriteString("Preferences", "DefaultColumnPictograph", path.c_str());
  }
  // A pictograph of one rectangle, in the presentation.
  void AddPictograph() {
    qxObject* rectangle = addItem(qxKindRectangle);
    setFrame(rectangle, 0, 0, kInch, kInch);
    qxObject* pictograph = nullptr;
    ASSERT_EQ(CreatePictograph(presentation, &pictograph, listOf({rectangle})), qxOK);
  }
  bool NeedsPictograph() { return qxSetChartPictograph(chart, nullptr) != qxOK; }

  qxObject* chart = nullptr;
  std::string file;
};

TEST_F(SelectPictographTest, TheRememberedChoiceAndTheDefaultFileDecideWhetherItShows) {
  struct Case {
    const char* name;
    LONG remembered;
    bool withFile;
    bool pictograph;
    bool shown;
    INT_PTR result;
    bool given;
  };
  const Case cases[] = {
      {"asked without a default file", 0, false, false, false, IDCANCEL, false},
      {"continue remembered", 2, true, false, false, IDCANCEL, false},
      {"default remembered without a pictograph to give", 28302, false, false, false, IDCANCEL, false},
      {"a default file that does not load", 0, true, false, true, -5, false},  // the dialog stays
      {"layout remembered", 28303, true, false, false, 28303, false},
      // The presentation's own pictograph, from here on.
      {"asked, Default Pictograph pressed", 0, true, true, true, 28302, true},
      {"default remembered", 28302, false, false, false, 28302, true},
  };
  bool hasPictograph = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.pictograph && !hasPictograph) {
      AddPictograph();
      hasPictograph = true;
    }
    chart = AddChart();
    SetType(chart, 0x0201);
    ASSERT_TRUE(NeedsPictograph());
    Remember(c.remembered);
    DefaultFile(c.withFile ? file : "");
    bool shown = false;
    PictographDialog dialog(presentation, chart, 0x0201, nullptr);
    dialog.body = [&](PictographDialog& d) {
      shown = true;
      CString named;
      d.GetDlgItemText(bxCSelectPictographDlg::kFileNameId, named);
      EXPECT_EQ(std::string(named), file);
      d.SendMessage(WM_COMMAND, MAKELONG(bxCSelectPictographDlg::kDefaultId, BN_CLICKED), 0);
      if (d.IsWindowVisible()) d.EndDialog(-5);  // the pictograph was not given
    };
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(!NeedsPictograph(), c.given);
  }
}

TEST_F(SelectPictographTest, AChartWithoutMissingPictographsNeverAsks) {
  qxObject* column = AddChart();
  SetType(column, 0x0001);
  DefaultFile(file);
  PictographDialog dialog(presentation, column, 0x0001, nullptr);
  bool shown = false;
  dialog.body = [&](PictographDialog& d) {
    shown = true;
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(shown);
}

TEST_F(SelectPictographTest, ATickedBoxRemembersGoToLayout) {
  DefaultFile(file);
  PictographDialog dialog(presentation, chart, 0x0201, nullptr);
  dialog.body = [](PictographDialog& d) {
    d.CheckDlgButton(bxCSelectPictographDlg::kRememberId, BST_CHECKED);
    d.SendMessage(WM_COMMAND, MAKELONG(bxCSelectPictographDlg::kGoToLayoutId, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), 28303);
  LONG remembered = 0;
  bxCUserRegSettings().GetInt("Confirmations", "Need Select Pictograph", 0, &remembered);
  EXPECT_EQ(remembered, 28303);
}

}  // namespace
