// The framework's OLE dialogs over what a container has without servers:
// Insert Object (picture files, embedded or linked), Paste Special (the
// data's formats that the caller offers), Links (the document's linked
// items, their sources opened by the desktop's programs), Update Links
// (the out-of-date automatic links of a document, with a progress meter)
// and Convert (a picture into another picture class). Each runs modally
// from the framework's templates; GetLastError tells why one could not
// run.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/afx/ole_client_item.h>
#include <platform/afx/ole_dialog_ids.h>

#include <vector>

class CView;

// Insert Object flags.
#define IOF_SELECTCREATENEW 0x00000002L
#define IOF_SELECTCREATEFROMFILE 0x00000004L
#define IOF_CHECKLINK 0x00000008L
#define IOF_DISABLELINK 0x00000100L

// Paste Special flags.
#define PSF_SELECTPASTE 0x00000002L
#define PSF_SELECTPASTELINK 0x00000004L

// Convert flags.
#define CVTF_SELECTCONVERTTO 0x00000002L

class PLATFORM_API COleDialog : public CDialog {
  DECLARE_DYNAMIC(COleDialog)
 public:
  // S_OK after a run; E_FAIL when the dialog could not be made.
  SCODE GetLastError() const { return m_nLastError; }

 protected:
  COleDialog(UINT templateId, CWnd* parent);
  // Runs the template; -1 (GetLastError E_FAIL) when it cannot be made.
  INT_PTR RunModal();
  // The framework's message about `name` (its string with %1).
  static void ShowMessage(UINT promptId, LPCSTR name, UINT type = MB_OK | MB_ICONEXCLAMATION);

  SCODE m_nLastError = S_OK;
  // The file dialogs' filter of the picture files items are made of.
  static const char m_szPictureFilter[];

  DECLARE_MESSAGE_MAP()
};

class PLATFORM_API COleInsertDialog : public COleDialog {
  DECLARE_DYNAMIC(COleInsertDialog)
 public:
  enum Selection { createNewItem = 0, insertFromFile = 1, linkToFile = 2 };

  // No server is registered here, so the list of new objects is empty and
  // the dialog starts on Create from File.
  explicit COleInsertDialog(DWORD flags = IOF_SELECTCREATENEW, CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  // After OK: what was chosen, the file, the class (none here) and aspect.
  UINT GetSelectionType() const { return selection_; }
  CString GetPathName() const { return path_; }
  CLSID GetClassID() const { return GUID_NULL; }
  DVASPECT GetDrawAspect() const { return DVASPECT_CONTENT; }
  // Makes the item as chosen: the file's picture, linked or not.
  BOOL CreateItem(COleClientItem* item);

  DWORD m_dwFlags;

 protected:
  BOOL OnInitDialog() override;
  // A missing file or one without a picture keeps the dialog open.
  void OnOK() override;
  afx_msg void OnChoice();
  afx_msg void OnBrowse();

  DECLARE_MESSAGE_MAP()

 private:
  void ShowResult();

  UINT selection_ = insertFromFile;
  CString path_;
};

class PLATFORM_API COlePasteSpecialDialog : public COleDialog {
  DECLARE_DYNAMIC(COlePasteSpecialDialog)
 public:
  enum Selection { pasteLink = 1, pasteNormal = 2, pasteStatic = 3, pasteOther = 4 };

  // Offers the formats added, in their order, that the data (the
  // clipboard when none is given) holds.
  explicit COlePasteSpecialDialog(DWORD flags = PSF_SELECTPASTE, COleDataObject* data = nullptr,
                                  CWnd* parent = nullptr);

  // `formatId` names a string "Name\nresult", the list's entry and what the
  // result text calls it; with `link` the format can also be pasted as a
  // link (a "FileName" naming a picture file).
  void AddFormat(UINT format, DWORD tymed, UINT formatId, BOOL enableIcon, BOOL link);
  void AddFormat(UINT format, DWORD tymed, LPCSTR name, LPCSTR result, BOOL link);
  // The picture formats (metafile, enhanced metafile, DIB, bitmap) and,
  // with `enableLink`, a link to a picture file.
  void AddStandardFormats(BOOL enableLink = TRUE);
  // A format registered by name.
  static CLIPFORMAT RegisterFormat(LPCSTR name);

  INT_PTR DoModal() override;
  // After OK: the entry chosen (its place among those added), its format,
  // and how it is to be pasted.
  int GetPasteIndex() const { return chosen_; }
  CLIPFORMAT GetSelectedFormat() const;
  UINT GetSelectionType() const;
  DVASPECT GetDrawAspect() const { return DVASPECT_CONTENT; }
  // The data the dialog read.
  COleDataObject* GetDataObject() { return data_; }
  // Makes the item as chosen: a link, a static picture, or (needing a
  // server) an embedded object.
  BOOL CreateItem(COleClientItem* item);

  DWORD m_dwFlags;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChoice();
  afx_msg void OnSelChange();

  DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    CLIPFORMAT format;
    CString name, result;
    BOOL link;   // offered by Paste Link
    BOOL paste;  // offered by Paste
  };
  // The entries the data offers for the chosen kind of paste, as indexes
  // into the added ones.
  std::vector<int> Offered(bool link);
  void FillList();
  void ShowResult();

  std::vector<Entry> entries_;
  COleDataObject clipboard_;
  COleDataObject* data_ = nullptr;
  std::vector<int> listed_;
  int chosen_ = -1;
  bool link_chosen_ = false;
};

class PLATFORM_API COleLinksDialog : public COleDialog {
  DECLARE_DYNAMIC(COleLinksDialog)
 public:
  // The linked items of `doc`; the view is the one the command came from.
  COleLinksDialog(COleDocument* doc, CView* view, DWORD flags = 0, CWnd* parent = nullptr);

  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSelChange();
  afx_msg void OnAutomatic();
  afx_msg void OnManual();
  afx_msg void OnUpdateNow();
  afx_msg void OnOpenSource();
  afx_msg void OnChangeSource();
  afx_msg void OnBreakLink();

  DECLARE_MESSAGE_MAP()

  COleDocument* m_pDocument;

 private:
  std::vector<COleClientItem*> Selected() const;
  void FillList();
  void ShowSelection();
  // After a change the dialog's Cancel button reads Close.
  void Changed();

  std::vector<COleClientItem*> links_;
  std::vector<COleClientItem*> unavailable_;
};

class PLATFORM_API COleUpdateDialog : public COleDialog {
  DECLARE_DYNAMIC(COleUpdateDialog)
 public:
  // Updates the document's automatic links that are out of date (there
  // are no embeddings to update without servers).
  explicit COleUpdateDialog(COleDocument* doc, BOOL updateLinks = TRUE, BOOL updateEmbeddings = FALSE,
                            CWnd* parent = nullptr);

  // IDCANCEL at once when nothing needs updating; else a meter while each
  // link is updated, Stop ending early (IDABORT). IDOK when every link was
  // updated; links whose sources cannot be read are named in a message.
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnStop();

  DECLARE_MESSAGE_MAP()

  COleDocument* m_pDocument;

 private:
  BOOL update_links_;
  std::vector<COleClientItem*> pending_;
  size_t done_ = 0;
  std::vector<CString> failed_;
};

class PLATFORM_API COleConvertDialog : public COleDialog {
  DECLARE_DYNAMIC(COleConvertDialog)
 public:
  enum Selection { noConversion = 0, convertItem = 1, activateAs = 2 };

  // The picture classes the item can become; a link keeps its source's.
  explicit COleConvertDialog(COleClientItem* item, DWORD flags = CVTF_SELECTCONVERTTO, CLSID* classId = nullptr,
                             CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  UINT GetSelectionType() const { return selection_; }
  CLSID GetClassID() const { return chosen_; }
  DVASPECT GetDrawAspect() const { return DVASPECT_CONTENT; }
  // Converts the item to the class chosen; TRUE for no conversion.
  BOOL DoConvert(COleClientItem* item);

  DWORD m_dwFlags;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();

  DECLARE_MESSAGE_MAP()

 private:
  void ShowResult();

  COleClientItem* item_;
  std::vector<CLSID> classes_;
  CLSID current_{};
  CLSID chosen_{};
  UINT selection_ = noConversion;
};
