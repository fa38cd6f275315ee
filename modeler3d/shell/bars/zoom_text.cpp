/*
 * Translates between the view's zoom factor and its text, and carries a zoom text through to the
 * view. ApplyZoomText checks the text, shows it, records the undo step, changes the view through
 * the installed links and finally sets the last command. GetZoomText goes the other way and yields
 * only list entries. A missing link, view or box is skipped.
 */
#include "shell/bars/zoom_text.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

#include "geometry/services.h"
#include "shell/bars/bar_string_ids.h"
#include "shell/bars/toolbar_links.h"

namespace {

constexpr int kZoomUndoAction = 37;
constexpr int kZoomCommandId = 1064;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

std::vector<CString> ZoomListEntries() {
  std::vector<CString> entries;
  const CString words = LoadText(IDS_ZOOM_PERCENTAGES);
  std::string_view rest = words.View();
  // Runs of blanks between the words, or at either end, give no empty entries.
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const size_t end = std::min(rest.find(' '), rest.size());
    entries.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  entries.push_back(LoadText(IDS_FIT_TO_WINDOW));
  return entries;
}

std::optional<int> ParseZoomPercent(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The last character goes unread, whatever it is: "50%" and "50x" both give 50.
  text.remove_suffix(1);
  return ParseDecimalInt(text);
}

std::optional<int> ParseDecimalInt(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  // Held to INT_MAX after each digit, so the wider type cannot overflow however long the text is.
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX);
  return static_cast<int>(negative ? -value : value);
}

CString ZoomPercentText(double zoom) {
  CString text;
  // Truncated, not rounded: 0.8765 shows as 87%.
  text.Format("%d%%", static_cast<int>(std::trunc(zoom * 100)));
  return text;
}

LPSTR GetZoomText(LPSTR buffer, int size) {
  // With no room even for the terminator, nothing is written.
  if (!buffer || size <= 0) return buffer;
  CString text;
  ToolbarLinks* links = InstalledToolbarLinks();
  if (links && links->ViewState() == 1 && links->HasModelView()) {
    text = ZoomPercentText(links->ViewZoom());
    const std::vector<CString> entries = ZoomListEntries();
    // Every entry but the last is a percentage.
    if (std::none_of(entries.begin(), entries.end() - 1, [&](const CString& e) { return e.Compare(text) == 0; }))
      text = entries.back();
  }
  // One byte is kept for the terminator; a longer text is cut.
  const size_t length = std::min<size_t>(static_cast<size_t>(text.GetLength()), static_cast<size_t>(size - 1));
  std::memcpy(buffer, static_cast<LPCSTR>(text), length);
  buffer[length] = '\0';
  return buffer;
}

void ShowZoomInBox(double zoom) {
  ToolbarLinks* links = InstalledToolbarLinks();
  CComboBox* box = links ? links->ZoomBox() : nullptr;
  if (box && box->GetSafeHwnd()) box->SetWindowText(ZoomPercentText(zoom));
}

void ApplyZoomText(LPCSTR text, BOOL record) {
  // A null text counts as empty and so ends in the refusal below.
  const CString given = text ? text : "";
  const bool fit = given.Compare(LoadText(IDS_FIT_TO_WINDOW)) == 0;
  ToolbarLinks* links = InstalledToolbarLinks();
  // A text that names no zoom above 0 would leave the view at zoom 0 (or
  // below) and replace the journal's step with a change that changes
  // nothing: the box shows the current zoom again instead.
  const int percent = fit ? 0 : ParseZoomPercent(given.View()).value_or(0);
  if (!fit && percent <= 0) {
    if (links && links->HasModelView()) ShowZoomInBox(links->ViewZoom());
    return;
  }
  // Shown before the view is asked, so the box has the text even when the view is not in its
  // editing state; otherwise the view may overwrite it.
  if (CComboBox* box = links ? links->ZoomBox() : nullptr; box && box->GetSafeHwnd()) box->SetWindowText(given);
  // The step is recorded while the old zoom is still in force.
  if (record) {
    const double values[7] = {};
    Services().RecordUndo(kZoomUndoAction, 0, values);
  }
  if (links && links->ViewState() == 1 && links->HasModelView()) {
    // The Text tool's place is remembered under the old zoom, and its text is rescaled only once
    // the new one is set.
    if (links->TextToolCurrent()) links->RememberInsertionPoint();
    links->LeaveSpecialDisplayMode();
    if (fit)
      links->FitToWindow();
    else
      links->SetZoom(percent / 100.0, false);
    links->InvalidateScene();
    links->FocusModelView();
    if (links->TextToolCurrent()) links->RescaleForZoom();
  }
  if (record) Services().SetLastCommandId(kZoomCommandId);
}
