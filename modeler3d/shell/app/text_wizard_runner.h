// The one way File New's "&Text Wizard" reaches the wizard: the wizard
// installs a runner, which builds it (caption 40075, the first page), runs
// it modally in wizard mode over the parent and answers whether it ended
// other than with Cancel. Without a runner the way opens nothing.
#pragma once

#include <functional>

class CWnd;

using TextWizardRunner = std::function<bool(CWnd* parent)>;

// An empty runner removes the installed one.
void InstallTextWizardRunner(TextWizardRunner runner);
bool HasTextWizardRunner();
// True when an installed runner ran the wizard and it was not cancelled.
bool RunTextWizard(CWnd* parent);
