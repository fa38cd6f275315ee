// The thumbnail renderer on the timer's ticks, over a recording engine that
// draws and measures pages on the real one but can hold back a page's
// media.
#include <qnden50/drawing.h>

#include <set>
#include <string>
#include <vector>

#include "sorter/page_engine.h"
#include "sorter_fixture.h"

namespace qndtest_sorter {
namespace {

// Records each call as the slide's name with "?" for the probe that asks
// whether the page can be drawn, "#" for its measure and "=" for its
// drawing; the probe of a page in `waiting` answers that its media is not
// there yet.
class RecordingPages : public bxSorterPageEngine {
 public:
  explicit RecordingPages(const std::vector<qxObject*>& slides) : slides_(slides) {}
  LONG DrawObject(qxObject* page, const qxDrawRequest* request) override {
    const bool probe = request->context == nullptr;
    calls.push_back(Name(page) + (probe ? "?" : "="));
    if (probe && waiting.count(page) != 0) return qxNoMedia;
    return bxEnginePages().DrawObject(page, request);
  }
  LONG GetObjectGeometry(qxObject* page, qxGeometryAttrs* geometry) override {
    calls.push_back(Name(page) + "#");
    return bxEnginePages().GetObjectGeometry(page, geometry);
  }
  std::set<qxObject*> waiting;
  std::vector<std::string> calls;

 private:
  std::string Name(qxObject* page) const {
    for (size_t i = 0; i < slides_.size(); ++i)
      if (slides_[i] == page) return "S" + std::to_string(i + 1);
    return "?";
  }
  const std::vector<qxObject*>& slides_;
};

class ThumbnailRenderTest : public SorterTest {
 protected:
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      clock->advance(kSorterTickPeriod);
      qndtest::PumpMessages();
    }
  }
  std::vector<int> Rendered() {
    std::vector<int> out;
    for (int i = 0; i < sorter->GetCellCount(); ++i)
      if (sorter->GetCell(i)->GetThumbnail() != nullptr) out.push_back(i);
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST_F(ThumbnailRenderTest, APageWhoseMediaIsNotThereYetDelaysTheCellsAfterIt) {
  ShowSorter();
  RecordingPages pages(slides);
  pages.waiting = {slides[2]};
  sorter->SetPageEngine(&pages);
  Ticks(5);
  // The third page is asked again on every tick; the pages after it wait.
  EXPECT_EQ(Rendered(), (std::vector<int>{0, 1}));
  EXPECT_EQ(pages.calls, (Calls{"S1?", "S1#", "S1=", "S2?", "S2#", "S2=", "S3?", "S3?", "S3?"}));
  for (int i = 2; i < 10; ++i) EXPECT_NE(sorter->GetCell(i)->m_dwStale & qndStaleThumbnail, 0u) << i;
  // Its media there, it is drawn on the next tick, and the rest follow one a tick.
  pages.waiting.clear();
  pages.calls.clear();
  Ticks(2);
  EXPECT_EQ(Rendered(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(pages.calls, (Calls{"S3?", "S3#", "S3=", "S4?", "S4#", "S4="}));
  sorter->SetPageEngine(nullptr);
}

}  // namespace
}  // namespace qndtest_sorter
