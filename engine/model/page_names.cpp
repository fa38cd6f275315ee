/*
 * Keeps per-list counts of the page names in use and finds free numbers for new ones. A name is
 * folded to lower case, then split: one with a number goes under its stem, any other is counted
 * whole. PageNames builds a list's index by walking its pages once; from then on callers must
 * report each page that joins or leaves through add and remove, or the counts drift from the list.
 */
#include "model/page_names.h"

#include <platform/core.h>

#include <cctype>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "model/model.h"

namespace {

struct Numbered {
  std::string stem;
  LONG number;
};

// "<stem> <n>" with n as "%d" writes it: no sign, no leading zero, at least 1.
std::optional<Numbered> SplitNumber(const std::string& folded) {
  // The last blank splits the name: "my page 12" gives "my page" and 12.
  const size_t space = folded.rfind(' ');
  if (space == std::string::npos) return std::nullopt;
  const std::string_view digits = std::string_view(folded).substr(space + 1);
  // Nine digits reach at most 999999999, which fits a LONG, so the sum below can't overflow. "page
  // 07" and "page 0" are refused here and count as plain names.
  if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
  LONG number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return Numbered{folded.substr(0, space), number};
}

int ListIndex(DWORD listType) {
  switch (listType) {
    case type_code::kSlide: return 0;
    case type_code::kMaster: return 1;
    case type_code::kPrintMaster: return 2;
    default: return -1;
  }
}

}  // namespace

std::string objFoldName(std::string_view name) {
  std::string folded(name);
  CharLowerBuffA(folded.data(), static_cast<DWORD>(folded.size()));
  return folded;
}

std::string objNumberedStem(const CHAR* base) {
  // "Page 12" becomes "Page"; a base of digits and blanks alone gives an empty stem.
  std::string stem(base, strnlen(base, 26));
  while (!stem.empty() && (std::isdigit(static_cast<unsigned char>(stem.back())) || stem.back() == ' ')) stem.pop_back();
  return stem;
}

bool PageNameIndex::add(const qxPage* page) {
  try {
    const std::string folded = objFoldName(page->name);
    if (std::optional<Numbered> numbered = SplitNumber(folded)) {
      ++stems_[numbered->stem].pages[numbered->number];
    } else {
      ++names_[folded];
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void PageNameIndex::remove(const qxPage* page) {
  // The page must still bear the name it was added under, since the entry is looked up by its
  // present name.
  const std::string folded = objFoldName(page->name);
  if (std::optional<Numbered> numbered = SplitNumber(folded)) {
    auto stem = stems_.find(numbered->stem);
    if (stem == stems_.end()) return;
    auto count = stem->second.pages.find(numbered->number);
    if (count == stem->second.pages.end()) return;
    if (--count->second > 0) return;
    stem->second.pages.erase(count);
    // A freed number pulls the mark down: with 1 to 3 in use and the mark at 4, removing 2 sets it
    // to 2, the next number given.
    stem->second.lowestFree = std::min(stem->second.lowestFree, numbered->number);
    return;
  }
  auto name = names_.find(folded);
  if (name != names_.end() && --name->second == 0) names_.erase(name);
}

bool PageNameIndex::taken(const std::string& folded) const {
  if (std::optional<Numbered> numbered = SplitNumber(folded)) {
    auto stem = stems_.find(numbered->stem);
    return stem != stems_.end() && stem->second.pages.contains(numbered->number);
  }
  return names_.contains(folded);
}

// add leaves the mark alone, so it is moved up here past numbers taken since the last call.
LONG PageNameIndex::firstFreeNumber(const std::string& foldedStem) {
  auto stem = stems_.find(foldedStem);
  if (stem == stems_.end()) return 1;
  Numbers& numbers = stem->second;
  while (numbers.pages.contains(numbers.lowestFree)) ++numbers.lowestFree;
  return numbers.lowestFree;
}

PageNameIndex* PageNames::of(qxPresentation* presentation, DWORD listType) {
  const int at = ListIndex(listType);
  if (at < 0) return nullptr;
  if (lists_[at] != nullptr) return lists_[at].get();
  auto index = std::unique_ptr<PageNameIndex>(new (std::nothrow) PageNameIndex);
  if (index == nullptr) return nullptr;
  for (const qxPage* page = *objPageListHead(presentation, listType); page != nullptr; page = page->next) {
    // A half-built index is dropped, not stored, so the next call starts over.
    if (!index->add(page)) return nullptr;
  }
  lists_[at] = std::move(index);
  return lists_[at].get();
}

PageNameIndex* PageNames::built(DWORD listType) {
  const int at = ListIndex(listType);
  return at < 0 ? nullptr : lists_[at].get();
}

void PageNames::forget(DWORD listType) {
  const int at = ListIndex(listType);
  if (at >= 0) lists_[at].reset();
}
