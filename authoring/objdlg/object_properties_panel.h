// The control map behind the Object Properties sheet and the Tunepad's
// Misc. page: it reads the item's name, style, geometry, media, OLE and
// resource-usage records, exchanges them with whichever pages registered
// their ids, and writes them back part by part through the editing state.
#pragma once

#include "objdlg/object_properties_edit.h"

#include <qndul50/dlgctlmap.h>

class bxCObjectPropertiesPanel : public bxCDlgControlMap {
 public:
  // `readSwitch` goes into each record before reading; a live panel writes
  // every change at once.
  bxCObjectPropertiesPanel(qxObject* item, LONG readSwitch, BOOL live);
  ~bxCObjectPropertiesPanel() override;

  // Reads every record of the item (a list, or none) and loads the values.
  void SetObject(qxObject* item);
  BOOL LoadValues();
  // Reads the controls, then writes every part; FALSE at the first failure.
  BOOL ApplyValues();
  LONG ApplyParts(DWORD mask);

  void OnControlClicked(CWnd* key, UINT id) override;
  void OnControlSelChange(CWnd* key, UINT id) override;
  void OnControlEditChange(CWnd* key, UINT id) override;
  void OnControlScroll(CWnd* key, UINT id, UINT code, UINT position) override;
  void OnExchangeControl(CDataExchange* dx, UINT id) override;
  void OnUpdateControl(CWnd* key, UINT id) override;

  bxObjectPropertiesEdit& GetEdit() { return m_edit; }
  const qxMediaProps& GetMedia() const { return m_media; }
  const qxUsageAttrs& GetUsage() const { return m_usage; }
  const CString& GetKindName() const { return m_strKindName; }
  WORD GetKindState() const { return m_nKindState; }
  // The common type code of the item or the selection's members.
  DWORD GetTypeCode() const { return m_nTypeCode; }
  qxObject* GetItem() const { return m_pItem; }
  // The item's media resource, or null.
  qxObject* GetMediaResource() const { return m_pResource; }
  BOOL HasOleRecord() const { return m_ole.objectState == qxStateValid; }

 private:
  // Media loop, volume and frame rate go back through the media record.
  class bxMediaWriter : public bxObjectPropertiesWriter {
   public:
    explicit bxMediaWriter(bxCObjectPropertiesPanel* panel) : m_pPanel(panel) {}
    LONG WriteMedia(qxObject* item) override;
    LONG WriteOle(qxObject* item) override;

   private:
    bxCObjectPropertiesPanel* m_pPanel;
  };

  // `first` is the item, or the first member of a list.
  void ReadRecords(qxObject* first);
  void ReleaseUsers();
  // The control of `id` in whichever registered window shows it.
  void Read(UINT id);
  void Show(UINT id);
  void RefreshEnabling();
  void LiveApply(DWORD part);

  qxObject* m_pItem = nullptr;
  qxObject* m_pResource = nullptr;
  qxObject* m_pOleRecord = nullptr;
  LONG m_nReadSwitch;
  BOOL m_bLive;
  bxMediaWriter m_writer{this};
  bxObjectPropertiesEdit m_edit{nullptr, &m_writer};
  CString m_strKindName;
  WORD m_nKindState = qxStateNotApplicable;
  qxMediaProps m_media{};
  LONG m_nLoadedLoop = 0;
  qxOleProps m_ole{};
  qxUsageAttrs m_usage{};
  CString m_strInformation;
  DWORD m_nTypeCode = 0;
  BOOL m_bGuard = FALSE;
  BOOL m_bStrict = TRUE;
};
