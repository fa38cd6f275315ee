// The Magnification dialog run modally with scripted clicks and typing:
// the preselected choice for a view's zoom, what each choice gives back,
// the custom percentage's limits; the media catalogue window's creation.
#include "dialogs/ambrolex.h"
#include "dialogs/magnification_dlg.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs `body` once the dialog is up; the body ends it.
class ScriptedMagnification : public bxCMagnificationDlg {
 public:
  std::function<void(ScriptedMagnification&)> body;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = bxCMagnificationDlg::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      return 0;
    }
    return bxCMagnificationDlg::WindowProc(message, wParam, lParam);
  }
};

void Click(CWnd& dialog, int id) {
  ::SendMessageA(::GetDlgItem(dialog.m_hWnd, id), BM_CLICK, 0, 0);
}

// Replaces the custom edit's text key by key, as the user types it.
void Type(CWnd& dialog, const char* text) {
  const HWND edit = ::GetDlgItem(dialog.m_hWnd, IDC_ZOOM_CUSTOM_EDIT);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
}

std::string EditText(CWnd& dialog) {
  char text[32] = {};
  ::GetDlgItemTextA(dialog.m_hWnd, IDC_ZOOM_CUSTOM_EDIT, text, sizeof text);
  return text;
}

struct Opened {
  int checked;
  bool editEnabled;
  std::string edit;
};

Opened Open(UINT perMille) {
  Opened seen{};
  ScriptedMagnification dialog;
  dialog.SetZoomPerMille(perMille);
  dialog.body = [&](ScriptedMagnification& d) {
    seen.checked = d.GetCheckedRadioButton(IDC_ZOOM_FIT, IDC_ZOOM_CUSTOM);
    seen.editEnabled = ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_ZOOM_CUSTOM_EDIT)) != FALSE;
    seen.edit = EditText(d);
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  return seen;
}

TEST(MagnificationDlgTest, TheViewsZoomPicksItsStepOrCustom) {
  struct Case {
    UINT perMille;
    int checked;
    const char* edit;
  };
  const Case cases[] = {
      {4000, IDC_ZOOM_400, "400.0%"}, {1000, IDC_ZOOM_100, "100.0%"}, {660, IDC_ZOOM_66, "66.0%"},
      {330, IDC_ZOOM_33, "33.0%"},    {750, IDC_ZOOM_CUSTOM, "75.0%"}, {666, IDC_ZOOM_CUSTOM, "66.6%"},
      {0, IDC_ZOOM_CUSTOM, "0.0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perMille);
    const Opened seen = Open(c.perMille);
    EXPECT_EQ(seen.checked, c.checked);
    EXPECT_EQ(seen.editEnabled, c.checked == IDC_ZOOM_CUSTOM);
    EXPECT_EQ(seen.edit, c.edit);
  }
}

TEST(MagnificationDlgTest, EachChoiceGivesTheViewItsZoom) {
  struct Case {
    UINT from;
    int click;
    const char* typed;
    UINT result;
  };
  const Case cases[] = {
      {666, IDC_ZOOM_66, nullptr, 660},      {1000, IDC_ZOOM_FIT, nullptr, 0},
      {1000, IDC_ZOOM_200, nullptr, 2000},   {750, 0, nullptr, 750},
      {1000, IDC_ZOOM_CUSTOM, "125.5%", 1255}, {1000, IDC_ZOOM_CUSTOM, "10", 100},
      {1000, IDC_ZOOM_CUSTOM, "1000 %", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ScriptedMagnification dialog;
    dialog.SetZoomPerMille(c.from);
    dialog.body = [&](ScriptedMagnification& d) {
      if (c.click) Click(d, c.click);
      if (c.typed) Type(d, c.typed);
      d.PostMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetZoomPerMille(), c.result);
  }
}

TEST(MagnificationDlgTest, ACustomZoomOutsideTenToAThousandIsRefused) {
  for (const char* typed : {"5", "1001", "abc", ""}) {
    SCOPED_TRACE(typed);
    platform::user::ClearMessageBoxRecord();
    ScriptedMagnification dialog;
    dialog.SetZoomPerMille(750);
    dialog.body = [&](ScriptedMagnification& d) {
      Type(d, typed);
      ASSERT_EQ(EditText(d), typed);
      d.SendMessage(WM_COMMAND, IDOK);
      // Still open: OK was refused.
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
    EXPECT_DOUBLE_EQ(dialog.m_dZoom, 75.0);
  }
}

TEST(MagnificationDlgTest, TheDialogHasItsTemplatesCaptionAndChoices) {
  ScriptedMagnification dialog;
  std::string caption;
  std::string custom;
  dialog.body = [&](ScriptedMagnification& d) {
    char text[64] = {};
    ::GetWindowTextA(d.m_hWnd, text, sizeof text);
    caption = text;
    ::GetDlgItemTextA(d.m_hWnd, IDC_ZOOM_CUSTOM, text, sizeof text);
    custom = text;
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(caption, "Magnification");
  EXPECT_EQ(custom, "&Custom:");
}

TEST(AmbrolexTest, TheMediaCatalogueControlIsNotRegistered) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "STATIC", "host", WS_POPUP, 0, 0, 200, 200, 0, 0));
  CAmbrolex catalogue;
  ::SetLastError(0);
  EXPECT_FALSE(catalogue.Create("AnyClass", "Catalogue", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &parent, 7));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(REGDB_E_CLASSNOTREG));
  EXPECT_EQ(catalogue.m_hWnd, 0u);
  EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 7), 0u);
  parent.DestroyWindow();
  // Dynamically creatable like any control window of the framework.
  CObject* made = RUNTIME_CLASS(CAmbrolex)->CreateObject();
  EXPECT_NE(dynamic_cast<CAmbrolex*>(made), nullptr);
  delete made;
}

}  // namespace
