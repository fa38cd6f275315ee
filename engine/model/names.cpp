/*
 * Compares resources and gives resources, pages and markers names that do not clash.
 * objResourceDuplicates decides whether two resources are the same, while objNameResource runs a
 * similar test with trial names until one is free. Sounds follow their own rule, based on the
 * source file. objNamePage relies on the presentation's page name index instead of walking the
 * page list; the index is created on first use and then kept in step by objLinkPage and
 * objUnlinkPage.
 */
#include <platform/core.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "model/model.h"
#include "links/link_table.h"
#include "model/page_names.h"

namespace {

CHAR* NameOf(qxMediaResource* resource) {
  switch (TypeOf(resource)) {
    case type_code::kPicture: return reinterpret_cast<qxPicture*>(resource)->name;
    case type_code::kMovie: return reinterpret_cast<qxMovie*>(resource)->name;
    case type_code::kActor: return reinterpret_cast<qxActor*>(resource)->name;
    case type_code::kSound: return reinterpret_cast<qxSound*>(resource)->name;
    case type_code::kMCIScript: return reinterpret_cast<qxMCIScript*>(resource)->name;
    default: return nullptr;
  }
}

BYTE NameKept(qxMediaResource* resource) {
  switch (TypeOf(resource)) {
    case type_code::kPicture: return reinterpret_cast<qxPicture*>(resource)->nameKept;
    case type_code::kMovie: return reinterpret_cast<qxMovie*>(resource)->nameKept;
    case type_code::kActor: return reinterpret_cast<qxActor*>(resource)->nameKept;
    case type_code::kSound: return reinterpret_cast<qxSound*>(resource)->nameKept;
    case type_code::kMCIScript: return reinterpret_cast<qxMCIScript*>(resource)->nameKept;
    // Unknown types count as kept, so objNameResource leaves before it could use the null that
    // NameOf returns for them.
    default: return 1;
  }
}

bool SameId(const BYTE* a, const BYTE* b) {
  // Identifiers of six zero bytes match nothing, not even each other, so pictures that both have
  // one are compared by name and path alone.
  static constexpr BYTE kZero[6] = {};
  return std::memcmp(a, b, 6) == 0 && std::memcmp(a, kZero, 6) != 0;
}

// Whether `other` duplicates `resource` if the latter were called `name`.
bool Duplicates(qxMediaResource* resource, qxMediaResource* other, const CHAR* name, bool withId) {
  // With different names, a shared data identifier can still make two pictures duplicates,
  // provided the caller asks for it. With equal names the path or file name decides: two pictures
  // called "Logo" with different paths are not duplicates here.
  if (std::strcmp(NameOf(other), name) != 0) {
    if (!withId || TypeOf(resource) != type_code::kPicture) return false;
    return SameId(reinterpret_cast<qxPicture*>(resource)->dataId, reinterpret_cast<qxPicture*>(other)->dataId);
  }
  switch (TypeOf(resource)) {
    case type_code::kPicture:
      return std::strcmp(reinterpret_cast<qxPicture*>(resource)->path, reinterpret_cast<qxPicture*>(other)->path) == 0;
    case type_code::kMovie:
      return std::strcmp(reinterpret_cast<qxMovie*>(resource)->path, reinterpret_cast<qxMovie*>(other)->path) == 0;
    case type_code::kActor:
      return std::strcmp(reinterpret_cast<qxActor*>(resource)->fileName, reinterpret_cast<qxActor*>(other)->fileName) ==
             0;
    // An MCI script has nothing further to compare, so an equal name is enough. Sounds are handled
    // by the callers before they get here.
    default: return true;
  }
}

bool AnyDuplicate(qxPresentation* presentation, qxMediaResource* resource, const CHAR* name, bool withId) {
  for (qxMediaResource* r = *objResourceListHead(presentation, TypeOf(resource)); r != nullptr; r = r->next) {
    if (r != resource && Duplicates(resource, r, name, withId)) return true;
  }
  return false;
}

void NameSound(qxPresentation* presentation, qxSound* sound) {
  LONG sameSource = 0;
  bool duplicate = false;
  for (qxMediaResource* r = presentation->firstSound; r != nullptr; r = r->next) {
    auto* other = reinterpret_cast<qxSound*>(r);
    if (other == sound) continue;
    const bool sameFile = lstrcmpiA(other->sourceFile, sound->sourceFile) == 0;
    // The number is the count of other sounds with the same source file, not the first free one.
    // With two such sounds, "Bell" becomes "Bell 2"; a clash of names alone leaves the count at 0
    // and gives "Bell 0".
    if (sameFile) ++sameSource;
    if (sameFile || std::strcmp(other->name, sound->name) == 0) duplicate = true;
  }
  if (duplicate) objMakeNumberedName(sound->name, sound->name, sameSource);
}

}  // namespace

bool objResourceDuplicates(qxMediaResource* resource, qxMediaResource* other) {
  if (TypeOf(resource) != TypeOf(other)) return false;
  if (TypeOf(resource) == type_code::kSound) {
    const auto* a = reinterpret_cast<qxSound*>(resource);
    const auto* b = reinterpret_cast<qxSound*>(other);
    return lstrcmpiA(a->sourceFile, b->sourceFile) == 0 || std::strcmp(a->name, b->name) == 0;
  }
  // The identifiers are compared before the names, since Duplicates would turn down pictures of
  // equal name and different path without looking at them.
  if (TypeOf(resource) == type_code::kPicture &&
      SameId(reinterpret_cast<qxPicture*>(resource)->dataId, reinterpret_cast<qxPicture*>(other)->dataId)) {
    return true;
  }
  return Duplicates(resource, other, NameOf(resource), false);
}

void objMakeNumberedName(CHAR* out, const CHAR* base, LONG n) {
  // `out` needs room for 32 bytes: a stem of 26 characters, a blank, four digits and the
  // terminator fill it exactly. `out` and `base` may be the same buffer, as in NameSound, because
  // the stem is taken out into a string before anything is written.
  std::snprintf(out, 32, "%s %d", objNumberedStem(base).c_str(), static_cast<int>(n));
}

void objNameResource(qxPresentation* presentation, qxMediaResource* resource) {
  if (NameKept(resource)) return;
  if (TypeOf(resource) == type_code::kSound) {
    NameSound(presentation, reinterpret_cast<qxSound*>(resource));
    return;
  }
  CHAR* name = NameOf(resource);
  // The identifier counts in this first test, so a picture that shares its data with another is
  // numbered even if their names differ. In the loop below it would make each candidate a
  // duplicate and the search would not end.
  if (!AnyDuplicate(presentation, resource, name, true)) return;
  // Numbered candidates leave the data identifier out, which no name changes.
  CHAR candidate[32];
  for (LONG n = 1;; ++n) {
    objMakeNumberedName(candidate, name, n);
    if (!AnyDuplicate(presentation, resource, candidate, false)) break;
  }
  std::strcpy(name, candidate);
}

// Call this before objLinkPage, which enters the name in the index; a page already entered would
// find its own name taken. The name is written last, so a FALSE return leaves it as it was.
BOOL objNamePage(qxPresentation* presentation, qxPage* page, DWORD listType) {
  try {
    if (presentation->pageNames == nullptr) presentation->pageNames = std::make_unique<PageNames>();
    PageNameIndex* names = presentation->pageNames->of(presentation, listType);
    if (names == nullptr) return FALSE;
    // Names are compared without regard to case, and a bare "Slide" is numbered even when no other
    // page has it.
    if (page->name[0] != '\0' && lstrcmpiA(page->name, "Slide") != 0 && !names->taken(objFoldName(page->name))) {
      return TRUE;
    }
    const std::string base = page->name[0] != '\0' ? page->name : "Slide";
    CHAR candidate[32];
    // The index supplies a starting number for the stem, and the finished name is still checked,
    // because cutting the stem and adding the number can produce a name that is in use.
    for (LONG n = names->firstFreeNumber(objFoldName(objNumberedStem(base.c_str())));; ++n) {
      objMakeNumberedName(candidate, base.c_str(), n);
      if (!names->taken(objFoldName(candidate))) break;
    }
    std::strcpy(page->name, candidate);
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

void objMakeMarkerName(const qxPage* page, CHAR* out) {
  auto taken = [&](const CHAR* name) {
    auto onPage = [&](const qxPage* p) {
      for (const qxMarker* m = p->firstMarker; m != nullptr; m = m->next) {
        if (std::strcmp(m->name, name) == 0) return true;
      }
      return false;
    };
    // A page outside a presentation is checked against its own markers; otherwise the markers of
    // all slides count. With Marker1 and Marker3 in use, the result is Marker2.
    if (page->presentation == nullptr) return onPage(page);
    for (const qxPage* p = page->presentation->firstSlide; p != nullptr; p = p->next) {
      if (onPage(p)) return true;
    }
    return false;
  };
  CHAR candidate[32];
  for (LONG n = 1; n <= 29999; ++n) {
    std::snprintf(candidate, sizeof candidate, "Marker%d", static_cast<int>(n));
    if (!taken(candidate)) {
      std::strcpy(out, candidate);
      return;
    }
  }
  // An empty name tells the caller that all 29999 numbers are taken.
  out[0] = '\0';
}
