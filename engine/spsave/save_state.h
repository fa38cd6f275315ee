// The state of the one save in progress, shared by the save driver and the
// record writers: the output stream, the content kind and the decoded
// switches, the marks that decide how resources are referred to, and the
// progress of the save.
#pragma once

#include <platform/types.h>

#include "errors/error_state.h"
#include "model/records.h"
#include "spsave/save_options.h"

#define SPS_FAIL(id) engSetError((id), EngWhere(engine_module::kSpsave, __LINE__))

struct spSaveState {
  LONG stream = -1;
  LONG kind = 0;
  spSaveOptions options;
  bool wholeDocument = false;        // kinds 1, 2, 6, 7: resources by save id, no stamps
  bool mastersOnly = false;          // kind 2
  bool presentationWritten = false;  // a "DC" record went out: the document information follows
  bool referenceForm = false;        // a page goes out as its identity and "BLWB" only
  LONG progress = 0;                 // work done in the current phase
  const qxPage* page = nullptr;      // the page whose records are being written
  qxPresentation* presentation = nullptr;
  qxScaleRecord keptScale{};  // the presentation's scale before it was normalised
};

spSaveState& spSave();

// Advances the save's progress by `weight` units.
void spSaveProgressStep(LONG weight);
