// Component description files: what they read and write, byte for byte
// against reviewed texts, and the text forms they are made of.
#include "web/components/component_clock.h"
#include "web/components/component_text.h"
#include "web/components/internet_component.h"

#include <platform/paths.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(COMPONENT_DATA_DIR);

// The fixed readings behind kFixedClock: a tick of 777 and a thread of 0 on each call, so that
// nothing taken from this clock can differ from one run to the next.
DWORD FixedTick() { return 777; }
DWORD NoThread() { return 0; }
// SetUp hands out the address of this object, so it has to outlive each test; at namespace scope
// it does.
constexpr bxComponentClock kFixedClock{FixedTick, NoThread};

// Binary mode keeps CR and LF as they lie in the file, which a byte for byte comparison needs. A
// file that cannot be opened gives an empty text.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Texts(const CStringArray& list) {
  std::vector<std::string> texts;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) texts.emplace_back(list[i]);
  return texts;
}

// Each test works in a folder named after itself. It is emptied before the test and not after it,
// so the files of a failed run can still be looked at.
class ComponentDescriptionTest : public testing::Test {
 protected:
  void SetUp() override {
    // QND_TEST_TMP must be set, since a path cannot be made from a null pointer.
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SetComponentClock(&kFixedClock);
  }
  // The clock is set by a free function and would outlast the fixture, so it is taken away again
  // here.
  void TearDown() override { SetComponentClock(nullptr); }

  std::string Win(const fs::path& path) const { return platform::WindowsPath(path.string()); }
  // The unnamed stream closes at the end of its statement, so the file is complete before its path
  // is returned. Binary mode keeps a \n in the text a single byte.
  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }
  BOOL Load(bxCInternetComponent& component, const fs::path& path) const {
    return component.Load(Win(path).c_str(), path.filename().string().c_str());
  }

  fs::path folder_;
};

TEST_F(ComponentDescriptionTest, SavedFilesMatchTheirReviewedTextsByteForByte) {
  struct Case {
    const char* golden;
    const char* input;  // what is read; the golden when empty
  };
  // An ActiveX control keeps no [Attributes]: its parameters come from the control.
  const std::string activexInput = ReadAll(kData / "activex.cfg") + "\n[Attributes]\nWIDTH=0,Width,100,Pixels\n";
  // The applet's golden is read and must come back unchanged. The control's input is its golden
  // with an [Attributes] section added, and the saved file must equal the golden without that
  // section.
  for (const Case& c : {Case{"applet.cfg", ""}, Case{"activex.cfg", "activex_in.cfg"}}) {
    SCOPED_TRACE(c.golden);
    const fs::path input = *c.input ? Write(c.input, activexInput) : kData / c.golden;
    bxCInternetComponent component;
    ASSERT_TRUE(Load(component, input));
    // Both cases save under the same name, so the second passes only if Save leaves nothing of the
    // first text behind.
    const fs::path saved = folder_ / "saved.cfg";
    ASSERT_TRUE(component.Save(Win(saved).c_str()));
    EXPECT_EQ(ReadAll(saved), ReadAll(kData / c.golden));
  }
}

TEST_F(ComponentDescriptionTest, AnAppletReadsItsParametersSetsAndLines) {
  bxCInternetComponent component;
  ASSERT_TRUE(Load(component, kData / "applet.cfg"));
  const bxCComponentProps& props = component.GetCommittedProps();
  EXPECT_EQ(props.Type(), 0);
  EXPECT_EQ(std::string(props.Name()), "Ticker");
  EXPECT_EQ(std::string(props.AltText()), "No Java here");
  EXPECT_EQ(Texts(props.Files()), (std::vector<std::string>{"ticker.class", "images\\a.gif"}));
  EXPECT_EQ(std::string(component.m_strDescription), "A scrolling ticker");
  struct Expected {
    const char* name;
    const char* value;
    LONG role, kind, flags;
  };
  // Parameters are compared by position, so the order counts. A set gives a header, here PARAM,
  // and then its members, named with the set in front: Speed becomes #PARAM:Speed.
  const std::vector<Expected> expected{
      {"CLASSID", "Ticker.class", 0, 2, 0x10001},
      {"LIST", "a,b\\c", 0, 2, 0x10001},
      {"SLASH", "/usr", 0, 2, 0x10001},
      {"TEXT", "a\r\n\r\n.b", 0, 2, 0x10001},
      {"MORE", "c\r\nd", 0, 2, 0x10001},
      {"\\Files", "x.txt", 0, 2, 0x1},
      {"PARAM", "PARAM", 2, 2, 0x10000},
      {"#PARAM:Speed", "5", 2, 4, 0x10002},
      {"#PARAM:Anchor", "#anchor", 2, 2, 0x10002},
      {"#PARAM:Hidden", "*secret", 2, 2, 0x2},
      {"#PARAM:Empty", "", 2, 2, 0x10002},
  };
  // The count is asserted first because the loop below indexes props by the expected rows.
  ASSERT_EQ(props.ParamCount(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    qxComponentParameter& p = props.Param(static_cast<INT_PTR>(i));
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(std::string(ParamName(p)), expected[i].name);
    EXPECT_EQ(std::string(ParamValue(p)), expected[i].value);
    EXPECT_EQ(ParamRole(p), expected[i].role);
    EXPECT_EQ(ParamKind(p), expected[i].kind);
    EXPECT_EQ(ParamFlags(p), expected[i].flags);
  }
}

TEST_F(ComponentDescriptionTest, LoadingCases) {
  struct Case {
    const char* text;
    BOOL valid;
    std::vector<std::string> files;
    const char* firstMember;  // name=value of the first set member
    LONG memberRole;
  };
  // Without a Type the file is refused, and so is a set member with a single element, such as
  // m=lonely. Empty entries in Files are dropped: ",a,,b" gives a and b. A leading # is taken off
  // a member's value and gives role 1, while ## stands for a plain # with role 2; a lone dot is
  // the empty value.
  const std::vector<Case> cases{
      {"[General]\nName=x\n", FALSE, {}, "", 0},
      {"[General]\nName=x\nType=0\nFiles=,a,,b\n", TRUE, {"a", "b"}, "", 0},
      {"[General]\nType=0\nFiles=\n", TRUE, {}, "", 0},
      {"[General]\nType=0\n[Attributes]\nP=2,P,S\n[S]\nm=lonely\n", FALSE, {}, "", 0},
      {"[General]\nType=0\n[Attributes]\nP=2,P,S\n[S]\nm=#content,Script\n", TRUE, {}, "#S:m=content", 1},
      {"[General]\nType=0\n[Attributes]\nP=2,P,S\n[S]\nm=##ref,Ref\n", TRUE, {}, "#S:m=#ref", 2},
      {"[General]\nType=0\n[Attributes]\nP=2,P,S\n[S]\nm=.,Empty\n", TRUE, {}, "#S:m=", 2},
      {"[General]\nType=7\n[Attributes]\nP=2,P,S\n[S]\nm=v,,Kind left out\n", TRUE, {}, "#S:m=v", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bxCInternetComponent component;
    EXPECT_EQ(Load(component, Write("case.cfg", c.text)), c.valid);
    EXPECT_EQ(component.IsValid(), c.valid);
    if (!c.valid) continue;
    const bxCComponentProps& props = component.GetCommittedProps();
    EXPECT_EQ(Texts(props.Files()), c.files);
    if (*c.firstMember == '\0') continue;
    // P=2,P,S yields two parameters: the header P at 0 and the member m of section S at 1.
    ASSERT_EQ(props.ParamCount(), 2);
    qxComponentParameter& member = props.Param(1);
    EXPECT_EQ(std::string(ParamName(member)) + "=" + std::string(ParamValue(member)), c.firstMember);
    EXPECT_EQ(ParamRole(member), c.memberRole);
    // Kind 2 also holds for the last case, whose kind element is empty.
    EXPECT_EQ(ParamKind(member), 2);
  }
}

TEST_F(ComponentDescriptionTest, AMissingFileLeavesTheComponentAlone) {
  bxCInternetComponent component(4);
  component.GetWorkingProps().Name() = "kept";
  // A file that is not there returns FALSE but leaves the component valid, unlike a file that is
  // read and refused, after which IsValid is FALSE too.
  EXPECT_FALSE(Load(component, folder_ / "none.cfg"));
  EXPECT_TRUE(component.IsValid());
  EXPECT_EQ(std::string(component.GetWorkingProps().Name()), "kept");
}

TEST_F(ComponentDescriptionTest, AnInvalidComponentIsNotSaved) {
  bxCInternetComponent component;
  ASSERT_FALSE(Load(component, Write("broken.cfg", "[General]\nName=x\n")));
  EXPECT_FALSE(component.Save(Win(folder_ / "out.cfg").c_str()));
  EXPECT_FALSE(fs::exists(folder_ / "out.cfg"));
}

TEST_F(ComponentDescriptionTest, EscapedListsSplitAndJoin) {
  struct Case {
    const char* text;
    std::vector<std::string> elements;
  };
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a,,b", {"a", "", "b"}}, Case{"a\\,b,c\\\\", {"a,b", "c\\"}},
                        Case{",", {"", ""}}}) {
    SCOPED_TRACE(c.text);
    CStringArray list;
    ASSERT_TRUE(SplitEscapedList(c.text, list));
    EXPECT_EQ(Texts(list), c.elements);
    if (c.elements.empty()) continue;
    // These pointers borrow the strings of c.elements, which stay in place until the join is done.
    std::vector<LPCSTR> texts;
    for (const std::string& e : c.elements) texts.push_back(e.c_str());
    CString joined;
    ASSERT_TRUE(JoinEscapedList(joined, static_cast<int>(texts.size()), texts.data()));
    EXPECT_EQ(std::string(joined), c.text);
  }
  // A null element joins like an empty string and still gets its comma.
  const LPCSTR withNull[] = {"a", nullptr, "b"};
  CString joined;
  JoinEscapedList(joined, 3, withNull);
  EXPECT_EQ(std::string(joined), "a,,b");
}

TEST_F(ComponentDescriptionTest, MultiLineValuesTakeEveryLineBreak) {
  bxCIniSettings store(Win(folder_ / "lines.ini").c_str());
  struct Case {
    const char* text;
    const char* read;
  };
  // CR, LF, CR LF and LF CR each count as one break and are read back as CR LF. Empty lines inside
  // the text stay, while a break at the very end is lost: "trailing\r\n" reads as "trailing".
  for (const Case& c : {Case{"a\r\n\r\n.b", "a\r\n\r\n.b"}, Case{"a\nb\rc\n\rd", "a\r\nb\r\nc\r\nd"},
                        Case{"trailing\r\n", "trailing"}}) {
    SCOPED_TRACE(c.text);
    // All cases write to section S, so the one-line value at the end also shows that lines of the
    // longer value before it do not remain.
    ASSERT_TRUE(WriteMultiLineValue(store, "S", c.text));
    CString read;
    EXPECT_TRUE(ReadMultiLineValue(store, "S", read));
    EXPECT_EQ(std::string(read), c.read);
  }
  CString none;
  EXPECT_FALSE(ReadMultiLineValue(store, "Missing", none));
}

}  // namespace
