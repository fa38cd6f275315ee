#include "wizards/text_wizard_host.h"

namespace {

TextWizardHost*& Installed() {
  static TextWizardHost* host = nullptr;
  return host;
}

}  // namespace

void InstallTextWizardHost(TextWizardHost* host) { Installed() = host; }

TextWizardHost& TheTextWizardHost() {
  static TextWizardHost standIn;
  return Installed() ? *Installed() : standIn;
}
