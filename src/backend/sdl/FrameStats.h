#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ms {

// Figures for the benchmarks: start-up time, the cost of each frame, what idling costs, memory.
//
// A frame's cost is kept three ways: the game's share (events, the scene's frame and building the
// picture, on the main thread), the main thread's whole share (that plus drawing and presenting),
// and the whole process's (every thread, from this frame's start to the next one's, so GL work a
// driver finishes on its own threads after the present still counts to the frame that caused it).
class FrameStats {
public:
    FrameStats();

    // CPU time of the whole process and of the calling thread, and wall time, in seconds.
    static double CpuSeconds();
    static double ThreadCpuSeconds();
    static double WallSeconds();
    // Resident and peak resident memory in KiB (0 where unknown).
    static long ResidentKiB();
    static long PeakResidentKiB();

    void FirstPresent();
    // Where the start-up went before the first present, in milliseconds from the process's birth.
    void Mark(const char* what);
    // One frame begins: call before its events are read.
    void BeginFrame();
    // The frame's game share ended (the picture is built); drawing and presenting follow.
    void GameDone();
    // The frame ended: whether it drew and presented, whether anything moved.
    void EndFrame(bool presented, bool busy);
    // The loop slept waiting for events or a timed routine.
    void Slept(double seconds);
    // The renderer the window draws with, for the report.
    void SetRenderer(std::string name) { m_renderer = std::move(name); }

    // A quiet stretch begins at the last busy frame and lasts until the end of the run.
    std::string Report() const;

private:
    struct Cost {
        double game = 0.0, thread = 0.0, process = 0.0;
    };
    void CloseProcessCost(double processNow);

    double m_startWall;
    double m_startCpu;
    double m_firstPresentMs = -1.0;
    double m_firstPresentUnixNs = 0.0;
    std::string m_marks;
    std::string m_renderer;
    uint64_t m_frames = 0, m_presents = 0, m_wakeups = 0;
    double m_sleptSeconds = 0.0;
    // The frame under way.
    double m_frameThread0 = 0.0, m_frameProcess0 = 0.0, m_gameThread = 0.0;
    // Busy frames; the last one's process cost is closed when the next frame begins (or at the report).
    std::vector<Cost> m_busy;
    bool m_processOpen = false;
    double m_openProcess0 = 0.0;
    double m_quietStartWall = 0.0, m_quietStartCpu = 0.0;
    uint64_t m_quietPresents = 0, m_quietFrames = 0, m_quietWakeups = 0;
};

} // namespace ms
