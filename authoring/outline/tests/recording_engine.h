// A presentation of slides, items and paragraphs held in memory that walks
// its outline like the engine and records every outline command it is
// sent, naming objects S1.., I1.. and the ones it makes N1...
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "outline/outline_engine.h"

struct FakeItem {
  bool title = false;
  LONG kind = 0;
  std::vector<std::pair<std::string, LONG>> paras;  // text, style
};

class RecordingEngine : public bxOutlineEngine {
 public:
  // Adds a slide; its items are given in page order, the title item first when it has one.
  qxObject* AddSlide(std::vector<FakeItem> items);
  void RemoveSlide(qxObject* slide);
  qxObject* InsertSlide(size_t at, std::vector<FakeItem> items);
  qxObject* ItemOf(qxObject* slide, size_t index);

  std::vector<qxObject*> Slides() override { return m_order; }
  LONG GetParagraph(qxObject* slide, qxOutlineParagraph* paragraph) override;
  LONG PlaceholderKind(qxObject* item) override;
  LONG Command(qxOutlineCommandRec* command) override;

  // The commands between begin and end, one line each.
  std::vector<std::string> recorded;
  // The style a merged title takes (3 under a subtitle placeholder).
  LONG mergeStyle = 5;
  // Codes that fail.
  std::set<LONG> failing;
  int begins = 0;
  int ends = 0;

 private:
  std::string Name(qxObject* object);
  struct Slide {
    std::vector<qxObject*> items;
  };
  std::deque<int> m_storage;  // addresses for the objects
  qxObject* NewObject();
  std::vector<qxObject*> m_order;
  std::map<qxObject*, Slide> m_slides;
  std::map<qxObject*, FakeItem> m_items;
  std::map<qxObject*, std::string> m_names;
  int m_made = 0;
};
