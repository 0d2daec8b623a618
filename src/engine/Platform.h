#pragma once
#include "engine/AudioBackend.h"
#include "engine/LocalPlatformServices.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ms {

// The seam between the game and a backend (headless or SDL): every service the game asks of the OS.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Log& GetLog() = 0;
    virtual Storage& GetStorage() = 0;
    virtual const Resources& GetResources() = 0;
    virtual AudioBackend& Audio() = 0;
    virtual void HapticPulse(float intensity, float sharpness) = 0;

    // The device's language as an English language name ("English", "German", ...), or "" if unknown.
    virtual std::string SystemLanguage() = 0;
    virtual std::string VersionText() { return MOONSTONE_VERSION; }
    virtual void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    // Reloading happens between frames; the backend rebuilds the named scene.
    virtual void RequestSceneReload(const std::string& sceneName) {
        m_reloadRequested = true;
        m_reloadScene = sceneName;
    }
    bool TakeReloadRequest(std::string* sceneName) {
        if (!m_reloadRequested)
            return false;
        m_reloadRequested = false;
        if (sceneName)
            *sceneName = m_reloadScene;
        return true;
    }
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void SetFog(bool on) { m_fog = on; }
    bool Fog() const { return m_fog; }
    // Seed for the scene's random generator.
    virtual uint64_t Seed() = 0;
    // Today's date where the player is, "YYYY-MM-DD" (the daily deal's, the history's), or the date
    // the run was fixed to: scripted runs play on one date, so their output is the same any day.
    std::string Today() const;
    void FixToday(std::string date) { m_today = std::move(date); }
    static constexpr const char* kScriptedToday = "2025-06-01";

    // A desktop program may close itself: the backend ends its loop between frames.
    virtual bool CanQuit() const { return true; }
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // Whether a haptic pulse can be felt (a gamepad that rumbles is connected).
    virtual bool CanVibrate() const { return false; }
    // The store's or device's services; without a store client, a record in the data folder.
    PlatformServices& Services() {
        if (!m_services)
            m_services = std::make_unique<LocalPlatformServices>(GetStorage(), GetLog());
        return *m_services;
    }

private:
    int m_targetFrameRate = 60;
    bool m_reloadRequested = false;
    std::string m_reloadScene;
    bool m_fog = true; // the saloon's haze: on, unless the boss fight puts it out
    bool m_quitRequested = false;
    std::string m_today; // empty: the clock's
    std::unique_ptr<PlatformServices> m_services;
};

} // namespace ms
