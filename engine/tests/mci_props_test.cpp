// MCI script properties: value, name and command sections, merged over a
// list and rebuilt without empty commands.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "tests/fakes.h"

class MciPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0406, &object_, nullptr), qxOK);
    script_ = reinterpret_cast<qxMCIScript*>(object_);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(object_), qxOK);
    EngineTest::TearDown();
  }
  std::vector<std::string> Commands(int section) const {
    std::vector<std::string> out;
    for (const qxStringNode* n = script_->commands[section]; n != nullptr; n = n->next) out.emplace_back(n->text);
    return out;
  }
  qxObject* object_ = nullptr;
  qxMCIScript* script_ = nullptr;
};

TEST_F(MciPropsTest, SectionsLoseEmptyCommandsAndReadBack) {
  qxMciProps a{};
  a.valueState = a.nameState = a.sectionStates[1] = 1;
  a.value = 77;
  a.name = "Script with a name longer than thirty";
  a.sections[1].Add("open cdaudio");
  a.sections[1].Add("");
  a.sections[1].Add("play cdaudio");
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_EQ(Commands(1), (std::vector<std::string>{"open cdaudio", "play cdaudio"}));
  EXPECT_TRUE(Commands(0).empty());
  EXPECT_STREQ(script_->name, "Script with a name longer than");
  qxMciProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &got), qxOK);
  EXPECT_EQ(got.valueState & 0xFF, 3);
  ASSERT_EQ(got.sections[1].GetSize(), 2);
  EXPECT_STREQ(static_cast<LPCSTR>(got.sections[1][1]), "play cdaudio");
  EXPECT_EQ(got.sections[0].GetSize(), 0);
}

TEST_F(MciPropsTest, ListMembersThatDifferMixTheSection) {
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(0x0406, &other, nullptr), qxOK);
  qxMciProps first{};
  first.sectionStates[2] = 1;
  first.sections[2].Add("a");
  first.sections[2].Add("b");
  ASSERT_EQ(qxSetObjectProperties(object_, &first), qxOK);
  qxMciProps second{};
  second.sectionStates[2] = 1;
  second.sections[2].Add("x");
  ASSERT_EQ(qxSetObjectProperties(other, &second), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, object_, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, other, nullptr), qxOK);
  qxMciProps got{};
  got.sectionStates[2] = 1;
  ASSERT_EQ(qxGetObjectProperties(list, &got), qxOK);
  EXPECT_EQ(got.sectionStates[2] & 0xFF, 2);
  ASSERT_EQ(got.sections[2].GetSize(), 2);
  EXPECT_STREQ(static_cast<LPCSTR>(got.sections[2][1]), "");
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxDisposeObject(other), qxOK);
}
