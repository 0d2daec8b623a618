// The yardstick for the window's figures: an SDL window that presents a cleared frame, reporting in
// the same terms as `moonstone --bench-report` when its first frame was presented
// (first_present_unix_ns), what each frame cost the main thread and the whole process (p50, p99) and
// its resident memory at the end.
//
//   empty_window [--frames N] [--renderer NAME]     NAME as SDL names it: opengl, software...
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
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

int main(int argc, char** argv) {
    int frames = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--renderer") == 0) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[i + 1]);
            // As the game does: the software renderer draws into the window's own pixels, not into a
            // GL texture SDL would otherwise put between them.
            if (std::strcmp(argv[i + 1], "software") == 0)
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r && w)
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> thread, process;
    double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        const double thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 20, 60, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (i == 0) {
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            std::printf("bench first_present_unix_ns=%.0f\n",
                        static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec));
            std::fflush(stdout);
        }
        const double processNow = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        thread.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - thread0) * 1000.0);
        process.push_back((processNow - process0) * 1000.0);
        process0 = processNow;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::printf(
        "bench renderer=%s\n"
        "bench frames=%d thread_ms_p50=%.3f thread_ms_p99=%.3f process_ms_p50=%.3f process_ms_p99=%.3f\n"
        "bench rss_kib=%ld peak_rss_kib=%ld\n",
        info.name ? info.name : "unknown", frames, Percentile(thread, 0.5), Percentile(thread, 0.99),
        Percentile(process, 0.5), Percentile(process, 0.99), StatusKiB("VmRSS"), StatusKiB("VmHWM"));
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
