// Document templates: what ties a document class to its frame and view
// classes and to one resource id (the frame's menu and accelerators, the
// document string with its title, names and file filter). A template makes
// documents, frames and views from their run-time classes; the
// single-document template keeps at most one document and reuses it.
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/collection_base.h>
#include <platform/afx/string.h>
#include <platform/types.h>

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

class PLATFORM_API CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // The parts of the document string, split at its line breaks.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  // How well a file suits the template, weakest first.
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  ~CDocTemplate() override;

  // Loads the document string of the resource id (from the resource chain
  // at that moment); each frame loads its own menu and accelerators.
  virtual void LoadTemplate();
  BOOL GetDocString(CString& text, DocStringIndex index) const;

  // yesAlreadyOpen (and the document in `match`) when one of the
  // template's documents has the path, yesAttemptNative when the path ends
  // in the template's extension, else maybeAttemptForeign.
  virtual Confidence MatchDocType(LPCSTR pathName, CDocument*& match);

  virtual void AddDocument(CDocument* doc);
  virtual void RemoveDocument(CDocument* doc);
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& position) const = 0;

  // A document of the template's class, added to the template; null when
  // the class cannot be made.
  virtual CDocument* CreateNewDocument();
  // A frame of the template's class loaded from the resource id, its view
  // made for `doc`; null (nothing left behind) when it fails.
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
  // Gives the document the template's name for a new document: docName,
  // else the framework's "Untitled" (string AFX_IDS_UNTITLED).
  virtual void SetDefaultTitle(CDocument* doc) = 0;
  // A new document when `path` is null, else the file opened into one.
  virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;
  // Closes every document of the template.
  virtual void CloseAllDocuments(BOOL endSession);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
};

class PLATFORM_API CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                     const CRuntimeClass* viewClass);
  ~CSingleDocTemplate() override;

  void AddDocument(CDocument* doc) override;
  void RemoveDocument(CDocument* doc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& position) const override;
  void SetDefaultTitle(CDocument* doc) override;
  // The one document is reused (its contents deleted, or the file opened
  // into it) when it exists and may be closed; otherwise a document and a
  // frame are made. The new frame becomes the thread's main window when it
  // has none. A file that fails to open leaves a reused document, its
  // title, path, modified flag and views as they were.
  CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;

 protected:
  CDocument* m_pOnlyDoc = nullptr;
};
