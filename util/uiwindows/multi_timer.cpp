// bxCMultiTimer: one window timer shared by many.
#include <qndul50/multitimer.h>

#include <algorithm>
#include <numeric>

BOOL bxCMultiTimer::AddTimer(CWnd* target, UINT id, DWORD interval, TIMERPROC callback) {
  // A zero interval would divide the tick count by zero.
  if (!target || interval == 0 || !m_owner || !::IsWindow(m_owner->m_hWnd)) return FALSE;
  const auto same = [&](const Entry& e) { return e.target == target && e.id == id; };
  if (std::any_of(m_entries.begin(), m_entries.end(), same)) return FALSE;

  DWORD period = interval;
  for (const Entry& e : m_entries) {
    if (period == 1) break;
    period = std::gcd(period, e.interval);
  }
  if (!m_running || period != m_period) {
    if (m_running) {
      ::KillTimer(m_owner->m_hWnd, kBaseTimerId);
      for (Entry& e : m_entries) e.ticks = 0;
    }
    m_running = ::SetTimer(m_owner->m_hWnd, kBaseTimerId, period, nullptr) != 0;
    if (!m_running) return FALSE;
    m_period = period;
  }
  m_entries.push_back(Entry{target, target->m_hWnd, id, interval, callback, 0});
  return TRUE;
}

void bxCMultiTimer::RemoveTimer(CWnd* target, UINT id) {
  if (!m_owner || !::IsWindow(m_owner->m_hWnd)) return;
  std::erase_if(m_entries, [&](const Entry& e) { return e.target == target && e.id == id; });
}

void bxCMultiTimer::RemoveAll() {
  m_entries.clear();
  if (m_running && m_owner) ::KillTimer(m_owner->m_hWnd, kBaseTimerId);
  m_running = false;
  m_owner = nullptr;
}

void bxCMultiTimer::OnTimer(UINT_PTR id) {
  if (id != kBaseTimerId || !m_running) return;
  // Fire from a copy: a callback may add or remove timers.
  std::vector<Entry> due;
  for (Entry& e : m_entries) {
    if (++e.ticks >= e.interval / m_period) {
      e.ticks = 0;
      due.push_back(e);
    }
  }
  for (const Entry& e : due) {
    if (e.callback) {
      e.callback(e.window, WM_TIMER, e.id, 0);
    } else if (::IsWindow(e.window)) {
      ::SendMessageA(e.window, WM_TIMER, e.id, 0);
    }
  }
}
