// Dialog and menu templates compiled into this program, read back as the
// dialog manager and the menu loader will read them; damaged templates.
#include "data/res_test_ids.h"
#include "res/dialog_template.h"
#include "res/menu_template.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <platform/res.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::span<const BYTE> Resource(LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(0, name, type);
  EXPECT_NE(found, 0u);
  return {static_cast<const BYTE*>(LockResource(LoadResource(0, found))), SizeofResource(0, found)};
}

TEST(DialogTemplate, Classic) {
  auto d = platform::res::ParseDialogTemplate(Resource(MAKEINTRESOURCE(IDD_CLASSIC), RT_DIALOG));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->extended);
  // DS_MODALFRAME | WS_POPUP | WS_SYSMENU, with WS_CAPTION and DS_SETFONT added.
  EXPECT_EQ(d->style, 0x80C800C0u);
  EXPECT_EQ(d->x, 8);
  EXPECT_EQ(d->y, 9);
  EXPECT_EQ(d->cx, 180);
  EXPECT_EQ(d->cy, 70);
  EXPECT_TRUE(d->menu.empty());
  EXPECT_TRUE(d->windowClass.empty());
  EXPECT_EQ(d->title, "Name \x93Please\x94");
  ASSERT_TRUE(d->hasFont);
  EXPECT_EQ(d->pointSize, 8);
  EXPECT_EQ(d->faceName, "MS Sans Serif");
  ASSERT_EQ(d->items.size(), 5u);

  // Every control is WS_CHILD | WS_VISIBLE besides its own styles.
  struct Expected {
    WORD atom;
    const char* title;
    DWORD id;
    DWORD style;
  };
  const Expected items[] = {
      {0x82, "&Name:", 0xFFFF, 0x50020000},  // WS_GROUP | SS_LEFT
      {0x81, "", IDC_NAME, 0x50810080},  // WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
      {0x80, "I &agree", IDC_AGREE, 0x50010003},  // WS_TABSTOP | BS_AUTOCHECKBOX
      {0x80, "OK", IDOK, 0x50010001},  // WS_TABSTOP | BS_DEFPUSHBUTTON
      {0x80, "Cancel", IDCANCEL, 0x50010000},  // WS_TABSTOP | BS_PUSHBUTTON
  };
  for (size_t i = 0; i < 5; ++i) {
    const auto& it = d->items[i];
    EXPECT_TRUE(it.windowClass.isOrdinal) << i;
    EXPECT_EQ(it.windowClass.ordinal, items[i].atom) << i;
    EXPECT_EQ(it.title.text, items[i].title) << i;
    EXPECT_EQ(it.id, items[i].id) << i;
    EXPECT_EQ(it.style, items[i].style) << i;
    EXPECT_TRUE(it.creationData.empty());
  }
  EXPECT_EQ(d->items[1].x, 40);
  EXPECT_EQ(d->items[1].cy, 14);
  EXPECT_STREQ(platform::res::PredefinedClassName(d->items[2].windowClass.ordinal), "Button");
  EXPECT_EQ(platform::res::PredefinedClassName(0x86), nullptr);
}

TEST(DialogTemplate, Extended) {
  auto d = platform::res::ParseDialogTemplate(Resource(MAKEINTRESOURCE(IDD_EXTENDED), RT_DIALOG));
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->extended);
  EXPECT_EQ(d->helpId, 4000u);
  EXPECT_EQ(d->exStyle, DWORD(WS_EX_CONTROLPARENT));
  EXPECT_EQ(d->style, 0x40000048u);  // DS_SHELLFONT | WS_CHILD
  EXPECT_TRUE(d->menu.isOrdinal);
  EXPECT_EQ(d->menu.ordinal, IDR_MAIN);
  EXPECT_EQ(d->pointSize, 9);
  EXPECT_EQ(d->weight, 400);
  EXPECT_EQ(d->italic, 0);
  EXPECT_EQ(d->charset, 1);
  EXPECT_EQ(d->faceName, "Tahoma");
  ASSERT_EQ(d->items.size(), 1u);
  const auto& it = d->items[0];
  EXPECT_EQ(it.id, 70000u);
  EXPECT_EQ(it.helpId, 4001u);
  EXPECT_EQ(it.exStyle, DWORD(WS_EX_CLIENTEDGE));
  EXPECT_FALSE(it.windowClass.isOrdinal);
  EXPECT_EQ(it.windowClass.text, "SysListView32");
}

// Creation data and texts given by ordinal, which the compiler never writes
// but callers of the indirect functions may.
TEST(DialogTemplate, CreationDataAndOrdinals) {
  const BYTE classic[] = {
      0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 10, 0, 10, 0,  // popup, 1 item
      0xFF, 0xFF, 7, 0,  // menu 7
      'C', 0, 0, 0,      // class "C"
      0, 0,              // no title; the item follows on a 4-byte boundary
      0, 0, 0, 0x50, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 9, 0,  // item
      0xFF, 0xFF, 0x82, 0,  // static
      0xFF, 0xFF, 5, 0,     // title: icon 5
      4, 0, 0xAB, 0xCD,     // creation data: its size word and 2 bytes
  };
  auto d = platform::res::ParseDialogTemplate(classic);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->menu.ordinal, 7);
  EXPECT_EQ(d->windowClass.text, "C");
  ASSERT_EQ(d->items.size(), 1u);
  EXPECT_TRUE(d->items[0].title.isOrdinal);
  EXPECT_EQ(d->items[0].title.ordinal, 5);
  EXPECT_EQ(d->items[0].creationData, (std::vector<BYTE>{0xAB, 0xCD}));
}

TEST(DialogTemplate, DamagedTemplatesAreRefused) {
  auto good = Resource(MAKEINTRESOURCE(IDD_CLASSIC), RT_DIALOG);
  // Every shortened copy is refused, never read past its end.
  for (size_t n = 0; n < good.size() - 1; ++n) {
    std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(n));
    SetLastError(0);
    EXPECT_FALSE(platform::res::ParseDialogTemplate(cut)) << n;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  }
  // An item count far beyond what the bytes hold.
  std::vector<BYTE> lying(good.begin(), good.end());
  lying[8] = 0xFF;
  lying[9] = 0xFF;
  EXPECT_FALSE(platform::res::ParseDialogTemplate(lying));
}

TEST(MenuTemplate, Classic) {
  auto m = platform::res::ParseMenuTemplate(Resource(MAKEINTRESOURCE(IDR_MAIN), RT_MENU));
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->extended);
  ASSERT_EQ(m->items.size(), 2u);
  const auto& file = m->items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, "&File");
  ASSERT_EQ(file.children.size(), 3u);
  EXPECT_EQ(file.children[0].text, "&Open...\tCtrl+O");
  EXPECT_EQ(file.children[0].id, DWORD(ID_FILE_OPEN));
  EXPECT_EQ(file.children[1].text, "");
  EXPECT_EQ(file.children[1].id, 0u);
  EXPECT_EQ(file.children[2].type, 0x0001u);  // MF_GRAYED
  EXPECT_EQ(file.children[2].id, DWORD(IDCANCEL));
  EXPECT_FALSE(m->items[1].popup);
  EXPECT_EQ(m->items[1].type, 0x4000u);  // MF_HELP
  EXPECT_EQ(m->items[1].id, DWORD(ID_HELP_INDEX));
}

TEST(MenuTemplate, Extended) {
  auto m = platform::res::ParseMenuTemplate(Resource(MAKEINTRESOURCE(IDR_MAINEX), RT_MENU));
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->extended);
  ASSERT_EQ(m->items.size(), 1u);
  EXPECT_TRUE(m->items[0].popup);
  EXPECT_EQ(m->items[0].helpId, 77u);
  ASSERT_EQ(m->items[0].children.size(), 1u);
  const auto& grid = m->items[0].children[0];
  EXPECT_EQ(grid.text, "&Grid");
  EXPECT_EQ(grid.id, 400u);
  EXPECT_EQ(grid.type, 0x200u);  // MFT_RADIOCHECK
  EXPECT_EQ(grid.state, 0x8u);   // MFS_CHECKED
}

TEST(MenuTemplate, DamagedTemplatesAreRefused) {
  for (LPCSTR name : {MAKEINTRESOURCE(IDR_MAIN), MAKEINTRESOURCE(IDR_MAINEX)}) {
    auto good = Resource(name, RT_MENU);
    for (size_t n = 0; n < good.size() - 1; ++n) {
      // Leaving off only the padding after the last text is harmless.
      if (std::all_of(good.begin() + static_cast<long>(n), good.end(), [](BYTE b) { return b == 0; })) continue;
      std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(n));
      EXPECT_FALSE(platform::res::ParseMenuTemplate(cut)) << n;
    }
  }
  // Popups nested past any sensible depth.
  std::vector<BYTE> deep = {0, 0, 0, 0};
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {0x90, 0, 'a', 0, 0, 0});
  EXPECT_FALSE(platform::res::ParseMenuTemplate(deep));
  EXPECT_FALSE(platform::res::ParseMenuTemplate(std::vector<BYTE>{2, 0, 0, 0, 0x80, 0, 1, 0, 0, 0}));
}

}  // namespace
