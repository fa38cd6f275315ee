// The option panels shown under a transition list: one page per kind of
// transition options, each editing the dialog's transition block.
#pragma once

#include "controls/transitions.h"

#include <qndul50/uidialog.h>

#include <memory>
#include <vector>

// Posted to the owning dialog when a page's effect choice changed.
UINT SliderNotifyMessage();

class bxCEffectOptionPage : public bxCDialog {
 public:
  // The empty page (template 648) or a variant's template.
  explicit bxCEffectOptionPage(CWnd* owner, UINT templateId = 648);
  ~bxCEffectOptionPage() override;

  void SetData(qxTransitionFields* block) { m_pBlock = block; }
  qxTransitionFields* GetData() const { return m_pBlock; }

  // Disabling saves each child's enabled state; enabling gives it back.
  virtual void EnableControls(BOOL enable);
  virtual BOOL IsEnabled() const { return !m_bStatesSaved; }
  // Create() makes the page window, modeless, from its template under the owner.
  virtual void SetId(LONG index) { m_nIndex = index; }
  virtual LONG GetId() const { return m_nIndex; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  // Enter and Esc inside a page act on the dialog that shows it.
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The variant's own controls; the block has its transition's encoding already.
  virtual void ExchangeFields(CDataExchange*) {}
  // A slider of the block's field over low..high, with its two end labels.
  void InitSlider(UINT id, int low, int high, UINT lowLabel, UINT highLabel);
  void ExchangeSlider(CDataExchange* dx, UINT id, const bxTransitionField& field, int low, int high);

  CWnd* m_pOwner;
  LONG m_nIndex = 0;
  qxTransitionFields* m_pBlock = nullptr;

 private:
  std::vector<BOOL> m_savedStates;
  bool m_bStatesSaved = false;
};

// Block size and randomness of the Block transition (template 654).
class bxCEffectRandomPage : public bxCEffectOptionPage {
 public:
  explicit bxCEffectRandomPage(CWnd* owner) : bxCEffectOptionPage(owner, 654) {}
  BOOL OnInitDialog() override;

 protected:
  void ExchangeFields(CDataExchange* dx) override;
};

// The number of blinds, or of blinks for the Blinks entry (template 645).
class bxCEffectCountPage : public bxCEffectOptionPage {
 public:
  explicit bxCEffectCountPage(CWnd* owner) : bxCEffectOptionPage(owner, 645) {}
  BOOL OnInitDialog() override;

 protected:
  void ExchangeFields(CDataExchange* dx) override;

 private:
  bool Blinks() const { return m_nIndex == kTransitionBlinks; }
};

// Vertical and horizontal tiles, and the fade of shapes that can fade (template 649).
class bxCEffectTilesPage : public bxCEffectOptionPage {
 public:
  explicit bxCEffectTilesPage(CWnd* owner) : bxCEffectOptionPage(owner, 649) {}
  void SetId(LONG index) override;
  BOOL OnInitDialog() override;
  BOOL FadeAllowed() const { return m_bFadeAllowed; }

 protected:
  void ExchangeFields(CDataExchange* dx) override;

 private:
  BOOL m_bFadeAllowed = FALSE;
};

// The Rotate transition's axes, angles, centre and effect (template 650).
class bxCEffectRotationPage : public bxCEffectOptionPage {
 public:
  explicit bxCEffectRotationPage(CWnd* owner) : bxCEffectOptionPage(owner, 650) {}
  BOOL OnInitDialog() override;

 protected:
  void ExchangeFields(CDataExchange* dx) override;
};

// The Slider transition's effect (template 749).
class bxCEffectListPage : public bxCEffectOptionPage {
 public:
  explicit bxCEffectListPage(CWnd* owner) : bxCEffectOptionPage(owner, 749) {}
  BOOL OnInitDialog() override;

 protected:
  void ExchangeFields(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The item data of the list page's chosen effect, 0 when none is chosen.
DWORD GetEffectListChoice(bxCEffectOptionPage* page);

// The page of a transition table row's option template, or null for a
// template without a page class here.
std::unique_ptr<bxCEffectOptionPage> CreateEffectPage(UINT pageTemplate, CWnd* owner);
