// Items of the player pages and animation files through the whole export:
// clicks, pointed-at and pressed looks, sounds, shared pictures and actors.
#include "model/model.h"
#include "model/page_sound.h"
#include "objects/object_list.h"
#include "text/txobject.h"
#include "render/scale.h"
#include "sndport/playback_service.h"
#include "spload/transitions.h"
#include "text/txengine.h"
#include "web_test_files.h"

#include <platform/user/message_box.h>
#include <qndul50/memory.h>
#include <qnden50/webexport.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace player_items_test {

namespace fs = std::filesystem;
using web_test::Copy;
using web_test::Read;
using web_test::Shell;
using web_test::Win;

// Sounds taken from files, as the playback service reports them.
class FileSounds : public engine::PlaybackService {
 public:
  const char* sndSourceName(qxSound* sound, BOOL wantAddress) override {
    return wantAddress || sound->embedded != 0 || sound->sourceFile[0] == 0 ? nullptr : sound->sourceFile;
  }
};

class PlayerItems : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("items_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "player");
    for (const char* file : {"Zorb.js", "lvFuncs.js", "zorb.cab", "zorb.jar", "qndndb.htm"})
      std::ofstream(root_ / "player" / file) << file;
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    intro_ = AddSlide("Intro");
    end_ = AddSlide("End");
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->recordSize = sizeof(expExportSettings);
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
    std::strcpy(settings_->outputDirectory, Win(root_ / "out").c_str());
    std::strcpy(settings_->playerFilesDirectory, Win(root_ / "player").c_str());
    settings_->exportFlags = expPlayerPages;
    settings_->playerFlavour = 1;
    settings_->jpegQuality = 2;
    previous_ = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDOK; });
    engine::InstallPlayback(&sounds_);
  }
  void TearDown() override {
    engine::InstallPlayback(nullptr);
    platform::user::SetMessageBoxHandler(previous_);
    objFreePresentation(presentation_);
  }
  qxPage* AddSlide(const char* name) {
    qxPage* slide = objNewSlide();
    std::strncpy(slide->name, name, sizeof slide->name - 1);
    slide->duration = 10000;
    objLinkPage(presentation_, slide, kInsertLast, nullptr);
    return slide;
  }
  qxItem* Add(qxPage* slide, BYTE kind, const RECT& r, COLORREF colour, const char* name) {
    qxItem* item = objNewItem(slide);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    item->buffer = Copy(name);
    objInsertItem(slide, item);
    return item;
  }
  // A text item without fill in 12 points.
  qxItem* AddText(qxPage* slide, const RECT& r, const std::string& text, const char* name) {
    qxItem* item = Add(slide, item_kind::kText, r, RGB(0, 0, 0), name);
    item->style->flags = 0;
    gfxRescaleScaledRect(&item->frame, &presentation_->scale, &presentation_->scale, FALSE);
    gfxRescaleScaledRect(&item->bounds, &presentation_->scale, &presentation_->scale, FALSE);
    qxObject* instance = txObject(txNewInstance(presentation_->textContext));
    txReplaceSelection(instance, text.c_str());
    const txSelection all{1, static_cast<LONG>(text.size()) + 1, 1};
    txSetSelection(instance, &all);
    txSetFontSize(instance, 12 * 16);
    item->text = objNewTextRecord(instance);
    return item;
  }
  qxInteraction* Interact(qxItem* item) {
    qxInteraction* interaction = objNewInteraction();
    interaction->ownerItem = item;
    item->interaction = interaction;
    return interaction;
  }
  std::string Page(const char* file) { return Read(root_ / "out" / file); }
  // A new presentation of the two slides.
  void StartAgain() {
    objFreePresentation(presentation_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    intro_ = AddSlide("Intro");
    end_ = AddSlide("End");
    settings_->presentation = reinterpret_cast<qxObject*>(presentation_);
  }
  LONG Export() { return qxExportHTML(settings_.get()); }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  qxPage* intro_ = nullptr;
  qxPage* end_ = nullptr;
  std::unique_ptr<expExportSettings> settings_;
  platform::user::MessageBoxHandler previous_;
  FileSounds sounds_;
};

// A click to the next slide with a shaded look under the pointer: the link,
// the swapped pictures, the preloaded one, and a darker over picture.
TEST_F(PlayerItems, LinkWithPointedAtLook) {
  qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {100, 50, 300, 150}, RGB(200, 120, 40), "Box"));
  click->targetFlags = 1;
  click->lookWord = (2 << 2) | 3;  // rollover shaded; trigger look normal
  click->texts[2] = Copy("Next 'page'");
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("DivSt('Box',100,50,200,100,1,0,0),\n"
                      "'\\x3CA HREF=\\\"End.html\\\" onMouseOver=\\\"setIm(document,\\'BoxIm\\',\\'1BoxOVR.gif\\')\\\" "
                      "onMouseOut=\\\"setIm(document,\\'BoxIm\\',\\'1Box.jpg\\')\\\">',\n"
                      "ImObj('BoxIm','1Box.jpg',200,100,'Next \\'page\\'',''),\n'\\x3C/A>',\nDivEnd(),\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivSt('PreloadImages',-10000,0,1000,480,1,0,0));"
                      "</SCRIPT>\n<IMG SRC=\"1BoxOVR.gif\">\n"),
            std::string::npos)
      << page;
  EXPECT_FALSE(fs::exists(root_ / "out" / "1BoxDWN.jpg"));
  auto mean = [&](const char* file) {
    return std::stod(Shell("identify -format '%[fx:mean]' '" + (root_ / "out" / file).string() + "'"));
  };
  EXPECT_LT(mean("1BoxOVR.gif"), mean("1Box.jpg") - 0.05);
}

// What the applet flavour writes for each kind of click of one item.
TEST_F(PlayerItems, AppletClicksByKind) {
  settings_->playerFlavour = 0;
  struct Case {
    BYTE action, goTo;
    const char* address;
    const char* call;
  } cases[] = {
      {0, 1, "", " addInter('Box',0,2,0,0,'End.html','');\n"},
      {0, 2, "", " addInter('Box',0,2,0,0,'End.html','');\n"},
      {0, 3, "", " addInter('Box',0,2,0,0,'Intro.html','');\n"},
      {0, 4 | 0x40, "", " addInter('Box',0,2,0,64,'End.html','');\n"},
      {0, 7, "", " addInter('Box',0,4,0,0,'','');\n"},
      {0, 8, "", " addInter('Box',0,6,1,0,'End.html','');\n"},
      {0, 26, "", " addInter('Box',0,1,0,0,'javascript:pauseSlide();','_self');\n"},
      {9, 0, " http://x.org/a?b=1&c ", " addInter('Box',0,1,1,0,'http://x.org/a?b=1&amp;c','_self');\n"},
  };
  qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {10, 10, 110, 60}, RGB(0, 0, 200), "Box"));
  for (const Case& c : cases) {
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
    click->secondFlags = c.action;
    click->targetFlags = c.goTo;
    bxDisposPtr(click->media.data);
    click->media.data = *c.address ? Copy(c.address) : nullptr;
    ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
    const std::string script = Page("Intro.js");
    EXPECT_NE(script.find(c.call), std::string::npos) << c.call << script;
    EXPECT_NE(Page("Intro.html").find("'\\x3CA HREF=\\\"javascript:ZORB(0,\\'Box\\',0);\\\" onMouseDown="), std::string::npos);
  }
}

// Accented slide names: the applet's page asks for its script, and the
// script for the next page, in the escaped UTF-8 a browser sends, while the
// files keep their names.
TEST_F(PlayerItems, AccentedPagesAreLinkedFromTheirScriptsAsEscapedUtf8) {
  settings_->playerFlavour = 0;
  std::strncpy(intro_->name, "Caf\xe9", sizeof intro_->name - 1);
  std::strncpy(end_->name, "\xdaltimo", sizeof end_->name - 1);
  qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {10, 10, 110, 60}, RGB(0, 0, 200), "Box"));
  click->targetFlags = 1;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Caf\u00e9.html");
  EXPECT_NE(page.find("SRC=\"Caf%C3%A9.js\""), std::string::npos) << page;
  const std::string script = Page("Caf\u00e9.js");
  EXPECT_NE(script.find("slide.setNextSlide('%C3%9Altimo.html', 0, 0);"), std::string::npos) << script;
  EXPECT_NE(script.find(" addInter('Box',0,2,0,0,'%C3%9Altimo.html','');"), std::string::npos) << script;
  EXPECT_NE(script.find("return 'Caf%C3%A9.html;%C3%9Altimo.html;"), std::string::npos) << script;
}

// The applet player gets the clicks that work on an item again after the
// item itself, named by the clicking item, numbered in the order found;
// a click that goes to an address works on no item and is left out.
TEST_F(PlayerItems, ClicksOnAnItemFollowItsOwnCall) {
  qxItem* shown = Add(intro_, item_kind::kRectangle, {300, 200, 400, 260}, RGB(0, 200, 0), "Shown");
  struct Click {
    const char* name;
    BYTE action;
    WORD command;
  };
  for (const Click& c : {Click{"Box", 1 | 0x40, 2}, Click{"Web", 9, 0}, Click{"Knob", 1, 1}}) {
    qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {10, 10, 110, 60}, RGB(0, 0, 200), c.name));
    click->secondFlags = c.action;
    click->controlCommand = c.command;
    click->itemTargets[0] = shown;
    if (c.action == 9) click->media.data = Copy("http://example.com/");
  }
  settings_->playerFlavour = 0;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string script = Page("Intro.js");
  const size_t item = script.find("addIt('Shown',");
  ASSERT_NE(item, std::string::npos) << script;
  const std::string linked = " addInter('Box',0,3,2,0,'Shown','');\n addInter('Knob',1,3,1,0,'Shown','');\n";
  EXPECT_NE(script.find(linked, item), std::string::npos) << script;
  EXPECT_EQ(script.find("addInter('Web',0,3"), std::string::npos) << script;
  EXPECT_NE(script.find(" addInter('Box',0,3,2,0,'Shown','');\n", script.find("addIt('Box',")), std::string::npos)
      << "the clicking item keeps its own call";
  settings_->playerFlavour = 1;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  EXPECT_EQ(Page("Intro.html").find("addInter"), std::string::npos);
}

// An item that another item shows when clicked waits parked out of sight;
// the click names it and the applet's item call carries the trigger mode.
TEST_F(PlayerItems, ItemsShownByAClickWait) {
  qxItem* shown = Add(intro_, item_kind::kRectangle, {300, 200, 400, 260}, RGB(0, 200, 0), "Shown");
  qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {10, 10, 110, 60}, RGB(0, 0, 200), "Box"));
  click->secondFlags = 1 | 0x40;
  click->controlCommand = 2;
  click->itemTargets[0] = shown;
  settings_->playerFlavour = 0;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string script = Page("Intro.js");
  EXPECT_NE(script.find("addIt('Shown','SCL','',0,2,null,null,0,0,32000,32000,2,0,300,200);\n"), std::string::npos)
      << script;
  EXPECT_NE(script.find(" addInter('Box',0,3,2,0,'Shown','');\n"), std::string::npos) << script;
  EXPECT_NE(Page("Intro.html").find("\nDivSt('Shown',-9700,200,100,60,0,0,0),\n"), std::string::npos);
  // The JavaScript player has no item actions: the item stays parked and off its timeline.
  settings_->playerFlavour = 1;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("\nDivSt('Shown',-9700,200,100,60,0,0,0),\n"), std::string::npos) << page;
  EXPECT_EQ(page.find("addItem('Shown'"), std::string::npos);
}

// A hot spot of a group that shows an item makes that item wait too.
TEST_F(PlayerItems, HotSpotsInGroupsMakeTheirItemsWait) {
  qxItem* shown = Add(intro_, item_kind::kRectangle, {300, 200, 400, 260}, RGB(0, 200, 0), "Shown");
  qxItem* group = Add(intro_, item_kind::kGroup, {10, 10, 110, 60}, 0, "Group");
  group->groupContents = objNewSlide();
  qxItem* member = objNewItem(nullptr);
  member->page = group->groupContents;
  member->parent = group;
  member->type = type_code::kItemClass | item_kind::kRectangle;
  member->frame.unscaled = member->bounds.unscaled = {10, 10, 110, 60};
  member->frame.cached = member->bounds.cached = {-32000, 0, 0, 0};
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  qxInteraction* click = Interact(member);
  click->secondFlags = 1 | 0x40;
  click->itemTargets[0] = shown;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  EXPECT_NE(Page("Intro.html").find("\nDivSt('Shown',-9700,200,100,60,0,0,0),\n"), std::string::npos);
}

// A sound that plays on the slide is an audio object parked off the page;
// one without a sound writes nothing.
TEST_F(PlayerItems, SoundsPlayFromTheirFiles) {
  std::ofstream(root_ / "cue.wav", std::ios::binary) << "RIFF....WAVE";
  auto* sound = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
  std::strcpy(sound->sourceFile, Win(root_ / "cue.wav").c_str());
  objAddResource(presentation_, &sound->head);
  qxItem* item = Add(intro_, item_kind::kSound, {0, 0, 32, 32}, 0, "Cue");
  item->sound = &sound->head;
  objItemLoop(item) = 1;
  Add(intro_, item_kind::kSound, {0, 0, 32, 32}, 0, "Silent");
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("DivSt('Cue',-10031,-31,32,32,0,0,0),\nAMObj('Cue','cue.wav',1),\nDivEnd(),\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("addItem('Cue','SCL',100,null,null,0,0,32000,32000,0,-31,-31,null,1);\n"), std::string::npos);
  EXPECT_EQ(page.find("Silent"), std::string::npos);
  EXPECT_EQ(Read(root_ / "out" / "cue.wav"), "RIFF....WAVE");
}

// Sounds kept in the presentation are written under the numbers the export
// gives them, each into a file of its own.
TEST_F(PlayerItems, EmbeddedSoundsGetFilesOfTheirOwn) {
  std::ofstream(root_ / "talk.wav", std::ios::binary) << std::string(10, 'x') << "first-sound" << "second-sound";
  for (int i = 0; i < 2; ++i) {
    auto* sound = reinterpret_cast<qxSound*>(objNewResource(type_code::kSound));
    objAddResource(presentation_, &sound->head);
    std::strcpy(sound->sourceFile, Win(root_ / "talk.wav").c_str());
    sound->embedded = 1;
    sound->dataPosition = i == 0 ? 10 : 21;
    sound->embeddedSize = i == 0 ? 11 : 12;
    const std::string name = "Voice" + std::to_string(i);
    qxItem* item = Add(intro_, item_kind::kSound, {0, 0, 32, 32}, 0, name.c_str());
    item->sound = &sound->head;
    Interact(Add(intro_, item_kind::kRectangle, {10 + 100 * i, 10, 60 + 100 * i, 60}, RGB(0, 0, 200 - i),
                 ("Button" + std::to_string(i)).c_str()))
        ->soundItem = item;
  }
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  EXPECT_EQ(Read(root_ / "out" / "Snd1.wav"), "first-sound");
  EXPECT_EQ(Read(root_ / "out" / "Snd2.wav"), "second-sound");
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("AMObj('Voice1','Snd2.wav',0)"), std::string::npos) << page;
  EXPECT_NE(page.find("OnClick=\\\"playMM(\\'Voice0\\',\\'SCL\\',false);\\\""), std::string::npos) << page;
}

// An item that wipes in from the top: the player's transition call, the
// item call naming it, and the animation file's effect marks.
TEST_F(PlayerItems, WipesEnterTheirItems) {
  qxItem* box = Add(intro_, item_kind::kRectangle, {100, 50, 300, 150}, RGB(0, 120, 0), "Box");
  box->entry.end = 8000;
  qxTransitionParams* wipe = spTransitionParams(&box->entry);
  ASSERT_NE(wipe, nullptr);
  wipe->effect = 4;
  settings_->exportFlags = expPlayerPages | expAnimationFiles;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find(" mkTrans(0,2,0,0,0,0,200,0,0,0,0,0,200,100,200,100);\n"
                      "addItem('Box','SCL',100,trIn,null,0,8000,32000,32000,0,100,50,null,0);\n"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("\nDivSt('Box',-9900,50,200,100,0,0,0),\n"), std::string::npos) << page;
  const std::string movie = Page("Intro.anm");
  EXPECT_NE(movie.find("<MARK Time=0 X=100 Y=50 E=Wipe D=T E%=0>\n<MARK Time=25 X=100 Y=50 E=Wipe D=T E%=100>\n"
                       "<MARK Time=100 X=100 Y=50>\n"),
            std::string::npos)
      << movie;
}

// In Chromium with the installed player the wipe uncovers the item from the
// top: part way through only its top shows, at the end all of it.
TEST_F(PlayerItems, ChromiumPlaysTheWipe) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is missing";
  std::strcpy(settings_->playerFilesDirectory, Win(QND_PLAYER_DIR).c_str());
  qxItem* box = Add(intro_, item_kind::kRectangle, {100, 50, 300, 150}, RGB(0, 160, 0), "Box");
  box->entry.end = 8000;
  spTransitionParams(&box->entry)->effect = 4;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  auto shoot = [&](int budgetMs) {
    const fs::path shot = root_ / ("shot" + std::to_string(budgetMs) + ".png");
    Shell("cd '" + root_.string() + "' && timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run "
          "--hide-scrollbars --disable-background-networking --disable-component-update --disable-sync "
          "--user-data-dir='" + (root_ / "profile").string() + "' --window-size=640,520 --virtual-time-budget=" +
          std::to_string(budgetMs) + " --screenshot='" + shot.string() + "' 'file://" +
          (root_ / "out" / "Intro.html").string() + "' >/dev/null 2>&1");
    return shot;
  };
  auto colour = [&](const fs::path& shot, int x, int y) {
    return Shell("convert '" + shot.string() + "' -format '%[fx:int(255*r)],%[fx:int(255*g)]' -crop 1x1+" +
                 std::to_string(x) + "+" + std::to_string(y) + " info:");
  };
  auto green = [](const std::string& rg) {
    int r = -1, g = -1;
    std::sscanf(rg.c_str(), "%d,%d", &r, &g);
    return r < 60 && g > 120;
  };
  // The divisions lie where the slide has them, the page's margins aside.
  const fs::path early = shoot(1000), late = shoot(8000);
  const std::string top = colour(early, 200, 60), bottom = colour(early, 200, 140);
  const std::string whole = colour(late, 200, 140);
  EXPECT_TRUE(green(top)) << top;
  EXPECT_FALSE(green(bottom)) << bottom;
  EXPECT_TRUE(green(whole)) << whole;
}

// Two items that look alike share one embedded picture; an item on the
// timeline enters at 25, leaves at 75 and is moved away at 76.
TEST_F(PlayerItems, AnimationActorsShareTheirPicture) {
  settings_->exportFlags = expAnimationFiles;
  qxItem* first = Add(intro_, item_kind::kRectangle, {100, 50, 300, 150}, RGB(200, 0, 0), "A");
  qxItem* second = Add(intro_, item_kind::kRectangle, {300, 250, 500, 350}, RGB(200, 0, 0), "B");
  second->entry.start = second->entry.end = 8000;
  second->exit.start = second->exit.end = 24000;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string movie = Page("Intro.anm");
  const std::regex actor("<ACTOR Type=Picture.File Offset=\"(\\d{8})\"          Mask=FALSE Width=200 Height=100>");
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(movie, a, actor)) << movie;
  const std::string rest = a.suffix().str();
  ASSERT_TRUE(std::regex_search(rest, b, actor)) << movie;
  EXPECT_EQ(a[1], b[1]);
  EXPECT_NE(movie.find("<MARK Time=0 X=100 Y=50>\n<MARK Time=100 X=100 Y=50>\n</ACTOR>\n"), std::string::npos) << movie;
  EXPECT_NE(movie.find("<MARK Time=25 X=300 Y=250>\n<MARK Time=75 X=300 Y=250>\n<MARK Time=76 X=i-9700 Y=250>\n"),
            std::string::npos)
      << movie;
  const size_t end = movie.find("</MOVIE>\n") + 9;
  const size_t offset = std::stoul(a[1].str());
  EXPECT_EQ(offset, end);
  EXPECT_EQ(movie.substr(offset, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(movie.find("\xFF\xD8\xFF", offset + 3), std::string::npos);
  (void)first;
}

// A live text item reaches both kinds of file through its exporter: on the
// page its paragraphs are divisions that enter with the item's wipe and link
// to the next slide, in the animation file they are text actors with the
// wipe and the link; a component leaves its comment there.
TEST_F(PlayerItems, TextItemsAreLiveTextOnPagesAndActorsInAnimations) {
  qxItem* words = AddText(intro_, {100, 50, 500, 250}, "Hello\nWorld", "Words");
  words->entry.end = 8000;
  spTransitionParams(&words->entry)->effect = 4;
  Interact(words)->targetFlags = 1;
  Add(intro_, 69, {0, 300, 100, 400}, RGB(0, 0, 0), "Widget");
  settings_->exportFlags = expPlayerPages | expAnimationFiles;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  for (const char* piece : {"WordsR1", "WordsR2"}) {
    EXPECT_TRUE(std::regex_search(page, std::regex(std::string("addItem\\('") + piece +
                                                   "','SCL',100,trIn,null,0,8000,32000,32000,")))
        << page;
    EXPECT_TRUE(std::regex_search(page, std::regex(std::string("DivSt\\('") + piece + "',-9\\d{3},"))) << page;
  }
  EXPECT_NE(page.find("HREF=\\\"End.html\\\">Hello"), std::string::npos) << page;
  EXPECT_NE(page.find("DivSt('Widget',0,300,100,100,1,0,0),\nDivEnd(),\n"), std::string::npos) << page;
  const std::string movie = Page("Intro.anm");
  for (const char* text : {"Hello", "World"})
    EXPECT_TRUE(std::regex_search(
        movie, std::regex(std::string("<ACTOR Type=Text.String [^>]* PointSize=12 Text=\"") + text +
                          "\">\n<MARK Time=0 X=100 Y=\\d+ E=Wipe D=T E%=0>\n(<MARK [^\n]*\n)+"
                          "<ACTION Event=mouse.lbuttondown>\n<NOTIFY URL=\"End.anm\">\n")))
        << movie;
  EXPECT_NE(movie.find("<!--Inet Component Item Skipped ...   -->\n"), std::string::npos) << movie;
}

// With both kinds of page the static page shows the picture the player
// pages wrote for an item instead of drawing its own.
TEST_F(PlayerItems, StaticPagesShowThePlayersPictures) {
  std::ofstream(root_ / "player" / "TABLETOP.GIF", std::ios::binary) << "GIF89a-spacer";
  Add(intro_, 2, {100, 50, 300, 150}, RGB(200, 120, 40), "Box");
  settings_->exportFlags = expStaticPages | expPlayerPages;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("IntroSt.html");
  EXPECT_NE(page.find("SRC=\"1Box.gif\""), std::string::npos) << page;
  for (const auto& entry : fs::directory_iterator(root_ / "out"))
    EXPECT_EQ(entry.path().filename().string().find("Item"), std::string::npos) << entry.path();
}

// The members of an image-map group become the areas of one map, the latest
// painted first: an address and a circle to the next slide.
TEST_F(PlayerItems, HotSpotsBecomeAnImageMap) {
  qxItem* group = Add(intro_, item_kind::kGroup, {100, 100, 300, 200}, 0, "Map");
  group->style->flags = 0;
  group->style->mode |= 0x1000;
  group->groupContents = objNewSlide();
  auto member = [&](BYTE kind, const RECT& r, COLORREF colour) {
    qxItem* item = objNewItem(nullptr);
    item->page = group->groupContents;
    item->parent = group;
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = 0x0001;
    item->style->colors[0] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    objLinkItem(group->groupContents, item, kInsertLast, nullptr);
    return Interact(item);
  };
  member(2, {110, 110, 150, 150}, RGB(200, 0, 0))->targetFlags = 1;
  qxInteraction* address = member(item_kind::kRectangle, {200, 120, 280, 180}, RGB(0, 0, 200));
  address->secondFlags = 9;
  address->media.data = Copy("http://x.org/a b");
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("DivSt('Map',100,100,200,100,1,0,0),\n"
                      "'\\x3CMAP NAME=\\\"1MapMAP\\\">',\n"
                      "'\\x3CAREA SHAPE=\\\"RECT\\\" COORDS=\\\"100 20 180 80 \\\" "
                      "HREF=\\\"http://x.org/a b\\\" TARGET=\\\"_self\\\">',\n"
                      "'\\x3CAREA SHAPE=\\\"CIRCLE\\\" COORDS=\\\"30 30 20 0 \\\" HREF=\\\"End.html\\\">',\n"
                      "'\\x3C/MAP>',\nImObj('MapIm','1Map.gif',200,100,'','1MapMAP'),\nDivEnd(),\n"),
            std::string::npos)
      << page;
}

// Twenty-five pressed looks are preloaded ten to a line.
TEST_F(PlayerItems, PreloadedPicturesTenToALine) {
  for (int i = 0; i < 25; ++i) {
    const std::string name = "B" + std::to_string(i);
    Interact(Add(intro_, item_kind::kRectangle, {10 + 20 * i, 10, 28 + 20 * i, 40}, RGB(10 * i, 0, 0), name.c_str()))
        ->lookWord = 0;
  }
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  const size_t start = page.find("DivSt('PreloadImages',-10000,0,1000,480,1,0,0));</SCRIPT>\n");
  ASSERT_NE(start, std::string::npos) << page;
  std::istringstream lines(page.substr(start));
  std::string line;
  std::getline(lines, line);
  for (int expected : {10, 10, 5}) {
    ASSERT_TRUE(std::getline(lines, line));
    int count = 0;
    for (size_t at = line.find("<IMG SRC="); at != std::string::npos; at = line.find("<IMG SRC=", at + 1)) ++count;
    EXPECT_EQ(count, expected) << line;
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivEnd());</SCRIPT>");
}

// A slide's header and footer files are copied into its page; a shaded
// background is a picture laid under the items, and the animation file's actor.
TEST_F(PlayerItems, HeaderFooterAndBackgroundPicture) {
  std::ofstream(root_ / "head.htm") << "<P>Top line</P>\n<HR>\n";
  std::ofstream(root_ / "foot.htm") << "<P>Bottom</P>\n";
  intro_->buffers[0] = Copy(Win(root_ / "head.htm"));
  intro_->buffers[1] = Copy(Win(root_ / "foot.htm"));
  web_test::AddShadedBackground(intro_);
  settings_->pageColour = RGB(1, 2, 3);
  settings_->exportFlags = expPlayerPages | expAnimationFiles;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  const std::string page = Page("Intro.html");
  EXPECT_NE(page.find("<BODY BGCOLOR=#010203 "), std::string::npos) << page;
  EXPECT_NE(page.find("<SCRIPT LANGUAGE=\"JavaScript\">getScale(96);</SCRIPT>\n<P>Top line</P>\n<HR>\n"
                      "<SCRIPT LANGUAGE=\"JavaScript\">document.write(DivSt('SCL',"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<TABLE"), std::string::npos);
  const std::regex under("document.write\\(DivSt\\('qndBGImageDiv',0,0,640,480,-1,0,0\\),isNS4\\?'<A HREF=\"#\" "
                         "onClick=\"clickHandler\\(null\\);\">':'',ImObj\\('qndPageBGImage','(tl[0-9a-f]{8}NML\\.jpg)',"
                         "640,480,'',''\\),isNS4\\?'</A>':'',DivEnd\\(\\)\\);");
  std::smatch picture;
  ASSERT_TRUE(std::regex_search(page, picture, under)) << page;
  EXPECT_TRUE(fs::exists(root_ / "out" / picture[1].str()));
  EXPECT_NE(page.find("<P>Bottom</P>\n<SCRIPT LANGUAGE=\"JavaScript\">\nInitSlide("), std::string::npos) << page;
  const std::string movie = Page("Intro.anm");
  EXPECT_EQ(movie.find("Background="), std::string::npos);
  EXPECT_NE(movie.find("<MOVIE Width=640 Height=480 TimeInterval=100 Duration=100>\n<ACTOR Type=Picture.File Data=\""),
            std::string::npos)
      << movie;
  EXPECT_NE(movie.find("Mask=0>\n<MARK Time=0 X=0 Y=0 Width=640 Height=480>\n</ACTOR>\n</MOVIE>\n"), std::string::npos)
      << movie;
}

// A movie a browser plays is copied and played through a media object;
// a streamed one's pointer file becomes ".rpm".
TEST_F(PlayerItems, MoviesBecomeMediaObjects) {
  std::ofstream(root_ / "clip.avi", std::ios::binary) << "RIFF....AVI ";
  std::ofstream(root_ / "live.RAM", std::ios::binary) << "rtsp://x/live";
  struct Case {
    LONG kind;
    const char* file;
    const char* call;
    const char* copy;
  } cases[] = {{2, "clip.avi", "AMObj('Clip','clip.avi', 0)", "clip.avi"},
               {5, "live.RAM", "RPObj('Clip','live.rpm', 0)", "live.rpm"}};
  for (const Case& c : cases) {
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
    StartAgain();
    auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
    movie->playerKind = c.kind;
    std::strcpy(movie->path, Win(root_ / c.file).c_str());
    objAddResource(presentation_, &movie->head);
    qxItem* item = Add(intro_, item_kind::kMovie, {10, 10, 170, 130}, 0, "Clip");
    item->movie = &movie->head;
    ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
    const std::string page = Page("Intro.html");
    EXPECT_NE(page.find("DivSt('Clip',10,10,160,120,1,0,0),\n" + std::string(c.call) + ",\nDivEnd(),\n"),
              std::string::npos)
        << page;
    EXPECT_TRUE(fs::exists(root_ / "out" / c.copy)) << c.copy;
  }
}

// In Chromium with the installed player: a click on the item's picture
// follows its link, a click beside it goes on to the next slide.
TEST_F(PlayerItems, ChromiumFollowsTheItemsLink) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is missing";
  std::strcpy(settings_->playerFilesDirectory, Win(QND_PLAYER_DIR).c_str());
  AddSlide("Last");
  qxInteraction* click = Interact(Add(intro_, item_kind::kRectangle, {100, 50, 300, 150}, RGB(200, 0, 0), "Box"));
  click->targetFlags = 4;
  click->lookWord = (3 << 2) | 3;
  ASSERT_EQ(Export(), 0) << settings_->errorDetailText;
  auto dom = [&](const std::string& hash) {
    return Shell("timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run "
                 "--disable-background-networking --disable-component-update --disable-sync --user-data-dir='" +
                 (root_ / "profile").string() + "' --virtual-time-budget=2000 --dump-dom 'file://" +
                 (root_ / "out" / "Intro.html").string() + "?zorbrecord" + hash + "' 2>/dev/null");
  };
  EXPECT_NE(dom("#zorbitem=Box").find("<title>Last</title>"), std::string::npos);
  EXPECT_NE(dom("#zorbclick").find("<title>End</title>"), std::string::npos);
  const std::string page = dom("");
  EXPECT_NE(page.find("<img name=\"BoxIm\" id=\"BoxIm\" src=\"1Box.jpg\""), std::string::npos) << page;
  EXPECT_EQ(page.find("error:"), std::string::npos) << page;
}

}  // namespace player_items_test
