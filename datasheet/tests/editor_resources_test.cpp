// The editor's menus, accelerators and strings as the library carries them.
#include "library/spread_app.h"

#include <platform/res.h>
#include <platform/resources.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string String(UINT id) {
  char text[512] = {};
  LoadStringA(dshLibraryInstance(), id, text, sizeof text);
  return text;
}

std::string ItemText(HMENU menu, int position) {
  char text[128] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

TEST(EditorResources, PromptsAndToolTipsShareOneString) {
  EXPECT_EQ(String(32781), "Go to specified cell\nGoto Cell");
  EXPECT_EQ(String(32783), "Modify global datasheet settings");
  EXPECT_EQ(String(DSH_ID_CELL_REFERENCE), "A1");
  EXPECT_EQ(String(DSH_IDS_REGISTRY_KEY), "SOFTWARE\\Quendar\\Quendar\\4.0");
  EXPECT_EQ(String(59137), "CAP");
  EXPECT_EQ(String(DSH_IDR_EDITOR),
            "Quendar Datasheet\n\nUntitled\nDatasheet Files\n.QDS\nBXDATASHT\nDatasheet Document");
}

TEST(EditorResources, MenuBarAndContextMenu) {
  const HMENU bar = LoadMenuA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_EDITOR));
  ASSERT_NE(bar, 0u);
  ASSERT_EQ(GetMenuItemCount(bar), 4);
  const std::vector<std::string> popups{"&File", "&Edit", "&Cell", "&View"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(bar, i), popups[static_cast<size_t>(i)]);
  const HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuItemCount(file), 9);
  EXPECT_EQ(GetMenuItemID(file, 6), 32772u);
  EXPECT_EQ(ItemText(file, 6), "Exit and Create &Chart...");
  DestroyMenu(bar);

  const HMENU context = LoadMenuA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_CONTEXT_MENU));
  ASSERT_NE(context, 0u);
  const HMENU items = GetSubMenu(context, 0);
  EXPECT_EQ(GetMenuItemCount(items), 9);
  EXPECT_EQ(GetMenuItemID(items, 5), 32775u);
  DestroyMenu(context);
}

TEST(EditorResources, Accelerators) {
  const HACCEL table = LoadAcceleratorsA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_EDITOR));
  ASSERT_NE(table, 0u);
  std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
  ASSERT_EQ(entries.size(), 12u);
  CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
  int copies = 0;
  for (const ACCEL& a : entries) copies += a.cmd == 57634;
  EXPECT_EQ(copies, 2);
  DestroyAcceleratorTable(table);
}
