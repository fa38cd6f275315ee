// The whole static export of a presentation through engine #363, and the
// layout tidying of engine #365, on presentations built in memory.
#include "webexport/export_driver.h"
#include "webexport/export_slides.h"

#include "loader/flburst.h"
#include "model/model.h"
#include "render/render_to_bitmap.h"
#include "render/scale.h"
#include "objects/object_list.h"
#include "text/txobject.h"
#include "sndport/playback_service.h"
#include "text/txengine.h"
#include "webexport/export_pictures.h"
#include "web_test_files.h"

#include <gtest/gtest.h>
#include <gif_lib.h>
#include <platform/clock.h>
#include <platform/paths.h>
#include <platform/profile.h>
#include <platform/user/message_box.h>
#include <platform/wall_clock.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace export_html_test {

using platform::user::MessageBoxHandler;
using platform::user::MessageBoxRequest;
using platform::user::SetMessageBoxHandler;
namespace fs = std::filesystem;
using web_test::Copy;
using web_test::HaveTool;
using web_test::Read;
using web_test::Shell;
using web_test::Win;

// A presentation of 640 x 480 slides built in memory, exported into a fresh folder.
class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("export_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "player");
    std::ofstream(root_ / "player" / "TABLETOP.GIF", std::ios::binary) << "GIF89a-spacer";
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->recordSize = sizeof(expExportSettings);
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    std::strcpy(settings_->outputDirectory, Win(root_ / "out").c_str());
    std::strcpy(settings_->playerFilesDirectory, Win(root_ / "player").c_str());
    std::strcpy(settings_->fileListName, Win(root_ / "out" / "files.txt").c_str());
    settings_->writeFileList = 1;
    settings_->exportFlags = expStaticPages;
    settings_->jpegQuality = 2;
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(previous_);
    objFreePresentation(presentation_);
  }

  // A new empty presentation and output folder for the next case of a table.
  void StartAgain() {
    objFreePresentation(presentation_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
  }
  qxPage* AddSlide(const std::string& name, LONG duration = -1) {
    qxPage* slide = objNewSlide();
    std::strncpy(slide->name, name.c_str(), sizeof slide->name - 1);
    slide->duration = duration;
    objLinkPage(presentation_, slide, kInsertLast, nullptr);
    return slide;
  }
  qxItem* Add(qxPage* slide, BYTE kind, const RECT& r, COLORREF colour, const std::string& name = "") {
    qxItem* item = objNewItem(slide);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    if (!name.empty()) item->buffer = Copy(name);
    objInsertItem(slide, item);
    return item;
  }
  // A picture item showing an 8-bit DIB of bands.
  qxItem* AddPicture(qxPage* slide, const RECT& r) {
    auto* resource = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
    bxPackedDib dib = Bands(r.right - r.left, r.bottom - r.top);
    resource->dib = GlobalHandle(dib);
    GlobalUnlock(resource->dib);
    resource->state.flags = media_flag::kLoaded;
    resource->frame.left = -32000;
    objAddResource(presentation_, &resource->head);
    qxItem* item = Add(slide, item_kind::kPicture, r, 0);
    item->style->flags = 0;
    item->style->picture = &resource->head;
    return item;
  }
  static bxPackedDib Bands(LONG width, LONG height, BYTE shift = 0) {
    bxPackedDib dib = bxCreateDib(8, width, height);
    auto* info = static_cast<BITMAPINFOHEADER*>(bxDIBAccessPTR(dib, TRUE));
    info->biClrUsed = 4;
    auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
    table[0] = {255, 255, 255, 0};
    table[1] = {200, 0, 0, 0};
    table[2] = {0, 160, 0, 0};
    table[3] = {0, 0, 220, 0};
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>(1 + (x / 4 + shift) % 3);
    return dib;
  }
  // A text item of one font size, without fill.
  qxItem* AddText(qxPage* slide, const RECT& r, const std::string& text, LONG points) {
    qxItem* item = Add(slide, item_kind::kText, r, 0);
    gfxRescaleScaledRect(&item->frame, &presentation_->scale, &presentation_->scale, FALSE);
    gfxRescaleScaledRect(&item->bounds, &presentation_->scale, &presentation_->scale, FALSE);
    qxObject* instance = txObject(txNewInstance(presentation_->textContext));
    txReplaceSelection(instance, text.c_str());
    const txSelection all{1, static_cast<LONG>(text.size()) + 1, 1};
    txSetSelection(instance, &all);
    txSetFontSize(instance, points * 16);
    item->text = objNewTextRecord(instance);
    item->style->flags = 0;
    return item;
  }
  // An interaction going to the slide its go-to code names; with an address,
  // one going there (action word 9).
  qxInteraction* Link(qxItem* item, BYTE goTo, const std::string& address = "") {
    qxInteraction* interaction = objNewInteraction();
    interaction->targetFlags = goTo;
    if (!address.empty()) {
      interaction->secondFlags = 9;
      interaction->media.data = Copy(address);
    }
    interaction->ownerItem = item;
    item->interaction = interaction;
    return interaction;
  }
  std::set<std::string> Folder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "out")) names.insert(entry.path().filename().string());
    return names;
  }
  std::set<std::string> ListedFiles() const {
    std::set<std::string> names;
    std::istringstream list(Read(root_ / "out" / "files.txt"));
    std::string line;
    while (std::getline(list, line)) {
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.back(), '\r');
      line.pop_back();
      names.insert(line.substr(line.find_last_of('\\') + 1));
    }
    return names;
  }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  std::unique_ptr<expExportSettings> settings_;
  std::vector<std::string> boxes_;
  MessageBoxHandler previous_;
};

// Interactions as the authoring program sets them: the action word says
// "go to an address", the go-to byte which slide to go to.
TEST_F(ExportTest, LinksReadTheActionWordAndTheGoToByte) {
  qxPage* intro = AddSlide("Intro");
  AddSlide("Middle");
  AddSlide("End");
  auto set = [](qxItem* item, LONG action, LONG goTo, const char* address) {
    qxActionProps a{};
    a.actionState = a.flowState = 1;
    a.action = action;
    a.flow = goTo;
    if (address != nullptr) {
      a.webAddressState = 1;
      a.webAddress = address;
    }
    return qxSetInteraction(reinterpret_cast<qxObject*>(item), &a);
  };
  ASSERT_EQ(set(Add(intro, 2, {100, 100, 160, 140}, RGB(0, 0, 255), "Web"), 9, 1, " http://example.com/ "), qxOK);
  ASSERT_EQ(set(Add(intro, 2, {200, 100, 260, 140}, RGB(0, 0, 255), "Last"), 0, 4, nullptr), qxOK);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  const std::string page = Read(root_ / "out" / "Intro.html");
  EXPECT_NE(page.find("<A HREF=\"http://example.com/\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"60\" HEIGHT=\"40\" "
                      "BORDER=\"0\" ALT=\"Web\"></A>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<A HREF=\"End.html\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"60\" HEIGHT=\"40\" BORDER=\"0\" "
                      "ALT=\"Last\"></A>"),
            std::string::npos)
      << page;
}

TEST_F(ExportTest, NoPresentationIsRefusedWithAMessage) {
  settings_->presentation = nullptr;
  EXPECT_EQ(qxExportHTML(settings_.get()), 2200);
  EXPECT_EQ(qxExportHTML(nullptr), 2200);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "An unknown error occurred");
}

TEST_F(ExportTest, NoExportFlagsWriteNothing) {
  AddSlide("Intro");
  settings_->exportFlags = 0;
  EXPECT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_TRUE(Folder().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExportTest, TwoSlidesWithPicturesColourAndLinks) {
  qxPage* intro = AddSlide("Intro", 1000);
  AddSlide("Sales 1998!", 2000);
  qxItem* ellipse = Add(intro, 2, {100, 100, 160, 140}, RGB(0, 0, 255), "Logo");
  Link(ellipse, 0, "http://example.com/?q=\"x\"");
  Add(intro, 1, {300, 50, 400, 90}, RGB(255, 0, 0), "Bar");
  Link(Add(presentation_->lastSlide, 2, {10, 10, 50, 50}, RGB(0, 128, 0)), 2);
  settings_->navigationBottom = 1;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_TRUE(boxes_.empty());

  const std::string first = Read(root_ / "out" / "Intro.html");
  const std::string second = Read(root_ / "out" / "Sales_1998_.html");
  EXPECT_NE(first.find("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; URL=Sales_1998_.html\">\r\n"), std::string::npos);
  EXPECT_NE(second.find("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"2; URL=Intro.html\">\r\n"), std::string::npos);
  EXPECT_NE(first.find("<A HREF=\"http://example.com/?q='x'\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"60\" HEIGHT=\"40\" "
                       "BORDER=\"0\" ALT=\"Logo\"></A>"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("BGCOLOR=#ff0000"), std::string::npos) << "the bar is a plain colour cell";
  EXPECT_NE(second.find("<A HREF=\"Intro.html\"><IMG SRC=\"2Item3st.gif\""), std::string::npos) << second;
  EXPECT_NE(first.find("<A HREF=\"Sales_1998_.html\">Next</A>"), std::string::npos);

  // The list names exactly what lies in the folder; the log is gone.
  std::set<std::string> folder = Folder();
  EXPECT_EQ(folder.count("EXPHTML.LOG"), 0u);
  folder.erase("files.txt");
  EXPECT_EQ(ListedFiles(), folder);
  EXPECT_EQ(folder, (std::set<std::string>{"Intro.html", "Sales_1998_.html", "1Item1st.gif", "2Item3st.gif",
                                           "TABLETOP.GIF"}));
}

TEST_F(ExportTest, NamesStayUniqueAndPagesLinkToEachOther) {
  AddSlide("Intro");
  AddSlide("intro");
  AddSlide("");
  settings_->navigationTop = 1;
  settings_->writeFileList = 0;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_EQ(settings_->fileListName[0], 0);
  std::set<std::string> folder = Folder();
  EXPECT_EQ(folder, (std::set<std::string>{"Intro.html", "intro2.html", "3.html", "TABLETOP.GIF"}));
  const std::string middle = Read(root_ / "out" / "intro2.html");
  EXPECT_NE(middle.find("<A HREF=\"Intro.html\">Prev</A>"), std::string::npos) << middle;
  EXPECT_NE(middle.find("<A HREF=\"3.html\">Next</A>"), std::string::npos);
  EXPECT_NE(Read(root_ / "out" / "3.html").find("URL=Intro.html"), std::string::npos);
}

TEST_F(ExportTest, IdenticalItemsOnTwoSlidesShareOnePicture) {
  qxPage* one = AddSlide("One");
  qxPage* two = AddSlide("Two");
  Add(one, 2, {20, 20, 80, 60}, RGB(0, 0, 200));
  Add(two, 2, {200, 100, 260, 140}, RGB(0, 0, 200));
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_NE(Read(root_ / "out" / "Two.html").find("SRC=\"1Item1st.gif\""), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "out" / "2Item2st.gif"));
}

TEST_F(ExportTest, MissingSpacerStillWritesPagesAndNamesTheFile) {
  fs::remove(root_ / "player" / "TABLETOP.GIF");
  AddSlide("Only");
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_TRUE(fs::exists(root_ / "out" / "Only.html"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("An error occurred opening file"), std::string::npos);
  EXPECT_NE(boxes_[0].find("TABLETOP.GIF"), std::string::npos);
}

TEST_F(ExportTest, SingleSlidePreviewAndTheListIsPutBack) {
  AddSlide("First");
  qxPage* second = AddSlide("Second Page");
  AddSlide("Third");
  settings_->singleSlide = reinterpret_cast<qxObject*>(second);
  settings_->preview = 1;
  settings_->navigationBottom = 1;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_EQ(std::string(settings_->startPageAddress), "file:///" + Win(root_ / "out") + "\\Second_Page.html");
  EXPECT_EQ(std::string(settings_->firstPageName), "Second_Page");
  EXPECT_EQ(Read(root_ / "out" / "Second_Page.html").find("Next"), std::string::npos) << "one page has no bar";
  EXPECT_FALSE(fs::exists(root_ / "out" / "First.html"));
  EXPECT_EQ(presentation_->firstSlide->next, second);
  EXPECT_EQ(second->next, presentation_->lastSlide);
}

TEST_F(ExportTest, OverlappingItemsBecomeOneGroupPicture) {
  qxPage* slide = AddSlide("Group");
  Add(slide, 2, {10, 10, 110, 110}, RGB(0, 0, 255));
  Add(slide, 2, {60, 60, 160, 160}, RGB(255, 0, 0));
  Add(slide, 1, {300, 300, 340, 340}, RGB(0, 255, 0));
  expExportSlide flat = expFlattenSlide(slide);
  ASSERT_EQ(flat.items.size(), 2u);
  EXPECT_FALSE(flat.items[0].group);
  EXPECT_TRUE(flat.items[1].group);
  EXPECT_EQ(flat.items[1].items.size(), 2u);
  EXPECT_EQ(flat.items[1].rect.left, 10);
  EXPECT_EQ(flat.items[1].rect.bottom, 160);
}

TEST_F(ExportTest, AComponentOverlappingAPictureMovesOnePixelDown) {
  qxPage* slide = AddSlide("Apart");
  Add(slide, 2, {10, 10, 110, 110}, RGB(0, 0, 255));
  Add(slide, 69, {50, 109, 150, 200}, RGB(0, 0, 0));
  expExportSlide flat = expFlattenSlide(slide);
  ASSERT_EQ(flat.items.size(), 2u);
  EXPECT_TRUE(flat.items[0].moved);
  EXPECT_EQ(flat.items[0].rect.top, 110);
  EXPECT_EQ(flat.items[0].rect.bottom, 201);
  EXPECT_FALSE(flat.items[1].group);
}

// A page byte for byte with a text item and a picture whose image map
// has one rectangle linking out, its address's '"' written as '\''.
TEST_F(ExportTest, GoldenPageWithTextAndImageMap) {
  qxPage* slide = AddSlide("Map");
  AddText(slide, {40, 20, 600, 60}, "Our <offices> & more", 18);
  qxItem* picture = AddPicture(slide, {100, 100, 260, 220});
  qxItem* spot = Add(slide, 1, {120, 120, 180, 160}, RGB(0, 0, 0));
  Link(spot, 0, "http://example.com/\"east\"");
  qxObjectList* list = objListNew();
  list->memberType = 0x0100;
  list->classOnly = 1;
  ASSERT_EQ(objListAddTail(list, reinterpret_cast<qxObject*>(picture)), 0);
  ASSERT_EQ(objListAddTail(list, reinterpret_cast<qxObject*>(spot)), 0);
  qxObject* map = nullptr;
  ASSERT_EQ(qxCreateImageMap(reinterpret_cast<qxObject*>(list), &map, 0), 0);
  objListDestroy(list);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_EQ(Read(root_ / "out" / "Map.html"),
            "<HTML>\r\n"
            "<!-- Static pages written by the Quendar web export: one table per slide -->\r\n"
            "<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>Map</TITLE>\r\n"
            "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"15; URL=Map.html\">\r\n"
            "</HEAD>\r\n"
            "<BODY  BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"
            "<TABLE WIDTH=\"640\" HEIGHT=\"480\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"40\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"40\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"60\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"60\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"160\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"160\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"340\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"340\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"39\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"39\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"19\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"5\" WIDTH=\"639\" HEIGHT=\"19\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"32\"></TD>\r\n"
            "<TD ROWSPAN=\"4\" COLSPAN=\"1\" WIDTH=\"40\" HEIGHT=\"460\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"3\" WIDTH=\"560\" HEIGHT=\"32\">\r\n"
            "<TABLE WIDTH=\"560\" HEIGHT=\"32\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"560\" HEIGHT=\"29\">\r\n"
            "<TABLE WIDTH=\"560\" HEIGHT=\"29\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"560\" HEIGHT=\"29\" ALIGN = \"LEFT\" VALIGN=\"TOP\"><FONT FACE=\"Arial\" SIZE=\"5\" COLOR=\"#000000\">Our &lt;offices&gt; &amp; more</FONT>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</TD>\r\n"
            "<TD ROWSPAN=\"4\" COLSPAN=\"1\" WIDTH=\"39\" HEIGHT=\"460\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"49\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"3\" WIDTH=\"560\" HEIGHT=\"49\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"120\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"60\" HEIGHT=\"379\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"160\" HEIGHT=\"120\">\r\n"
            "<MAP NAME=\"1Item2st.jpgMAP\">\r\n"
            "<AREA SHAPE=\"RECT\" COORDS=\"20,20,80,60\" HREF=\"http://example.com/'east'\">\r\n"
            "</MAP>\r\n"
            "<IMG SRC=\"1Item2st.jpg\" WIDTH=\"160\" HEIGHT=\"120\" BORDER=\"0\" ALT=\"Image Map\" USEMAP=\"#1Item2st.jpgMAP\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"340\" HEIGHT=\"379\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"259\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"160\" HEIGHT=\"259\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</BODY>\r\n"
            "</HTML>\r\n");
  std::set<std::string> folder = Folder();
  folder.erase("files.txt");
  EXPECT_EQ(ListedFiles(), folder);
  EXPECT_EQ(folder, (std::set<std::string>{"Map.html", "1Item2st.jpg", "TABLETOP.GIF"}));
}

// A GIF picture shown at its natural size is its own file, byte for byte;
// shown larger it is drawn again at the size it has on the page.
TEST_F(ExportTest, PictureAtNaturalSizeKeepsItsOwnFile) {
  const fs::path gif = root_ / "plan.gif";
  bxPackedDib dib = Bands(48, 32);
  std::string name = Win(gif);
  LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
  ASSERT_NE(stream, -1);
  ASSERT_EQ(expWriteDibPicture(stream, dib, expKindGif), 0);
  bxClose(stream, nullptr);
  bxFreeDibBlock(dib);
  struct Case {
    RECT rect;
    const char* file;
    bool same;
  } cases[] = {{{100, 100, 148, 132}, "1Item1st.gif", true}, {{100, 100, 196, 164}, "1Item1st.jpg", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    StartAgain();
    qxItem* item = AddPicture(AddSlide("Plan"), c.rect);
    auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
    GlobalFree(picture->dib);
    picture->dib = GlobalHandle(Bands(48, 32));
    GlobalUnlock(picture->dib);
    std::strcpy(picture->path, name.c_str());
    ASSERT_EQ(qxExportHTML(settings_.get()), 0);
    ASSERT_TRUE(fs::exists(root_ / "out" / c.file));
    EXPECT_EQ(Read(root_ / "out" / c.file) == Read(gif), c.same);
    if (HaveTool("identify")) {
      const std::string size =
          std::to_string(c.rect.right - c.rect.left) + " " + std::to_string(c.rect.bottom - c.rect.top);
      EXPECT_EQ(Shell("identify -format '%m %w %h' '" + (root_ / "out" / c.file).string() + "'"),
                std::string(c.same ? "GIF " : "JPEG ") + size);
    }
  }
}

// Text that overlaps nothing stays HTML text; turned into a picture of the
// part its lines cover when every text is to be one or when its fill is
// shaded, never when it is the author's own HTML. A run takes the item's link.
TEST_F(ExportTest, TextItemsStayTextUnlessTheyMustBePictures) {
  struct Case {
    const char* text;
    bool asPictures, shaded;
    const char* expected;
  } cases[] = {
      {"Sales <up> & \"more\"", false, false,
       "<FONT FACE=\"Arial\" SIZE=\"5\" COLOR=\"#000000\"><A HREF=\"http://example.com/\">Sales &lt;up&gt; &amp; "
       "&quot;more&quot;</A></FONT>"},
      {"Sales", true, false, "<A HREF=\"http://example.com/\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"300\" HEIGHT=\"31\""},
      {"Sales", false, true, "<A HREF=\"http://example.com/\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"300\" HEIGHT=\"31\""},
      {"^rAw<B>bold</B>", true, false, "WIDTH=\"300\" HEIGHT=\"100\"><B>bold</B></TD>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StartAgain();
    settings_->textAsPictures = c.asPictures ? 1 : 0;
    qxItem* text = AddText(AddSlide("Words"), {40, 100, 340, 200}, c.text, 18);
    Link(text, 0, "http://example.com/");
    if (c.shaded) {
      text->style->flags = 0x0001;
      text->style->dataPair = objNewDataPair();
    }
    ASSERT_EQ(qxExportHTML(settings_.get()), 0);
    const std::string page = Read(root_ / "out" / "Words.html");
    EXPECT_NE(page.find(c.expected), std::string::npos) << page;
    EXPECT_EQ(fs::exists(root_ / "out" / "1Item1st.gif") || fs::exists(root_ / "out" / "1Item1st.jpg"),
              std::string(c.expected).find("IMG") != std::string::npos);
  }
}

// A text box over a picture whose lines miss the picture stays text, one
// item to a line; the picture it overlaps is drawn on its own.
TEST_F(ExportTest, TextOverAPictureStaysTextOneItemPerLine) {
  qxPage* slide = AddSlide("Lines");
  AddText(slide, {40, 100, 600, 220}, "Revenue\nCosts", 18);
  Add(slide, 2, {300, 110, 500, 210}, RGB(0, 0, 255));
  expExportSlide flat = expFlattenSlide(slide);
  ASSERT_EQ(flat.items.size(), 3u);
  EXPECT_EQ(flat.items[0].line, 0);
  EXPECT_EQ(flat.items[1].line, 1);
  EXPECT_GT(flat.items[1].rect.top, flat.items[0].rect.bottom);
  EXPECT_LT(flat.items[0].rect.right, 300) << "a line is as wide as its text";
  EXPECT_TRUE(flat.items[2].group);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  const std::string page = Read(root_ / "out" / "Lines.html");
  EXPECT_NE(page.find("COLOR=\"#000000\">Revenue</FONT>\r\n</TR>"), std::string::npos) << page;
  EXPECT_NE(page.find("COLOR=\"#000000\">Costs</FONT>\r\n</TR>"), std::string::npos) << page;
  EXPECT_NE(page.find("<IMG SRC=\"1Item3st.gif\""), std::string::npos) << page;
}

// An internet component's record becomes its element and copies its files;
// a script whose code file is missing fails the page with 2005.
TEST_F(ExportTest, ComponentRecordsBecomeTheirElements) {
  fs::create_directories(root_ / "ticker");
  std::ofstream(root_ / "ticker" / "Ticker.class", std::ios::binary) << "CAFEBABE";
  struct Param {
    const char* name;
    const char* value;
    LONG flags;
  };
  struct Case {
    LONG kind;
    std::vector<Param> params;
    LONG status;
    const char* expected;
  } cases[] = {
      {0, {{"*CLASSID", "Ticker.class", 0}, {"#PARAM:Speed", "5", 0}, {"#PARAM:Data", "a", 1}}, 0,
       "<APPLET CODEBASE=\"ticker\" CODE=\"Ticker.class\" WIDTH=\"200\" HEIGHT=\"100\" ALT=\"Stock ticker\">"
       "\r\n<PARAM NAME=\"Speed\" VALUE=\"5\">\r\n<PARAM NAME=\"Data\" REFVALUE=\"a\">\r\nStock ticker\r\n</APPLET>"},
      {4, {{"CODE", "missing.js", 0}}, 2005, "<SCRIPT LANGUAGE=\"JAVASCRIPT\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StartAgain();
    boxes_.clear();
    qxItem* item = Add(AddSlide("Parts"), 69, {100, 100, 300, 200}, 0);
    qxEntryTable* table = objNewEntryTable(static_cast<LONG>(c.params.size()));
    table->kind = c.kind;
    table->strings[0] = Copy(Win(root_ / "ticker"));
    table->strings[1] = Copy("ticker");
    table->strings[2] = Copy("Stock ticker");
    for (size_t i = 0; i < c.params.size(); ++i) {
      table->entries[i].name = Copy(c.params[i].name);
      table->entries[i].texts[2] = Copy(c.params[i].value);
      table->entries[i].values[2] = c.params[i].flags;
    }
    item->entryTable = table;
    EXPECT_EQ(qxExportHTML(settings_.get()), c.status);
    const std::string page = Read(root_ / "out" / "Parts.html");
    EXPECT_NE(page.find(c.expected), std::string::npos) << page;
    if (c.status == 0) {
      EXPECT_EQ(Read(root_ / "out" / "ticker" / "Ticker.class"), "CAFEBABE");
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_NE(boxes_[0].find("missing.js"), std::string::npos) << boxes_[0];
    }
  }
}

// An actor of three frames becomes one animated GIF: giflib reads back its
// frames, their delays (their own, or the item's frame rate) and the loop.
TEST_F(ExportTest, AnimatedActorBecomesAnAnimatedGif) {
  struct Case {
    LONG rate;
    int delays[3];  // hundredths of a second
  } cases[] = {{0, {10, 20, 30}}, {5, {20, 20, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    StartAgain();
    qxPage* slide = AddSlide("Walk");
    auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
    objAddResource(presentation_, &actor->head);
    actor->rect = {0, 0, 16, 12};
    for (int i = 0; i < 3; ++i) {
      qxMediaInstance* frame = objNewMediaInstance();
      bxPackedDib dib = Bands(16, 12, static_cast<BYTE>(i));
      frame->dib = GlobalHandle(dib);
      GlobalUnlock(frame->dib);
      frame->rect = {0, 0, 16, 12};
      frame->delay = 100 * (i + 1);
      frame->actor = &actor->head;
      objAddMediaInstance(&actor->head, frame);
    }
    qxItem* item = Add(slide, item_kind::kActor, {100, 100, 116, 112}, 0);
    item->style->flags = 0;
    item->actor = &actor->head;
    item->file.lpSwitch = 1;
    item->file.values[1] = c.rate;
    ASSERT_EQ(qxExportHTML(settings_.get()), 0);
    EXPECT_NE(Read(root_ / "out" / "Walk.html").find("<IMG SRC=\"1Item1st.gif\" WIDTH=\"16\" HEIGHT=\"12\""),
              std::string::npos);
    const fs::path file = root_ / "out" / "1Item1st.gif";
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 3);
    bool loops = false;
    for (int i = 0; i < 3; ++i) {
      GraphicsControlBlock gcb{};
      ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
      EXPECT_EQ(gcb.DelayTime, c.delays[i]);
      for (int e = 0; e < gif->SavedImages[i].ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = gif->SavedImages[i].ExtensionBlocks[e];
        loops = loops || (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0);
      }
    }
    EXPECT_TRUE(loops);
    DGifCloseFile(gif, &error);
    if (HaveTool("identify")) {
      EXPECT_EQ(Shell("identify -format '%m %w %h\\n' '" + file.string() + "' | head -1"), "GIF 16 12\n");
    }
  }
}

// Engine #365 trims partial overlaps, leaves contained items and stops at a slide without items.
TEST_F(ExportTest, ResolveOverlapsTrimsItems) {
  qxPage* first = AddSlide("One");
  AddSlide("Empty");
  qxPage* third = AddSlide("Three");
  qxItem* left = Add(first, 1, {0, 0, 100, 100}, 0);
  qxItem* right = Add(first, 1, {80, 10, 200, 90}, 0);
  qxItem* inner = Add(first, 1, {150, 20, 160, 30}, 0);
  qxItem* untouched = Add(third, 1, {0, 0, 100, 100}, 0);
  Add(third, 1, {50, 50, 150, 150}, 0);
  EXPECT_EQ(qxResolveItemOverlaps(nullptr), 2200);
  EXPECT_EQ(qxResolveItemOverlaps(reinterpret_cast<qxObject*>(presentation_)), 0);
  EXPECT_EQ(left->bounds.unscaled.right, 80);
  EXPECT_EQ(right->bounds.unscaled.left, 80);
  EXPECT_EQ(inner->bounds.unscaled.left, 150);
  EXPECT_EQ(untouched->bounds.unscaled.right, 100);
  EXPECT_EQ(qxResolveItemOverlaps(reinterpret_cast<qxObject*>(third)), 0);
  EXPECT_EQ(untouched->bounds.unscaled.right, 50);
}

// Playback's answer for a sound's source, recorded.
class SourcePlayback : public engine::PlaybackService {
 public:
  const char* sndSourceName(qxSound* sound, BOOL wantAddress) override {
    asked.emplace_back(sound, wantAddress);
    return wantAddress ? nullptr : source.c_str();
  }
  std::string source;
  std::vector<std::pair<qxSound*, BOOL>> asked;
};

// Three sounds that no button plays give the page one sound, copied beside it.
TEST_F(ExportTest, UnplayedSoundsBecomeOnePageSound) {
  qxPage* slide = AddSlide("Music");
  std::vector<qxItem*> sounds;
  for (int i = 0; i < 3; ++i) {
    qxMediaResource* sound = objNewResource(0x0404);
    objAddResource(presentation_, sound);
    qxItem* item = Add(slide, 64, {0, 0, 0, 0}, 0);
    item->sound = sound;
    sounds.push_back(item);
  }
  Link(Add(slide, 1, {10, 10, 50, 50}, RGB(1, 2, 3)), 0)->soundItem = sounds[1];
  expExportSlide flat = expFlattenSlide(slide);
  EXPECT_EQ(flat.pageSound, sounds[0]);
  EXPECT_EQ(flat.items.size(), 1u);

  std::ofstream(root_ / "ding.wav", std::ios::binary) << "RIFF-wave";
  SourcePlayback playback;
  playback.source = Win(root_ / "ding.wav");
  engine::InstallPlayback(&playback);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  engine::InstallPlayback(nullptr);
  const std::string page = Read(root_ / "out" / "Music.html");
  EXPECT_NE(page.find("<EMBED SRC=\"ding.wav\" AUTOSTART=TRUE HIDDEN=TRUE MASTERSOUND>\r\n<BGSOUND SRC=\"ding.wav\">"),
            std::string::npos)
      << page;
  EXPECT_TRUE(fs::exists(root_ / "out" / "ding.wav"));
  EXPECT_EQ(ListedFiles().count("ding.wav"), 1u);
  // The button's sound is asked for by its link, the page sound by the head.
  std::set<qxSound*> asked;
  for (const auto& [sound, address] : playback.asked) asked.insert(sound);
  EXPECT_EQ(asked, (std::set<qxSound*>{reinterpret_cast<qxSound*>(sounds[0]->sound),
                                       reinterpret_cast<qxSound*>(sounds[1]->sound)}));
  EXPECT_NE(page.find("<A HREF=\"ding.wav\">"), std::string::npos);
}

// A sound kept in the presentation file is written beside the page once as
// "Snd1St.WAV", for the page and for the button that plays it; a sound
// without data leaves no file, no link and the status 2101.
TEST_F(ExportTest, EmbeddedSoundIsWrittenBesideThePage) {
  const std::string wave = "RIFF-WAVEfmt-embedded-samples";
  std::ofstream(root_ / "talk.qsd", std::ios::binary) << std::string(100, 'x') << wave << "trailing";
  struct Case {
    bool hasData;
    const char* sound;
  } cases[] = {{true, "Snd1St.WAV"}, {false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hasData);
    StartAgain();
    qxPage* slide = AddSlide("Talk");
    auto* sound = reinterpret_cast<qxSound*>(objNewResource(0x0404));
    objAddResource(presentation_, &sound->head);
    std::strcpy(sound->sourceFile, Win(root_ / "talk.qsd").c_str());
    sound->dataPosition = 100;
    sound->embeddedSize = static_cast<LONG>(wave.size());
    sound->noSourceFile = c.hasData ? 0 : 1;
    qxItem* item = Add(slide, 64, {0, 0, 0, 0}, 0);
    item->sound = &sound->head;
    Link(Add(slide, 1, {10, 10, 50, 50}, RGB(1, 2, 3)), 0)->soundItem = item;
    Add(slide, 64, {0, 0, 0, 0}, 0)->sound = &sound->head;  // unplayed: the page's sound

    SourcePlayback playback;  // no file and no address: the data is the sound's own
    engine::InstallPlayback(&playback);
    ASSERT_EQ(qxExportHTML(settings_.get()), 0);
    engine::InstallPlayback(nullptr);
    const std::string page = Read(root_ / "out" / "Talk.html");
    if (c.sound != nullptr) {
      EXPECT_EQ(Read(root_ / "out" / c.sound), wave);
      EXPECT_NE(page.find("<BGSOUND SRC=\"Snd1St.WAV\">"), std::string::npos) << page;
      EXPECT_NE(page.find("<A HREF=\"Snd1St.WAV\">"), std::string::npos) << page;
      EXPECT_EQ(ListedFiles().count(c.sound), 1u);
    } else {
      EXPECT_EQ(page.find("WAV"), std::string::npos) << page;
      EXPECT_EQ(settings_->errorDetailCode, 2101);
    }
    std::set<std::string> folder = Folder();
    folder.erase("files.txt");
    EXPECT_EQ(ListedFiles(), folder);
  }
}

// A movie a browser can play is copied beside the page and its picture links
// to the copy; an overlay movie (player kind 3) stays a picture only.
TEST_F(ExportTest, PlayableMoviesAreCopiedAndLinked) {
  std::ofstream(root_ / "clip.avi", std::ios::binary) << "RIFF-avi-clip";
  std::ofstream(root_ / "tv.avi", std::ios::binary) << "RIFF-overlay";
  qxPage* slide = AddSlide("Movies");
  struct Case {
    const char* file;
    LONG playerKind;
    RECT rect;
  } cases[] = {{"clip.avi", 2, {20, 20, 180, 140}}, {"tv.avi", 3, {300, 20, 460, 140}}};
  for (const Case& c : cases) {
    auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
    objAddResource(presentation_, &movie->head);
    std::strcpy(movie->path, Win(root_ / c.file).c_str());
    movie->playerKind = c.playerKind;
    Add(slide, item_kind::kMovie, c.rect, RGB(0, 0, 0))->movie = &movie->head;
  }
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  const std::string page = Read(root_ / "out" / "Movies.html");
  EXPECT_NE(page.find("<A HREF=\"clip.avi\"><IMG SRC=\"1Item1st."), std::string::npos) << page;
  EXPECT_EQ(page.find("tv.avi"), std::string::npos) << page;
  EXPECT_EQ(Read(root_ / "out" / "clip.avi"), "RIFF-avi-clip");
  EXPECT_FALSE(fs::exists(root_ / "out" / "tv.avi"));
  std::set<std::string> folder = Folder();
  folder.erase("files.txt");
  EXPECT_EQ(ListedFiles(), folder);
}

// A background whose fill is not one colour becomes a picture 20 x 28 px
// larger than the slide, covering the page margins.
TEST_F(ExportTest, ShadedBackgroundIsAPictureLargerThanTheSlide) {
  qxPage* slide = AddSlide("Shaded");
  web_test::AddShadedBackground(slide);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  const std::string page = Read(root_ / "out" / "Shaded.html");
  EXPECT_NE(page.find("<BODY  BACKGROUND=\"ShadedBGst.jpg\" TEXT="), std::string::npos) << page;
  std::ifstream jpeg(root_ / "out" / "ShadedBGst.jpg", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(jpeg)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // The frame header gives the height and width.
  for (size_t at = 2; at + 9 < bytes.size(); ++at) {
    if (bytes[at] != 0xFF || (bytes[at + 1] != 0xC0 && bytes[at + 1] != 0xC2)) continue;
    EXPECT_EQ(bytes[at + 5] << 8 | bytes[at + 6], 480 + 28);
    EXPECT_EQ(bytes[at + 7] << 8 | bytes[at + 8], 640 + 20);
    return;
  }
  ADD_FAILURE() << "no JPEG frame header";
}

// The whole first page, byte for byte: refresh, word navigation, a linked
// picture with its description and a plain colour cell.
TEST_F(ExportTest, GoldenPageWithWordNavigation) {
  qxPage* intro = AddSlide("Intro", 1000);
  AddSlide("Sales", 2000);
  Link(Add(intro, 2, {100, 100, 160, 140}, RGB(0, 0, 255), "Logo"), 0, "http://example.com/?q=\"x\"");
  Add(intro, 1, {300, 50, 400, 90}, RGB(255, 0, 0), "Bar");
  settings_->navigationBottom = 1;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);
  EXPECT_EQ(Read(root_ / "out" / "Intro.html"),
            "<HTML>\r\n"
            "<!-- Static pages written by the Quendar web export: one table per slide -->\r\n"
            "<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>Intro</TITLE>\r\n"
            "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; URL=Sales.html\">\r\n"
            "</HEAD>\r\n"
            "<BODY  BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"
            "<TABLE WIDTH=\"640\" HEIGHT=\"480\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"100\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"100\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"60\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"60\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"140\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"140\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"100\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"100\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"239\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"239\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"50\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"5\" WIDTH=\"639\" HEIGHT=\"50\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"40\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"3\" WIDTH=\"300\" HEIGHT=\"50\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"100\" HEIGHT=\"40\" BGCOLOR=#ff0000><TABLE WIDTH=\"100\" HEIGHT=\"40\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" BGCOLOR=#ff0000><TD WIDTH=\"100\" HEIGHT=\"40\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" BGCOLOR=#ff0000></TD></TABLE></TD>\r\n"
            "<TD ROWSPAN=\"4\" COLSPAN=\"1\" WIDTH=\"239\" HEIGHT=\"429\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"10\"></TD>\r\n"
            "<TD ROWSPAN=\"3\" COLSPAN=\"1\" WIDTH=\"100\" HEIGHT=\"389\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"40\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"100\" HEIGHT=\"379\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"60\" HEIGHT=\"40\"><A HREF=\"http://example.com/?q='x'\"><IMG SRC=\"1Item1st.gif\" WIDTH=\"60\" HEIGHT=\"40\" BORDER=\"0\" ALT=\"Logo\"></A></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"140\" HEIGHT=\"379\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"339\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"60\" HEIGHT=\"339\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "<HR><B>\r\n"
            "<TABLE WIDTH=\"328\" HEIGHT=\"38\" BORDER=\"4\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">First</TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">Prev</TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Sales.html\">Next</A></TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Sales.html\">Last</A></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</B>\r\n"
            "</BODY>\r\n"
            "</HTML>\r\n");
}

// Picture navigation and the address block dated by an injected clock and locale.
TEST_F(ExportTest, GoldenPageWithPictureNavigationAndAddress) {
  for (const char* name : {"FIRST.GIF", "PREV.GIF", "NEXT.GIF", "LAST.GIF"})
    std::ofstream(root_ / "player" / name, std::ios::binary) << "GIF89a-" << name;
  AddSlide("One");
  AddSlide("Two");
  settings_->navigationTop = 1;
  settings_->navigationPictures = 1;
  settings_->dateLine = 1;
  std::strcpy(settings_->dateLabel, "Updated");
  settings_->mailLine = 1;
  std::strcpy(settings_->mailLabel, "Mail:");
  std::strcpy(settings_->mailAddress, "me@example.com");
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 18;
  t.wHour = 9;
  t.wMinute = 5;
  FILETIME local{}, utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&t, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  platform::SetWallClock(uint64_t{utc.dwHighDateTime} << 32 | utc.dwLowDateTime);
  ASSERT_TRUE(WriteProfileStringA("intl", "sLongDate", "d MMMM yyyy"));
  const LONG status = qxExportHTML(settings_.get());
  platform::SetWallClock(0);
  WriteProfileStringA("intl", "sLongDate", "dddd, MMMM d, yyyy");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Read(root_ / "out" / "Two.html"),
            "<HTML>\r\n"
            "<!-- Static pages written by the Quendar web export: one table per slide -->\r\n"
            "<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>Two</TITLE>\r\n"
            "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"15; URL=One.html\">\r\n"
            "</HEAD>\r\n"
            "<BODY  BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"
            "<B>\r\n"
            "<TABLE WIDTH=\"640\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">\r\n"
            "<TD WIDTH=\"160\"><A HREF=\"One.html\"><IMG SRC=\"FIRST.GIF\" BORDER=\"0\"></A></TD>\r\n"
            "<TD WIDTH=\"160\"><A HREF=\"One.html\"><IMG SRC=\"PREV.GIF\" BORDER=\"0\"></A></TD>\r\n"
            "<TD WIDTH=\"160\"><IMG SRC=\"NEXT.GIF\" BORDER=\"0\"></TD>\r\n"
            "<TD WIDTH=\"160\"><IMG SRC=\"LAST.GIF\" BORDER=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</B>\r\n"
            "<HR><TABLE WIDTH=\"640\" HEIGHT=\"480\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"639\" HEIGHT=\"0\"><IMG SRC=\"TABLETOP.GIF\" WIDTH=\"639\" HEIGHT=\"1\" BORDER=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"479\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"639\" HEIGHT=\"479\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "<HR><ADDRESS>\r\n"
            "<FONT COLOR=\"#000000\">\r\n"
            "Updated 18 December 2026 9:05 AM<BR>\r\n"
            "Mail: <A HREF=\"mailto:me@example.com\">me@example.com</A><BR>\r\n"
            "</FONT>\r\n"
            "</ADDRESS>\r\n"
            "</BODY>\r\n"
            "</HTML>\r\n");
  std::set<std::string> folder = Folder();
  folder.erase("files.txt");
  EXPECT_EQ(ListedFiles(), folder);
  EXPECT_EQ(folder, (std::set<std::string>{"One.html", "Two.html", "TABLETOP.GIF", "FIRST.GIF", "PREV.GIF",
                                           "NEXT.GIF", "LAST.GIF"}));
}

// A page of pictures that do not overlap looks in Chromium as the engine
// draws the slide, placed at the page margins (10, 14).
TEST_F(ExportTest, ChromiumShowsThePageAsTheEngineDrawsTheSlide) {
  for (const char* tool : {"chromium", "convert", "compare"}) {
    if (HaveTool(tool)) continue;
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << tool << " is missing";
    GTEST_SKIP() << tool << " is missing";
  }
  qxPage* slide = AddSlide("Shapes");
  Add(slide, 2, {40, 30, 200, 150}, RGB(0, 0, 255));
  Add(slide, 1, {300, 200, 420, 260}, RGB(255, 0, 0));
  Add(slide, 2, {450, 300, 600, 460}, RGB(0, 160, 0));
  ASSERT_EQ(qxExportHTML(settings_.get()), 0);

  bxPackedDib dib = gfxRenderSlideToDIB(slide, nullptr);
  ASSERT_NE(dib, nullptr);
  std::string engineShot = Win(root_ / "engine.bmp");
  LONG stream = bxOpenEx(engineShot.data(), BXF_WRITE | BXF_CREATE);
  ASSERT_NE(stream, -1);
  EXPECT_EQ(expWriteDibPicture(stream, dib, expKindBitmap), 0);
  bxClose(stream, nullptr);
  bxFreeDibBlock(dib);

  const fs::path shot = root_ / "chromium.png";
  Shell("timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" + (root_ / "profile").string() +
      "' --window-size=700,540 --screenshot='" + shot.string() + "' 'file://" + (root_ / "out" / "Shapes.html").string() +
      "' >/dev/null 2>&1");
  ASSERT_TRUE(fs::exists(shot));
  // Pixels that differ by more than 15 %: the shapes' anti-aliased edges and the spacer row's 1 px.
  const std::string differing =
      Shell("convert '" + shot.string() + "' -crop 640x480+10+14 +repage '" + (root_ / "page.png").string() +
            "' && compare -metric AE -fuzz 15% '" + (root_ / "engine.bmp").string() + "' '" +
            (root_ / "page.png").string() + "' null: 2>&1");
  ASSERT_FALSE(differing.empty());
  EXPECT_LT(std::stod(differing), 640 * 480 / 100) << differing;
}

// Pages for the JavaScript player: one per slide, written last slide first,
// with the player library copied beside them.
TEST_F(ExportTest, PlayerPagesForTheJavaScriptPlayer) {
  std::ofstream(root_ / "player" / "Zorb.js") << "// player";
  std::ofstream(root_ / "player" / "qndndb.htm") << "<HTML></HTML>";
  AddSlide("Intro", 10000);
  AddSlide("End", 5000);
  settings_->exportFlags = expPlayerPages;
  settings_->playerFlavour = 1;
  settings_->pageColour = RGB(0x10, 0x20, 0x30);
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  EXPECT_EQ(Folder(), (std::set<std::string>{"End.html", "Intro.html", "Zorb.js", "files.txt", "qndndb.htm"}));
  EXPECT_EQ(Read(root_ / "out" / "Intro.html"),
            "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\n"
            "<TITLE>Intro</TITLE>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">\n<!--\n"
            "var isNS4=(navigator.appName=='Netscape')&&(parseInt(navigator.appVersion.substring(0,1))>=4);\n"
            "var MS=navigator.appVersion.indexOf('MSIE');\n"
            "var isIE4=(MS>0)&&(parseInt(navigator.appVersion.substring(MS+5,MS+6))>=4);\n"
            "if(!(isIE4||isNS4)){location.href='qndndb.htm';document.write('<BODY BGCOLOR=\"#ffffff\" "
            "TEXT=\"#ffffff\"><PLAINTEXT>');}\n//-->\n</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"Zorb.js\"></SCRIPT>\n"
            "<STYLE TYPE=\"text/css\">\n.gotoref {color: #0000ff; cursor: hand; text-decoration: underline;}\n"
            ".control {color: #0000ff; cursor: hand; text-decoration: underline;}\n</STYLE>\n</HEAD>\n"
            "<BODY BGCOLOR=#102030 TEXT=#000000 LINK=#0000ff VLINK=#0000ff LEFTMARGIN=0 TOPMARGIN=14>\n"
            "<DIV ID='qndDPIQuery' STYLE='position:absolute; height:72pt;'></DIV>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">getScale(96);</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivSt('SCL',0,0,640,480,1,0,0));</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">document.onclick=clickHandler;</SCRIPT>\n"
            "<TABLE BGCOLOR=#ffffff WIDTH=\"100%\" HEIGHT=\"100%\" BORDER=0 CELLSPACING=0 CELLPADDING=0>"
            "<TR><TD>&nbsp</TD></TR></TABLE>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">\n</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivEnd());</SCRIPT>\n"
            "<SCRIPT LANGUAGE=\"JavaScript\">\n"
            "InitSlide(10000,0,100);\nsetNext('End.html');\n"
            "nImgPct=50;\nstartTimeline();\n</SCRIPT>\n"
            "</BODY>\n</HTML>\n");
  EXPECT_NE(Read(root_ / "out" / "End.html").find("setNext('Intro.html');"), std::string::npos);
  // The first slide's page is the last file written.
  const std::string list = Read(root_ / "out" / "files.txt");
  EXPECT_LT(list.find("End.html"), list.find("Intro.html"));
  EXPECT_LT(list.find("Zorb.js"), list.find("End.html"));
}

// With the static pages too, old browsers go to the slide's static page and
// the list holds the static files first.
TEST_F(ExportTest, PlayerPagesBesideStaticPages) {
  std::ofstream(root_ / "player" / "lvFuncs.js") << "// applet";
  std::ofstream(root_ / "player" / "zorb.cab") << "cab";
  std::ofstream(root_ / "player" / "zorb.jar") << "jar";
  std::ofstream(root_ / "out" / "files.txt");
  AddSlide("Intro", 10000);
  settings_->exportFlags = expStaticPages | expPlayerPages;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  EXPECT_FALSE(fs::exists(root_ / "out" / "qndndb.htm"));
  const std::string page = Read(root_ / "out" / "Intro.html");
  EXPECT_NE(page.find("if(!(isIE4||isNS4)||(!navigator.javaEnabled())){location.href='IntroSt.html';"),
            std::string::npos);
  EXPECT_NE(page.find("<BODY BGCOLOR=#000000 TEXT=#000000 LINK=#0000ff VLINK=#0000ff LEFTMARGIN=0 TOPMARGIN=14 "
                      "onLoad=\"getSlideData();playSlide();\" onUnload=\"unloadSlide()\">"),
            std::string::npos);
  EXPECT_NE(page.find("<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"Intro.js\"></SCRIPT>"), std::string::npos);
  EXPECT_NE(page.find("<APPLET code=\"com.quendar.zorb.ZorbApplet.class\" name=\"ZorbApplet\" "
                      "archive=\"./zorb.jar\" width=10 height=10 MAYSCRIPT>"),
            std::string::npos);
  EXPECT_NE(page.find("getSlideData(); startPlay();"), std::string::npos);
  const std::string script = Read(root_ / "out" / "Intro.js");
  EXPECT_EQ(script.substr(0, 24), "function getSlideData()\n");
  EXPECT_NE(script.find("slide.setNextSlide('Intro.html', 0, 0);\n"), std::string::npos);
  EXPECT_NE(script.find("return 'Intro.html;';\n}\n"), std::string::npos);
  const std::string list = Read(root_ / "out" / "files.txt");
  EXPECT_LT(list.find("IntroSt.html"), list.find("lvFuncs.js"));
  EXPECT_LT(list.find("zorb.jar"), list.find("Intro.js"));
}

TEST_F(ExportTest, PlayerPagesNeedLongNamesAndTheirPlayer) {
  std::ofstream(root_ / "player" / "qndndb.htm") << "<HTML></HTML>";
  AddSlide("Intro", 10000);
  settings_->exportFlags = expPlayerPages;
  settings_->playerFlavour = 1;
  struct Case {
    DWORD longest;
    bool player;
    LONG status;
  } cases[] = {{12, true, 2306}, {13, true, 0}, {0, false, 2001}};
  for (const Case& c : cases) {
    fs::remove(root_ / "player" / "Zorb.js");
    if (c.player) std::ofstream(root_ / "player" / "Zorb.js") << "// player";
    platform::SetNameLengthOverride('C', c.longest);
    EXPECT_EQ(qxExportHTML(settings_.get()), c.status) << c.longest;
    EXPECT_EQ(fs::exists(root_ / "out" / "Intro.html"), c.status == 0) << c.longest;
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
  }
  platform::SetNameLengthOverride('C', 0);
  EXPECT_EQ(settings_->errorDetailCode, 2005);
}

TEST_F(ExportTest, AnimationFilesOfTheSlides) {
  AddSlide("Intro", 10000);
  settings_->exportFlags = expAnimationFiles;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  EXPECT_EQ(Folder(), (std::set<std::string>{"Intro.anm", "files.txt"}));
  EXPECT_EQ(Read(root_ / "out" / "Intro.anm"),
            "<MOVIE Width=640 Height=480 TimeInterval=100 Duration=100 Background=\"255,255,255\">\n</MOVIE>\n");
}

// Items reach the page as divisions holding their pictures.
TEST_F(ExportTest, PlayerPageItemsAreDivisionsWithPictures) {
  std::ofstream(root_ / "player" / "Zorb.js") << "// player";
  std::ofstream(root_ / "player" / "qndndb.htm") << "<HTML></HTML>";
  qxPage* slide = AddSlide("Intro", 10000);
  Add(slide, item_kind::kRectangle, {100, 50, 300, 150}, RGB(200, 0, 0), "Box");
  Add(slide, item_kind::kRectangle, {10, 10, 20, 20}, RGB(0, 0, 200));
  settings_->exportFlags = expPlayerPages;
  settings_->playerFlavour = 1;
  ASSERT_EQ(qxExportHTML(settings_.get()), 0) << settings_->errorDetailText;
  const std::string page = Read(root_ / "out" / "Intro.html");
  EXPECT_NE(page.find("<SCRIPT LANGUAGE=\"JavaScript\">\ndocument.write(\n"
                      "DivSt('Box',100,50,200,100,1,0,0),\nImObj('BoxIm','1Box.jpg',200,100,'',''),\nDivEnd(),\n"
                      "DivSt('Item2',10,10,10,10,1,0,0),\n"
                      "'\\x3CTABLE BORDER=0 CELLSPACING=0 CELLPADDING=0>\\x3CTR>\\x3CTD WIDTH=10 HEIGHT=10>',\n"
                      "ImObj('Item2Im','1Item2.jpg',10,10,'',''),\n'\\x3C/TD>\\x3C/TR>\\x3C/TABLE>',\nDivEnd(),\n"
                      "' ');\n</SCRIPT>\n"),
            std::string::npos)
      << page;
  EXPECT_TRUE(HaveTool("identify"));
  EXPECT_EQ(Shell("identify -format '%m %wx%h' '" + (root_ / "out" / "1Box.jpg").string() + "'"), "JPEG 200x100");
}

}  // namespace export_html_test
