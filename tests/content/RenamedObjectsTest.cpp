// What a player sees and hears comes from what the content says a thing is, never from its name: a
// level and the shop played twice on the virtual clock, the second time with every object renamed
// and every picture's name changed, give the same pixels in every screenshot and the same sounds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sim/SimulatedAdsSdk.h"
#include "platform/core/App.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Image.h"
#include "platform/window/WindowBackend.h"
#include "scenes/GameRegistration.h"
#include "support/ScriptWindow.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

struct Played {
    std::vector<std::vector<unsigned char>> pictures;  // RGB, in screenshot order
    std::vector<std::string> sounds;                   // each play: its clip, kind, place and volume
};

// Names that say nothing: the words a renderer might have looked for are all gone.
void renameEverything(App& app, std::map<std::string, std::string>& renamed) {
    int n = 0;
    std::vector<GameObject*> stack = app.roots();
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        const std::string fresh = "q" + std::to_string(n++);
        renamed[o->name()] = fresh;
        o->setName(fresh);
        if (auto* img = o->getComponent<Image>(); img && !img->sprite.empty()) img->sprite = "p" + fresh;
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

std::vector<unsigned char> readRgb(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    std::vector<unsigned char> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 3);
    }
    SDL_FreeSurface(s);
    return out;
}

// `before` runs until it ends; then, when asked, everything is renamed; then `after` runs, with
// CREATURE in it standing for the name `creature` has by then.
int playHere(const fs::path& work, const std::string& levels, const std::string& before,
             const std::string& after, const std::string& creature, bool rename) {
    AppConfig config;
    config.headless = true;  // the virtual clock: the same frames each run; the window still draws
    config.contentDir = FH_CONTENT_DIR;
    config.dataDir = work;
    if (!levels.empty()) config.levelsFile = fs::path(FH_TEST_DIR) / levels;
    App app(config);
    ScriptRunner runner(app);
    setPrefs(app, std::make_unique<PreferenceStore>(work / "prefs.sqlite"));
    registerGame(app);
    registerGameCommands(runner);
    ads_sdk::install(app, ads_sdk::SimulatedAdsSdk::create(app));  // as the program installs it
    WindowBackend window(app);
    if (!test::openScriptWindow(window, runner, 1280, 720)) return 3;
    SoundBank sounds;
    std::string error;
    if (!loadSoundBank(fs::path(FH_CONTENT_DIR) / "sounds.json", sounds, error)) return 4;
    SoundPlayer::of(app).setBank(std::move(sounds));
    // Played as by touch from the first frame: a captured pointer is warped by the X server, and the
    // motion that makes turns the view by however much real time passed, which no two runs share.
    app.input().usingTouch = true;
    runner.loadText(before);
    if (!app.loadSceneNow(app.sceneNames().front())) return 5;
    runner.runEachFrame();
    while (!runner.finished() && !app.quitRequested())
        app.frame();
    std::map<std::string, std::string> renamed;
    if (rename) renameEverything(app, renamed);
    std::string text = after;
    for (auto p = text.find("screenshot "); p != std::string::npos; p = text.find("screenshot ", p + 1))
        text.insert(p + 11, work.string() + "/");
    for (auto p = text.find("CREATURE"); p != std::string::npos; p = text.find("CREATURE"))
        text.replace(p, 8, rename ? renamed[creature] : creature);
    runner.loadText(text);
    while (!app.quitRequested())
        app.frame();
    std::ofstream heard(work / "sounds.txt");
    const SoundPlayer& player = SoundPlayer::of(app);
    for (std::size_t i = 0; i < player.recent().size(); ++i) {
        const SoundPlay& s = player.recent()[i];
        const auto kind = player.bank().kindOf(s.clip);
        heard << s.clip << " "
              << (kind ? std::string(EnumNames<SoundKind>::names[static_cast<int>(*kind)]) : "-") << " "
              << s.position.x << "," << s.position.z << " " << s.volume << "\n";
    }
    return app.exitCode();
}

// In a process of its own, as the game runs: class-wide state of one run never reaches the next.
Played play(const fs::path& work, const std::string& levels, const std::string& before,
            const std::string& after, const std::string& creature, bool rename) {
    fs::remove_all(work);
    fs::create_directories(work);
    const pid_t child = fork();
    if (child == 0) _exit(playHere(work, levels, before, after, creature, rename));
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << work << ": the run failed";
    Played out;
    for (int i = 0;; ++i) {
        const fs::path shot = work / ("shot" + std::to_string(i) + ".png");
        if (!fs::exists(shot)) break;
        out.pictures.push_back(readRgb(shot));
    }
    std::ifstream heard(work / "sounds.txt");
    for (std::string line; std::getline(heard, line);)
        out.sounds.push_back(line);
    return out;
}

void expectSame(const Played& plain, const Played& renamed, std::size_t pictures) {
    ASSERT_EQ(plain.pictures.size(), pictures);
    ASSERT_EQ(renamed.pictures.size(), pictures);
    for (std::size_t i = 0; i < pictures; ++i) {
        ASSERT_FALSE(plain.pictures[i].empty()) << "picture " << i;
        EXPECT_TRUE(plain.pictures[i] == renamed.pictures[i]) << "picture " << i << " changed with the names";
    }
    EXPECT_FALSE(plain.sounds.empty());
    EXPECT_EQ(plain.sounds, renamed.sounds);
}

class RenamedObjects : public ::testing::Test {
protected:
    test::TempDir dir;
    void SetUp() override {
        if (std::string why = test::glWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
};

// The forest, the creatures of both sides (walking, hit, shot in the head, dying), the HUD with its
// minimap and hit markers.
TEST_F(RenamedObjects, ALevelLooksAndSoundsTheSame) {
    const std::string before =
        "set-pref CurrentLevel 0\nset-pref SetGun3Status Unlocked\n"
        "set-pref SelectedGun 1\nload-scene Gameplay\nframes 3\n";
    const std::string after =
        "screenshot shot0.png\n"
        "press Game_UI_Main.OnCLickLevelStart\nwait 1\nscreenshot shot1.png\n"
        "look-at CREATURE body\nshoot\nframes 1\nscreenshot shot2.png\n"
        "wait 1.5\nlook-at CREATURE head\nshoot\nframes 1\nscreenshot shot3.png\n"
        "wait 1\nscreenshot shot4.png\nhold W 1\nset FPSPlayer.heading 40\nframes 90\n"
        "screenshot shot5.png\nquit\n";
    const std::string levels = "e2e/hunt/levels/hunt_basic.json";
    const Played plain = play(dir.path() / "plain", levels, before, after, "beast-2", false);
    const Played renamed = play(dir.path() / "renamed", levels, before, after, "beast-2", true);
    expectSame(plain, renamed, 6);
}

// The shop's gun silhouettes and the padlock of a gun not yet bought.
TEST_F(RenamedObjects, TheShopLooksTheSame) {
    const std::string before =
        "wait 1\npress load_ppp.loadpp\nwait 3\n"
        "press LoadingGame_Manager.btnPlayClick\nwait 0.5\n";
    const std::string after =
        "press UI_gamesm.OnClickPlay\nwait 0.5\nscreenshot shot0.png\n"
        "call WeaponSelection.OnClickGunButton 0\nwait 0.5\nexpect WeaponSelection.selectedWeapon 0\n"
        "screenshot shot1.png\nquit\n";
    const Played plain = play(dir.path() / "plain", "", before, after, "", false);
    const Played renamed = play(dir.path() / "renamed", "", before, after, "", true);
    expectSame(plain, renamed, 2);
}

}  // namespace
}  // namespace fh
