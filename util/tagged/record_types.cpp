/*
 * Maps the low 16 bits of a record type to the form and size of its value, for decoding a record
 * as well as for stepping over it.
 */
#include "tagged/record_types.h"

#include <qndul50/tagged.h>

namespace qndul {

ValueShape ShapeOf(DWORD type) {
  switch (type & 0xFFFF) {
    case FLT_RC: case FLT_rc: case FLT_DO: return {ValueForm::Fixed, 8};
    case FLT_PT: case FLT_pt: case FLT_LO: case FLT_TV: case FLT_FX: case FLT_dw: return {ValueForm::Fixed, 4};
    case FLT_NC: case FLT_SH: case FLT_wd: return {ValueForm::Fixed, 2};
    case FLT_BL: case FLT_BY: case FLT_by: return {ValueForm::Fixed, 1};
    case FLT_CL: return {ValueForm::Fixed, 6};
    case FLT_ST: case FLT_fn: case FLT_ps: return {ValueForm::Text, 0};
    case FLT_EN: case FLT_nn: return {ValueForm::None, 0};
    // Unlisted types are taken to carry a length.
    default: return {ValueForm::Length, 0};
  }
}

}  // namespace qndul
