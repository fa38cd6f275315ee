// Scripted edits on a presentation of the real engine: after every edit
// list the outline read back from the engine equals the edited one.
#include <gtest/gtest.h>
#include <qnden50/objects.h>

#include <functional>

#include "outline/outline_editor.h"
#include "outline/outline_engine.h"

namespace {

// Writes an outline as one line to compare: level/style:text for each paragraph, with a bar where
// the slide changes. A title "A" over "b" and a second title "C" read "0/4:A 1/5:b | 0/4:C", so a
// paragraph on the wrong slide shows up as well as a wrong text.
std::string Outline(const bxOutlineModel& model) {
  std::string out;
  const bxOutlineSlide* slide = nullptr;
  for (const auto& para : model.Lists().paras) {
    out += para->item->slide != slide ? (out.empty() ? "" : " | ") : " ";
    slide = para->item->slide;
    // The marker keeps a placeholder apart from a real title that happens to have the same
    // wording.
    std::string text = model.IsPlaceholder(para.get()) ? "<placeholder>" : para->text;
    out += std::to_string(model.GetLevel(para.get())) + "/" + std::to_string(para->style) + ":" + text;
  }
  return out;
}

// Runs the editor against a real presentation of three slides, Alpha, Beta and Gamma. In the
// imported text a line without a tab starts a slide and each tab puts a line one level deeper;
// Gamma has no body.
class OutlineEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    ASSERT_EQ(qxImportOutlineText(presentation, "Alpha\n\tone\n\ttwo\n\t\tdeep\nBeta\n\tthree\nGamma\n", 0, nullptr),
              qxOK);
    engine = std::make_unique<bxPresentationOutlineEngine>(presentation);
    model = std::make_unique<bxOutlineModel>("Title Placeholder");
    editor = std::make_unique<bxOutlineEditor>(*model, *engine);
    ASSERT_TRUE(model->RebuildOutline(*engine));
    // The blank first slide the presentation starts with goes first.
    model->UpdateChildFlags();
  }
  void TearDown() override { EXPECT_EQ(qxDisposeObject(presentation), qxOK); }

  // The outline as the engine has it now.
  std::string EngineOutline() {
    // A new model is read each time, so nothing the edited one remembers can hide a difference.
    bxOutlineModel fresh("Title Placeholder");
    EXPECT_TRUE(fresh.RebuildOutline(*engine));
    return Outline(fresh);
  }
  // Finds the first paragraph with exactly this text, so where a text occurs twice the upper one
  // is edited; an empty string finds the first empty paragraph. A miss is recorded as a failure
  // but does not stop the test, and the edit then goes to paragraph 0.
  long Find(const std::string& text) {
    for (long i = 0; i < static_cast<long>(model->ParaCount()); ++i)
      if (model->Para(i)->text == text) return i;
    ADD_FAILURE() << "no paragraph " << text;
    return 0;
  }

  // Created in SetUp and disposed in TearDown by this fixture; the engine object works on it in
  // between.
  qxObject* presentation = nullptr;
  // Held by pointer because the engine can be built only once the presentation exists. The editor
  // uses the other two, so it comes last and is destroyed first.
  std::unique_ptr<bxPresentationOutlineEngine> engine;
  std::unique_ptr<bxOutlineModel> model;
  std::unique_ptr<bxOutlineEditor> editor;
};

}  // namespace

// The edits run in order on one presentation, and each finds its paragraph by the text earlier
// ones left. Removing or moving an entry therefore breaks those after it.
TEST_F(OutlineEngineTest, EveryEditListLeavesTheEngineAsTheOutlineShowsIt) {
  // Both sides must agree before the first edit, or the comparisons below would blame the wrong
  // one.
  ASSERT_EQ(Outline(*model), EngineOutline());
  using Edit = std::pair<const char*, std::function<void()>>;
  // Typing waits in the editor, so the flush is needed before the engine can be compared.
  auto type = [this](const std::string& at, int offset, const std::string& text) {
    editor->InsertText(Find(at), offset, text);
    editor->FlushCommands();
  };
  // The offset is the caret, and the characters before it go one by one. For "one more" with caret
  // 8 and two times, offsets 7 and 6 are deleted and "one mo" is left.
  auto backspace = [this](const std::string& at, int offset, int times) {
    // Looked up once: after the first deletion the paragraph no longer has this text.
    const long para = Find(at);
    for (int i = 0; i < times; ++i) editor->DeleteText(para, offset - 1 - i, 1);
    editor->FlushCommands();
  };
  // One thread through the list: "one" becomes "one more", then "one mo", is split into "one" and
  // " mo", and " mo" becomes a slide whose title is typed out to " more". The lambdas capture the
  // helpers above by reference, which holds because they run before this test returns.
  const std::vector<Edit> edits = {
      {"type in a body", [&] { type("one", 3, " more"); }},
      {"type in a title", [&] { type("Beta", 0, "The "); }},
      {"type a tab", [&] { type("two", 1, "\t"); }},
      {"backspace twice", [&] { backspace("one more", 8, 2); }},
      {"type and backspace", [&] { editor->InsertText(Find("three"), 5, "xy"); editor->DeleteText(Find("threexy"), 6, 1); editor->FlushCommands(); }},
      {"enter mid body", [&] { editor->NewParagraph(Find("one mo"), 3, bxNewParagraph::kSameStyle); }},
      {"enter at body end", [&] { editor->NewParagraph(Find("deep"), 4, bxNewParagraph::kSameStyle); }},
      {"type into the new paragraph", [&] { type("", 0, "fresh"); }},
      {"demote", [&] { const long p = Find("fresh"); editor->ChangeLevel(p, p, 1, true, false); }},
      {"promote", [&] { const long p = Find("fresh"); editor->ChangeLevel(p, p, -1, true, false); }},
      {"tab demote two", [&] { const long p = Find("t\two"); editor->ChangeLevel(p, p, 1, true, false); }},
      {"shift tab back", [&] { const long p = Find("t\two"); editor->ChangeLevel(p, p, -1, true, false); }},
      {"promote a middle paragraph to a slide", [&] { const long p = Find(" mo"); editor->ChangeLevel(p, p, -1, true, false); }},
      {"type in the new title", [&] { type(" mo", 3, "re"); }},
      {"promote the first of several", [&] { const long p = Find("t\two"); editor->ChangeLevel(p, p, -1, true, false); }},
      {"backspace merge a title", [&] { editor->MergeIntoPrevious(Find("t\two")); }},
      {"shift enter at a body end", [&] { editor->NewParagraph(Find("threex"), 6, bxNewParagraph::kSlide); }},
      {"type into a title placeholder", [&] { type("Title Placeholder", 0, "Delta"); }},
      {"enter at a title end", [&] { editor->NewParagraph(Find("Delta"), 5, bxNewParagraph::kSameStyle); }},
      {"ctrl shift enter", [&] { editor->NewParagraph(Find("Gamma"), 5, bxNewParagraph::kBodyItem); }},
      {"type in the new item", [&] { type("", 0, "item text"); }},
      {"enter mid item", [&] { editor->NewParagraph(Find("item text"), 4, bxNewParagraph::kSameStyle); }},
      {"move a slide down", [&] { const long p = Find("Gamma"); editor->MoveParagraphs(p, p, 1, 0, false); }},
      {"move a slide up", [&] { const long p = Find("Gamma"); editor->MoveParagraphs(p, p, -1, 0, false); }},
      {"move a slide to the end", [&] { const long p = Find("Alpha"); editor->MoveParagraphs(p, p, 0, -1, false); }},
      {"delete a paragraph", [&] { const long p = Find(" text"); editor->DeleteParagraphs(p, p); }},
      {"delete a whole item", [&] { const long p = Find("item"); editor->DeleteParagraphs(p, p); }},
      {"split a title", [&] { editor->NewParagraph(Find("Alpha"), 2, bxNewParagraph::kSameStyle); }},
      {"type at a title start", [&] { type("pha", 0, "Al"); }},
      {"type in a line break", [&] { type("deep", 2, "\r"); }},
      {"set a style", [&] { const long p = Find("de\rep"); editor->ChangeLevel(p, p, 8, false, false); }},
      {"demote by two", [&] { const long p = Find("threex"); editor->ChangeLevel(p, p, 2, true, false); }},
      {"delete characters", [&] { backspace("threex", 6, 3); }},
      {"type in the join", [&] { type("thr", 3, "ee"); }},
      {"new slide after Gamma", [&] { editor->NewParagraph(Find("Gamma"), 5, bxNewParagraph::kSlide); }},
      {"title it", [&] { type("Title Placeholder", 0, "Epsilon"); }},
      {"a body item under it", [&] { editor->NewParagraph(Find("Epsilon"), 7, bxNewParagraph::kBodyItem); }},
      {"type three paragraphs", [&] { type("", 0, "p1"); editor->NewParagraph(Find("p1"), 2, bxNewParagraph::kSameStyle); type("", 0, "p2"); }},
      {"and a third", [&] { editor->NewParagraph(Find("p2"), 2, bxNewParagraph::kSameStyle); type("", 0, "p3"); }},
      {"promote the last of several", [&] { const long p = Find("p3"); editor->ChangeLevel(p, p, -1, true, false); }},
      {"promote one alone", [&] { const long p = Find("p2"); editor->ChangeLevel(p, p, 1, true, false); editor->ChangeLevel(p, p, -2, true, false); }},
      {"merge a title back", [&] { editor->MergeIntoPrevious(Find("p3")); }},
      {"delete the run", [&] { backspace("p1", 2, 2); }},
      {"type over", [&] { type("", 0, "again"); }},
      {"move the last slide up", [&] { const long p = Find("Epsilon"); editor->MoveParagraphs(p, p, -1, 0, false); }},
      {"move the first slide down", [&] { editor->MoveParagraphs(0, 0, 1, 0, false); }},
      {"delete a middle paragraph", [&] { const long p = Find("fresh"); editor->DeleteParagraphs(p, p); }},
      {"a line break at a start", [&] { type("one", 0, "\r"); }},
      {"tab at an end", [&] { type("\rone", 4, "\t"); }},
      {"long typing", [&] {
         // The index is kept because the text changes with every letter. The offsets start at 5,
         // the length of "Gamma", and rise with the typing, so the forty letters follow on from
         // one another before the single flush.
         const long p = Find("Gamma");
         for (int i = 0; i < 40; ++i) editor->InsertText(p, 5 + i, "z");
         editor->FlushCommands();
       }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    // Stops at the first difference and names its edit, since later lookups depend on this one's
    // result.
    ASSERT_EQ(Outline(*model), EngineOutline()) << name;
  }
}
