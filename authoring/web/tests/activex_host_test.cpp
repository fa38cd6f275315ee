// ActiveX hosting's own logic over a fake control (its dispatch and type
// information behind one interface): the variant types, enumerations,
// the members left out, and values written back.
#include "web/components/activex_host.h"

#include <gtest/gtest.h>
#include <qndtest/message_boxes.h>

#include <map>
#include <string>
#include <vector>

namespace {

// OLE's stock property ids for the caption and the enabled state. SetUp declares both members as
// kVtUserDefined with no referenced type, so their declared type does not tell the text from the
// Boolean.
constexpr LONG kCaption = -518;
constexpr LONG kEnabled = -514;
constexpr LONG kStyle = 5;
// References that the fake's ResolveType knows: 70 answers an enumeration, 71 an alias, and any
// other number fails.
constexpr DWORD kStyleType = 70;
constexpr DWORD kAliasType = 71;

// One recorded PutProperty call. The defaulted comparison lets a test compare the whole list of
// writes, order included. The value's real part is not recorded.
struct Write {
  LONG memberId;
  SHORT type;
  LONGLONG integer;
  std::string text;
  bool operator==(const Write&) const = default;
};

// Stands in for a control: the test fills members and values, and the host's writes collect in
// writes. PutProperty leaves values alone, so a later read still gives what the test put there.
class FakeControl : public bxCControlHost {
 public:
  BOOL EnumSafeControls(std::map<std::string, std::string>& controls) override {
    controls["{00000000-0000-0000-0000-0000000000AA}"] = "Fake Control";
    return TRUE;
  }
  BOOL CreateControl(LPCSTR) override { return hosted = true; }
  void DestroyControl() override { hosted = false; }
  BOOL HasControl() const override { return hosted; }
  BOOL GetMembers(std::vector<bxControlMember>& out) override {
    out = members;
    return TRUE;
  }
  BOOL ResolveType(DWORD referenced, bxControlType& type) override {
    if (referenced == kStyleType) {
      type.kind = bxControlType::kEnum;
      // The constants skip 2, so a host that took the value for a position in the list would find
      // the wrong name.
      type.constants = {{1, "Flat"}, {3, "Raised"}};
      type.constantType = kVtI4;
      return TRUE;
    }
    if (referenced == kAliasType) {
      type.kind = bxControlType::kAlias;
      type.aliasType = kVtI2;
      return TRUE;
    }
    return FALSE;
  }
  BOOL GetProperty(LONG memberId, SHORT, bxControlValue& value) override {
    auto found = values.find(memberId);
    if (found == values.end()) return FALSE;
    value = found->second;
    return TRUE;
  }
  BOOL PutProperty(LONG memberId, SHORT type, const bxControlValue& value) override {
    writes.push_back({memberId, type, value.integer, value.text});
    return TRUE;
  }
  BOOL ShowPropertyPages(CWnd*) override { return TRUE; }

  bool hosted = false;
  std::vector<bxControlMember> members;
  std::map<LONG, bxControlValue> values;
  std::vector<Write> writes;
};

bxControlValue Integer(LONGLONG v) {
  bxControlValue value;
  value.integer = v;
  return value;
}

TEST(VarTypeToParamKind, EveryVariantTypeHasItsKind) {
  // Pairs of a variant type and the parameter kind expected for it; several types share a kind,
  // and 9 and 29 give 0. A failure prints the type of its row.
  const std::vector<std::pair<SHORT, LONG>> table{{2, 3},  {3, 4},  {4, 5},  {5, 6},  {6, 9},  {20, 9}, {7, 12},
                                                  {8, 2},  {30, 2}, {31, 2}, {11, 1}, {16, 1}, {17, 1}, {18, 7},
                                                  {19, 8}, {21, 10}, {26, 11}, {9, 0}, {29, 0}};
  for (const auto& [type, kind] : table) EXPECT_EQ(VarTypeToParamKind(type), kind) << type;
}

class ActiveXHostTest : public testing::Test {
 protected:
  void SetUp() override {
    auto control = std::make_unique<FakeControl>();
    // The plain pointer is taken before ownership moves into the host, and it is good only while
    // the host keeps the control.
    fake = control.get();
    // The last four members are the ones the query must leave out: one for the underscore before
    // its name, two for their flags 0x1 and 0x40, and one for its date type.
    fake->members = {
        {kCaption, "Caption", "The text shown", 0, kVtUserDefined, 0},
        {kEnabled, "Enabled", "", 0, kVtUserDefined, 0},
        {kStyle, "Style", "How it looks", 0, kVtUserDefined, kStyleType},
        {6, "Count", "", 0, kVtI2, 0},
        {7, "Ratio", "", 0, kVtR8, 0},
        {8, "Width", "", 0, kVtUserDefined, kAliasType},
        {9, "_Internal", "", 0, kVtI4, 0},
        {10, "Locked", "", 0x1, kVtI4, 0},
        {11, "Secret", "", 0x40, kVtI4, 0},
        {12, "Born", "", 0, kVtDate, 0},
    };
    bxControlValue caption;
    caption.text = "Hello";
    bxControlValue ratio;
    ratio.real = 0.5;
    // Every member has a value here, so none can be missing from the result merely because its
    // read failed.
    fake->values = {{kCaption, caption}, {kEnabled, Integer(1)}, {kStyle, Integer(3)}, {6, Integer(-7)}, {7, ratio},
                    {8, Integer(120)},   {9, Integer(1)},        {10, Integer(1)},     {11, Integer(1)}, {12, Integer(1)}};
    host = std::make_unique<bxCActiveXHost>(std::move(control));
    // The list of controls belongs to the class and not to one host, so it is cleared to keep one
    // test's list out of the next.
    bxCActiveXHost::ForgetSafeControls();
  }

  FakeControl* fake = nullptr;
  std::unique_ptr<bxCActiveXHost> host;
  bxCComponentProps props;
};

TEST_F(ActiveXHostTest, PropertiesAreReadWithTheirTextsAndEnumerationsLeavingOutTheHiddenOnes) {
  ASSERT_TRUE(host->QueryControlProperties(props, "{00000000-0000-0000-0000-0000000000AA}"));
  EXPECT_EQ(std::string(props.ClassText()), "{00000000-0000-0000-0000-0000000000AA}");
  struct Expected {
    const char* name;
    const char* value;
    LONG kind;
    SHORT varType;
    const char* description;
  };
  // The enumeration shows number and name and takes the type of its constants; the alias Width
  // takes the kVtI2 it stands for. An empty description is replaced by a sentence made from the
  // name.
  const std::vector<Expected> expected{
      {"Caption", "Hello", 0, kVtUserDefined, "The text shown"},
      {"Enabled", "True", 0, kVtUserDefined, "Sets the \"Enabled\" property"},
      {"Style", "3 - Raised", 4, kVtI4, "How it looks"},
      {"Count", "-7", 3, kVtI2, "Sets the \"Count\" property"},
      {"Ratio", "0.50", 6, kVtR8, "Sets the \"Ratio\" property"},
      {"Width", "120", 3, kVtI2, "Sets the \"Width\" property"},
  };
  // Stops the test on a wrong count, so the loop does not index past the parameters.
  ASSERT_EQ(props.ParamCount(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    qxComponentParameter& p = props.Param(static_cast<INT_PTR>(i));
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(std::string(ParamName(p)), expected[i].name);
    EXPECT_EQ(std::string(ParamValue(p)), expected[i].value);
    EXPECT_EQ(ParamKind(p), expected[i].kind);
    EXPECT_EQ(ParamVarType(p), expected[i].varType);
    EXPECT_EQ(std::string(ParamDescription(p)), expected[i].description);
    EXPECT_EQ(ParamFlags(p), kParamVisible | kParamSetMember);
    EXPECT_EQ(ParamRole(p), kRoleProperty);
  }
  // The names are filed under the member id 5 as text, not under the type reference 70.
  EXPECT_EQ(host->EnumLists().at("5"), (std::vector<std::string>{"1 - Flat", "3 - Raised"}));
}

TEST_F(ActiveXHostTest, ValuesAreWrittenBackAndOneThatCannotBeShowsItsWarning) {
  ASSERT_TRUE(host->QueryControlProperties(props, "{00000000-0000-0000-0000-0000000000AA}"));
  // Parameter 1 is Enabled, which was read as "True".
  ParamValue(props.Param(1)) = "False";
  // The query left Born out, so it is added by hand to give ApplyParams a value that cannot be
  // written.
  bxComponentParamSpec born;
  born.name = "Born";
  born.value = "today";
  born.memberId = 12;
  born.varType = kVtDate;
  props.AddParam(born);
  bxComponentParamSpec own;
  // This one is expected to cause neither a write nor a warning, unlike Born.
  own.name = "\\Files";
  own.value = "a.ocx";
  own.memberId = 13;
  own.varType = kVtBstr;
  props.AddParam(own);
  fake->writes.clear();
  qndtest::RecordedMessageBoxes boxes;
  // The answer is TRUE although one property could not be set.
  EXPECT_TRUE(host->ApplyParams(props));
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Warning - couldn't set ' Born' property."}));
  // The texts are turned back into values: "3 - Raised" is written as 3. Caption and Enabled go
  // out as kVtBstr and kVtBool although they were read as kVtUserDefined. Ratio shows 0 because
  // Write keeps no real number.
  EXPECT_EQ(fake->writes, (std::vector<Write>{{kCaption, kVtBstr, 0, "Hello"},
                                              {kEnabled, kVtBool, 0, ""},
                                              {kStyle, kVtI4, 3, ""},
                                              {6, kVtI2, -7, ""},
                                              {7, kVtR8, 0, ""},
                                              {8, kVtI2, 120, ""}}));
}

TEST_F(ActiveXHostTest, TheSafeControlsAreReadOnceARun) {
  EXPECT_TRUE(host->EnumSafeControls());
  EXPECT_EQ(host->SafeControls().at("{00000000-0000-0000-0000-0000000000AA}"), "Fake Control");
  bxCActiveXHost program;
  // Without this the second host could answer from the list that the fake gave the first.
  bxCActiveXHost::ForgetSafeControls();
  EXPECT_FALSE(program.EnumSafeControls()) << "no categories manager here";
  EXPECT_TRUE(program.SafeControls().empty());
}

}  // namespace
