#pragma once
// The start-up scene's component, on the first scene of the program. On its first frame, in this order: it
// stamps the first login time (once per installation) and the login time (every start), starts the
// advertisement bridge, asks for the next scene, and makes sure a language is stored ("en" on a fresh
// install; the device's language only reaches the log). The scene asked for is "PlayScene", or the loading
// screen "LoadingScene" when the program wants it (withLoadingScreen) and something draws the world: a
// headless run, a test or a window that could not open goes straight to play.
//
// isLoadAd is the once-per-process flag of the advertisement loading the play scene's controller does.
#include <string>

#include "engine/scene/Component.h"

class Prepare : public engine::Component {
public:
    static bool isLoadAd;  ///< the controller has asked the bridge to load advertisements
    /// Set by the program's start-up: show the loading screen before the first level (with a window).
    static bool withLoadingScreen;

    /// Stores the local time under "first_login_time" when the key is absent.
    void FirstLoginMark();
    /// Stores the local time under "login_time".
    void LoginMark();
    /// Stores "en" under "Language" when no language is stored; one stored is left alone.
    void DetectDefaultLanguage();
    /// The language code the device's language stands for: "cn", "kr", "jp", "ru" or "en".
    static std::string LanguageCodeOf(const std::string& systemLanguage);
    /// The scene the start-up moves on to.
    std::string NextSceneName() const;

    void Start() override;
};
