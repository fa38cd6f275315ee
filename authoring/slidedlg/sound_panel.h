// The sound chooser panel: a sound list, Play, an actions button, a volume
// slider and a description, bound to controls 1806 to 1810 of whatever
// dialog hosts it; the host has a preview control (1033) to play in.
#pragma once

#include <qndul50/dlgctlmap.h>
#include <qnden50/objects.h>

class bxCDlgControlPanel : public bxCDlgControlMap {
 public:
  static qxObject* NoSound() { return nullptr; }
  static qxObject* SystemBeep() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-2)); }
  static qxObject* NoSelection() { return reinterpret_cast<qxObject*>(static_cast<LONG_PTR>(-1)); }
  static constexpr LONG kMaxVolume = 32767;

  bxCDlgControlPanel(BOOL offerBeep, LONG ownerValue, BOOL offerNone);

  // Binds the panel's controls of the host and fills them; FALSE when the
  // binding cannot be stored.
  BOOL Attach(CWnd* host, qxObject* presentation);
  void Detach();

  LONG GetVolumePercent() const;
  void SetVolumePercent(LONG percent);
  void Load() { DoDataExchangeAll(FALSE); }
  void Save() { DoDataExchangeAll(TRUE); }

  // A sound resource, NoSound() for "[None]", SystemBeep(), or NoSelection().
  qxObject* m_pSound = NoSelection();
  LONG m_nVolume = 0;
  BOOL m_bSoundChanged = FALSE;
  BOOL m_bVolumeChanged = FALSE;
  BOOL m_bEnabled = TRUE;
  LONG m_nOwnerValue;

  void OnControlClicked(CWnd* key, UINT id) override;
  void OnControlSelChange(CWnd* key, UINT id) override;
  void OnControlScroll(CWnd* key, UINT id, UINT code, UINT position) override;
  void OnExchangeControl(CDataExchange* dx, UINT id) override;
  void OnUpdateControl(CWnd* key, UINT id) override;

 protected:
  // The host hears of a sound chosen in the list or by the actions button.
  virtual void OnSoundChosen() {}

 private:
  void FillSounds();
  void Play();
  void RunActions();
  static BOOL IsResource(qxObject* sound) {
    return sound != NoSound() && sound != NoSelection() && sound != SystemBeep();
  }

  BOOL m_bOfferBeep;
  BOOL m_bOfferNone;
  CWnd* m_pHost = nullptr;
  qxObject* m_pPresentation = nullptr;
};
