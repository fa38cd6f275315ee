// Text items on player pages: pieces of paragraphs and text builds as
// timeline items with divisions of TObj runs, their names, times, paths,
// pauses, bullets, alignment, links and shadows, and their text actors in
// animation files.
#include "webexport/player_text.h"

#include "model/model.h"
#include "render/fill_style.h"
#include "render/outline.h"
#include "render/scale.h"
#include "text/txobject.h"
#include "spload/transitions.h"
#include "text/txengine.h"
#include "web_test_files.h"

#include <gtest/gtest.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace player_text_test {

namespace fs = std::filesystem;
using web_test::Copy;
using web_test::Win;

// Packed build words: the unit, the effect code, the effect 0 to 4 and the pause switch.
void SetBuild(qxFillRecord& side, int unit, int code, int effect, bool pause) {
  qxBuildParams params{};
  params.unit = static_cast<WORD>(unit);
  params.effect = static_cast<WORD>(code);
  params.direction = static_cast<WORD>(effect);
  params.interaction = pause ? 1 : 0;
  // The conversion turns the fields set above into two packed words. Those words are what the
  // transition block stores, so it has to run before they are copied.
  objConvertFillStyle(&params, 1);
  qxTransitionParams* block = spTransitionParams(&side);
  // Effect 1 marks the block as a text build. With effect 0 the side counts as having no build,
  // which the guard test uses further down.
  block->effect = 1;
  block->parameters[0] = static_cast<LONG>(params.packed[0]);
  block->parameters[1] = static_cast<LONG>(params.packed[1]);
}

// The tests change one text item, send it through expWriteTextItem and compare the text that comes
// out; no browser takes part. Base() makes the item's exporter and Write() runs it between opening
// and closing the slide's files, then leaves the results in status_, page_ and timeline_. Both can
// be called again after the item has changed.
class PlayerText : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the path, so tests don't share files. QND_TEST_TMP has to be set
    // in the environment.
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("player_text_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    presentation_ = objNewPresentation();
    presentation_->pageSetup.unscaled = {0, 0, 640, 480};
    presentation_->pageSetup.cached = {-32000, 0, 0, 0};
    slide_ = objNewSlide();
    objLinkPage(presentation_, slide_, kInsertLast, nullptr);
    channel_ = std::make_unique<expWebChannel>(Win(root_), "", "");
  }
  void TearDown() override {
    // The exporter was made from the channel and an item of the slide, so it goes first, and the
    // presentation that holds the slide goes last.
    exporter_.reset();
    channel_.reset();
    objFreePresentation(presentation_);
  }
  // A text item without fill named "T" at 100, 50 of 400 x 200.
  qxItem* AddText(const std::string& text, LONG points = 12) {
    qxItem* item = objNewItem(slide_);
    item->type = type_code::kItemClass | item_kind::kText;
    item->frame.unscaled = item->bounds.unscaled = {100, 50, 500, 250};
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    gfxRescaleScaledRect(&item->frame, &presentation_->scale, &presentation_->scale, FALSE);
    gfxRescaleScaledRect(&item->bounds, &presentation_->scale, &presentation_->scale, FALSE);
    // instance_ follows the text added last, so Select() and the attribute calls in the tests act
    // on that one.
    instance_ = txObject(txNewInstance(presentation_->textContext));
    txReplaceSelection(instance_, text.c_str());
    Select(1, static_cast<LONG>(text.size()) + 1);
    txSetFontSize(instance_, points * 16);
    item->text = objNewTextRecord(instance_);
    item->style->flags = 0;
    // Two bytes hold the name "T" and its terminating zero. The names of pieces, such as TR1, are
    // built from this name.
    item->buffer = bxNewPtrN(2);
    std::memcpy(item->buffer, "T", 2);
    objInsertItem(slide_, item);
    return item;
  }
  void Select(LONG first, LONG end) {
    // The first position is 1 and the end is exclusive, so the five letters of "Point" are
    // Select(1, 6).
    const txSelection range{first, end, 1};
    txSetSelection(instance_, &range);
  }
  // The item's exporter, as the player pages make it for the slide's only item "T".
  expItemExporter& Base(qxItem* item) {
    // The arrays and the context are fields, not locals, so they last as long as the exporter made
    // from them. The returned reference holds until the next Base() call or TearDown.
    items_ = {item};
    pages_ = {slide_};
    context_ = {};
    context_.page = slide_;
    context_.number = 1;
    context_.items = items_;
    context_.itemNames = names_;
    context_.slides = pages_;
    exporter_ = expCreateItemExporter(*channel_, item, context_);
    return *exporter_;
  }
  // The page and the timeline a text item writes for the JavaScript (or applet) player.
  void Write(expItemExporter& base, bool javascript = true, bool animation = false) {
    channel_->javascriptPlayer = javascript;
    channel_->BeginSlide(10000, 0, "S.html", "S");
    // A failed ASSERT leaves Write() but not the test that called it. status_ starts at -1, so a
    // first Write() that stops here can't pass for a success.
    ASSERT_TRUE(channel_->OpenPage());
    ASSERT_TRUE(channel_->OpenScript());
    // Page content for the players goes through script that writes it, while an animation file
    // takes its text directly. The begin and end calls must therefore be skipped together.
    if (!animation) {
      ASSERT_TRUE(channel_->BeginDocumentWrite());
    }
    status_ = expWriteTextItem(base, animation);
    if (!animation) {
      ASSERT_TRUE(channel_->EndDocumentWrite());
    }
    // Both files are closed before they are read back, so that buffered output has reached the
    // disk.
    channel_->ClosePage();
    channel_->CloseScript();
    page_ = Read(root_ / "S.html");
    timeline_.clear();
    // For the JavaScript player the timeline is collected from the channel's lines; for the applet
    // it is read from the script file S.js.
    for (const std::string& line : channel_->timeline()) timeline_ += line;
    if (!javascript) timeline_ = Read(root_ / "S.js");
  }
  static std::string Read(const fs::path& file) {
    // Binary mode keeps line ends as they were written. A file that can't be opened reads as empty
    // text.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The item calls of the timeline, each up to its times.
  std::vector<std::string> ItemCalls() const {
    std::vector<std::string> calls;
    // The pattern asks for null in both transition places, so pieces with a transition are not
    // listed. A match becomes name, entry and exit, as in "TR1 0-2000 32000-32000", in the order
    // of the timeline.
    const std::regex call("addItem\\('([^']*)','SCL',100,null,null,(\\d+),(\\d+),(\\d+),(\\d+),");
    for (auto it = std::sregex_iterator(timeline_.begin(), timeline_.end(), call); it != std::sregex_iterator(); ++it)
      calls.push_back((*it)[1].str() + " " + (*it)[2].str() + "-" + (*it)[3].str() + " " + (*it)[4].str() + "-" +
                      (*it)[5].str());
    return calls;
  }

  fs::path root_;
  qxPresentation* presentation_ = nullptr;
  qxPage* slide_ = nullptr;
  qxObject* instance_ = nullptr;
  std::unique_ptr<expWebChannel> channel_;
  // The name stands at the same index as its item in items_ and repeats the one AddText() stores
  // in the item.
  const std::array<std::string, 1> names_{"T"};
  std::array<qxItem*, 1> items_{};
  std::array<qxPage*, 1> pages_{};
  expExporterSlide context_;
  std::unique_ptr<expItemExporter> exporter_;
  LONG status_ = -1;
  std::string page_, timeline_;
};

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // The search goes on one character after each hit, so overlapping matches count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PieceNames, AreIdentifiers) {
  // The space and the exclamation mark each become 0 while the digits stay: Sales, 0, 1998, 0,
  // then kind and number.
  EXPECT_EQ(expPieceName("Sales 1998!", 'R', 1, 0), "Sales019980R1");
  // Leading spaces are dropped rather than replaced. The last argument is the pass, and pass 3
  // adds a T, so the leaving copy of a piece gets a different name from the entering one.
  EXPECT_EQ(expPieceName("  Ti:tle", 'B', 12, 3), "Ti0tleB12T");
  EXPECT_EQ(expPieceName("a{b}~[c]@", 'R', 2, 2), "a0b000c00R2");
}

TEST(PlayerTextRuns, AreTObjCallsWithScriptStrings) {
  // The opening angle bracket becomes \x3C and apostrophes get a backslash, so the text fits in a
  // quoted script string. The colour is written red first with two hex digits for each part.
  EXPECT_EQ(expFormatTextRun("Arial", false, 12, RGB(255, 0, 16), 3, "a<b>'c'"),
            "TObj('Arial',0,12,'FF0010',3,'a\\x3Cb>\\'c\\'')");
  // The font name is also escaped for HTML, hence the &amp; in it. A single backslash in the text
  // comes out doubled.
  EXPECT_EQ(expFormatTextRun("O'Neil & Co", true, 9, RGB(1, 2, 3), 0, "x\\y"),
            "TObj('O\\'Neil &amp; Co',1,9,'010203',0,'x\\\\y')");
}

// Passes 0 and 1 stand for a build on the entry or the exit alone, 2 and 3 for the entering and
// leaving halves when both sides have one, and -1 for no build. Each piece gets an equal slot of
// the side that is built: with four pieces over 8000, piece 3 enters from 6000 to 8000. In pass 2
// it leaves at 24000, where the exit begins, and in pass 3 it is there from 8000, where the entry
// ended.
TEST_F(PlayerText, PieceTimesFollowThePass) {
  qxItem* item = AddText("x");
  item->entry.start = 0;
  item->entry.end = 8000;
  item->exit.start = 24000;
  item->exit.end = 32000;
  struct Case {
    int pass, index;
    expPieceTiming expected;
  };
  const Case cases[] = {
      {0, 0, {0, 2000, 32000, 32000, 1000}},     {0, 3, {6000, 8000, 32000, 32000, 1000}},
      {2, 1, {2000, 4000, 24000, 24000, 1000}}, {1, 1, {0, 0, 26000, 28000, 0}},
      {3, 3, {8000, 8000, 30000, 32000, 0}},    {-1, 0, {0, 8000, 24000, 32000, 500}},
  };
  for (const Case& c : cases) {
    const expPieceTiming t = GetPieceTiming(item, c.pass, c.index, 4);
    // The outer parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{t.entryStart, t.entryEnd, t.exitStart, t.exitEnd, t.perMille}),
              (std::array{c.expected.entryStart, c.expected.entryEnd, c.expected.exitStart, c.expected.exitEnd,
                          c.expected.perMille}))
        << "pass " << c.pass << " piece " << c.index;
  }
}

// Units are renumbered as piece kinds: 2 stays 2, 1 becomes 3, 3 becomes 1 and 4 stays 4. The
// effect changes the upper byte of the code, so 0x0005 with effect 2 gives 0x0405. The steps are
// percentages: two for a linear move, 21 at intervals of 5 for a rebound.
TEST_F(PlayerText, BuildSettingsBecomePieceKindsEffectsAndSteps) {
  qxItem* item = AddText("x");
  EXPECT_FALSE(GetBuildTransition(item, 0).present);
  struct Case {
    int unit, code, effect, pass;
    int kind;
    bool unrecognised;
    int expectedCode;
    size_t steps;
    int firstStep;
  };
  const Case cases[] = {
      {2, 0x0005, 0, 0, 2, false, 0x0005, 2, 0},      // linear by word: 0 then 100
      {1, 0x0005, 2, 0, 3, false, 0x0405, 21, 0},     // big rebound by line: 0, 5 … 100
      {3, 0x0102, 4, 1, 1, false, 0x0602, 21, 100},   // an exit counts down
      {4, 0x0009, 0, 0, 4, false, 0x0009, 0, 0},      // in place: no steps
      {7, 0x0001, 0, 1, 4, true, 0x0001, 2, 100},     // an unknown unit splits by paragraph
  };
  for (const Case& c : cases) {
    // One item serves all cases, each call overwriting the settings the last one left on that
    // side.
    SetBuild(c.pass == 1 ? item->exit : item->entry, c.unit, c.code, c.effect, false);
    const expTextBuild b = GetBuildTransition(item, c.pass);
    EXPECT_TRUE(b.present);
    EXPECT_EQ(b.pieceKind, c.kind) << c.unit;
    EXPECT_EQ(b.unrecognised, c.unrecognised) << c.unit;
    EXPECT_EQ(b.effectCode, c.expectedCode) << c.unit;
    // The count has to hold before front(), back() and the second step are read, so this check
    // ends the test on failure.
    ASSERT_EQ(b.parameters.size(), c.steps) << c.unit;
    if (c.steps > 0) {
      EXPECT_EQ(b.parameters.front(), c.firstStep);
      EXPECT_EQ(b.parameters.back(), 100 - c.firstStep);
    }
    if (c.steps == 21) {
      EXPECT_EQ(b.parameters[1], c.firstStep == 0 ? 5 : 95);
    }
  }
  // Both sides carry a build by now, yet pass -1 still reports none.
  EXPECT_FALSE(GetBuildTransition(item, -1).present);
}

TEST_F(PlayerText, BuildsSplitAlikeWhileExportedAndKeepTheirSettings) {
  qxItem* item = AddText("x");
  SetBuild(item->entry, 2, 5, 0, false);  // by word
  SetBuild(item->exit, 4, 5, 0, false);   // by paragraph
  // The stored word itself is kept for comparison, to show that the guard puts back the settings
  // and not just the kind read from them.
  const LONG entryWord = static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[1];
  {
    // While the guard lives both sides split by one unit; when it ends the settings return. By
    // word against by paragraph gives paragraphs (kind 4) on both sides, since entering and
    // leaving pieces have to be the same ones.
    expTextBuildGuard guard(item);
    EXPECT_EQ(guard.pass(), 2);
    EXPECT_EQ(GetBuildTransition(item, 0).pieceKind, 4);
    EXPECT_EQ(GetBuildTransition(item, 3).pieceKind, 4);
  }
  EXPECT_EQ(static_cast<qxTransitionParams*>(item->entry.pattern)->parameters[1], entryWord);
  EXPECT_EQ(GetBuildTransition(item, 0).pieceKind, 2);
  // On equal ranks the exit build takes the entry's unit.
  SetBuild(item->entry, 3, 5, 0, false);
  // Unit 5 is not recognised. Inside the guard the exit reports kind 1 from the entry's unit 3,
  // and after it the unknown unit is back.
  SetBuild(item->exit, 5, 5, 0, false);
  {
    expTextBuildGuard guard(item);
    EXPECT_EQ(GetBuildTransition(item, 0).pieceKind, 1);
    EXPECT_EQ(GetBuildTransition(item, 3).pieceKind, 1);
    EXPECT_FALSE(GetBuildTransition(item, 3).unrecognised);
  }
  EXPECT_TRUE(GetBuildTransition(item, 1).unrecognised);
  static_cast<qxTransitionParams*>(item->entry.pattern)->effect = 0;
  // With the entry's effect at 0 just the exit build is left, which is pass 1. This guard is a
  // temporary and ends with the statement.
  EXPECT_EQ(expTextBuildGuard(item).pass(), 1);
}

TEST_F(PlayerText, ATextWithoutBuildsIsOnePiecePerParagraph) {
  qxItem* item = AddText("One two\n\nThree");
  item->exit.start = item->exit.end = 32000;
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  // The empty paragraph after the first line feed has no piece.
  EXPECT_EQ(ItemCalls(), (std::vector<std::string>{"TR1 0-0 32000-32000", "TR2 0-0 32000-32000"})) << timeline_;
  EXPECT_NE(page_.find("DivSt('TR1',"), std::string::npos) << page_;
  EXPECT_NE(page_.find("DivSt('TR2',"), std::string::npos) << page_;
  // The text has three paragraphs but two pieces, and their numbers run on without a gap: "Three"
  // is TR2.
  EXPECT_EQ(page_.find("DivSt('TR3',"), std::string::npos) << page_;
  // The item sets no font, so the pattern leaves the face open and fixes weight, size, colour and
  // text.
  const std::regex run("TObj\\('[^']+',0,12,'000000',0,'One two'\\)");
  EXPECT_TRUE(std::regex_search(page_, run)) << page_;
  EXPECT_NE(page_.find(",0,12,'000000',0,'Three')"), std::string::npos) << page_;
}

TEST_F(PlayerText, FirstIndentsBecomeSpaces) {
  qxItem* item = AddText("Indented");
  txParagraphAttr(instance_, 0x8000, 11);  // half an inch: 36 points, 12 spaces of 12-point text
  Write(Base(item));
  std::string spaces;
  // A space counts as 3 points here, a quarter of the 12-point size: 36 / 3 = 12.
  for (int i = 0; i < 12; ++i) spaces += "&nbsp;";
  EXPECT_NE(page_.find(",0,'" + spaces + "Indented')"), std::string::npos) << page_;
}

TEST_F(PlayerText, AWordBuildGivesEachWordItsSlotOfTheEntry) {
  qxItem* item = AddText("one two three four");
  item->entry.start = 0;
  item->entry.end = 8000;
  // The entry is split by word with code 9, in place, so pieces get times but no path. The last
  // argument switches on the pauses checked below.
  SetBuild(item->entry, 2, 9, 0, true);
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(ItemCalls(), (std::vector<std::string>{"TR1 0-2000 32000-32000", "TR2 2000-4000 32000-32000",
                                                   "TR3 4000-6000 32000-32000", "TR4 6000-8000 32000-32000"}))
      << timeline_;
  // A build that waits for clicks pauses at every word's entry end.
  for (int end : {2000, 4000, 6000, 8000})
    EXPECT_NE(timeline_.find("addPause(" + std::to_string(end) + ",-1,true);\n"), std::string::npos) << timeline_;
  EXPECT_EQ(timeline_.find("mkPath"), std::string::npos);
  // The division of an item with an entry build waits out of sight, left of where the player puts the word.
  std::smatch division, call;
  ASSERT_TRUE(std::regex_search(page_, division, std::regex("DivSt\\('TR2',(-?\\d+),(-?\\d+),"))) << page_;
  // Nine arguments stand between the name and the position, so the second and third groups are the
  // left and top the player uses. The division's left is 10000 less and its top is the same: a
  // word meant for 100 waits at -9900.
  ASSERT_TRUE(std::regex_search(timeline_, call, std::regex("addItem\\('TR2'(,[^,]+){9},(-?\\d+),(-?\\d+),")));
  EXPECT_EQ(std::stoi(division[1].str()), std::stoi(call[2].str()) - 10000);
  EXPECT_EQ(division[2].str(), call[3].str());
}

TEST_F(PlayerText, BothBuildsWriteEachPieceTwice) {
  qxItem* item = AddText("one two");
  item->entry.start = 0;
  item->entry.end = 8000;
  item->exit.start = 24000;
  item->exit.end = 32000;
  // With builds on both sides a piece can't carry both slots in one item, so two words give four
  // timeline items. The exit's copies are the ones ending in T.
  SetBuild(item->entry, 2, 9, 0, false);
  SetBuild(item->exit, 2, 9, 0, false);
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  // The entering pieces stay until the exit starts; the leaving ones are there once the entry has ended.
  EXPECT_EQ(ItemCalls(), (std::vector<std::string>{"TR1 0-4000 24000-24000", "TR2 4000-8000 24000-24000",
                                                   "TR1T 8000-8000 24000-28000", "TR2T 8000-8000 28000-32000"}))
      << timeline_;
}

TEST_F(PlayerText, TheAppletDefinesTheItemsTransitionOnce) {
  qxItem* item = AddText("one\ntwo");
  item->entry.end = 8000;
  // This is a transition of the whole item and not a text build, so the text splits by paragraph
  // and both pieces use it.
  spTransitionParams(&item->entry)->effect = 4;  // a wipe
  Write(Base(item), false);
  // The applet's script defines the transition once under a name that both pieces refer to. The
  // JavaScript timeline below defines it again for each piece, hence a count of 2.
  EXPECT_EQ(Count(timeline_, " makeTrans(0,3,0,0);\n"), 1) << timeline_;
  EXPECT_NE(timeline_.find("addIt('TR2','SCL','',0,1,transin,null,"), std::string::npos) << timeline_;
  Write(Base(item), true);
  EXPECT_EQ(Count(timeline_, " mkTrans(0,2,"), 2) << timeline_;
  EXPECT_NE(timeline_.find("addItem('TR2','SCL',100,trIn,null,"), std::string::npos) << timeline_;
}

TEST_F(PlayerText, BuildEffectsMovePiecesAlongPaths) {
  qxItem* item = AddText("one two");
  item->entry.start = 0;
  item->entry.end = 8000;
  SetBuild(item->entry, 2, 0x0002, 1, false);  // a small rebound from the left, 21 steps
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  // Each word enters along a text-build path of 21 points over its slot, held to the end.
  const size_t path = timeline_.find(" mkPath(1,0,");
  ASSERT_NE(path, std::string::npos) << timeline_;
  const std::string call = timeline_.substr(path, timeline_.find('\n', path) - path);
  // After the leading 1 the arguments come in threes of time, x and y, each bringing three commas.
  // The 21 steps and one closing triple make 22.
  EXPECT_EQ(std::count(call.begin(), call.end(), ','), 3 * 22) << call;
  // The first of two words has the slot 0 to 4000. Its last step falls at 4000, and the closing
  // triple repeats that place at 32000 so that the word stays there.
  EXPECT_TRUE(call.ends_with(",4000,500,0,32000,500,0);")) << call;
  EXPECT_NE(timeline_.find("null,null,0,4000,32000,32000,0,"), std::string::npos);
  EXPECT_NE(timeline_.find(",pathArray,0);\n"), std::string::npos);
}

TEST_F(PlayerText, ABulletPrecedesItsParagraph) {
  qxItem* item = AddText("Point");
  Select(1, 6);
  txParagraphAttr(instance_, 0x4000, 10);
  // Attribute 12 takes the bullet's character code; 149 comes out in the page as &#149;.
  txParagraphAttr(instance_, 149, 12);
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  // The bullet is a piece of its own, with B in its name, its own division and its own timeline
  // entry. Its division has to come before that of the text.
  const size_t bullet = page_.find("DivSt('TB1',"), text = page_.find("DivSt('TR1',");
  ASSERT_NE(bullet, std::string::npos) << page_;
  ASSERT_NE(text, std::string::npos) << page_;
  EXPECT_LT(bullet, text);
  EXPECT_NE(page_.find(",'&#149;')"), std::string::npos) << page_;
  EXPECT_NE(timeline_.find("addItem('TB1','SCL',100,"), std::string::npos) << timeline_;
}

TEST_F(PlayerText, AlignedParagraphsGetAlignedDivisions) {
  qxItem* item = AddText("Right");
  // Paragraph attribute 0 is the alignment: 2 gives RIGHT, 3 gives CENTER, and 1 writes no wrapper
  // at all. The wrapper opens inside the piece's division and is closed before DivEnd().
  txParagraphAttr(instance_, 0, 2);
  Write(Base(item));
  EXPECT_NE(page_.find("'\\x3CDIV ALIGN=\\\"RIGHT\\\">',\n"), std::string::npos) << page_;
  EXPECT_NE(page_.find("'\\x3C/DIV>',\nDivEnd()"), std::string::npos) << page_;
  txParagraphAttr(instance_, 0, 3);
  Write(Base(item));
  EXPECT_NE(page_.find("ALIGN=\\\"CENTER\\\""), std::string::npos) << page_;
  txParagraphAttr(instance_, 0, 1);
  Write(Base(item));
  EXPECT_EQ(page_.find("ALIGN"), std::string::npos) << page_;
}

TEST_F(PlayerText, ShadowedAndEmbossedRunsMarkTheirDivisions) {
  qxItem* item = AddText("Deep");
  // These two values and the colour reach the page as the last arguments of DivSt: 3, -4 and
  // '123456'. They are set on the item, while the run attribute below decides whether they are
  // used.
  item->style->groups[3].value = 3;
  item->style->groups[4].value = -4;
  item->style->colors[0] = {0x12, 0x34, 0x56, 0};
  Select(1, 5);
  ASSERT_TRUE(txSetRunAttr(instance_, 0x80, 0x80));
  Write(Base(item));
  EXPECT_TRUE(std::regex_search(page_, std::regex("DivSt\\('TR1',-?\\d+,-?\\d+,\\d+,\\d+,-1,3,-4,'123456'\\)")))
      << page_;
  // The second value covers both attribute bits and the first sets just one, so embossing replaces
  // the shadow. The division then ends in 256,0 and has no colour.
  ASSERT_TRUE(txSetRunAttr(instance_, 0x40, 0xC0));
  Write(Base(item));
  EXPECT_TRUE(std::regex_search(page_, std::regex("DivSt\\('TR1',-?\\d+,-?\\d+,\\d+,\\d+,-1,256,0\\)"))) << page_;
}

TEST_F(PlayerText, LinkedRunsAreAnchors) {
  qxItem* item = AddText("Go");
  item->interaction = objNewInteraction();
  item->interaction->secondFlags = 9;  // go to a web address
  // The spaces around the address must be gone from the link, and its ampersand has to be written
  // as &amp;.
  item->interaction->media.data = Copy(" http://example.com/?a=1&b ");
  item->interaction->texts[0] = Copy("_top");
  // With this switch on, the run's colour is repeated in a FONT element inside the anchor; the
  // second half of the test turns it off and expects the bare text.
  channel_->keepTextColours = true;
  Write(Base(item));
  EXPECT_NE(page_.find(",0,'\\x3CA CLASS=\\\"control\\\" HREF=\\\"http://example.com/?a=1&amp;b\\\" "
                       "TARGET=\\\"_top\\\">\\x3CFONT COLOR=#000000>Go\\x3C/FONT>\\x3C/A>')"),
            std::string::npos)
      << page_;
  channel_->keepTextColours = false;
  Write(Base(item), false);
  // For the applet the anchor calls script with the piece's name instead of holding the address.
  // The address and target go into the timeline's addInter call under that same name, so the two
  // must agree.
  EXPECT_NE(page_.find("'\\x3CA CLASS=\\\"control\\\" HREF=\\\"javascript:ZORB(0,\\'TR1\\',0); \\\">Go\\x3C/A>'"),
            std::string::npos)
      << page_;
  EXPECT_NE(timeline_.find(" addInter('TR1',0,1,1,0,'http://example.com/?a=1&amp;b','_top');\n"), std::string::npos)
      << timeline_;
}

TEST_F(PlayerText, RawTextWritesOnlyItsTimelineEntry) {
  // The prefix ^rAw marks text that is markup already. It isn't split into pieces, so its one
  // timeline entry carries the item's own name T and corner 100, 50.
  qxItem* item = AddText("^rAw<b>x</b>");
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(timeline_, "addItem('T','SCL',100,null,null,0,0,32000,32000,0,100,50,null,0);\n");
  EXPECT_EQ(page_.find("DivSt"), std::string::npos) << page_;
  Write(Base(item), true, true);
  // An animation file has no place for markup, so nothing but this remark is written.
  EXPECT_EQ(page_, "<!--Raw Text Item Skipped ...   -->\n");
}

TEST_F(PlayerText, AnimationFilesGetTextActors) {
  qxItem* item = AddText("Say \"hi\"");
  // Marks count in percent of the timeline: 8000 of 32000 is 25 and 24000 is 75. One more mark at
  // 76 takes the actor off to the left.
  item->entry.start = item->entry.end = 8000;
  item->exit.start = item->exit.end = 24000;
  Write(Base(item), true, true);
  EXPECT_EQ(status_, 0);
  const std::regex actor(
      "<ACTOR Type=Text.String Mask=TRUE Wrap=TRUE Truncate=FALSE Align=Left Width=\\d+ Height=\\d+ Weight=Normal "
      "Italic=FALSE TextColor=\"0,0,0\" FaceName=\"[^\"]+\" PointSize=12 Text=\"Say 'hi'\">\n"
      "<MARK Time=25 X=\\d+ Y=\\d+>\n<MARK Time=75 X=\\d+ Y=\\d+>\n<MARK Time=76 X=i-\\d+ Y=\\d+>\n</ACTOR>\n");
  // The whole page has to match, so nothing may stand before or after the one actor. Double quotes
  // in the text turn into single ones because the attribute itself is in double quotes.
  EXPECT_TRUE(std::regex_match(page_, actor)) << page_;
}

// A motion path of the item moves each of its pieces the same way, offset by
// the piece's place in the item.
TEST_F(PlayerText, PiecesFollowTheItemsPath) {
  qxItem* item = AddText("one\ntwo");
  qxShapeOutline* outline = gfxNewOutline(2);
  outline->count = 2;
  // The path starts at the centre of the item's frame: 100 to 500 and 50 to 250 have their middle
  // at 300, 150.
  outline->points[0] = {300, 150};
  outline->points[1] = {500, 250};
  item->entry.outlines[0] = outline;
  item->entry.flags |= 0x200;
  // Path points are written relative to the piece, so both paragraphs get the same numbers: 0, 0
  // and then 200, 100. The last triple holds that place up to 32000.
  Write(Base(item));
  EXPECT_EQ(status_, 0);
  // Each piece goes from where it stands 200 right and 100 down, as the item's centre does.
  EXPECT_EQ(Count(timeline_, " mkPath(1,0,0,0,0,200,100,32000,200,100);\n"), 2) << timeline_;
  EXPECT_TRUE(std::regex_search(timeline_, std::regex("addItem\\('TR2',[^\n]*,pathArray,0\\);\n"))) << timeline_;
}

TEST_F(PlayerText, DrawnTextGoesToThePictureExporter) {
  qxItem* item = AddText("x");
  EXPECT_TRUE(expWritesAsText(item, false));
  // The second argument asks for text to be drawn, which sends even a plain item to the picture
  // exporter.
  EXPECT_FALSE(expWritesAsText(item, true));
  item->style->flags = 0x0001;
  // A fill that blends two colours is more than a text division can show, so this item is drawn
  // without being asked for.
  item->style->fillPattern = 2;
  item->style->colors[0] = {255, 0, 0, 0};
  item->style->colors[1] = {0, 0, 255, 0};
  EXPECT_FALSE(expWritesAsText(item, false));
  // Raw markup can't be drawn as a picture, so it stays text even when drawing is asked for.
  EXPECT_TRUE(expWritesAsText(AddText("^rAw<b>"), true));
}

}  // namespace player_text_test
