// The Component bar in the running application over a copy of the
// installed gallery: its definitions in the user store, the generic buttons
// a first start registers, user buttons added and removed, their images.
#include "web/web_services.h"
#include "web/components/component_gallery.h"
#include "web/components/component_toolbar.h"
#include "web/components/components_ids.h"

#include <platform/paths.h>
#include <qndul50/settings.h>

#include <fstream>

#include "app_fixture.h"

namespace {

namespace fs = std::filesystem;

// The generic section lies below the user section in the store, and each numbers its own buttons
// from "Button 1".
constexpr char kUser[] = "Internet Components";
constexpr char kGeneric[] = "Internet Components\\Generic Components";

TEST(ButtonDefinition, KeysAndValuesAsTheStoreHoldsThem) {
  struct Case {
    const char* text;
    BOOL parsed;
    const char* cfg;
    const char* img;
  };
  // Keys match in either case and unknown ones such as other= are passed over. Quotes are needed
  // only for a value with spaces, but an open quote, a missing =, an empty key or an empty value
  // fails the whole text.
  for (const Case& c : {Case{"CFG=abc IMG=\"a b.bmp\"", TRUE, "abc", "a b.bmp"},
                        Case{"cfg=\"x.cfg\" Img=y.bmp other=z", TRUE, "x.cfg", "y.bmp"},
                        Case{"CFG=\"abc IMG=d.bmp", FALSE, "", ""}, Case{"CFG", FALSE, "", ""},
                        Case{"=abc", FALSE, "", ""}, Case{"CFG=", FALSE, "", ""}}) {
    SCOPED_TRACE(c.text);
    bxCComponentButton button;
    EXPECT_EQ(ParseButtonDefinition(c.text, button), c.parsed);
    if (!c.parsed) continue;
    EXPECT_EQ(std::string(button.cfg), c.cfg);
    EXPECT_EQ(std::string(button.img), c.img);
    // The written form may differ from the text that was read, so the round trip compares the
    // parsed fields and not the strings.
    CString written;
    button.AppendDefinition(written);
    bxCComponentButton again;
    ASSERT_TRUE(ParseButtonDefinition(written, again));
    EXPECT_EQ(again.cfg, button.cfg);
    EXPECT_EQ(again.img, button.img);
  }
}

class ComponentToolbarTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    // A WM_QUIT left in this thread's queue by an earlier test would end the next message loop at
    // once, so it is taken out before the application is set up.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    AppTest::SetUp();
    fs::copy(COMPONENT_GALLERY_DIR, folder / "inetcomp");
    // These four have no Generic key, so they get no button at a first start and are free to be
    // added as user buttons.
    for (const char* name : {"one", "two", "three", "four"})
      std::ofstream(folder / "inetcomp" / (std::string(name) + ".cfg")) << "[General]\nName=" << name << "\nType=6\n";
    // The path and the empty store have to be in place before a test calls Start, which is when
    // the bar reads its definitions.
    bxCMachineRegSettings().WriteString("Directories", "Internet Components", WinPath(PathOf("inetcomp")).c_str());
    Forget();
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
  }
  void TearDown() override {
    // The bar stores its user buttons when its window goes, so the store is cleared last; cleared
    // earlier, it could be filled again.
    AppTest::TearDown();
    Forget();
  }
  static void Forget() {
    bxCUserRegSettings store;
    store.DeleteSection(kUser);
    store.DeleteSection(kGeneric);
  }
  bxCComponentToolBar* Bar() { return bxGetComponentToolBar(); }
  bxComponentEntry* Entry(const char* file) { return bxGetComponentGallery()->FindEntry(file); }
  // The bar's buttons as their command ids, 0 for the separator.
  std::vector<UINT> Ids() {
    std::vector<UINT> ids;
    for (int i = 0; i < Bar()->GetCount(); ++i) ids.push_back(Bar()->GetItemID(i));
    return ids;
  }
  std::vector<std::string> Stored(const char* section) {
    std::vector<std::string> values;
    bxCUserRegSettings store;
    // Reading stops at the first number without a value, so a button stored after a gap would not
    // be returned.
    for (int n = 1;; ++n) {
      CString name, value;
      name.Format("Button %d", n);
      store.GetString(section, name, "", value);
      if (value.IsEmpty()) return values;
      values.emplace_back(value);
    }
  }
};

TEST_F(ComponentToolbarTest, AFirstStartShowsTheGenericButtonsWithoutASeparator) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(Stored(kGeneric).size(), 9u);
  // Nine generic buttons take 100 to 108. No 0 appears among them, since the separator comes only
  // with a user button.
  EXPECT_EQ(Ids(), (std::vector<UINT>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
  EXPECT_FALSE(Bar()->HasComponents()) << "shown once the user puts a component there";
  ASSERT_TRUE(Bar()->AddComponent(Entry("chime.cfg")));
  EXPECT_TRUE(Bar()->HasComponents());
}

TEST_F(ComponentToolbarTest, UserButtonsComeFirstWithTheSeparatorAndKeepTheirIdsInOrder) {
  ASSERT_TRUE(Start());
  for (const char* file : {"one.cfg", "two.cfg", "three.cfg", "four.cfg"}) ASSERT_TRUE(Bar()->AddComponent(Entry(file)));
  EXPECT_TRUE(Bar()->AddComponent(Entry("generic_html.cfg"))) << "it has its generic button already";
  std::vector<UINT> ids = Ids();
  // Four user buttons, the separator and nine generic ones make 14. A second button for
  // generic_html.cfg would make 15, so its TRUE above means only that the component is on the bar.
  ASSERT_EQ(ids.size(), 14u);
  EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.begin() + 5), (std::vector<UINT>{100, 101, 102, 103, 0}));
  EXPECT_EQ(Bar()->GetEntry(1), Entry("two.cfg"));

  ASSERT_TRUE(Bar()->RemoveComponent(Entry("two.cfg")));
  ids = Ids();
  // The ids close up after a removal: three.cfg moves from 102 to 101 and four.cfg from 103 to
  // 102, matching their new record numbers 1 and 2.
  EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.begin() + 4), (std::vector<UINT>{100, 101, 102, 0}));
  EXPECT_EQ(Bar()->GetEntry(1), Entry("three.cfg"));
  EXPECT_EQ(Bar()->GetEntry(2), Entry("four.cfg"));

  for (const char* file : {"one.cfg", "three.cfg", "four.cfg"}) ASSERT_TRUE(Bar()->RemoveComponent(Entry(file)));
  EXPECT_EQ(Ids().size(), 9u) << "the separator goes with the last user button";
  EXPECT_FALSE(Bar()->RemoveComponent(Entry("generic_html.cfg")));
}

TEST_F(ComponentToolbarTest, AButtonsTooltipIsItsComponentsName) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Bar()->AddComponent(Entry("chime.cfg")));
  int chime = -1;
  for (int i = 0; i < Bar()->GetButtonRecordCount(); ++i)
    if (Bar()->GetEntry(i) == Entry("chime.cfg")) chime = i;
  ASSERT_GE(chime, 0);
  NMTTDISPINFOA tip{};
  tip.hdr.code = TTN_NEEDTEXTA;
  // A button's command id is 100 plus its record number. With uFlags left at zero, idFrom is read
  // as an id and not as a window handle.
  tip.hdr.idFrom = static_cast<UINT_PTR>(100 + chime);
  Bar()->SendMessage(WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_STREQ(tip.lpszText, "Chime");
}

TEST_F(ComponentToolbarTest, UserButtonsAreStoredWhenTheBarGoesAndReadAtTheNextStart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Bar()->AddComponent(Entry("chime.cfg")));
  const std::string image = WinPath(PathOf("inetcomp")) + "\\images\\chime.bmp";
  ASSERT_TRUE(Bar()->SetImage(Entry("chime.cfg"), image.c_str()));
  // The definitions are written while the window is destroyed, so the store is read only after
  // this.
  app->m_pMainWnd->DestroyWindow();
  EXPECT_EQ(Stored(kUser), (std::vector<std::string>{"CFG=\"chime.cfg\" IMG=\"chime.bmp\""}))
      << "an image in the images folder is kept relative to it";
}

TEST_F(ComponentToolbarTest, AnUnreadableImageShowsTheDefaultButton) {
  bxCUserRegSettings store;
  // One image has a full path and the other a relative one, and neither can be loaded. As a
  // generic button is already stored, the start does not register the usual nine, which leaves two
  // records.
  store.WriteString(kGeneric, "Button 1", "CFG=generic_html.cfg IMG=\"C:\\nowhere\\none.bmp\"");
  store.WriteString(kUser, "Button 1", "CFG=chime.cfg IMG=missing.bmp");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Bar()->GetButtonRecordCount(), 2);
  // Ids follow the records, but user buttons are shown first: chime.cfg is record 1 with id 101
  // and stands before the generic record 0 with id 100.
  EXPECT_EQ(Ids(), (std::vector<UINT>{101, 0, 100}));
  HBITMAP shown = static_cast<HBITMAP>(Bar()->GetButtonRecord(1).Shown().GetSafeHandle());
  HBITMAP fallback = static_cast<HBITMAP>(
      LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_COMPONENT_BUTTON), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(fallback, HBITMAP{0});
  HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, fallback);
  const COLORREF expected = GetPixel(dc, 9, 10);
  // Selecting the second bitmap takes fallback out of the device context, so it can be deleted
  // below. The shown bitmap still belongs to the bar and is not deleted here.
  SelectObject(dc, shown);
  EXPECT_EQ(GetPixel(dc, 9, 10), expected) << "the block of the default picture";
  DeleteDC(dc);
  DeleteObject(fallback);
}

}  // namespace
