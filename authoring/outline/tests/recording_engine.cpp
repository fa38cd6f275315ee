#include "recording_engine.h"

#include <algorithm>

qxObject* RecordingEngine::NewObject() {
  m_storage.push_back(0);
  return reinterpret_cast<qxObject*>(&m_storage.back());
}

qxObject* RecordingEngine::InsertSlide(size_t at, std::vector<FakeItem> items) {
  qxObject* slide = NewObject();
  m_names[slide] = "S" + std::to_string(m_slides.size() + 1);
  Slide& record = m_slides[slide];
  for (FakeItem& item : items) {
    qxObject* object = NewObject();
    m_names[object] = "I" + std::to_string(m_items.size() + 1);
    m_items[object] = std::move(item);
    record.items.push_back(object);
  }
  m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_order.size())), slide);
  return slide;
}

qxObject* RecordingEngine::AddSlide(std::vector<FakeItem> items) { return InsertSlide(m_order.size(), std::move(items)); }

void RecordingEngine::RemoveSlide(qxObject* slide) { std::erase(m_order, slide); }

qxObject* RecordingEngine::ItemOf(qxObject* slide, size_t index) { return m_slides[slide].items.at(index); }

LONG RecordingEngine::GetParagraph(qxObject* slide, qxOutlineParagraph* paragraph) {
  const std::vector<qxObject*>& items = m_slides[slide].items;
  size_t item = 0;
  LONG index = 0;
  if (paragraph->item != nullptr) {
    item = static_cast<size_t>(std::find(items.begin(), items.end(), paragraph->item) - items.begin());
    index = paragraph->index + 1;
  }
  for (; item < items.size(); ++item, index = 0) {
    const FakeItem& fake = m_items[items[item]];
    if (fake.title && index > 0) continue;
    if (index >= static_cast<LONG>(fake.paras.size())) continue;
    paragraph->item = items[item];
    paragraph->index = index;
    paragraph->text = fake.paras[static_cast<size_t>(index)].first.c_str();
    paragraph->title = fake.title ? 1 : 0;
    paragraph->style = fake.paras[static_cast<size_t>(index)].second;
    return qxOK;
  }
  paragraph->item = nullptr;
  return qxOK;
}

LONG RecordingEngine::PlaceholderKind(qxObject* item) { return m_items[item].kind; }

std::string RecordingEngine::Name(qxObject* object) {
  if (object == nullptr) return "0";
  if (object == reinterpret_cast<qxObject*>(static_cast<intptr_t>(-1))) return "end";
  const auto found = m_names.find(object);
  return found != m_names.end() ? found->second : "?";
}

LONG RecordingEngine::Command(qxOutlineCommandRec* r) {
  if (r->command == 0) {
    ++begins;
    r->editList = reinterpret_cast<qxOutlineEditList*>(NewObject());
    return qxOK;
  }
  if (r->command == 1) {
    ++ends;
    return qxOK;
  }
  std::string line = std::to_string(r->command) + " " + Name(r->a);
  switch (r->command) {
    case 2:
      line += " (" + std::to_string(r->selection[0]) + "," + std::to_string(r->selection[1]) + "," +
              std::to_string(r->selection[2]) + "," + std::to_string(r->selection[3]) + ")";
      break;
    case 3: line += " style " + std::to_string(r->style); break;
    case 10: line += " \"" + std::string(static_cast<const char*>(r->text)) + "\""; break;
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 19:
      if (r->b != nullptr) line += " " + Name(r->b);
      if (r->c != nullptr) line += " " + Name(r->c);
      break;
    default: break;
  }
  if (failing.count(r->command) != 0) {
    recorded.push_back(line + " failed");
    return qxNothingDone;
  }
  recorded.push_back(line);
  if (r->command >= 11 && r->command <= 14) {
    r->c = NewObject();
    m_names[r->c] = "N" + std::to_string(++m_made);
    r->style = r->command == 12 ? 5 : 4;
  }
  if (r->command == 15) r->style = mergeStyle;
  return qxOK;
}
