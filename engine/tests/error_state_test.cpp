#include <gtest/gtest.h>

#include <cstring>

#include "errors/error_state.h"

class ErrorStateTest : public ::testing::Test {
 protected:
  void SetUp() override { engSetError(0, 0); }
  void TearDown() override { engSetError(0, 0); }
};

TEST_F(ErrorStateTest, KeepsFirstErrorWithModuleAndLine) {
  EXPECT_EQ(engSetError(2100, 0x120080), 2100);
  EXPECT_EQ(engSetError(2002, EngWhere(2, 7)), 2002);
  const EngErrorState state = engGetErrorState();
  EXPECT_EQ(state.pending, 2100);
  EXPECT_EQ(state.line, 128u);
  ASSERT_NE(state.module, nullptr);
  EXPECT_STREQ(state.module, "expmain");
}

TEST_F(ErrorStateTest, ModuleBeyondTableRecordsNoName) {
  engSetError(2000, 0x150001);
  const EngErrorState state = engGetErrorState();
  EXPECT_EQ(state.pending, 2000);
  EXPECT_EQ(state.line, 1u);
  EXPECT_EQ(state.module, nullptr);
}

TEST_F(ErrorStateTest, IdZeroChangesNothingAndWhereZeroClears) {
  engSetError(0, EngWhere(19, 10));
  EXPECT_EQ(engGetErrorState().pending, 0);
  engSetError(2011, EngWhere(1, 44));
  engSetError(2004, 0);
  const EngErrorState state = engGetErrorState();
  EXPECT_EQ(state.pending, 0);
  EXPECT_EQ(state.line, 0u);
  EXPECT_EQ(state.module, nullptr);
  // The next real error is recorded once the state is clear.
  engSetError(2012, EngWhere(2, 9));
  EXPECT_EQ(engGetErrorState().pending, 2012);
}

TEST(StatusFromMessage, MapsTheTable) {
  const struct {
    LONG id;
    LONG status;
  } cases[] = {{0, 0},     {2000, 11}, {2001, 11}, {2002, 11}, {2003, 1},  {2004, 9},  {2005, 11},
               {2007, 11}, {2009, 12}, {2010, 11}, {2011, 11}, {2012, 10}, {2100, 19}, {2101, 19},
               {2102, 1},  {2200, 3},  {2202, 11}, {2203, 22}, {2304, 25}, {2201, 1}};
  for (const auto& c : cases) EXPECT_EQ(spStatusFromMessage(c.id), c.status) << c.id;
}
