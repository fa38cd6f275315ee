/*
 * Decides at each drag question whether to go on, cancel or drop, measured against the buttons
 * noted at the first question.
 */
#include "media/resource_drop_source.h"

#include <platform/user.h>

SCODE bxCResourceDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  const LONG left = (keyState & MK_LBUTTON) != 0;
  const LONG right = (keyState & MK_RBUTTON) != 0;
  if (!m_bStarted) {
    m_bStarted = 1;
    m_bLeftButton = left;
    m_bRightButton = right;
  }
  // With both buttons down at the start neither counts as the other one, and releasing either ends
  // the drag.
  const bool otherButton = (m_bLeftButton && !m_bRightButton && right) || (m_bRightButton && !m_bLeftButton && left);
  if (escapePressed || otherButton) {
    m_bDragStarted = FALSE;
    m_bStarted = 0;
    return DRAGDROP_S_CANCEL;
  }
  // A drag that no button began has nothing to wait for.
  const bool held = (m_bLeftButton || m_bRightButton) && (!m_bLeftButton || left) && (!m_bRightButton || right);
  if (held) return S_OK;
  m_bStarted = 0;
  return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}
