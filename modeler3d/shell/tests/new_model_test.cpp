// File New's New Model dialog as the program runs it at start-up and on
// New: the way it offers first, the way chosen last time, what each way
// opens and when the default project follows, and the starts that show no
// dialog at all.
#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "images/scene_context.h"
#include "shell/app/new_model_ids.h"
#include "shell/app/text_wizard_runner.h"
#include "torvex_app_fixture.h"

namespace {

using namespace torvextest;

class TorvexNewModel : public TorvexAppTest {
 protected:
  void TearDown() override {
    TorvexAppTest::TearDown();
    InstallTextWizardRunner(nullptr);
  }
  // The default project made the sample, so that loading it shows.
  void DefaultIsTheSample() {
    fs::copy_file(folder_ / "PROJECTS" / "Sample.3dt", folder_ / "TEMPLATES" / "Default.3DT",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(folder_ / "PROJECTS" / "Sample.MDL", folder_ / "TEMPLATES" / "Sample.MDL");
  }
  static int Meshes() {
    int count = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord& r = *GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(r) && ObjectKind(r) == kKindMesh) ++count;
    }
    return count;
  }
  static std::function<void(HWND)> Choose(int way) {
    return [way](HWND dialog) {
      SendDlgItemMessageA(dialog, way, BM_CLICK, 0, 0);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
  }
  std::int32_t StoredWay() const {
    std::int32_t way = 0;
    return app_->GetBinarySetting(IDD_NEW_MODEL, &way, sizeof way) ? way : 0;
  }
  // Which way is set and has the focus when the dialog shows.
  struct Shown {
    int checked = 0;
    int focused = 0;
    int labelWeight = 0;
  };
  static std::function<void(HWND)> Look(Shown* shown) {
    return [shown](HWND dialog) {
      for (const int way : {IDC_NEW_BLANK, IDC_NEW_OPEN_EXISTING, IDC_NEW_TEMPLATE_GALLERY, IDC_NEW_TEXT_WIZARD})
        if (IsDlgButtonChecked(dialog, way)) shown->checked = way;
      shown->focused = GetDlgCtrlID(GetFocus());
      LOGFONTA font{};
      const auto label = static_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_NEW_TIP_LABEL, WM_GETFONT, 0, 0));
      if (label && GetObjectA(label, sizeof font, &font)) shown->labelWeight = static_cast<int>(font.lfWeight);
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
  }
};

TEST_F(TorvexNewModel, TheFirstRunOffersTheTextWizardWithTheFocusAndCancelStoresNothing) {
  DefaultIsTheSample();
  Shown shown;
  startSteps_ = {Look(&shown)};
  ASSERT_TRUE(Start());
  EXPECT_EQ(shown.checked, IDC_NEW_TEXT_WIZARD);
  EXPECT_EQ(shown.focused, IDC_NEW_TEXT_WIZARD);
  EXPECT_EQ(shown.labelWeight, FW_BOLD);
  EXPECT_EQ(StoredWay(), 0);
  EXPECT_GT(Meshes(), 0) << "Cancel goes on to the default project";
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexNewModel, BlankProjectLoadsTheDefaultAndComesBackChosenOnTheNextNew) {
  DefaultIsTheSample();
  startSteps_ = {Choose(IDC_NEW_BLANK)};
  ASSERT_TRUE(Start());
  EXPECT_GT(Meshes(), 0);
  EXPECT_EQ(StoredWay(), IDC_NEW_BLANK);
  EXPECT_EQ(Doc()->IsSceneModified(), 0);

  Shown shown;
  DriveDialogs({Look(&shown)});
  Command(ID_FILE_NEW);
  EXPECT_EQ(shown.checked, IDC_NEW_BLANK);
  EXPECT_EQ(shown.focused, IDC_NEW_BLANK);
}

TEST_F(TorvexNewModel, OpenExistingCancelledInTheFileDialogLoadsTheDefaultAndIsChosenAfterARestart) {
  DefaultIsTheSample();
  // The file dialog, the next one, is cancelled.
  startSteps_ = {Choose(IDC_NEW_OPEN_EXISTING)};
  ASSERT_TRUE(Start());
  EXPECT_GT(Meshes(), 0);
  EXPECT_EQ(AbortState, 0) << "the flag the way set is cleared";
  EXPECT_STREQ(Doc()->GetPathName(), "");
  Stop();

  Shown shown;
  startSteps_ = {Look(&shown)};
  ASSERT_TRUE(Start());
  EXPECT_EQ(shown.checked, IDC_NEW_OPEN_EXISTING);
}

TEST_F(TorvexNewModel, OpenExistingOpensTheChosenProjectInsteadOfTheDefault) {
  startSteps_ = {Choose(IDC_NEW_OPEN_EXISTING), TypeAndOk(In("PROJECTS\\Sample.3dt"))};
  ASSERT_TRUE(Start());
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());
  EXPECT_GT(Meshes(), 0) << "the empty default project did not replace it";
  EXPECT_EQ(AbortState, 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TorvexNewModel, TheTextWizardFinishedKeepsItsSceneAndCancelledLoadsTheDefault) {
  // The wizard builds its scene (here the sample's) and answers as told.
  struct Case {
    bool finished;
    bool sceneKept;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    CWnd* parent = nullptr;
    InstallTextWizardRunner([this, &parent, c](CWnd* owner) {
      parent = owner;
      FilePath sample;
      sample.Set(In("PROJECTS\\Sample.3dt").c_str());
      app_->OpenByKind(sample, FALSE);
      return c.finished;
    });
    startSteps_ = {Choose(IDC_NEW_TEXT_WIZARD)};
    ASSERT_TRUE(Start());
    EXPECT_EQ(parent, app_->m_pMainWnd);
    EXPECT_EQ(Meshes() > 0, c.sceneKept) << "finished " << c.finished;
    EXPECT_EQ(StoredWay(), IDC_NEW_TEXT_WIZARD);
    Stop();
  }
}

TEST_F(TorvexNewModel, WithoutARunnerOfItsOwnTheTextWizardWayOpensTheProgramsWizard) {
  // The wizard's sheet comes as the next modal dialog; cancelled, it leaves
  // the default project.
  DefaultIsTheSample();
  std::string caption;
  startSteps_ = {Choose(IDC_NEW_TEXT_WIZARD), [&caption](HWND sheet) {
                   char text[64] = {};
                   GetWindowTextA(sheet, text, sizeof text);
                   caption = text;
                   SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
                 }};
  ASSERT_TRUE(Start());
  EXPECT_EQ(caption, "Text Wizard");
  EXPECT_EQ(StoredWay(), IDC_NEW_TEXT_WIZARD);
  EXPECT_GT(Meshes(), 0) << "the default project";
}

TEST_F(TorvexNewModel, AStartNamingAProjectOrAHandOffFileShowsNoDialog) {
  fs::create_directories(folder_ / "caller");
  for (const char* file : {"Sample.3dt", "Sample.MDL"})
    fs::copy_file(folder_ / "PROJECTS" / file, folder_ / "caller" / file);
  const std::string copy = Windows(folder_ / "caller" / "Sample.3dt");
  Write(folder_ / "caller" / "ZTQuendar.ini", "[QUENDAR]\nProject=" + copy + "\n");
  for (const std::string& named : {In("PROJECTS\\Sample.3dt"), Windows(folder_ / "caller" / "ZTQuendar.ini")}) {
    bool shown = false;
    startSteps_ = {[&shown](HWND dialog) {
      shown = true;
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }};
    ASSERT_TRUE(Start(named));
    EXPECT_FALSE(shown) << named;
    EXPECT_GT(Meshes(), 0) << named;
    Stop();
  }
}

TEST_F(TorvexNewModel, TheMainWindowClosedWhileTheDialogWaitsEndsTheStartWithoutTheDocument) {
  startSteps_ = {[this](HWND ways) {
    ::SendMessageA(app_->m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
    if (::IsWindow(ways)) ::SendMessageA(ways, WM_COMMAND, IDCANCEL, 0);
  }};
  EXPECT_FALSE(Start()) << "no main window, no program";
  EXPECT_EQ(Doc(), nullptr);
}

}  // namespace
