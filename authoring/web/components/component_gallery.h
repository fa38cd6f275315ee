// bxCComponentGallery: the gallery of ready components, one description
// file each in the gallery folder, grouped into the categories of the
// folder's "std.cfg"; kept by the program for its whole run.
#pragma once

#include <platform/afx.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "web/components/internet_component.h"

struct bxComponentEntry {
  LONG type = 0;
  BOOL generic = FALSE;
  CString name;
  CString fileName;
  CString description;
  CString defaultImage;
  std::unique_ptr<bxCInternetComponent> component;  // loaded on first use
};

class bxCComponentGallery {
 public:
  bxCComponentGallery();
  ~bxCComponentGallery();

  // The folder (a final "\" added), its "images\" folder and "std.cfg".
  void SetFolder(LPCSTR folder);
  void Reset();
  BOOL LoadCategories();
  BOOL LoadEntries();
  // Category `index` of list 0 (list flag TRUE, the Type choices) or list
  // 1 (FALSE, the tree's labels).
  BOOL GetCategoryName(int index, CString& out, BOOL list0);
  int CategoryCount();
  LONG GetTypeCategory(LONG type) const;
  // Entries in the map's order (by lower-cased file name).
  std::vector<bxComponentEntry*> Entries();
  bxComponentEntry* FindGenericOfType(LONG type);
  bxComponentEntry* FindTemplateForCategory(LONG category);
  bxComponentEntry* FindEntry(LPCSTR fileName);
  CString GetFilePath(const bxComponentEntry& entry, BOOL full) const;
  // The entry's component, loaded on first use; null when it fails to load.
  bxCInternetComponent* GetComponent(bxComponentEntry& entry);
  bxComponentEntry* AddEntry(const bxCInternetComponent& component);
  BOOL UpdateEntry(bxComponentEntry& entry, const bxCInternetComponent& component);
  BOOL RemoveEntry(bxComponentEntry* entry);
  // A new item of the entry's component on the view's page; null.
  qxObject* InsertEntry(bxComponentEntry& entry, bxCQndView* view, BOOL select, const qxMeasure* frame);

  const CString& GetFolder() const { return m_strFolder; }
  const CString& GetImagesFolder() const { return m_strImages; }
  // A new description file name, "%0.8lu.cfg" of the clock and the thread
  // id, that no file of the folder has.
  CString NewFileName() const;

 private:
  bxComponentEntry& Put(const CString& fileName);

  BOOL m_bHasCategoryFile = FALSE;
  CString m_strFolder;
  CString m_strImages;
  CString m_strCategoryFile;
  BOOL m_bCategoriesLoaded = FALSE;
  LONG m_typeToCategory[16];
  std::vector<CString> m_names0;
  std::vector<CString> m_names1;
  BOOL m_bEntriesLoaded = FALSE;
  std::map<std::string, std::unique_ptr<bxComponentEntry>> m_entries;
};

// The program's gallery, made by the web services; null before or after.
bxCComponentGallery* bxGetComponentGallery();
