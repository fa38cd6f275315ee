#include "textfmt_fixture.h"

#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <platform/core.h>
#include <platform/display.h>
#include <platform/paths.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qnden50/text.h>

#include <algorithm>
#include <cstdlib>

namespace textfmt_test {

// A new presentation is expected to hold a slide already; it becomes slides_[0], so Slide(0) adds
// nothing.
Presentation::Presentation() {
  EXPECT_EQ(qxCreateObject(qxTypePresentation, &presentation_, nullptr), qxOK);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* first = nullptr;
  EXPECT_EQ(qxGetFirst(presentation_, &walk, &first), qxOK);
  slides_.push_back(first);
}

// Only the presentation is disposed; the pointers in slides_ are not released one by one.
Presentation::~Presentation() { qxDisposeObject(presentation_); }

qxObject* Presentation::Slide(size_t n) {
  // Each pass appends one slide at the end, which keeps the index in slides_ equal to the order of
  // making. With only the first slide there, Slide(2) adds two.
  while (slides_.size() <= n) {
    qxPlacement last{};
    last.kind = qxPlaceLast;
    qxObject* slide = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation_, &last, qxTypeSlide, &slide), qxOK);
    slides_.push_back(slide);
  }
  return slides_[n];
}

qxObject* Presentation::Master() {
  qxIterator walk{};
  walk.kind = qxWalkMasters;
  qxObject* master = nullptr;
  EXPECT_EQ(qxGetFirst(presentation_, &walk, &master), qxOK);
  // A presentation without masters is expected to answer the walk with qxOK and a null master, and
  // only then is one added. Later calls find that one again.
  if (master == nullptr) {
    qxPlacement last{};
    last.kind = qxPlaceLast;
    EXPECT_EQ(qxAddNewObject(presentation_, &last, qxTypeMaster, &master), qxOK);
  }
  return master;
}

// The text is set as the name of the item's text object, then read back through TextOf, so a test
// learns at once if the engine did not keep the words as given.
qxObject* Presentation::AddText(qxObject* page, const std::string& text, bool button) {
  qxObject* item = nullptr;
  EXPECT_EQ(qxAddNewObject(page, nullptr, qxItemType(button ? qxKindButton : qxKindText), &item), qxOK);
  qxObject* body = nullptr;
  EXPECT_EQ(qxGetTextObject(item, &body), qxOK);
  qxNameAttrs words{};
  words.nameState = qxStateValid;
  words.name = text.c_str();
  EXPECT_EQ(qxSetObjectName(body, &words), qxOK);
  EXPECT_EQ(TextOf(item), text);
  return item;
}

std::string TextOf(qxObject* item) { return std::string(ItemPlainText(item)); }

std::filesystem::path Scratch(const char* name) {
  // QND_TEST_TMP has to be set: getenv returns null otherwise, and a path cannot be built from
  // null.
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "textfmt";
  std::filesystem::create_directories(folder);
  return folder / name;
}

std::string WindowsPath(const std::filesystem::path& path) {
  char full[MAX_PATH] = {};
  GetFullPathNameA(path.string().c_str(), MAX_PATH, full, nullptr);
  return full;
}

void Click(CWnd& dialog, UINT id) { ::SendMessageA(::GetDlgItem(dialog.m_hWnd, id), BM_CLICK, 0, 0); }

bool Enabled(CWnd& dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; }

std::string Text(CWnd& dialog, UINT id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return std::string(text);
}

void Type(CWnd& dialog, UINT id, LPCSTR text) {
  // Setting the text from code raises no CBN_EDITCHANGE, so the notice is sent by hand, with the
  // code in the high word of WPARAM and the control's id in the low word.
  dialog.SetDlgItemText(id, text);
  dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_EDITCHANGE << 16) | id),
                     static_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

void ExpectLooksAsReviewed(CWnd& dialog, const char* name) {
  // Waiting messages and pending painting are finished first, so that the picture shows the
  // dialog's final state.
  qndtest::PumpMessages();
  ::UpdateWindow(dialog.m_hWnd);
  const std::string shot = Scratch(name).string();
  ASSERT_TRUE(platform::display::SaveWindowPng(dialog.m_hWnd, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
}

BOOL RecordingView::ShowOutlineHit(qxObject*, qxObject* item, LONG position, LONG length) {
  shown.push_back({item, position, length});
  cursors.push_back(GetCursor());
  return showable ? TRUE : FALSE;
}

// Stops at the first unknown word and reports its place, along with the number of known words
// before it. With "teh" unknown, "a teh b" gives offset 2, length 3 and words 1; a text without
// unknown words leaves offset and length at 0.
BOOL ScriptedSpeller::SpellTextBlock(LPCSTR text, LONG* offset, LONG* length, LONG* words) {
  cursors.push_back(GetCursor());
  *offset = *length = *words = 0;
  const std::string all(text);
  for (size_t at = 0; at < all.size();) {
    // Anything but a letter separates words, so "don't" is looked up as "don" and "t".
    if (!IsCharAlphaA(all[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < all.size() && IsCharAlphaA(all[end])) ++end;
    if (unknown_.contains(all.substr(at, end - at))) {
      *offset = static_cast<LONG>(at);
      *length = static_cast<LONG>(end - at);
      return SetSpellerResult(13);
    }
    ++*words;
    at = end;
  }
  return SetSpellerResult(0);
}

BOOL ScriptedSpeller::GetAlternates(LPCSTR word, std::unique_ptr<std::vector<CString>>& list) {
  // The list stays null for a word without alternates, and the call still returns TRUE.
  list.reset();
  if (std::string(word) == "teh" || std::string(word) == "Teh")
    list = std::make_unique<std::vector<CString>>(std::vector<CString>{"the", "ten"});
  return TRUE;
}

BOOL ScriptedSpeller::AddUserWord(LPCSTR word) {
  // A repeated word is turned away before anything changes. A new one also leaves unknown_, so the
  // next SpellTextBlock passes over it as known.
  if (std::find(added.begin(), added.end(), word) != added.end()) return SetSpellerResult(25);
  added.emplace_back(word);
  unknown_.erase(word);
  return SetSpellerResult(0);
}

}  // namespace textfmt_test
