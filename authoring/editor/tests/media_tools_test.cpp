// The media tools as a double click on an item opens them: the picture
// picker runs for the picture item with the item's own picture selected; the
// picture chosen there becomes the item's, and the selection tool is the
// current tool again.
#include <platform/sync.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <functional>
#include <string>

#include "commands_fixture.h"
#include "media/media_ids.h"
#include "web/preview_ctrl.h"

namespace qndtest_editor {
namespace {

class MediaToolsTest : public ToolsTest {};

TEST_F(MediaToolsTest, ADoubleClickOnAPictureChoosesItsPictureInThePicker) {
  RegisterPreviewCtrlClass();
  qxObject* item = AddPicture(slide1, kInch, kInch, 2 * kInch, 2 * kInch);
  qxObject* own = m_pPictureResource;
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &other, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(Presentation(), other, nullptr), qxOK);
  int entries = 0;
  qxObject* shownFirst = nullptr;
  DialogScript script("Select Picture", [&](HWND picker) {
    const HWND list = ::GetDlgItem(picker, IDC_MP_LIST);
    entries = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    const int current = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
    shownFirst = reinterpret_cast<qxObject*>(::SendMessageA(list, CB_GETITEMDATA, current, 0));
    for (int i = 0; i < entries; ++i)
      if (reinterpret_cast<qxObject*>(::SendMessageA(list, CB_GETITEMDATA, i, 0)) == other)
        ::SendMessageA(list, CB_SETCURSEL, i, 0);
    ::SendMessageA(picker, WM_COMMAND, MAKELONG(IDC_MP_LIST, CBN_SELCHANGE), static_cast<LPARAM>(list));
    ::SendMessageA(picker, WM_COMMAND, IDOK, 0);
  });
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  qndtest::PumpMessages();
  ASSERT_TRUE(script.ran);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(shownFirst, own) << "the item's own picture comes selected";
  qxObject* linked = nullptr;
  ASSERT_EQ(qxGetLinkedObject(item, qxTypePicture, &linked), qxOK);
  EXPECT_EQ(linked, other);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

}  // namespace
}  // namespace qndtest_editor
