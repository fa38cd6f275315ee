// The in-process drag record: a block made and read back, a block too short
// to hold one, and which records name a resource: only one of this process
// over a live media resource of the presentation.
#include "objects/app_info_record.h"

#include "engine_fixture.h"

#include <platform/memory.h>
#include <platform/process.h>

namespace {

using AppInfoRecordTest = EngineFixture;

TEST_F(AppInfoRecordTest, ABlockReadsBackAndAShortOneIsRefused) {
  qxObject* const marker = reinterpret_cast<qxObject*>(0x1234);
  const HGLOBAL block = bxMakeAppInfoRecord(77, marker);
  ASSERT_NE(block, 0u);
  bxAppInfoRecord record{};
  ASSERT_TRUE(bxReadAppInfoRecord(block, &record));
  EXPECT_EQ(record.processId, 77u);
  EXPECT_EQ(record.object, marker);
  EXPECT_EQ(record.zero, 0u);
  ::GlobalFree(block);
  const HGLOBAL shortBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(bxAppInfoRecord) - 1);
  EXPECT_FALSE(bxReadAppInfoRecord(shortBlock, &record));
  ::GlobalFree(shortBlock);
  EXPECT_FALSE(bxReadAppInfoRecord(0, &record));
  EXPECT_NE(bxGetAppInfoFormat(), 0u);
  EXPECT_EQ(bxGetAppInfoFormat(), bxGetAppInfoFormat());
}

TEST_F(AppInfoRecordTest, OnlyALiveResourceOfThisProcessIsAnswered) {
  qxObject* live = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &live, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, live, nullptr), qxOK);
  qxObject* freed = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeSound, &freed, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, freed, nullptr), qxOK);
  ASSERT_EQ(qxDeleteObject(presentation, freed), qxOK);
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &other, nullptr), qxOK);
  qxObject* foreign = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &foreign, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(other, foreign, nullptr), qxOK);
  const DWORD us = ::GetCurrentProcessId();
  struct Case {
    const char* name;
    bxAppInfoRecord record;
    qxObject* answer;
  };
  const Case cases[] = {
      {"live", {us, live, 0}, live},
      {"another process", {us + 1, live, 0}, nullptr},
      {"freed", {us, freed, 0}, nullptr},
      {"another presentation's", {us, foreign, 0}, nullptr},
      {"a slide", {us, slide, 0}, nullptr},
      {"none", {us, nullptr, 0}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(bxResourceOfAppInfoRecord(c.record, presentation), c.answer) << c.name;
  EXPECT_EQ(bxResourceOfAppInfoRecord(cases[0].record, nullptr), nullptr);
  EXPECT_EQ(qxDisposeObject(other), qxOK);
}

}  // namespace
