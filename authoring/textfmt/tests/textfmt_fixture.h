// A presentation of the real engine with slides, masters and text items
// of given texts, and a view of the search that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textfmt/search_view.h"

namespace textfmt_test {

class Presentation {
 public:
  Presentation();
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  qxObject* Get() const { return presentation_; }
  // The n-th slide (from 0), made (and the ones before it) when missing.
  qxObject* Slide(size_t n);
  qxObject* Master();
  // A text item (or a button) on the page with this text.
  qxObject* AddText(qxObject* page, const std::string& text, bool button = false);

 private:
  qxObject* presentation_ = nullptr;
  std::vector<qxObject*> slides_;
};

// The item's plain text as the engine reads it back.
std::string TextOf(qxObject* item);

class RecordingView : public bxCTextSearchView {
 public:
  qxObject* CurrentPage() override { return page; }
  qxObject* ViewPort() override { return nullptr; }
  BOOL IsOutline() override { return outline; }
  BOOL ShowOutlineHit(qxObject* page, qxObject* item, LONG position, LONG length) override;
  void ReplaceOutlineHit(const CString& text) override { replaced.emplace_back(text); }
  void ClearOutlineHit(qxObject*) override { ++cleared; }

  qxObject* page = nullptr;
  bool outline = false;
  bool showable = true;
  struct Hit {
    qxObject* item;
    LONG position, length;
  };
  std::vector<Hit> shown;
  std::vector<std::string> replaced;
  int cleared = 0;
};

}  // namespace textfmt_test
