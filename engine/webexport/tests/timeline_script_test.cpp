#include "webexport/timeline_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace timeline_test {

namespace fs = std::filesystem;

// A channel for either player whose timeline text is read back whole.
class Timeline : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("timeline_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::string dir = "C:" + root_.string();
    for (char& c : dir)
      if (c == '/') c = '\\';
    channel_ = std::make_unique<expWebChannel>(dir, "", "");
  }
  void Start(bool javascript, int duration = 10000, int transition = 2000) {
    channel_->javascriptPlayer = javascript;
    channel_->BeginSlide(duration, transition, "S.html", "S");
    if (!javascript) {
      ASSERT_TRUE(channel_->OpenScript());
    }
  }
  std::string Text() {
    if (channel_->javascriptPlayer) {
      std::string all;
      for (const std::string& line : channel_->timeline()) all += line;
      return all;
    }
    channel_->CloseScript();
    std::ifstream in(root_ / "S.js", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static expPath Path(int kind, std::initializer_list<POINT> points, int perMille = 1000) {
    expPath path;
    path.valid = 1;
    path.kind = kind;
    path.perMille = perMille;
    for (const POINT& p : points) path.points.AddPoint(p.x, p.y);
    return path;
  }
  static std::vector<POINT> Points(const expPath& path) {
    std::vector<POINT> out;
    for (LONG i = 0; i < path.points.GetSize(); ++i) out.push_back(path.points.GetPoint(i));
    return out;
  }

  fs::path root_;
  std::unique_ptr<expWebChannel> channel_;
};

TEST_F(Timeline, HeadsAndTails) {
  Start(true);
  EXPECT_TRUE(expWriteSlideDataHead(*channel_));
  EXPECT_TRUE(expWriteSlideDataTail(*channel_));
  EXPECT_EQ(Text(), "InitSlide(10000,2000,100);\nnImgPct=50;\nstartTimeline();\n");
  Start(true);
  channel_->waitForAllPictures = true;
  EXPECT_TRUE(expWriteSlideDataTail(*channel_));
  EXPECT_EQ(Text(), "nImgPct=100;\n");

  Start(false);
  channel_->waitForAllPictures = false;
  channel_->pageNames() = {"a.html", "b.html", "c.html", "d.html", "e.html", "f.html", "g.html", "h.html"};
  EXPECT_TRUE(expWriteSlideDataHead(*channel_));
  EXPECT_TRUE(expWriteSlideDataTail(*channel_));
  EXPECT_EQ(Text(),
            "function getSlideData()\n{\nbPlayNow=false;\n"
            "if(bReg || nRegCount++>200) { nRegCount = 0; return; }\n"
            "if(!zorbActive()) { setTimeout('getSlideData();',500); return; }\n"
            "if(zorbActive() && !bReg) {\n"
            "if(isIE4) factory=document.ZorbApplet.createFactory();\n"
            "else factory=document.SCL.document.ZorbAppletLayer.document.applets['ZorbApplet'].createFactory();\n"
            "if(isIE4) slide=document.ZorbApplet.createSlide(12000,'ChannelName');\n"
            "else slide=document.SCL.document.ZorbAppletLayer.document.applets['ZorbApplet'].createSlide(12000,"
            "'ChannelName');\n"
            "slide.setLooping(0);\n"
            "}\nbPlayNow=true;\nbReg=true;\n}\n\nfunction getSlideNames()\n{\n"
            "return 'a.html;b.html;c.html;d.html;e.html;f.html;g.html;' + \n'h.html;';\n}\n");
}

// 10000 ms with a 2000 ms transition: the transition ends at 5333 on the
// applet's scale and at 6400 on the JavaScript player's.
TEST_F(Timeline, SlideTimesOnBothScales) {
  const expPause pauses[] = {{16000, 0, true}, {100, 0x7FFFFFFE, false}, {32000, 0x7FFFFFFF, false}};
  expTransition fade{1, 2, 4, 20, 0, {}};
  Start(false);
  EXPECT_TRUE(expWritePauses(*channel_, pauses));
  EXPECT_EQ(expWriteSlideItem(*channel_, 640, 480, &fade), 0);
  EXPECT_EQ(Text(),
            "slide.addPauseEvent(18666,0,true);\nslide.addPauseEvent(32000,-1,false);\n"
            " makeTrans(0,2,4);\n"
            "addIt('SCL','','',0,7,transin,null,0,5333,32000,32000,0,0,0,0);\n");
  Start(true);
  EXPECT_TRUE(expWritePauses(*channel_, pauses));
  EXPECT_EQ(expWriteSlideItem(*channel_, 640, 480, &fade), 0);
  EXPECT_EQ(Text(), "addPause(16000,0,true);\naddPause(32000,-1,false);\n"
                    "addItem('SCL','',100,trIn,null,0,6400,32000,32000,0,0,0,null,0);\n");
}

TEST_F(Timeline, NextSlide) {
  struct Case {
    bool javascript;
    expNextSlide next;
    const char* text;
  } cases[] = {
      {true, {"b.html", 0, false, false}, "setNext('b.html');\n"},
      {true, {"", 0, false, false}, ""},
      {true, {"a.html", 16000, true, true}, "setNext('javascript:zorbToTime(16000);');\n"},
      {true, {"it's.html", 0, false, false}, "setNext('it\\'s.html');\n"},
      // An accented page is asked for in the escaped UTF-8 a browser sends.
      {true, {"Caf\xe9.html", 0, false, false}, "setNext('Caf%C3%A9.html');\n"},
      {false, {"Caf\xe9.html", 0, false, false}, "slide.setNextSlide('Caf%C3%A9.html', 0, 0);\n"},
      {false, {"b.html", 8000, true, false}, "slide.setNextSlide('b.html', 8000, 1);\n"},
      {false, {"", 0, false, false}, "slide.setNextSlide('', 0, 0);\n"},
  };
  for (const Case& c : cases) {
    Start(c.javascript);
    EXPECT_TRUE(expWriteNextSlide(*channel_, c.next));
    EXPECT_EQ(Text(), c.text);
  }
}

// A static item is nothing to the JavaScript player but an addIt line to the applet.
TEST_F(Timeline, StaticItem) {
  expTimelineItem item;
  item.name = "Logo";
  item.type = 2;
  item.x = 10;
  item.y = 20;
  Start(true);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  EXPECT_EQ(Text(), "");
  Start(false);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  EXPECT_EQ(Text(), "addIt('Logo','SCL','',0,2,null,null,0,0,32000,32000,0,0,10,20);\n");
  item.type = 5;
  Start(true);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  EXPECT_EQ(Text(), "addItem('Logo','SCL',100,null,null,0,0,32000,32000,0,10,20,null,2);\n");
}

TEST_F(Timeline, AppletPathsGoOutFivePointsACall) {
  expPath path = Path(1, {{100, 100}, {101, 100}, {102, 100}, {103, 100}, {104, 100}, {105, 100},
                          {106, 100}, {107, 100}, {108, 100}, {109, 100}, {110, 100}, {111, 90}}, 500);
  expTimelineItem item;
  item.name = "Ball";
  item.type = 2;
  item.path = &path;
  Start(false);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  EXPECT_EQ(Text(),
            " addPath(1,1,0,2,0,3,0,4,0,5,0);\n"
            " addPath(0,6,0,7,0,8,0,9,0,10,0);\n"
            " addPath(0,11,-10);\n"
            "addIt('Ball','SCL','',0,2,null,null,0,0,32000,32000,0,1,100,100,pts,0.50);\n");
}

TEST_F(Timeline, WipesAndPushes) {
  auto wipe = [](int style, int direction) { return expTransition{1, 3, style, 10, 1, {direction, 0, 0}}; };
  struct Case {
    int direction;
    expTransition transition;
    const char* text;
  } cases[] = {
      {0, wipe(0, 0), " mkTrans(0,2,0,0,0,0,200,0,0,0,0,0,200,100,200,100);\n"},
      {1, wipe(0, 0), " mkTrans(1,2,0,0,0,0,200,100,0,0,0,0,200,0,200,100);\n"},
      {0, wipe(0, 8), " mkTrans(0,2,0,0,100,50,100,50,0,0,0,0,200,100,200,100);\n"},
      {1, wipe(0, 9), " mkTrans(1,2,0,0,0,0,0,0,0,0,0,0,200,100,200,100);\n"},
      {0, wipe(1, 5), " mkTrans(0,2,0,0,0,0,0,0,0,0,0,0,200,100,200,100);\n"},
      {0, wipe(1, 8), " mkTrans(0,2,0,0,0,0,0,0,0,0,0,0,200,100,200,100);\n"},
      {0, wipe(2, 2), " mkTrans(0,2,-200,0,200,0,200,100,0,0,0,0,200,100,200,100);\n"},
      {1, wipe(2, 7), " mkTrans(1,2,0,0,0,0,200,100,200,-100,0,100,0,100,200,100);\n"},
      {0, wipe(3, 0), ""},
      {0, expTransition{1, 2, 0, 10, 0, {}}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(expFormatDhtmlTransition(c.direction, c.transition, 200, 100), c.text)
        << c.transition.style << " " << c.transition.parameters[0];
}

TEST_F(Timeline, FlatteningCurves) {
  // One stepped segment, worked by hand in 16.16 fixed point.
  expPath curve = Path(2, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
  EXPECT_EQ(expFlattenPath(curve), 6);
  EXPECT_EQ(curve.kind, 1);
  const std::vector<POINT> expected = {{0, 0}, {10, 48}, {35, 72}, {65, 72}, {90, 48}, {100, 0}};
  ASSERT_EQ(Points(curve).size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Points(curve)[i].x, expected[i].x) << i;
    EXPECT_EQ(Points(curve)[i].y, expected[i].y) << i;
  }
  // Straight segments give their end points; a line that goes straight on keeps only its far end.
  expPath straight = Path(2, {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 0}, {20, 10}, {20, 10}, {20, 10}});
  EXPECT_EQ(expFlattenPath(straight), 3);
  EXPECT_EQ(Points(straight).back().x, 20);
  EXPECT_EQ(Points(straight).back().y, 10);
  EXPECT_EQ(Points(straight)[1].x, 20);
  EXPECT_EQ(Points(straight)[1].y, 0);
  expPath odd = Path(2, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  EXPECT_EQ(expFlattenPath(odd), -1);
  EXPECT_EQ(odd.kind, 2);
  EXPECT_EQ(odd.points.GetSize(), 5);
  expPath line = Path(1, {{0, 0}, {5, 5}});
  EXPECT_EQ(expFlattenPath(line), 2);
}

TEST_F(Timeline, JavaScriptPathEntries) {
  // Half the length during the entry: the split point twice, then the exit.
  expPath path = Path(1, {{0, 0}, {100, 0}, {100, 100}}, 250);
  EXPECT_EQ(expFormatDhtmlPath(path, 0, 8000, 24000, 32000),
            ",0,0,0,8000,50,0,24000,50,0,26667,100,0,32000,100,100");
  expPath build = Path(3, {{10, 10}, {20, 10}, {40, 10}}, 1000);
  EXPECT_EQ(expFormatDhtmlPath(build, 0, 8000, 24000, 32000), ",0,0,0,4000,10,0,8000,30,0,32000,30,0");
  build.perMille = 0;
  EXPECT_EQ(expFormatDhtmlPath(build, 0, 8000, 24000, 32000), ",0,0,0,24000,0,0,28000,10,0,32000,30,0");
  expPath still = Path(1, {{5, 5}, {5, 5}});
  EXPECT_EQ(expFormatDhtmlPath(still, 0, 8000, 24000, 32000), "");
  // Long paths are cut into calls of about ten entries.
  expPath many = Path(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0},
                          {12, 0}, {13, 0}}, 0);
  EXPECT_NE(expFormatDhtmlPath(many, 0, 0, 0, 32000).find(");\n mkPath(0"), std::string::npos);
}

// A path that flattens to a single point leaves the item where it starts and the export goes on.
TEST_F(Timeline, PathOfOnePointIsWrittenWithoutItsPath) {
  expPath dot = Path(2, {{7, 8}, {7, 8}, {7, 8}, {7, 8}});
  expTimelineItem item;
  item.name = "Dot";
  item.type = 2;
  item.path = &dot;
  Start(true);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  EXPECT_EQ(Text(), "addItem('Dot','SCL',100,null,null,0,0,32000,32000,0,7,8,null,0);\n");
  expPath arc = Path(2, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
  item.path = &arc;
  expTransition in{1, 3, 0, 10, 1, {4, 0, 0}};
  item.entry = &in;
  item.width = 20;
  item.height = 10;
  item.entryEnd = 8000;
  item.exitStart = 24000;
  Start(true);
  EXPECT_EQ(expWriteTimelineItem(*channel_, item), 0);
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), " mkTrans(0,2,0,0,0,10,20,10,0,0,0,0,20,10,20,10);\n");
  EXPECT_NE(text.find(" mkPath(1,0,0,0,"), std::string::npos);
  EXPECT_NE(text.find("addItem('Dot','SCL',100,trIn,null,0,8000,24000,32000,0,0,0,pathArray,0);\n"), std::string::npos);
}

TEST_F(Timeline, JavaScriptLinks) {
  auto make = [](int kind, std::string target, bool bit, int time = 0, bool thisSlide = false) {
    expInteraction i;
    i.kind = kind;
    i.target = std::move(target);
    i.actionBit = bit;
    i.time = time;
    i.thisSlide = thisSlide;
    i.frame = "_top";
    return i;
  };
  struct Case {
    expInteraction interaction;
    const char* href;
    const char* target;
    const char* onClick;
  } cases[] = {
      {make(1, "http://x/?a=1&b='2'", false), "http://x/?a=1&b='2'", "_top", ""},
      {make(1, "http://x/?a=1&b='2'", true), "#", "", "setNextTmp(\"http://x/?a=1&amp;b=\\'2\\'\");"},
      {make(2, "End.html", false, 8000), "End.html#t=8000", "", ""},
      {make(2, "End.html", false, 0), "End.html", "", ""},
      {make(2, "Intro.html", false, 16000, true), "javascript:zorbToTime(16000);", "", ""},
      {make(2, "End.html", true), "#", "", "setNextTmp(\"End.html\");"},
      {make(6, "Prev.html", false), "Prev.html", "", ""},
      {make(6, "</script>.html", true), "#", "", "setNextTmp(\"&lt;/script&gt;.html\");"},
      {make(3, "Other", false), "", "", ""},
      {make(2, "Caf\xe9.html", false), "Caf%C3%A9.html", "", ""},
      {make(6, "\xdaltimo.html", true), "#", "", "setNextTmp(\"%C3%9Altimo.html\");"},
  };
  for (const Case& c : cases) {
    const expLinkScript link = expMakeLinkScript(c.interaction);
    EXPECT_EQ(link.href, c.href) << c.interaction.target;
    EXPECT_EQ(link.target, c.target) << c.interaction.target;
    EXPECT_EQ(link.onClick, c.onClick) << c.interaction.target;
  }
  expInteraction sound = make(2, "End.html", true);
  sound.hasSound = true;
  sound.soundItem = "Snd";
  sound.streamed = true;
  EXPECT_EQ(expMakeLinkScript(sound).onClick, "playMM(\"Snd\",\"SCL\",true);setNextTmp(\"End.html\");");
}

TEST_F(Timeline, AppletClicks) {
  Start(false);
  expInteraction web;
  web.kind = 1;
  web.target = "http://x/";
  web.hasSound = true;
  web.soundItem = "Ding";
  web.volume = 8192;
  expInteraction go;
  go.kind = 2;
  go.target = "End.html";
  go.time = 4000;
  go.actionBit = true;
  expInteraction range;
  range.kind = 4;
  range.value = 1;
  range.firstPage = "Caf\xe9.html";
  range.secondPage = "B.html";
  expInteraction other;
  other.kind = 3;
  other.targetItem = "Box";
  other.objectAction = 2;
  EXPECT_TRUE(expWriteInteraction(*channel_, "Button", 0, web));
  EXPECT_TRUE(expWriteInteraction(*channel_, "Button", 1, go));
  EXPECT_TRUE(expWriteInteraction(*channel_, "Button", 2, range));
  EXPECT_TRUE(expWriteInteraction(*channel_, "Button", 3, other));
  EXPECT_TRUE(expWriteInteraction(*channel_, "Button", 4, expInteraction{}));
  EXPECT_EQ(Text(),
            " addInter('Button',0,5,50,0,'Ding','');\n"
            " addInter('Button',0,1,1,0,'http://x/','_self');\n"
            " addInter('Button',1,2,4000,64,'End.html#t=4000','');\n"
            " addInter('Button',2,4,1,0,'Caf%C3%A9.html','B.html');\n"
            " addInter('Button',3,3,2,0,'Box','');\n");
  EXPECT_EQ(channel_->referencedNames(),
            (std::vector<std::string>{"Ding", "http://x/", "End.html#t=4000", "Caf\xe9.html", "B.html"}));
}

}  // namespace timeline_test
