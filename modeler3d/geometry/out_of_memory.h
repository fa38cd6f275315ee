// The out-of-memory notice: asks the active model view to show message 32897
// and stops the views' drawing passes.
#pragma once

void ReportOutOfMemory();
