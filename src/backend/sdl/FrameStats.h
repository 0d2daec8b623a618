#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ms {

// Figures for the benchmarks: start-up time, CPU per frame, what idling costs, memory.
class FrameStats {
public:
    FrameStats();

    // Process CPU time and wall time, in seconds.
    static double CpuSeconds();
    static double WallSeconds();
    // Resident and peak resident memory in KiB (0 where unknown).
    static long ResidentKiB();
    static long PeakResidentKiB();

    void FirstPresent();
    // One frame of the scene: its CPU cost, whether it drew and presented, whether anything moved.
    void Frame(double cpuSeconds, bool presented, bool busy);
    // The loop slept waiting for events or a timed routine.
    void Slept(double seconds);

    // A quiet stretch begins at the last busy frame and lasts until the end of the run.
    std::string Report() const;

private:
    double m_startWall;
    double m_startCpu;
    double m_firstPresentMs = -1.0;
    double m_firstPresentUnixNs = 0.0;
    uint64_t m_frames = 0, m_presents = 0, m_wakeups = 0;
    double m_sleptSeconds = 0.0;
    std::vector<double> m_busyFrameCpu;
    double m_quietStartWall = 0.0, m_quietStartCpu = 0.0;
    uint64_t m_quietPresents = 0, m_quietFrames = 0, m_quietWakeups = 0;
};

} // namespace ms
