// The names in use in a presentation's page lists, kept as pages join and
// leave a list, so that naming a page that joins does not look at every other
// page. Names are compared folded to lower case under the ANSI code page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/records.h"

// One list's names. A name "<stem> <n>" (n written as "%d" does, n >= 1) is
// kept as a number of its stem, so the lowest free number is found at once.
class PageNameIndex {
 public:
  // Counts the page's name; false when memory runs out (the index is then unusable).
  bool add(const qxPage* page);
  void remove(const qxPage* page);
  bool taken(const std::string& folded) const;
  // The smallest n >= 1 for which "<stem> <n>" is not in use.
  LONG firstFreeNumber(const std::string& foldedStem);

 private:
  struct Numbers {
    std::unordered_map<LONG, LONG> pages;  // number -> pages that bear it
    LONG lowestFree = 1;                   // every number below it is in use
  };
  std::unordered_map<std::string, LONG> names_;  // names that carry no number
  std::unordered_map<std::string, Numbers> stems_;
};

// The indexes of a presentation's slide, master and print-master lists.
class PageNames {
 public:
  // The index of the list that holds pages of the type, built from the list
  // on first use; null when memory runs out.
  PageNameIndex* of(qxPresentation* presentation, DWORD listType);
  // The list's index when it was built, else null.
  PageNameIndex* built(DWORD listType);
  void forget(DWORD listType);

 private:
  std::array<std::unique_ptr<PageNameIndex>, 3> lists_;
};

// The name folded to lower case under the ANSI code page.
std::string objFoldName(std::string_view name);
// The part of a base name that numbering keeps: at most 26 characters,
// without trailing digits and blanks.
std::string objNumberedStem(const CHAR* base);
