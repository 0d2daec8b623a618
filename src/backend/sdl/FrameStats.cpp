/*
 * Gathers what a run costs from the kernel's clocks and /proc, and prints it as lines of key=value
 * text. A frame goes through BeginFrame, GameDone and EndFrame in that order, each working from
 * counters the earlier ones left in the members. A busy frame becomes a Cost whose process share
 * stays open until the next BeginFrame, or until Report closes it on a copy. A busy frame also
 * restarts the quiet figures, so at the report they cover the stretch since the last one.
 */
#include "backend/sdl/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ms {

namespace {

// When the process began, as the kernel counts it, in seconds since boot.
double ProcessStartBootSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name may itself hold blanks and parentheses, so the last ')' in the line is the
    // one that ends it.
    const size_t close = s.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // Skipping the ") " makes the state, field 3, the first one read, which is why the count below
    // starts at 3.
    std::istringstream fields(s.substr(close + 2));
    std::string f;
    // Field 22 (starttime); fields 1-2 (pid, comm) are before the parenthesis' end.
    for (int i = 3; i <= 22 && fields >> f; ++i)
        if (i == 22)
            return std::stod(f) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1.0;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    // Nearest rank: of 5 values, q = 0.5 gives 2.5, cut to index 2, the middle one, and q = 0.99
    // gives 4.46, index 4, the largest.
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon keeps the key from matching a longer name that begins with the same letters.
    // std::stol then skips the blanks before the number and stops at the unit after it.
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return 0;
}

// Milliseconds since the process began where the kernel tells it (10 ms ticks), else since `startWall`.
double SinceBirthMs(double startWall) {
    timespec boot{};
    // This clock counts from boot, suspended time included, as the process's start time does, so
    // the one can be taken from the other.
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    const double born = ProcessStartBootSeconds();
    return born > 0.0 ? (nowBoot - born) * 1000.0 : (FrameStats::WallSeconds() - startWall) * 1000.0;
}

} // namespace

// The quiet stretch starts with the run, so a run without a busy frame counts as quiet throughout.
FrameStats::FrameStats() : m_startWall(WallSeconds()), m_startCpu(CpuSeconds()) {
    m_quietStartWall = m_startWall;
    m_quietStartCpu = m_startCpu;
}

double FrameStats::CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double FrameStats::ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double FrameStats::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long FrameStats::ResidentKiB() {
    return StatusKiB("VmRSS");
}
long FrameStats::PeakResidentKiB() {
    return StatusKiB("VmHWM");
}

void FrameStats::FirstPresent() {
    // A negative time means nothing has been presented yet; later calls leave the first figures
    // alone.
    if (m_firstPresentMs >= 0.0)
        return;
    m_firstPresentMs = SinceBirthMs(m_startWall);
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    m_firstPresentUnixNs = static_cast<double>(real.tv_sec) * 1e9 + static_cast<double>(real.tv_nsec);
}

void FrameStats::Mark(const char* what) {
    if (m_firstPresentMs >= 0.0)
        return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s=%.1f", m_marks.empty() ? "" : " ", what, SinceBirthMs(m_startWall));
    m_marks += buf;
}

void FrameStats::CloseProcessCost(double processNow) {
    // EndFrame stored the frame with a process cost of 0; the real one is filled in here, once it
    // is known.
    if (m_processOpen && !m_busy.empty())
        m_busy.back().process = processNow - m_openProcess0;
    m_processOpen = false;
}

void FrameStats::BeginFrame() {
    m_frameProcess0 = CpuSeconds();
    m_frameThread0 = ThreadCpuSeconds();
    // The same reading closes the last busy frame and opens this one, so no CPU time falls between
    // them or counts twice: opened at 2.000 s and closed at 2.012 s, a frame cost 12 ms.
    CloseProcessCost(m_frameProcess0);
}

void FrameStats::GameDone() {
    m_gameThread = ThreadCpuSeconds() - m_frameThread0;
}

void FrameStats::EndFrame(bool presented, bool busy) {
    ++m_frames;
    if (presented)
        ++m_presents;
    if (busy) {
        m_busy.push_back({m_gameThread, ThreadCpuSeconds() - m_frameThread0, 0.0});
        m_processOpen = true;
        // The open frame needs a copy of its own start, as BeginFrame overwrites m_frameProcess0
        // before it closes the cost.
        m_openProcess0 = m_frameProcess0;
        m_quietStartWall = WallSeconds();
        m_quietStartCpu = CpuSeconds();
        m_quietPresents = m_quietFrames = m_quietWakeups = 0;
    } else {
        ++m_quietFrames;
        if (presented)
            ++m_quietPresents;
    }
}

void FrameStats::Slept(double seconds) {
    m_sleptSeconds += seconds;
    ++m_wakeups;
    ++m_quietWakeups;
}

std::string FrameStats::Report() const {
    const double wall = WallSeconds() - m_startWall;
    const double quietWall = WallSeconds() - m_quietStartWall;
    const double quietCpu = CpuSeconds() - m_quietStartCpu;
    // Report is const and may come while a frame's cost is open, so that cost is reckoned up to
    // now in a copy.
    std::vector<Cost> busy = m_busy;
    if (m_processOpen && !busy.empty())
        busy.back().process = CpuSeconds() - m_openProcess0;
    std::vector<double> game, thread, process;
    for (const Cost& c : busy) {
        game.push_back(c.game * 1000.0);
        thread.push_back(c.thread * 1000.0);
        process.push_back(c.process * 1000.0);
    }
    char buf[2048];
    // Quiet CPU is given per second of quiet time: 0.03 s used over 10 s prints as 3.000. Without
    // quiet time both rates print as 0 rather than dividing by it.
    std::snprintf(
        buf, sizeof buf,
        "bench first_present_ms=%.1f first_present_unix_ns=%.0f\n"
        "bench startup %s\n"
        "bench renderer=%s\n"
        "bench run_s=%.2f cpu_s=%.3f frames=%llu presents=%llu slept_s=%.2f wakeups=%llu\n"
        "bench busy_frames=%zu game_ms_p50=%.3f game_ms_p99=%.3f thread_ms_p50=%.3f thread_ms_p99=%.3f "
        "process_ms_p50=%.3f process_ms_p99=%.3f process_ms_max=%.3f\n"
        "bench quiet_s=%.2f quiet_cpu_ms_per_s=%.3f quiet_presents_per_s=%.3f quiet_frames=%llu "
        "quiet_wakeups=%llu\n"
        "bench rss_kib=%ld peak_rss_kib=%ld\n",
        m_firstPresentMs, m_firstPresentUnixNs, m_marks.empty() ? "-" : m_marks.c_str(),
        m_renderer.empty() ? "unknown" : m_renderer.c_str(), wall, CpuSeconds() - m_startCpu,
        static_cast<unsigned long long>(m_frames), static_cast<unsigned long long>(m_presents),
        m_sleptSeconds, static_cast<unsigned long long>(m_wakeups), busy.size(), Percentile(game, 0.5),
        Percentile(game, 0.99), Percentile(thread, 0.5), Percentile(thread, 0.99), Percentile(process, 0.5),
        Percentile(process, 0.99), Percentile(process, 1.0), quietWall,
        quietWall > 0.0 ? quietCpu * 1000.0 / quietWall : 0.0,
        quietWall > 0.0 ? static_cast<double>(m_quietPresents) / quietWall : 0.0,
        static_cast<unsigned long long>(m_quietFrames), static_cast<unsigned long long>(m_quietWakeups),
        ResidentKiB(), PeakResidentKiB());
    return buf;
}

} // namespace ms
