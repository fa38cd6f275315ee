/*
 * Holds colour schemes loaded from the scheme folder, each entry owning its engine object and
 * remembering its file name. Reload walks the folder, loads each file through an entry and lists
 * those whose name is new; Find and HasName then compare names without case. Colours are read and
 * written through the engine's scheme attributes. The list itself hangs on the document and is
 * made on first use.
 */
#include "fills/scheme_library.h"

#include "fills/fill_file_names.h"
#include "fills/fill_folders.h"
#include "fills/library_files.h"
#include "objects/walk_helpers.h"

#include <platform/core.h>
#include <platform/files.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// The scheme's colour table, freed when it goes.
struct ColorTable {
  explicit ColorTable(qxObject* scheme) {
    attrs.all = 1;
    // On failure the pointer is nulled, so the destructor frees nothing and users need only test
    // `colors`.
    if (scheme == nullptr || qxGetColorScheme(scheme, &attrs) != qxOK) attrs.colors = nullptr;
  }
  ~ColorTable() { std::free(attrs.colors); }
  ColorTable(const ColorTable&) = delete;
  ColorTable& operator=(const ColorTable&) = delete;
  qxSchemeAttrs attrs{};
};

BOOL NameOf(qxObject* object, CString& name) {
  qxNameAttrs attrs{};
  attrs.all = 1;
  if (object == nullptr || qxGetObjectName(object, &attrs) != qxOK) return FALSE;
  name = attrs.name;
  return TRUE;
}

}  // namespace

// The old scheme goes first, so `other` must be a different entry. FALSE means the copy failed;
// the flags and file name have been taken over by then.
BOOL bxCSchemeEntry::Assign(const bxCSchemeEntry& other) {
  m_scheme.reset();
  m_bLoaded = other.m_bLoaded;
  m_bNamed = other.m_bNamed;
  m_strFileName = other.m_strFileName;
  if (other.m_scheme) m_scheme = CopyOwnedObject(other.m_scheme.get());
  return !other.m_scheme || m_scheme != nullptr;
}

BOOL bxCSchemeEntry::GetName(CString& name) const { return m_scheme && NameOf(m_scheme.get(), name); }

BOOL bxCSchemeEntry::SetName(LPCSTR name) {
  if (!m_scheme) return FALSE;
  qxNameAttrs attrs{};
  attrs.nameState = qxStateValid;
  attrs.name = name;
  return qxSetObjectName(m_scheme.get(), &attrs) == qxOK;
}

BOOL bxCSchemeEntry::HasName(LPCSTR name) const {
  CString own;
  return GetName(own) && lstrcmpiA(own, name) == 0;
}

BOOL bxCSchemeEntry::GetColors(bxSchemeColors& colors) const {
  const ColorTable table(m_scheme.get());
  if (table.attrs.colors == nullptr) return FALSE;
  // Drops the top byte, which SetColors fills with the colour's index.
  for (int i = 0; i < kSchemeColorCount; ++i) colors[static_cast<size_t>(i)] = table.attrs.colors[i] & 0xFFFFFF;
  return TRUE;
}

BOOL bxCSchemeEntry::SetColors(const bxSchemeColors& colors) {
  if (!m_scheme) return FALSE;
  DWORD table[kSchemeColorCount];
  // Each entry carries its index in the top byte: red (0x0000FF) at index 2 is stored as
  // 0x020000FF.
  for (int i = 0; i < kSchemeColorCount; ++i)
    table[i] = (colors[static_cast<size_t>(i)] & 0xFFFFFF) | (static_cast<DWORD>(i) << 24);
  qxSchemeAttrs attrs{};
  attrs.colorsState = qxStateValid;
  attrs.colors = table;
  return qxSetColorScheme(m_scheme.get(), &attrs) == qxOK;
}

BOOL bxCSchemeEntry::SameColors(const bxCSchemeEntry& other) const {
  // Two entries without a scheme count as the same. When both have one but a table cannot be read,
  // they count as different.
  if (!m_scheme || !other.m_scheme) return !m_scheme && !other.m_scheme;
  const ColorTable mine(m_scheme.get());
  const ColorTable theirs(other.m_scheme.get());
  return mine.attrs.colors != nullptr && theirs.attrs.colors != nullptr &&
         std::memcmp(mine.attrs.colors, theirs.attrs.colors, kSchemeColorCount * sizeof(DWORD)) == 0;
}

BOOL bxCSchemeEntry::Load(LPCSTR fileName, qxObject* owner) {
  // A given name wins, then the remembered one; with neither, the load fails.
  const CString name = fileName != nullptr ? CString(fileName) : m_bNamed ? m_strFileName : CString();
  CString folder;
  if (name.IsEmpty() || !GetFillsFolder("ColorSchemes", folder) || folder.IsEmpty()) return FALSE;
  return LoadFromFolder(folder, name, owner);
}

BOOL bxCSchemeEntry::LoadFromFolder(const CString& folder, LPCSTR fileName, qxObject* owner) {
  bxOwnedObject loaded(LoadLibraryFile(folder + fileName, qx_operation::kColorScheme, owner));
  // A file holding another type of object is refused, and `loaded` disposes of that object. The
  // entry changes only after this test, so a failed load keeps its earlier scheme and file name.
  if (!loaded || TypeCodeOf(loaded.get()) != kColorSchemeType) return FALSE;
  m_scheme = std::move(loaded);
  m_bLoaded = TRUE;
  m_bNamed = TRUE;
  m_strFileName = fileName;
  return TRUE;
}

// The file name is the given one, else the remembered one, else one made from the scheme's own
// name. It fails when that name has no usable character.
BOOL bxCSchemeEntry::Save(LPCSTR fileName, qxObject* owner) {
  if (!m_scheme) return FALSE;
  CString name = fileName != nullptr ? CString(fileName) : m_bNamed ? m_strFileName : CString();
  if (name.IsEmpty()) {
    CString schemeName;
    GetName(schemeName);
    name = SchemeFileName(schemeName);
    if (name.IsEmpty()) return FALSE;
  }
  name = WithSchemeExtension(name);
  CString path;
  if (!GetSchemeFilePath(name, path)) return FALSE;
  if (!SaveLibraryFile(path, qx_operation::kColorScheme, m_scheme.get(), owner)) return FALSE;
  // Remembered only after the file was written, so a failed save leaves the entry tied to its
  // earlier file.
  if (fileName != nullptr || !m_bNamed) {
    m_bNamed = TRUE;
    m_strFileName = name;
  }
  return TRUE;
}

BOOL bxCSchemeEntry::DeleteFile() {
  CString path;
  if (m_strFileName.IsEmpty() || !GetSchemeFilePath(m_strFileName, path)) return FALSE;
  return ::DeleteFileA(path);
}

// Gives the object this entry's scheme only when the scheme it now uses has the same name, without
// regard to case.
BOOL bxCSchemeEntry::ApplyByName(qxObject* object) const {
  CString own;
  if (object == nullptr || !GetName(own)) return FALSE;
  qxSchemeAttrs current{};
  current.all = 1;
  if (qxGetColorScheme(object, &current) != qxOK) return FALSE;
  // Only the scheme pointer is needed here, but the colour table came with it and has to be freed
  // on the way.
  std::free(current.colors);
  CString theirs;
  if (current.scheme == nullptr || !NameOf(current.scheme, theirs) || lstrcmpiA(own, theirs) != 0) return FALSE;
  qxSchemeAttrs give{};
  give.schemeState = qxStateValid;
  give.scheme = m_scheme.get();
  return qxSetColorScheme(object, &give) == qxOK;
}

bxCSchemeEntry* bxCSchemeList::Find(LPCSTR name) const {
  for (const auto& entry : m_entries)
    if (entry->HasName(name)) return entry.get();
  return nullptr;
}

BOOL bxCSchemeList::Reload(BOOL force, qxObject* owner, std::vector<CString>* damaged) {
  if (force) {
    // A forced reload destroys the listed entries, so pointers from Find are invalid afterwards.
    m_bReload = TRUE;
    m_entries.clear();
  } else if (!m_bReload) {
    return TRUE;
  }
  // Cleared before the walk, so a missing folder is not searched again until a reload is forced.
  m_bReload = FALSE;
  CString folder;
  if (!GetFillsFolder("ColorSchemes", folder)) return FALSE;
  if (folder.IsEmpty()) return TRUE;
  WIN32_FIND_DATAA found{};
  const HANDLE walk = ::FindFirstFileA(folder + "*.QCS", &found);
  // No matching file means no schemes to add, which counts as success.
  if (walk == INVALID_HANDLE_VALUE) return TRUE;
  // The names listed so far, compared without case as Find compares them.
  const auto before = [](const CString& a, const CString& b) { return lstrcmpiA(a, b) < 0; };
  // Seeded with the names already listed, so an unforced first load keeps entries added before it
  // and skips files repeating their names.
  std::set<CString, decltype(before)> listed(before);
  for (const auto& entry : m_entries) {
    CString name;
    if (entry->GetName(name)) listed.insert(name);
  }
  do {
    // In this loop `continue` goes to the FindNextFileA condition, so the walk still moves on.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    auto entry = std::make_unique<bxCSchemeEntry>();
    CString name;
    if (!entry->LoadFromFolder(folder, found.cFileName, owner)) {
      if (damaged != nullptr) damaged->push_back(found.cFileName);
      continue;
    }
    // Of several files with one scheme name, the first found is kept; the others are dropped
    // without being reported as damaged.
    if (entry->GetName(name) && listed.insert(name).second) m_entries.push_back(std::move(entry));
  } while (::FindNextFileA(walk, &found));
  ::FindClose(walk);
  return TRUE;
}

// Destroys the entry, so the caller's pointer must not be used after TRUE. The scheme's file
// stays; DeleteFile removes that.
BOOL bxCSchemeList::Remove(const bxCSchemeEntry* entry) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->get() != entry) continue;
    m_entries.erase(it);
    return TRUE;
  }
  return FALSE;
}

bxCSchemeList& DocumentSchemes(bxCQndDoc& document) {
  std::unique_ptr<qndDocumentLibrary>& held = document.SchemeLibrary();
  // An empty slot, or one holding another kind of library, gets a new empty list, which makes the
  // cast below valid. The document owns the list, so the reference lasts only as long as the
  // document keeps it.
  if (dynamic_cast<bxCSchemeList*>(held.get()) == nullptr) held = std::make_unique<bxCSchemeList>();
  return *static_cast<bxCSchemeList*>(held.get());
}
