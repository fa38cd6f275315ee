/*
 * Carries the choices of three tab pages over to an actor as at most two engine records, size with
 * flip first, then rotation. OK moves the controls into members, Apply builds the records from
 * them and Write sends each one through m_writer. The caller's handle, *m_ppActor, is shared by
 * these steps: once a write has made a copy it points to that copy, and m_bMadeNew keeps the next
 * write from making another.
 */
#include "actors/transform_actor_sheet.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/message_box.h>
#include <qnden50/objects.h>

namespace {

// The actor's cel count. A count the pages would refuse (none read, or an
// actor without cels) starts them at one cel, so that the user can still
// leave a page and press OK.
float ActorCels(qxObject* actor) {
  qxMediaProps media{};
  media.states[qxMfFormat] = qxStateValid;
  media.states[qxMfFrameCount] = qxStateValid;
  if (actor == nullptr || qxGetMediaProperties(actor, &media) != qxOK) return 1.0f;
  const LONG cels = media.frameCount;
  return static_cast<float>(cels < 1 ? 1 : cels);
}

}  // namespace

bxCTransformActorSheet::bxCTransformActorSheet(qxObject** actor, CWnd* parent)
    : bxCTabDialog(kTemplate, parent), m_ppActor(actor), m_writer(qxSetObjectProperties) {
  const float cels = ActorCels(actor != nullptr ? *actor : nullptr);
  try {
    m_pSize = std::make_unique<bxCSizeActorPage>(cels, this);
    m_pRotate = std::make_unique<bxCRotateActorPage>(cels, this);
    m_pFlip = std::make_unique<bxCFlipActorPage>(this);
    // A refused page becomes an exception, so one handler deals with every failure: it empties the
    // slots, frees all three pages and marks the sheet as unable to run.
    for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_pSize.get()), static_cast<bxCTabPage*>(m_pRotate.get()),
                             static_cast<bxCTabPage*>(m_pFlip.get())})
      if (AddPage(page) < 0) AfxThrowMemoryException();
  } catch (CException* failure) {
    failure->Delete();
    m_slots.clear();
    m_pSize.reset();
    m_pRotate.reset();
    m_pFlip.reset();
    m_bCanRun = FALSE;
  }
}

bxCTransformActorSheet::~bxCTransformActorSheet() = default;

void bxCTransformActorSheet::DoDataExchange(CDataExchange* dx) {
  bxCTabDialog::DoDataExchange(dx);
  DDX_Check(dx, kCreateNew, m_bCreateNew);
}

// The order matters: Apply reads members, so the active page and then the sheet must pass their
// data exchange first. Each failure returns with the sheet still open.
void bxCTransformActorSheet::OnOK() {
  bxCTabPage* current = GetActivePage();
  if (current != nullptr && !current->UpdateData(TRUE)) return;
  if (!UpdateData(TRUE)) return;
  if (!Apply()) {
    AfxMessageBox(kApplyFailed, MB_OK | MB_ICONERROR);
    return;
  }
  EndDialog(IDOK);
}

// The record is taken by value because previewState is set for this call and newActor is read back
// from it; the caller's record stays as built.
BOOL bxCTransformActorSheet::Write(qxActorProps record) {
  qxObject* actor = *m_ppActor;
  // The first write of a new actor makes the copy; the next ones change it.
  const BOOL makeCopy = m_bCreateNew && !m_bMadeNew;
  record.previewState = makeCopy ? qxStateValid : 0;
  if (m_writer(actor, &record) != qxOK) return FALSE;
  if (makeCopy) {
    qxObject* made = record.newActor;
    // Success without a new actor counts as failure, with the handle and flag untouched.
    if (made == nullptr) return FALSE;
    *m_ppActor = made;
    m_bMadeNew = TRUE;
  }
  return TRUE;
}

BOOL bxCTransformActorSheet::Apply() {
  if (m_ppActor == nullptr || *m_ppActor == nullptr) return FALSE;
  qxObject* const original = *m_ppActor;
  bxActorSizeValues size;
  // A page that was never shown adds nothing, whatever its members hold.
  const bool sized = m_pSize->m_bShown;
  if (sized) {
    size.mode = m_pSize->m_nMode;
    size.startWidth = m_pSize->m_fStartWidth;
    size.startHeight = m_pSize->m_fStartHeight;
    size.endWidth = m_pSize->m_fEndWidth;
    size.endHeight = m_pSize->m_fEndHeight;
    size.cels = m_pSize->m_fCels;
    size.generate = m_pSize->m_bGenerate;
  }
  const bool flipped = m_pFlip->m_bShown;
  const auto sizeFlip = bxSizeFlipRecord(sized ? &size : nullptr, flipped && m_pFlip->FlipsHorizontally(),
                                         flipped && m_pFlip->FlipsVertically());
  const auto rotation =
      m_pRotate->m_bShown ? bxRotationRecord(m_pRotate->Values()) : std::optional<qxActorProps>{};
  for (const auto* record : {&sizeFlip, &rotation}) {
    if (!record->has_value() || Write(**record)) continue;
    // A new actor half made is no use to anyone: the caller keeps its own.
    if (m_bMadeNew) {
      // With size and rotation both set, the first write makes the copy and the second changes it.
      // If the second fails, the copy is deleted, the handle returns to the original and the
      // cleared flag lets another OK start with a new copy.
      qxDeleteObject(nullptr, *m_ppActor);
      *m_ppActor = original;
      m_bMadeNew = FALSE;
    }
    return FALSE;
  }
  return TRUE;
}
