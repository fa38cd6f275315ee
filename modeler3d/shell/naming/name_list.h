// The Select by Name dialog's model: the scene's object hierarchy as a
// table in depth-first order with each object's pick and open state, and
// the indented list of names the dialog shows from it. The dialog copies
// the list into its list box after every change; the list's selection is
// always the displayed entries that are picked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HierarchyEntry {
  std::int16_t handle;
  std::int16_t depth;     // 0 at the top level
  std::int32_t picked;    // 1 when picked in the list
  std::int32_t savedPicked;  // picked before a click on a group
  std::int32_t state;     // kNoChildren, kExpanded or kCollapsed
};

inline constexpr std::int32_t kNoChildren = 0;
inline constexpr std::int32_t kExpanded = 1;
inline constexpr std::int32_t kCollapsed = 2;

// Which of the dialog's buttons are enabled.
struct NameListButtons {
  bool changeName;  // 5030
  bool expand;      // 5031
  bool collapse;    // 5032
  bool moveToOrigin;  // 5035
};

class NameList {
 public:
  // The table of every object reached from the first top-level object; an
  // object is picked when the selection holds it and no ancestor is picked.
  // Then the list of the top-level objects with names.
  void Build();

  const std::vector<HierarchyEntry>& Table() const { return table_; }
  // The displayed entries, top to bottom, as table indexes.
  const std::vector<int>& Items() const { return items_; }
  // An item's text: four blanks per level, the open mark, the name.
  std::string ItemText(int item) const;
  bool IsItemSelected(int item) const { return table_[static_cast<std::size_t>(items_[static_cast<std::size_t>(item)])].picked != 0; }
  int SelectedCount() const;

  // The list box changed the selection of `item` (its caret) to `selected`.
  void SelectionChanged(int item, bool selected);
  // The list box was double-clicked on `item`.
  void DoubleClicked(int item);
  // Opens or closes the one selected group (5031, 5032).
  void ExpandSelected();
  void CollapseSelected();
  // Opens or closes every group and fills the list again (5033, 5034).
  void ExpandAll();
  void CollapseAll();
  NameListButtons Buttons() const;

  // The name an entry's object has.
  std::string Name(int entry) const;
  // Renames the one selected item's object (cut to 30 characters) and shows
  // it again; false unless exactly one item is selected.
  bool RenameSelected(const std::string& name);
  // The one selected item's entry, -1 unless exactly one is selected.
  int SingleSelectedEntry() const;
  // Whether another entry's object has exactly this name.
  bool NameUsedByOther(int entry, const std::string& name) const;

  // The picks become the scene's selection.
  void ApplyPicks() const;

 private:
  void Fill();
  // Inserts the entry's item at `position`, replacing the item there when
  // `replace`, with its children when it is expanded; the position after
  // everything inserted.
  std::size_t InsertEntry(int entry, std::size_t position, bool replace);
  bool HasChildren(int entry) const { return table_[static_cast<std::size_t>(entry)].state != kNoChildren; }
  int Depth(int item) const { return table_[static_cast<std::size_t>(items_[static_cast<std::size_t>(item)])].depth; }
  // Sets the state of the item's entry and shows it again.
  void Toggle(int item, std::int32_t state);
  void DeleteDeeperItemsAfter(int item);

  std::vector<HierarchyEntry> table_;
  std::vector<int> items_;
};
