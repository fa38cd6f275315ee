// The state of the one save in progress, shared by the save driver and the
// record writers: the output stream, the content kind and the decoded
// switches, the marks that decide how resources are referred to, and the
// progress of the save.
#pragma once

#include <platform/types.h>

#include <string>
#include <vector>

#include "errors/error_state.h"
#include "model/records.h"
#include "spsave/save_options.h"

#define SPS_FAIL(id) engSetError((id), EngWhere(engine_module::kSpsave, __LINE__))

struct spSaveState {
  LONG stream = -1;
  LONG kind = 0;
  spSaveOptions options;
  bool wholeDocument = false;  // kinds 1, 2, 6, 7: resources by save id, compact set numbers, no stamps
  bool mastersOnly = false;    // kind 2
  bool fullResources = false;  // every resource, used or not
  bool active = false;
  bool presentationWritten = false;
  bool referenceForm = false;        // a page goes out as its identity and "BLWB" only
  std::vector<std::string> separateFiles;  // the files made for separate records, in order  // a "DC" record went out: the document information follows
  LONG progress = 0;           // work done in the current phase
  qxPresentation* presentation = nullptr;
  qxScaleRecord keptScale{};   // the presentation's scale before it was normalised
  qxPresentation* pictographPresentations[2] = {};
};

spSaveState& spSave();

// The save's switches as seen by a writer outside a save: a plain save.
inline const spSaveOptions& spSaveOptionsNow() { return spSave().options; }

// Advances the save's progress by `weight` units.
void spSaveProgressStep(LONG weight);
