/*
 * Keeps one installed host and answers with a default one while none is installed, so callers need
 * no null check.
 */
#include "wizards/text_wizard_host.h"

namespace {

// Not owned: whoever installs a host must keep it alive until it is replaced.
TextWizardHost*& Installed() {
  static TextWizardHost* host = nullptr;
  return host;
}

}  // namespace

void TextWizardHost::ShowFont(const char* face, const char* size) {
  if (CComboBox* faces = FaceBox()) {
    // Searching from -1 covers the whole list; an unlisted face leaves the selection unchanged.
    const int at = faces->FindStringExact(-1, face);
    if (at >= 0) faces->SetCurSel(at);
  }
  if (CComboBox* sizes = SizeBox()) sizes->SetWindowText(size);
}

void InstallTextWizardHost(TextWizardHost* host) { Installed() = host; }

TextWizardHost& TheTextWizardHost() {
  static TextWizardHost standIn;
  return Installed() ? *Installed() : standIn;
}
