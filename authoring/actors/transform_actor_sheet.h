// bxCTransformActorSheet (template 736, "Transform Actor"): resizes, rotates
// and flips an actor resource, in place or into a new actor, through the
// Size Actor, Rotate Actor and Flip Actor pages.
#pragma once

#include "actors/rotate_actor_page.h"

#include "media/flip_actor_page.h"
#include "objdlg/size_actor_page.h"

#include <qnden50/properties.h>

#include <functional>
#include <memory>

class bxCTransformActorSheet : public bxCTabDialog {
 public:
  static constexpr UINT kTemplate = 736;
  static constexpr UINT kCreateNew = 1134;
  static constexpr UINT kApplyFailed = 49822;

  // How a rebuild record reaches the actor; the engine's by default.
  using Writer = std::function<LONG(qxObject* actor, qxActorProps* record)>;

  // `actor` is the caller's handle: after OK with a new actor asked for it
  // holds the new actor.
  bxCTransformActorSheet(qxObject** actor, CWnd* parent);
  ~bxCTransformActorSheet() override;

  void SetWriter(Writer writer) { m_writer = std::move(writer); }
  BOOL MadeNewActor() const { return m_bMadeNew; }

  bxCSizeActorPage* GetSizePage() const { return m_pSize.get(); }
  bxCRotateActorPage* GetRotatePage() const { return m_pRotate.get(); }
  bxCFlipActorPage* GetFlipPage() const { return m_pFlip.get(); }

  int m_bCreateNew = FALSE;

  // Applies before it closes: a failure is reported and the sheet stays.
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  BOOL Apply();
  BOOL Write(qxActorProps record);

  std::unique_ptr<bxCSizeActorPage> m_pSize;
  std::unique_ptr<bxCRotateActorPage> m_pRotate;
  std::unique_ptr<bxCFlipActorPage> m_pFlip;
  qxObject** m_ppActor;
  Writer m_writer;
  BOOL m_bMadeNew = FALSE;
};
