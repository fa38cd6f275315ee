#include "shell/naming/name_list.h"

#include <algorithm>
#include <cstring>

#include "geometry/object_store.h"
#include "geometry/selection_manager.h"

namespace {

int AcceptAll(const ObjectRecord*) { return 1; }

constexpr std::size_t kNameBytes = sizeof(ObjectRecord::name);
constexpr std::size_t kStoredNameLimit = 30;

std::string NameOf(std::int16_t handle) {
  const ObjectRecord* record = GetObjectRecord(handle);
  if (!record) return {};
  return std::string(record->name, strnlen(record->name, kNameBytes));
}

}  // namespace

void NameList::Build() {
  table_.clear();
  items_.clear();
  SelectionManager& selection = TheSelectionManager();
  // Depth first: an object, its children, then its next sibling.
  struct Step {
    std::int16_t handle;
    std::int16_t depth;
  };
  std::vector<Step> pending;
  if (FirstRootObject >= 0) pending.push_back({FirstRootObject, 0});
  // Whether each level's ancestor on the current path is picked.
  std::vector<bool> pickedAbove;
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    const ObjectRecord* record = GetObjectRecord(step.handle);
    if (!record) continue;
    pickedAbove.resize(static_cast<std::size_t>(step.depth));
    const bool ancestorPicked = std::find(pickedAbove.begin(), pickedAbove.end(), true) != pickedAbove.end();
    const bool picked = !ancestorPicked && selection.Contains(step.handle, &AcceptAll);
    const bool children = record->firstChild >= 0;
    table_.push_back({step.handle, step.depth, picked ? 1 : 0, 0, children ? kCollapsed : kNoChildren});
    pickedAbove.push_back(picked);
    if (record->nextSibling >= 0) pending.push_back({record->nextSibling, step.depth});
    if (children) pending.push_back({record->firstChild, static_cast<std::int16_t>(step.depth + 1)});
  }
  Fill();
}

void NameList::Fill() {
  items_.clear();
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (table_[i].depth == 0 && !Name(static_cast<int>(i)).empty())
      InsertEntry(static_cast<int>(i), items_.size(), false);
}

std::string NameList::Name(int entry) const { return NameOf(table_[static_cast<std::size_t>(entry)].handle); }

std::string NameList::ItemText(int item) const {
  const HierarchyEntry& e = table_[static_cast<std::size_t>(items_[static_cast<std::size_t>(item)])];
  std::string text(static_cast<std::size_t>(e.depth) * 4, ' ');
  text += e.state == kNoChildren ? "  " : e.state == kExpanded ? "- " : "+";
  return text + Name(items_[static_cast<std::size_t>(item)]);
}

int NameList::SelectedCount() const {
  int n = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) n += IsItemSelected(static_cast<int>(i));
  return n;
}

std::size_t NameList::InsertEntry(int entry, std::size_t position, bool replace) {
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), entry);
  if (replace && position + 1 < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position + 1));
  std::size_t next = position + 1;
  const HierarchyEntry& e = table_[static_cast<std::size_t>(entry)];
  if (e.state != kExpanded) return next;
  const bool childrenShown = next < items_.size() && Depth(static_cast<int>(next)) == e.depth + 1;
  if (childrenShown) return next;
  for (std::size_t i = static_cast<std::size_t>(entry) + 1; i < table_.size() && table_[i].depth > e.depth; ++i)
    if (table_[i].depth == e.depth + 1) next = InsertEntry(static_cast<int>(i), next, false);
  return next;
}

void NameList::SelectionChanged(int item, bool selected) {
  const int entry = items_[static_cast<std::size_t>(item)];
  HierarchyEntry& e = table_[static_cast<std::size_t>(entry)];
  if (HasChildren(entry))
    for (HierarchyEntry& each : table_) each.savedPicked = each.picked;
  e.picked = selected ? 1 : 0;
  // Every displayed ancestor is unpicked.
  int level = e.depth;
  for (int i = item - 1; i >= 0 && level > 0; --i)
    if (Depth(i) == level - 1) {
      table_[static_cast<std::size_t>(items_[static_cast<std::size_t>(i)])].picked = 0;
      --level;
    }
  // And every descendant.
  if (HasChildren(entry))
    for (std::size_t i = static_cast<std::size_t>(entry) + 1; i < table_.size() && table_[i].depth > e.depth; ++i)
      table_[i].picked = 0;
}

void NameList::Toggle(int item, std::int32_t state) {
  const int entry = items_[static_cast<std::size_t>(item)];
  table_[static_cast<std::size_t>(entry)].state = state;
  InsertEntry(entry, static_cast<std::size_t>(item), true);
  if (state == kCollapsed) DeleteDeeperItemsAfter(item);
}

void NameList::DeleteDeeperItemsAfter(int item) {
  const int depth = Depth(item);
  std::size_t end = static_cast<std::size_t>(item) + 1;
  while (end < items_.size() && Depth(static_cast<int>(end)) > depth) ++end;
  items_.erase(items_.begin() + item + 1, items_.begin() + static_cast<std::ptrdiff_t>(end));
}

void NameList::DoubleClicked(int item) {
  const int entry = items_[static_cast<std::size_t>(item)];
  HierarchyEntry& e = table_[static_cast<std::size_t>(entry)];
  // The double click's own clicks leave the picks as they were.
  if (HasChildren(entry))
    for (HierarchyEntry& each : table_) each.picked = each.savedPicked;
  e.picked = e.picked ? 0 : 1;
  if (e.state == kCollapsed) Toggle(item, kExpanded);
  else if (e.state == kExpanded) Toggle(item, kCollapsed);
}

void NameList::ExpandSelected() {
  const int entry = SingleSelectedEntry();
  if (entry < 0 || table_[static_cast<std::size_t>(entry)].state != kCollapsed) return;
  Toggle(static_cast<int>(std::find(items_.begin(), items_.end(), entry) - items_.begin()), kExpanded);
}

void NameList::CollapseSelected() {
  const int entry = SingleSelectedEntry();
  if (entry < 0 || table_[static_cast<std::size_t>(entry)].state != kExpanded) return;
  Toggle(static_cast<int>(std::find(items_.begin(), items_.end(), entry) - items_.begin()), kCollapsed);
}

void NameList::ExpandAll() {
  for (HierarchyEntry& e : table_)
    if (e.state != kNoChildren) e.state = kExpanded;
  Fill();
}

void NameList::CollapseAll() {
  for (HierarchyEntry& e : table_)
    if (e.state != kNoChildren) e.state = kCollapsed;
  Fill();
}

int NameList::SingleSelectedEntry() const {
  int found = -1, count = 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (IsItemSelected(static_cast<int>(i))) {
      found = items_[i];
      ++count;
    }
  return count == 1 ? found : -1;
}

NameListButtons NameList::Buttons() const {
  const int count = SelectedCount();
  const int entry = SingleSelectedEntry();
  const std::int32_t state = entry >= 0 ? table_[static_cast<std::size_t>(entry)].state : kNoChildren;
  return {count == 1, state == kCollapsed, state == kExpanded, count >= 1};
}

bool NameList::RenameSelected(const std::string& name) {
  const int entry = SingleSelectedEntry();
  if (entry < 0) return false;
  ObjectRecord* record = GetObjectRecord(table_[static_cast<std::size_t>(entry)].handle);
  if (!record) return false;
  const std::string kept = name.substr(0, kStoredNameLimit);
  std::memset(record->name, 0, kNameBytes);
  std::memcpy(record->name, kept.data(), kept.size());
  InsertEntry(entry, static_cast<std::size_t>(std::find(items_.begin(), items_.end(), entry) - items_.begin()), true);
  return true;
}

bool NameList::NameUsedByOther(int entry, const std::string& name) const {
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (static_cast<int>(i) != entry && Name(static_cast<int>(i)) == name) return true;
  return false;
}

void NameList::ApplyPicks() const {
  SelectionManager& selection = TheSelectionManager();
  selection.Reset();
  for (const HierarchyEntry& e : table_)
    if (e.picked) selection.Select(e.handle, 1);
}
