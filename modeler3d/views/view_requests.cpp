/*
 * Keeps one unowned pointer to the installed requests and falls back to a do-nothing object.
 */
#include "views/view_requests.h"

namespace views {
namespace {

ViewRequests nothing;
ViewRequests* installed = nullptr;

}  // namespace

ViewRequests& CurrentViewRequests() { return installed ? *installed : nothing; }

void SetViewRequests(ViewRequests* requests) { installed = requests; }

}  // namespace views
