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
#include <chrono>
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

// A placeable Windows metafile of a filled rectangle, 1 x 0.5 inches.
bool WritePlaceableMetafile(const std::string& host_path) {
  HDC dc = CreateMetaFileA(nullptr);
  SetWindowExtEx(dc, 1440, 720, nullptr);
  const RECT all{0, 0, 1440, 720};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const HMETAFILE metafile = CloseMetaFile(dc);
  std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
  DeleteMetaFile(metafile);
  const BYTE header[22] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05};
  std::ofstream out(host_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
  return static_cast<bool>(out);
}

TEST(OleClientItem, PictureFilesMakeItemsByWhatTheirBytesHold) {
  const std::string bmp = afx_testing::ScratchName("file_item.bmp");
  ASSERT_TRUE(WriteBmp(StripedDib(), bmp.substr(2)));
  const std::string emf = afx_testing::ScratchName("file_item.emf");
  const RECT frame{0, 0, 2540, 1270};
  HDC recorder = CreateEnhMetaFileA(0, emf.c_str(), &frame, nullptr);
  const RECT all{0, 0, 96, 48};
  FillRect(recorder, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
  const std::string wmf = afx_testing::ScratchName("file_item.wmf");
  ASSERT_TRUE(WritePlaceableMetafile(wmf.substr(2)));
  const std::string text = afx_testing::ScratchName("file_item.txt");
  std::ofstream(text.substr(2)) << "BM but only words";
  const std::string missing = afx_testing::ScratchName("file_item_gone.bmp");
  std::filesystem::remove(missing.substr(2));

  struct Case {
    std::string file;
    SCODE status;
    CLSID kind;
    SIZE extent;
  } cases[] = {
      {bmp, S_OK, CLSID_Picture_Dib, {1411, 1058}},
      {emf, S_OK, CLSID_Picture_EnhMetafile, {2540, 1270}},
      {wmf, S_OK, CLSID_Picture_Metafile, {2540, 1270}},
      {text, DV_E_FORMATETC, GUID_NULL, {0, 0}},
      {missing, STG_E_FILENOTFOUND, GUID_NULL, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ItemDoc doc;
    auto* item = new COleClientItem(&doc);
    EXPECT_EQ(item->CreateFromFile(c.file.c_str()), c.status == S_OK);
    EXPECT_EQ(item->GetLastStatus(), c.status);
    CLSID kind{};
    item->GetClassID(&kind);
    EXPECT_TRUE(kind == c.kind);
    if (c.status != S_OK) continue;
    EXPECT_EQ(item->GetType(), OT_STATIC);
    SIZE extent{};
    ASSERT_TRUE(item->GetExtent(&extent));
    EXPECT_EQ(extent.cx, c.extent.cx);
    EXPECT_EQ(extent.cy, c.extent.cy);
  }
}

TEST(OleClientItem, APictureTooLargeToDrawInMemoryIsNotConverted) {
  // Ten centimetres square (378 x 378 pixels) converts, ten metres square
  // does not.
  struct Case {
    LONG side;
    bool converts;
  } cases[] = {{10000, true}, {1000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const std::string emf = afx_testing::ScratchName("large.emf");
    const RECT frame{0, 0, c.side, c.side};
    DeleteEnhMetaFile(CloseEnhMetaFile(CreateEnhMetaFileA(0, emf.c_str(), &frame, nullptr)));
    ItemDoc doc;
    auto* item = new COleClientItem(&doc);
    ASSERT_TRUE(item->CreateFromFile(emf.c_str()));
    EXPECT_EQ(item->ConvertTo(CLSID_Picture_Dib), c.converts);
    CLSID kind{};
    item->GetClassID(&kind);
    EXPECT_TRUE(kind == (c.converts ? CLSID_Picture_Dib : CLSID_Picture_EnhMetafile));
    if (!c.converts) {
      EXPECT_EQ(item->GetLastStatus(), E_OUTOFMEMORY);
    }
  }
}

// An enhanced metafile of a header and an end record with the given frame.
std::vector<BYTE> EmptyEnhancedMetafile(LONG left, LONG right) {
  std::vector<BYTE> bytes;
  const auto put = [&bytes](DWORD value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
  };
  for (DWORD value : {1u, 88u, 0u, 0u, 10u, 10u}) put(value);
  for (LONG value : {left, LONG{0}, right, LONG{2540}}) put(static_cast<DWORD>(value));
  for (DWORD value : {0x464D4520u, 0x10000u, 108u, 2u, 1u, 0u, 0u, 0u, 96u, 96u, 25u, 25u}) put(value);
  for (DWORD value : {14u, 20u, 0u, 16u, 20u}) put(value);
  return bytes;
}

TEST(OleClientItem, AMetafileFrameWiderThanASizeHoldsHasNoExtent) {
  struct Case {
    LONG left, right;
    bool measured;
  } cases[] = {{0, 2540, true}, {-2147481108, 2147418625, false}, {2540, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    COleDataSource source;
    source.CacheGlobalData(CF_ENHMETAFILE, Block(EmptyEnhancedMetafile(c.left, c.right)));
    COleDataObject data;
    data.Attach(&source);
    ItemDoc doc;
    auto* item = new COleClientItem(&doc);
    ASSERT_TRUE(item->CreateStaticFromData(&data));
    SIZE extent{};
    EXPECT_EQ(item->GetExtent(&extent), c.measured);
    if (c.measured) {
      EXPECT_EQ(extent.cx, 2540);
    }
  }
}

TEST(OleClientItem, ALinkKeepsItsSourceInTheCompoundFileAndReadsItAgainWhenUpdated) {
  QND_REQUIRE_PROGRAMS("python3");
  const std::string source = afx_testing::ScratchName("linked_source.bmp");
  ASSERT_TRUE(WriteBmp(StripedDib(), source.substr(2)));
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(item->CreateLinkFromFile(source.c_str()));
  item->SetLinkUpdateOptions(OLEUPDATE_ONCALL);
  const std::string path = afx_testing::ScratchName("linked.qsd");
  ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(qndtest::CommandOutput("/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                   "print(sorted('/'.join(e) for e in f.listdir(storages=True)))\" '" +
                                   path.substr(2) + "'"),
            "['Contents', 'Embedding 1', 'Embedding 1/Link', 'Embedding 1/Picture']\n");

  ItemDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
  ASSERT_EQ(reread.GetClientItems().size(), 1u);
  COleClientItem* link = reread.GetClientItems().front();
  EXPECT_EQ(link->GetType(), OT_LINK);
  EXPECT_STREQ(link->GetLinkSourceName(), source.c_str());
  EXPECT_EQ(link->GetLinkUpdateOptions(), OLEUPDATE_ONCALL);
  EXPECT_TRUE(link->IsLinkUpToDate());
  EXPECT_TRUE(afx_testing::DrawsAsStripes(*link));
  COleClientItem clone;
  ASSERT_TRUE(clone.CreateCloneFrom(link));
  EXPECT_EQ(clone.GetType(), OT_LINK);
  EXPECT_STREQ(clone.GetLinkSourceName(), source.c_str());
  EXPECT_EQ(clone.GetLinkUpdateOptions(), OLEUPDATE_ONCALL);

  // The source changes: the link is out of date until updated.
  ASSERT_TRUE(WriteBmp(StripedDib(100), source.substr(2)));
  std::filesystem::last_write_time(source.substr(2),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_FALSE(link->IsLinkUpToDate());
  ASSERT_TRUE(link->UpdateLink());
  EXPECT_TRUE(link->IsLinkUpToDate());
  EXPECT_TRUE(afx_testing::DrawsAsStripes(*link, 100));

  // A source that is gone keeps the last picture.
  std::filesystem::remove(source.substr(2));
  EXPECT_FALSE(link->UpdateLink());
  EXPECT_EQ(link->GetLastStatus(), OLE_E_CANT_BINDTOSOURCE);
  EXPECT_TRUE(afx_testing::DrawsAsStripes(*link, 100));

  // Broken, it is a static picture and its storage holds no link.
  EXPECT_TRUE(link->FreezeLink());
  EXPECT_EQ(link->GetType(), OT_STATIC);
  EXPECT_FALSE(link->FreezeLink());
  ASSERT_TRUE(reread.OnSaveDocument(path.c_str()));
  EXPECT_EQ(qndtest::CommandOutput("/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                   "print(sorted('/'.join(e) for e in f.listdir(storages=True)))\" '" +
                                   path.substr(2) + "'"),
            "['Contents', 'Embedding 1', 'Embedding 1/Picture']\n");
}

TEST(OleClientItem, ALinkIsMadeFromTheFileNameTheDataGives) {
  const std::string source = afx_testing::ScratchName("named_source.bmp");
  ASSERT_TRUE(WriteBmp(StripedDib(), source.substr(2)));
  COleDataSource named;
  named.CacheGlobalData(RegisterClipboardFormatA("FileName"),
                        Block(std::vector<BYTE>(source.begin(), source.end() + 1)));
  COleDataObject data;
  data.Attach(&named);
  ItemDoc doc;
  auto* item = new COleClientItem(&doc);
  ASSERT_TRUE(item->CreateLinkFromData(&data));
  EXPECT_EQ(item->GetType(), OT_LINK);
  EXPECT_FALSE(item->CreateNewItem(GUID_NULL));
  EXPECT_EQ(item->GetLastStatus(), REGDB_E_CLASSNOTREG);
  // A link to data without a file name needs a server.
  COleDataSource picture;
  picture.CacheGlobalData(CF_DIB, Block(StripedDib()));
  COleDataObject pictureData;
  pictureData.Attach(&picture);
  EXPECT_FALSE(item->CreateLinkFromData(&pictureData));
  EXPECT_EQ(item->GetLastStatus(), REGDB_E_CLASSNOTREG);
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
