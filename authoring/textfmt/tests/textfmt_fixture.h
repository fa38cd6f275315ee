// A presentation of the real engine with slides, masters and text items
// of given texts, and a view of the search that records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <platform/afx/wnd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/spell_dictionary.h"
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

// A file of the run's scratch folder, and its Windows form.
std::filesystem::path Scratch(const char* name);
std::string WindowsPath(const std::filesystem::path& path);
// The dialog's controls as the user meets them.
void Click(CWnd& dialog, UINT id);
bool Enabled(CWnd& dialog, UINT id);
std::string Text(CWnd& dialog, UINT id);
// Types into a combo box's edit field: the text, then its notice.
void Type(CWnd& dialog, UINT id, LPCSTR text);
// The dialog's picture against the reviewed golden of that name.
void ExpectLooksAsReviewed(CWnd& dialog, const char* name);

// A speller that rejects the words of its list (exactly), words being runs of letters.
class ScriptedSpeller : public bxCSpellDictionary {
 public:
  explicit ScriptedSpeller(std::set<std::string> unknown) : unknown_(std::move(unknown)) {}
  BOOL SpellTextBlock(LPCSTR text, LONG* offset, LONG* length, LONG* words) override;
  // "teh" and "Teh" have "the" and "ten"; no other word has any.
  BOOL GetAlternates(LPCSTR word, std::unique_ptr<std::vector<CString>>& list) override;
  // Adds to the known words; an added word again fails with error 18.
  BOOL AddUserWord(LPCSTR word) override;
  std::vector<std::string> added;
  // The cursor at each text it was given.
  std::vector<HCURSOR> cursors;

 private:
  std::set<std::string> unknown_;
};

class RecordingView : public bxCTextSearchView {
 public:
  qxObject* CurrentPage() override { return page; }
  qxObject* ViewPort() override { return nullptr; }
  BOOL IsOutline() override { return outline; }
  BOOL ShowOutlineHit(qxObject* page, qxObject* item, LONG position, LONG length) override;
  void ReplaceOutlineHit(const CString& text) override { replaced.emplace_back(text); }
  void ClearOutlineHit(qxObject*) override { ++cleared; }
  void SetSelectionTracking(BOOL on) override { tracking.push_back(on); }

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
  std::vector<BOOL> tracking;
  // The cursor at each hit shown.
  std::vector<HCURSOR> cursors;
};

}  // namespace textfmt_test
