/*
 * Reads component descriptions from a folder on demand and keeps them in a map keyed by
 * lower-cased file name. Categories load before entries, because a description is accepted only
 * when its type maps to a category. The map owns the entries, so the plain pointers handed out
 * last until the entry is removed or Reset runs. Each entry's full component is loaded later
 * still, when first asked for, and adding or updating an entry also saves its description file.
 */
#include "web/components/component_gallery.h"

#include <platform/files.h>
#include <qndul50/settings.h>

#include <algorithm>

#include "web/components/component_clock.h"
#include "web/components/ini_text.h"

namespace {

std::string LowerKey(const CString& fileName) {
  std::string key = static_cast<LPCSTR>(fileName);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which characters above 127 have where char is signed.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

BOOL Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

bxCComponentGallery::bxCComponentGallery() { std::fill(std::begin(m_typeToCategory), std::end(m_typeToCategory), -1); }

bxCComponentGallery::~bxCComponentGallery() = default;

void bxCComponentGallery::SetFolder(LPCSTR folder) {
  m_strFolder = folder;
  // "C:\g" becomes "C:\g\", so the other paths can be made by plain joining; an empty folder
  // becomes "\".
  if (m_strFolder.IsEmpty() || (m_strFolder.Right(1) != "\\" && m_strFolder.Right(1) != "/")) m_strFolder += "\\";
  m_strImages = m_strFolder + "images\\";
  m_strCategoryFile = m_strFolder + "std.cfg";
  m_bHasCategoryFile = Exists(m_strCategoryFile);
  Reset();
}

// Destroys the entries and their components, so pointers from Entries, FindEntry or GetComponent
// must not be used afterwards. The next lookup reads the folder again.
void bxCComponentGallery::Reset() {
  m_bCategoriesLoaded = m_bEntriesLoaded = FALSE;
  m_names0.clear();
  m_names1.clear();
  m_entries.clear();
}

BOOL bxCComponentGallery::LoadCategories() {
  if (!m_bCategoriesLoaded) {
    if (!m_bHasCategoryFile) return FALSE;
    bxCIniText store(m_strCategoryFile);
    for (int n = 0; n < 16; ++n) {
      CString key;
      key.Format("%d", n);
      LONG category = -1;
      store.GetInt("TypeToCategory", key, -1, &category);
      m_typeToCategory[n] = category;
      // The mapping ends at the first missing number: with keys 0, 1 and 3 present, type 3 is not
      // read.
      if (category == -1) break;
    }
    for (int i = 0; i < 1000; ++i) {
      CString key, name0, name1;
      key.Format("%d", i);
      store.GetString("CategoryNames0", key, "", name0);
      store.GetString("CategoryNames1", key, "", name1);
      // Both lists must stay the same length, since GetCategoryName checks an index against
      // m_names0 and may then read m_names1. A number lacking either name therefore ends the
      // reading for both.
      if (name0.IsEmpty() || name1.IsEmpty()) break;
      m_names0.push_back(name0);
      m_names1.push_back(name1);
    }
    m_bCategoriesLoaded = TRUE;
  }
  // Tested on every call, so a file without names, or without a category for type 0, keeps failing
  // even though it is marked as loaded.
  return !m_names0.empty() && m_typeToCategory[0] != -1;
}

BOOL bxCComponentGallery::LoadEntries() {
  if (m_bEntriesLoaded) return TRUE;
  if (!LoadCategories()) return FALSE;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(m_strFolder + "*.cfg", &found);
  if (search == INVALID_HANDLE_VALUE) return FALSE;
  do {
    // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on to the
    // next file.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    bxCIniText store(m_strFolder + found.cFileName);
    LONG ignore = 0, type = -1, generic = 0;
    store.GetInt("General", "Ignore", 0, &ignore);
    if (ignore != 0) continue;
    CString name, description, image;
    store.GetString("General", "Name", "", name);
    store.GetString("General", "Descr", "", description);
    store.GetInt("General", "Type", -1, &type);
    store.GetInt("General", "Generic", 0, &generic);
    store.GetString("General", "DefaultImage", "", image);
    // The range test must come before the lookup, as type indexes a 16-element array and comes
    // straight from the file.
    if (name.IsEmpty() || type < 0 || type > 15 || m_typeToCategory[type] == -1) continue;
    bxComponentEntry& entry = Put(found.cFileName);
    entry.type = type;
    entry.generic = generic != 0;
    entry.name = name;
    entry.description = description;
    entry.defaultImage = image;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  m_bEntriesLoaded = TRUE;
  return TRUE;
}

// Reuses the entry object when the key exists, so pointers to the entry stay good, but drops its
// loaded component, which GetComponent then loads afresh.
bxComponentEntry& bxCComponentGallery::Put(const CString& fileName) {
  std::unique_ptr<bxComponentEntry>& slot = m_entries[LowerKey(fileName)];
  if (!slot) slot = std::make_unique<bxComponentEntry>();
  slot->fileName = fileName;
  slot->component.reset();
  return *slot;
}

BOOL bxCComponentGallery::GetCategoryName(int index, CString& out, BOOL list0) {
  if (!LoadCategories() || index < 0 || index >= static_cast<int>(m_names0.size())) return FALSE;
  out = list0 ? m_names0[index] : m_names1[index];
  return TRUE;
}

int bxCComponentGallery::CategoryCount() { return LoadCategories() ? static_cast<int>(m_names0.size()) : 0; }

// Does not load anything itself: until LoadCategories has run, each type gives -1, the same answer
// as for a type out of range.
LONG bxCComponentGallery::GetTypeCategory(LONG type) const {
  return type >= 0 && type < 16 ? m_typeToCategory[type] : -1;
}

std::vector<bxComponentEntry*> bxCComponentGallery::Entries() {
  std::vector<bxComponentEntry*> entries;
  if (!LoadEntries()) return entries;
  for (auto& [key, entry] : m_entries) entries.push_back(entry.get());
  return entries;
}

bxComponentEntry* bxCComponentGallery::FindGenericOfType(LONG type) {
  for (bxComponentEntry* entry : Entries()) {
    if (entry->generic && entry->type == type) return entry;
  }
  return nullptr;
}

bxComponentEntry* bxCComponentGallery::FindTemplateForCategory(LONG category) {
  for (LONG type = 0; type < 16; ++type) {
    // Only the first type of the category counts: with types 0 and 1 both in category 0, the
    // generic entry of type 0 is returned, or null if there is none, and type 1 is not tried.
    if (m_typeToCategory[type] == category) return FindGenericOfType(type);
  }
  return nullptr;
}

bxComponentEntry* bxCComponentGallery::FindEntry(LPCSTR fileName) {
  if (!LoadEntries()) return nullptr;
  auto found = m_entries.find(LowerKey(fileName));
  return found != m_entries.end() ? found->second.get() : nullptr;
}

CString bxCComponentGallery::GetFilePath(const bxComponentEntry& entry, BOOL full) const {
  return full ? m_strFolder + entry.fileName : entry.fileName;
}

bxCInternetComponent* bxCComponentGallery::GetComponent(bxComponentEntry& entry) {
  if (!entry.component) {
    entry.component = std::make_unique<bxCInternetComponent>();
    entry.component->Load(GetFilePath(entry, TRUE), entry.fileName);
  }
  // A component that failed to load stays in the entry, so later calls return null without reading
  // the file again.
  return entry.component->IsValid() ? entry.component.get() : nullptr;
}

CString bxCComponentGallery::NewFileName() const {
  const bxComponentClock& clock = GetComponentClock();
  CString name;
  do {
    // Pads to at least eight digits: a tick of 1000 and a thread id of 24 give 1008, hence
    // "00001008.cfg". The clock is read anew on each round, so a taken name is left behind once
    // the tick changes.
    name.Format("%0.8lu.cfg", static_cast<unsigned long>(clock.tick() ^ clock.threadId()));
  } while (Exists(m_strFolder + name));
  return name;
}

bxComponentEntry* bxCComponentGallery::AddEntry(const bxCInternetComponent& component) {
  if (!LoadEntries()) return nullptr;
  const CString fileName = NewFileName();
  bxComponentEntry& entry = Put(fileName);
  // Name and type come from the committed block, so the caller must commit its edits before adding
  // the component.
  const bxCComponentProps& props = component.GetCommittedProps();
  entry.name = props.Name();
  entry.description = component.m_strDescription;
  entry.defaultImage.Empty();
  entry.type = props.Type();
  entry.generic = FALSE;
  entry.component = std::make_unique<bxCInternetComponent>();
  entry.component->CopyFrom(component);
  entry.component->m_strFileName = fileName;
  entry.component->SetGeneric(FALSE);
  entry.component->Commit();
  return entry.component->Save(GetFilePath(entry, TRUE)) ? &entry : nullptr;
}

BOOL bxCComponentGallery::UpdateEntry(bxComponentEntry& entry, const bxCInternetComponent& component) {
  // GetComponent also makes sure entry.component exists before it is dereferenced below.
  if (!LoadEntries() || GetComponent(entry) == nullptr) return FALSE;
  entry.component->CopyFrom(component);
  entry.component->Commit();
  entry.name = entry.component->GetCommittedProps().Name();
  entry.description = entry.component->m_strDescription;
  return entry.component->Save(GetFilePath(entry, TRUE));
}

BOOL bxCComponentGallery::RemoveEntry(bxComponentEntry* entry) {
  if (entry == nullptr) return FALSE;
  DeleteFileA(GetFilePath(*entry, TRUE));
  // Erasing destroys the entry itself, so the caller's pointer is dead from here on.
  m_entries.erase(LowerKey(entry->fileName));
  return TRUE;
}

qxObject* bxCComponentGallery::InsertEntry(bxComponentEntry& entry, bxCQndView* view, BOOL select,
                                           const qxMeasure* frame) {
  bxCInternetComponent* component = GetComponent(entry);
  return component != nullptr ? component->CreateItem(view, select, frame) : nullptr;
}
