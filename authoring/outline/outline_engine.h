// What the outline asks of the engine: the slides, their outline
// paragraphs (#150), placeholder kinds (#25, #27) and the outline commands
// (#151). The view runs on the engine itself; tests put a recording engine
// in its place.
#pragma once

#include <platform/types.h>

#include <qnden50/text.h>

#include <vector>

struct qxObject;

class bxOutlineEngine {
 public:
  virtual ~bxOutlineEngine() = default;
  // The presentation's slides in presentation order.
  virtual std::vector<qxObject*> Slides() = 0;
  // One step of the slide's outline walk (#150).
  virtual LONG GetParagraph(qxObject* slide, qxOutlineParagraph* paragraph) = 0;
  // The kind of the master placeholder the item refers to; 0 for none.
  virtual LONG PlaceholderKind(qxObject* item) = 0;
  // One outline command (#151).
  virtual LONG Command(qxOutlineCommandRec* command) = 0;
};

// The engine itself, over one presentation.
class bxPresentationOutlineEngine : public bxOutlineEngine {
 public:
  explicit bxPresentationOutlineEngine(qxObject* presentation) : m_presentation(presentation) {}
  std::vector<qxObject*> Slides() override;
  LONG GetParagraph(qxObject* slide, qxOutlineParagraph* paragraph) override;
  LONG PlaceholderKind(qxObject* item) override;
  LONG Command(qxOutlineCommandRec* command) override;
  qxObject* Presentation() const { return m_presentation; }

 private:
  qxObject* m_presentation;
};
