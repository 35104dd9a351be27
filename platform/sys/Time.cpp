/*
 * Gives the local wall-clock time to the millisecond, or asks a replacement clock when one is
 * installed. The replacement sits in a shared pointer behind one mutex. A reader copies that
 * pointer under the lock and calls through its copy afterwards, so installing another clock
 * meanwhile cannot destroy the one being called.
 */
#include "platform/sys/Time.h"

#include <time.h>

#include <memory>
#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::shared_ptr<const LocalTimeSource> g_source;

SYSTEMTIME systemLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);  // no leap second
    // Cut, not rounded: 999,999,999 ns gives 999, so the field never reaches 1000.
    st.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
    return st;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* st) {
    if (!st) return;
    std::shared_ptr<const LocalTimeSource> source;
    {
        std::lock_guard lock(g_mutex);
        source = g_source;
    }
    *st = source ? (*source)() : systemLocalTime();
}

LocalTimeSource SetLocalTimeSource(LocalTimeSource source) {
    auto next = source ? std::make_shared<const LocalTimeSource>(std::move(source)) : nullptr;
    std::lock_guard lock(g_mutex);
    std::shared_ptr<const LocalTimeSource> old = std::exchange(g_source, std::move(next));
    return old ? *old : LocalTimeSource();
}
