// The document manager: the application's document templates and what
// File New, File Open and closing the program do with their documents;
// the open and save dialogs with the templates' filters; the file types
// registered for the shell.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/string.h>
#include <platform/types.h>

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;

class PLATFORM_API CDocManager {
 public:
  CDocManager();
  virtual ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  // Takes the template; templates are kept in the order added.
  virtual void AddDocTemplate(CDocTemplate* docTemplate);
  virtual POSITION GetFirstDocTemplatePosition() const;
  virtual CDocTemplate* GetNextDocTemplate(POSITION& position) const;
  virtual int GetOpenDocumentCount();

  // Asks each modified document (SaveModified) until one is cancelled.
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL endSession);

  // A new document of the first template.
  virtual void OnFileNew();
  // The open dialog, then the chosen file opened through the application.
  virtual void OnFileOpen();
  // The file opened by the template whose extension it carries (else the
  // first); a document that already shows the path is activated and
  // returned as it is. Quotes around the name are dropped.
  virtual CDocument* OpenDocumentFile(LPCSTR fileName);

  // The open (or save) dialog titled with string `titleId`, listing the
  // templates' filters (only `docTemplate`'s when given) and "All Files";
  // `fileName` holds the suggestion and, on IDOK, the choice.
  virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                CDocTemplate* docTemplate);

  // The templates' file types under HKEY_CLASSES_ROOT of the layer's own
  // registry: the extension, the type's name and its open command. Nothing
  // outside the program changes.
  virtual void RegisterShellFileTypes(BOOL compatible);
  virtual void UnregisterShellFileTypes();

 private:
  std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

// `path` as a full Windows-form path; FALSE (and `path` copied) when it has
// none.
PLATFORM_API BOOL AfxFullPath(CString& full, LPCSTR path);
// Whether two paths name one file (without regard to case).
PLATFORM_API BOOL AfxComparePath(LPCSTR path1, LPCSTR path2);
