// Static client items: made from a CF_DIB, kept in the document's compound
// file (olefile lists its storages), read back, cloned and drawn equal to
// the DIB (ImageMagick compares); what needs a server is not registered.
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/ole.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include "picture_fixture.h"
#include "temp_path.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using afx_testing::Block;
using afx_testing::DibOf;
using afx_testing::StripedDib;
using afx_testing::WriteBmp;

namespace {

class ItemDoc : public COleLinkingDoc {
 public:
  ItemDoc() { m_bAutoDelete = FALSE; }
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) archive << caption;
    else archive >> caption;
    COleLinkingDoc::Serialize(archive);
  }
  CString caption;
};

// The item drawn at its pixel size on a memory bitmap, saved as a .bmp.
bool DrawToBmp(COleClientItem& item, const std::string& host_path) {
  const std::vector<BYTE> drawn = afx_testing::DrawnDib(item, 40, 30);
  return !drawn.empty() && WriteBmp(drawn, host_path);
}

TEST(OleClientItem, AStaticItemFromADibIsSavedClonedAndDrawnAsTheDib) {
  QND_REQUIRE_PROGRAMS("python3", "compare");
  const std::vector<BYTE> dib = StripedDib();
  COleDataSource source;
  source.CacheGlobalData(CF_DIB, Block(dib));
  COleDataObject data;
  data.Attach(&source);

  ItemDoc doc;
  doc.caption = "with a picture";
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(item->CreateStaticFromData(&data));
  EXPECT_EQ(item->GetItemState(), static_cast<UINT>(COleClientItem::loadedState));
  EXPECT_EQ(item->GetType(), OT_STATIC);
  SIZE extent{};
  ASSERT_TRUE(item->GetExtent(&extent));
  EXPECT_EQ(extent.cx, 1411);  // 40 pixels at 2835 a metre, in 0.01 mm
  EXPECT_EQ(extent.cy, 1058);
  EXPECT_FALSE(item->DoVerb(OLEIVERB_PRIMARY, nullptr));
  EXPECT_EQ(item->GetLastStatus(), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(item->CreateFromData(&data));
  EXPECT_EQ(item->GetLastStatus(), REGDB_E_CLASSNOTREG);

  const std::string path = afx_testing::ScratchName("static_item.qsd");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  const std::string host = path.substr(2);
  EXPECT_EQ(qndtest::CommandOutput("/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                   "print(sorted('/'.join(e) for e in f.listdir(storages=True)))\" '" +
                                   host + "'"),
            "['Contents', 'Embedding 1', 'Embedding 1/Picture']\n");

  ItemDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
  EXPECT_EQ(reread.caption, "with a picture");
  ASSERT_EQ(reread.GetClientItems().size(), 1u);
  COleClientItem* loaded = reread.GetClientItems().front();
  EXPECT_EQ(loaded->m_dwItemNumber, 1u);

  auto* clone = new COleClientItem(&reread);
  ASSERT_TRUE(clone->CreateCloneFrom(loaded));
  EXPECT_EQ(clone->m_dwItemNumber, 2u);

  // The DIB itself as a PNG, beside the loaded item and its clone drawn.
  const std::string dir = std::filesystem::path(host).parent_path();
  ASSERT_TRUE(WriteBmp(dib, dir + "/item_dib.bmp"));
  ASSERT_TRUE(DrawToBmp(*loaded, dir + "/item_loaded.bmp"));
  ASSERT_TRUE(DrawToBmp(*clone, dir + "/item_clone.bmp"));
  for (const char* drawn : {"/item_loaded.bmp", "/item_clone.bmp"})
    EXPECT_EQ(qndtest::CommandOutput("compare -metric AE '" + dir + "/item_dib.bmp' '" + dir + drawn + "' null: 2>&1"),
              "0")
        << drawn;

  item->Release();
  EXPECT_EQ(item->GetItemState(), static_cast<UINT>(COleClientItem::emptyState));
  EXPECT_FALSE(item->Draw(nullptr, nullptr));
}

TEST(OleClientItem, DataWithoutAPictureMakesNoItem) {
  COleDataSource source;
  const std::vector<BYTE> junk(64, 0x5A);
  source.CacheGlobalData(CF_DIB, Block(junk));
  COleDataObject data;
  data.Attach(&source);
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  EXPECT_FALSE(item->CreateStaticFromData(&data));
  EXPECT_EQ(item->GetItemState(), static_cast<UINT>(COleClientItem::emptyState));
  EXPECT_FALSE(item->CreateStaticFromData(&data, OLERENDER_DRAW, CF_ENHMETAFILE));
}

TEST(OleClientItem, OnlyOneSelectedItemIsPrimary) {
  struct Picker : CView {
    std::vector<const CObject*> chosen;
    BOOL IsSelected(const CObject* item) const override {
      return std::find(chosen.begin(), chosen.end(), item) != chosen.end();
    }
  } view;
  ItemDoc doc;
  auto* first = new COleClientItem(&doc);
  auto* second = new COleClientItem(&doc);
  EXPECT_EQ(doc.GetPrimarySelectedItem(&view), nullptr);
  view.chosen = {second};
  EXPECT_EQ(doc.GetPrimarySelectedItem(&view), second);
  view.chosen = {first, second};
  EXPECT_EQ(doc.GetPrimarySelectedItem(&view), nullptr);
  EXPECT_EQ(doc.GetInPlaceActiveItem(nullptr), nullptr);
}

TEST(OleWithoutServers, DispatchDriversAndControlsAreNotRegistered) {
  COleDispatchDriver driver;
  COleException error;
  EXPECT_FALSE(driver.CreateDispatch("Quendar.Application", &error));
  EXPECT_EQ(error.m_sc, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(driver.m_lpDispatch, nullptr);
  char text[64];
  ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "Class not registered.");
  CWnd control;
  EXPECT_FALSE(control.CreateControl("MediaCatalogue.Control", "", WS_CHILD, CRect(0, 0, 10, 10), nullptr, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(REGDB_E_CLASSNOTREG));
  EXPECT_EQ(control.m_hWnd, 0u);
}

}  // namespace
