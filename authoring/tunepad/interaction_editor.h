// The control map behind the Object Interaction dialog: every page of the
// dialog registers its control ids here, and the map exchanges the
// interaction editing state (objdlg's bxInteractionEdit) with them, fills
// the lists, enables the controls and marks what the user touched. Pseudo
// id 1833 stands for the sound panel.
#pragma once

#include "objdlg/interaction_edit.h"
#include "slidedlg/sound_panel.h"

#include <qndul50/dlgctlmap.h>

// What "Get Active URL from Browser" and "Select Image..." ask of the world:
// the running web browser and the picture picker.
class bxInteractionChoosers {
 public:
  virtual ~bxInteractionChoosers() = default;
  // The address of the page the running browser shows; FALSE when none answers.
  virtual BOOL GetActiveUrl(CString* url);
  // The picture picker over the presentation with `current` preselected;
  // the chosen picture, null when cancelled.
  virtual qxObject* ChoosePicture(CWnd* parent, qxObject* presentation, qxObject* current);
};

class bxCInteractionEditor : public bxCDlgControlMap {
 public:
  static constexpr UINT kSoundPanel = 1833;

  // `page` points at the dialog's member holding the item's page; the
  // record and the environment outlive the editor.
  bxCInteractionEditor(qxObject** page, qxActionProps* record, qxObject* item,
                       bxInteractionEnvironment* environment);

  BOOL SetAt(CWnd* key, const UINT* ids) override;
  BOOL RemoveKey(CWnd* key) override;

  // Loads the state from the record.
  BOOL LoadValues();
  // Reads the controls and writes the state into the record; FALSE keeps
  // the dialog open.
  BOOL ApplyValues();

  void OnControlClicked(CWnd* key, UINT id) override;
  void OnControlSelChange(CWnd* key, UINT id) override;
  void OnControlEditChange(CWnd* key, UINT id) override;
  void OnControlScroll(CWnd* key, UINT id, UINT code, UINT position) override;
  void OnExchangeControl(CDataExchange* dx, UINT id) override;
  BOOL OnValidateControl(CWnd* key, UINT id) override;
  void OnUpdateControl(CWnd* key, UINT id) override;

  bxInteractionEdit& GetEdit() { return m_edit; }
  // Replaces the browser and the picture picker (null: the real ones).
  void SetChoosers(bxInteractionChoosers* choosers) { m_pChoosers = choosers != nullptr ? choosers : &m_choosers; }

 private:
  // After a handler: the controls shown again and enabled as it asks.
  void Finish(const bxInteractionEffect& effect);
  void SetUpObjectActions(CWnd* key);
  void PanelToEdit();
  void EditToPanel();
  qxObject* GetPresentation() const;

  qxObject** m_ppPage;
  qxObject* m_pItem;
  bxInteractionEnvironment* m_pEnvironment;
  bxInteractionEdit m_edit;
  bxCDlgControlPanel m_panel{TRUE, 0, FALSE};
  bxInteractionChoosers m_choosers;
  bxInteractionChoosers* m_pChoosers = &m_choosers;
};
