#include "shell/app/text_wizard_runner.h"

#include <utility>

namespace {

TextWizardRunner& Installed() {
  static TextWizardRunner runner;
  return runner;
}

}  // namespace

void InstallTextWizardRunner(TextWizardRunner runner) { Installed() = std::move(runner); }

bool HasTextWizardRunner() { return static_cast<bool>(Installed()); }

bool RunTextWizard(CWnd* parent) {
  // A copy: the wizard may install another runner while it runs.
  const TextWizardRunner runner = Installed();
  return runner && runner(parent);
}
