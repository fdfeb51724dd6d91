#pragma once
// ---------------------------------------------------------------------------
// WindowedRunner: the frame loop of a run with a window.
//
// Each frame (one FrameLoop call: our loop on the desktop, an animation frame
// in the browser): pump the window's events into the world's input, run one
// world frame with the measured wall-clock length of the last frame (the world's
// render phase draws through the GL renderer this runner installs), show the
// picture, and take any screenshot that is due. Frame lengths are capped at
// kMaxFrameLength so a stall (a dragged window, a debugger) does not hand
// the game one giant step.
//
// Pacing: in the browser its animation frames pace the loop, and a hidden
// page gets none. On the desktop, with vsync the display paces the loop. Without it, or below a
// frame cap (SetFrameCap, the player's --fps), a FramePacer waits for the
// display's refresh interval or the cap's, whichever is longer; with vsync
// on, a floor of most of one refresh interval stays in place in case the
// driver takes the swap interval but never waits on it. While the window is
// minimised, hidden or in the background nothing is drawn: the loop waits
// on the window's events (at most kHiddenWait) and runs a frame each time,
// so the world still sees time pass, a few frames a second.
//
// Fixed frames: runs that take pictures (either screenshot mode) and runs
// asked for with UseFixedFrames step kShotFrameLength per frame and are not
// paced, so they show the same moments and play the same game as a
// headless run however fast the machine draws.
//
// The window's focus changes reach the world's components as
// OnApplicationFocus. Losing focus, being minimised or hidden, or going to
// the background reach them as OnApplicationPause(true), once, and being
// seen and focused again as OnApplicationPause(false): the match pauses,
// sessions close, world sounds stop.
//
// Screenshots, as the command line asks for them:
//   ScreenshotAfterFrames(n, file)   run n frames of kShotFrameLength each, write the
//                                    last as a PNG, stop: the picture of frame n shows
//                                    n / 60 s of play however fast the machine draws
//                                    (a window without vsync draws far faster)
//   ScreenshotsEvery(s, dir)         write dir/<game time>.png at every s
//                                    seconds of game time, named by the
//                                    moment due ("0012.50.png")
// A screenshot that cannot be written throws std::runtime_error.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/FrameTimes.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Key.h"
#include "engine/platform/FrameTimer.h"

namespace Engine {

class FrameStatsFile;
class FrameStatsOverlay;
class GLRenderer;
class Window;
class World;

class WindowedRunner {
public:
    static constexpr float kMaxFrameLength = 0.25f;
    static constexpr float kShotFrameLength = 1.f / 60.f;
    static constexpr int kHiddenWait = 250; // milliseconds a hidden window waits for an event
    static constexpr double kVsyncFloor = 0.9; // of the refresh interval, kept even with vsync on
    static constexpr Key kOverlayKey = Key::F12;

    // Installs a GL renderer into the world (the window's context must be current) and wires the
    // window's quit and focus callbacks to the world.
    WindowedRunner(World& world, Window& window);
    // Puts the null renderer back, so the world outlives the window safely.
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    void ScreenshotAfterFrames(int frames, std::filesystem::path file);
    void ScreenshotsEvery(double seconds, std::filesystem::path directory);
    // At most this many frames a second (0: the display's rate).
    void SetFrameCap(int framesPerSecond);
    // Every frame kShotFrameLength long and none paced, as in a screenshot run.
    void UseFixedFrames() { _fixedFrames = true; }
    bool FixedFrames() const { return _fixedFrames || _shotAfterFrames || _shotEvery > 0.0; }
    // Writes one CSV line per drawn frame to `file` (see FrameStatsFile); throws std::runtime_error
    // when the file cannot be made.
    void RecordFrameStats(const std::filesystem::path& file);
    // The picture's scale (see GLRenderer::SetRenderScale) at start and at most. From then on, when
    // frames keep running past the display's interval the runner lowers it a step at a time, and
    // raises it back as they run well within it; runs of fixed frames (screenshots) keep it, and a
    // runner never given a scale draws at full size throughout.
    void SetRenderScale(float scale);
    // The developer's frame-time overlay, toggled by kOverlayKey (off at start).
    bool OverlayShown() const;
    // Seconds between two paced frames (0: the display's vsync alone paces).
    double PacedInterval() const;
    std::int64_t FramesDrawn() const { return _framesDrawn; }
    // Runs until the world asks to quit, shouldStop says so, maxFrames ran (negative: no limit) or the
    // after-frames screenshot was taken. Returns the number of frames run. Desktop only: it runs the
    // frames before it returns, which a page cannot (callers that serve both use Begin and Tick).
    std::int64_t Run(std::int64_t maxFrames = -1, const std::function<bool()>& shouldStop = {});
    // The same run one frame at a time, for FrameLoop: Begin, then Tick once per frame until it
    // returns false (nothing run: the run is over).
    void Begin(std::int64_t maxFrames = -1);
    bool Tick(const std::function<bool()>& shouldStop = {});
    // One frame of the given length, for callers that drive the loop themselves; a hidden window
    // runs the world but draws nothing (unless the frames are fixed: pictures must be taken).
    void RunFrame(float unscaledDelta);

    // The name ScreenshotsEvery gives the shot due at that game time.
    static std::string ShotName(double gameTime);
    GLRenderer& Renderer() { return *_renderer; }

private:
    void TakeDueScreenshots();
    void UpdateAway();
    void NoteFrameWork(double startSeconds, double workMs);
    void AdaptRenderScale();
    void ToggleOverlayOnKey();
    // Desktop pacing after a frame: the pacer while the window shows, an event wait while it is hidden.
    void WaitForNextFrame();

    World& _world;
    Window& _window;
    std::shared_ptr<GLRenderer> _renderer;
    std::int64_t _framesRun = 0;
    std::int64_t _framesDrawn = 0;
    int _frameCap = 0;
    bool _fixedFrames = false;
    std::optional<std::int64_t> _shotAfterFrames;
    std::filesystem::path _shotFile;
    double _shotEvery = 0.0;
    std::filesystem::path _shotDirectory;
    std::int64_t _nextShot = 1; // index of the next periodic shot (due at _nextShot * _shotEvery)
    bool _done = false;
    FramePacer _pacer;
    FrameTimer _timer{kMaxFrameLength, kShotFrameLength};
    std::int64_t _runStart = 0; // _framesRun when Begin was called
    std::int64_t _maxFrames = -1;
    bool _away = false; // the world has been told the game is paused
    std::unique_ptr<FrameStatsFile> _frameStats;
    FrameTimes _frameTimes;
    FrameStatsOverlay* _overlay = nullptr;
    float _renderScaleCeiling = 1.f;
    std::size_t _framesSinceScaleCheck = 0;
    bool _adaptRenderScale = false;
};

} // namespace Engine
