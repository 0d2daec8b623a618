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
    const size_t close = s.rfind(')');
    if (close == std::string::npos)
        return -1.0;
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
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return 0;
}

} // namespace

FrameStats::FrameStats() : m_startWall(WallSeconds()), m_startCpu(CpuSeconds()) {
    m_quietStartWall = m_startWall;
    m_quietStartCpu = m_startCpu;
}

double FrameStats::CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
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
    if (m_firstPresentMs >= 0.0)
        return;
    // From the process's birth where the kernel tells it (10 ms ticks), else from main().
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    const double born = ProcessStartBootSeconds();
    m_firstPresentMs = born > 0.0 ? (nowBoot - born) * 1000.0 : (WallSeconds() - m_startWall) * 1000.0;
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    m_firstPresentUnixNs = static_cast<double>(real.tv_sec) * 1e9 + static_cast<double>(real.tv_nsec);
}

void FrameStats::Frame(double cpu, bool presented, bool busy) {
    ++m_frames;
    if (presented)
        ++m_presents;
    if (busy) {
        m_busyFrameCpu.push_back(cpu);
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
    double mean = 0.0;
    for (double c : m_busyFrameCpu)
        mean += c;
    if (!m_busyFrameCpu.empty())
        mean /= static_cast<double>(m_busyFrameCpu.size());
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "bench first_present_ms=%.1f first_present_unix_ns=%.0f\n"
                  "bench run_s=%.2f cpu_s=%.3f frames=%llu presents=%llu slept_s=%.2f wakeups=%llu\n"
                  "bench busy_frames=%zu busy_cpu_ms_mean=%.3f p50=%.3f p95=%.3f max=%.3f\n"
                  "bench quiet_s=%.2f quiet_cpu_ms_per_s=%.3f quiet_presents_per_s=%.3f quiet_frames=%llu "
                  "quiet_wakeups=%llu\n"
                  "bench rss_kib=%ld peak_rss_kib=%ld\n",
                  m_firstPresentMs, m_firstPresentUnixNs, wall, CpuSeconds() - m_startCpu,
                  static_cast<unsigned long long>(m_frames), static_cast<unsigned long long>(m_presents),
                  m_sleptSeconds, static_cast<unsigned long long>(m_wakeups), m_busyFrameCpu.size(),
                  mean * 1000.0, Percentile(m_busyFrameCpu, 0.5) * 1000.0,
                  Percentile(m_busyFrameCpu, 0.95) * 1000.0, Percentile(m_busyFrameCpu, 1.0) * 1000.0,
                  quietWall, quietWall > 0.0 ? quietCpu * 1000.0 / quietWall : 0.0,
                  quietWall > 0.0 ? static_cast<double>(m_quietPresents) / quietWall : 0.0,
                  static_cast<unsigned long long>(m_quietFrames),
                  static_cast<unsigned long long>(m_quietWakeups), ResidentKiB(), PeakResidentKiB());
    return buf;
}

} // namespace ms
