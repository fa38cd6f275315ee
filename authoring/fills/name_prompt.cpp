/*
 * Runs a modal prompter and writes the answer into `name` only on OK, so cancelling leaves it
 * unchanged.
 */
#include "fills/name_prompt.h"

#include <qndul50/prompts.h>

bool PromptForName(UINT promptId, UINT captionId, CWnd* parent, CString& name) {
  bxCPrompterDlg prompter(promptId, captionId, 0, TRUE, parent);
  prompter.m_strValue = name;
  if (prompter.DoModal() != IDOK) return false;
  name = prompter.m_strValue;
  return true;
}
