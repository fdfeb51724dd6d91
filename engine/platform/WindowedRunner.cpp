/*
 * Runs the world frame by frame behind a window and keeps those frames paced, measured and, on
 * request, photographed. Run calls Begin and hands Tick to the frame loop; Tick tests the stop
 * conditions, picks the frame's length, calls RunFrame and then waits. Inside RunFrame the order
 * is events, world, swap, measurement, screenshots. The measured work times drive the render
 * scale, the stats file and the overlay. Window callbacks feed quit, focus and pause into the
 * world and hold a pointer to the runner, so the destructor clears them.
 */
#include "engine/platform/WindowedRunner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/FrameStatsFile.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/FrameStatsOverlay.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"

namespace Engine {

namespace {
// The picture's scale moves by this step; frames are "long" past this share of the display's interval,
// and comfortably short below the second share.
constexpr float kScaleStep = 0.1f;
// Between the two shares the scale holds still, which keeps it from swinging back and forth:
// against a 16.7 ms interval it drops above about 18.3 ms and rises below 10 ms.
constexpr double kLongFrames = 1.1;
constexpr double kShortFrames = 0.6;
// Taken while the program starts (static initialisation), so frame times count from the launch.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
} // namespace

WindowedRunner::WindowedRunner(World& world, Window& window)
    : _world(world), _window(window), _renderer(std::make_shared<GLRenderer>()) {
    _world.System<RenderSystem>().SetRenderer(_renderer);
    // A handler already on the window is moved into the new one and called first, so installing
    // the runner does not silence it. The focus and visibility handlers below chain the same way.
    auto previousQuit = std::move(_window.onQuit);
    _window.onQuit = [this, previousQuit] {
        if (previousQuit) previousQuit();
        _world.RequestQuit();
    };
    auto previousFocus = std::move(_window.onFocusChanged);
    _window.onFocusChanged = [this, previousFocus](bool focused) {
        if (previousFocus) previousFocus(focused);
        _world.NotifyFocus(focused);
        UpdateAway();
    };
    auto previousVisibility = std::move(_window.onVisibilityChanged);
    _window.onVisibilityChanged = [this, previousVisibility](bool visible) {
        if (previousVisibility) previousVisibility(visible);
        UpdateAway();
    };
}

void WindowedRunner::UpdateAway() {
    // One pause for every way of leaving the game (focus elsewhere, minimised, hidden, in the
    // background), and one resume once it is both seen and focused again.
    const bool away = !_window.HasFocus() || !_window.IsVisible();
    // Focus and visibility callbacks both end here, and one minimise can fire both; only a change
    // of the combined state goes on to the world.
    if (away == _away) return;
    _away = away;
    _world.NotifyPause(away);
}

WindowedRunner::~WindowedRunner() {
    if (auto* system = _world.FindSystem<RenderSystem>()) system->SetRenderer(nullptr);
    if (_overlay) GameObject::Destroy(_overlay->gameObject());
    _window.onQuit = nullptr;
    _window.onFocusChanged = nullptr;
    _window.onVisibilityChanged = nullptr;
}

void WindowedRunner::ScreenshotAfterFrames(int frames, std::filesystem::path file) {
    // At least 1, so zero or a negative count takes the first frame. Giving this a value also
    // turns FixedFrames on.
    _shotAfterFrames = std::max(frames, 1);
    _shotFile = std::move(file);
}

void WindowedRunner::ScreenshotsEvery(double seconds, std::filesystem::path directory) {
    // An interval above zero turns this mode and FixedFrames on; zero or less leaves it off. The
    // first shot falls due after one whole interval, not at time zero.
    _shotEvery = seconds;
    _shotDirectory = std::move(directory);
    _nextShot = 1;
}

// Padding to seven characters, point included, makes the names sort in time order up to 9999.99 s.
std::string WindowedRunner::ShotName(double gameTime) { return fmt::format("{:07.2f}.png", gameTime); }

void WindowedRunner::SetFrameCap(int framesPerSecond) { _frameCap = std::max(framesPerSecond, 0); }

double WindowedRunner::PacedInterval() const {
    const double refresh = 1.0 / static_cast<double>(_window.RefreshRate());
    // At 60 Hz with vsync the floor is 15 ms. A cap of 30 asks for 33.3 ms and wins; a cap of 144
    // asks for 6.9 ms and changes nothing.
    const double display = _window.VsyncEnabled() ? refresh * kVsyncFloor : refresh;
    const double cap = _frameCap > 0 ? 1.0 / static_cast<double>(_frameCap) : 0.0;
    return std::max(display, cap);
}

void WindowedRunner::RecordFrameStats(const std::filesystem::path& file) {
    _frameStats = std::make_unique<FrameStatsFile>(file);
}

bool WindowedRunner::OverlayShown() const { return _overlay && _overlay->gameObject()->ActiveSelf(); }

void WindowedRunner::RunFrame(float unscaledDelta) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    _window.PumpEvents();
    const bool draw = _window.IsVisible() || FixedFrames();
    // Drawing is switched off only around this world frame and put back on afterwards, so a hidden
    // frame leaves no trace in the flag.
    _world.SetDrawing(draw);
    _world.Frame(unscaledDelta);
    _world.SetDrawing(true);
    ++_framesRun;
    ToggleOverlayOnKey();
    // A hidden frame counts as run but not as drawn, and gives no work time, since there was no
    // swap to measure up to. Fixed frames get past this even when hidden, so no picture is missed.
    if (!draw) return;
    _window.Swap();
    // The frame's own work ends with its swap; pacing waits come after and are not counted.
    const Clock::time_point swapped = Clock::now();
    // The start is in seconds, the work in milliseconds. _framesDrawn goes up only after this
    // call, so the first recorded frame is number 0.
    NoteFrameWork(std::chrono::duration<double>(start - kProgramStart).count(),
                  std::chrono::duration<double, std::milli>(swapped - start).count());
    ++_framesDrawn;
    TakeDueScreenshots();
}

void WindowedRunner::SetRenderScale(float scale) {
    _renderer->SetRenderScale(scale);
    // The ceiling is read back from the renderer, so it is the scale in force even if that differs
    // from the one asked for.
    _renderScaleCeiling = _renderer->RenderScale();
    _adaptRenderScale = true;
}

void WindowedRunner::AdaptRenderScale() {
    _framesSinceScaleCheck = 0;
    if (FixedFrames()) return;
    // The interval is never taken as shorter than 1/60 s, so a 144 Hz display does not cost
    // picture size as long as frames would suit 60 Hz. A cap of 30 stretches it to 33.3 ms.
    const double interval = 1000.0 * std::max(PacedInterval(), 1.0 / 60.0);
    const double p95 = _frameTimes.Recent().p95Ms;
    const float scale = _renderer->RenderScale();
    float next = scale;
    if (p95 > kLongFrames * interval) next = scale - kScaleStep;
    else if (p95 < kShortFrames * interval) next = std::min(scale + kScaleStep, _renderScaleCeiling);
    // The scale is read back again after setting, so the log speaks only when it really moved, not
    // when it already sat at a limit.
    _renderer->SetRenderScale(next);
    if (_renderer->RenderScale() != scale)
        Log::Debug(fmt::format("frames' 95th percentile {:.1f} ms: the picture is drawn at {:.0f}% now", p95,
                               100.f * _renderer->RenderScale()));
}

void WindowedRunner::NoteFrameWork(double startSeconds, double workMs) {
    _frameTimes.Add(workMs);
    // A full window of new frames must pass between checks, so a changed scale is judged on frames
    // drawn with it. The count stands still until SetRenderScale has been called.
    if (_adaptRenderScale && ++_framesSinceScaleCheck >= FrameTimes::kWindow) AdaptRenderScale();
    if (_frameStats) _frameStats->Add({_framesDrawn, startSeconds, workMs});
    if (OverlayShown()) _overlay->Show(_frameTimes.Recent(), startSeconds);
}

void WindowedRunner::ToggleOverlayOnKey() {
    if (!Input::GetKeyDown(kOverlayKey)) return;
    // The first press builds the overlay and stops there; later presses flip its active state.
    if (!_overlay) {
        _overlay = FrameStatsOverlay::Create();
        return;
    }
    _overlay->gameObject()->SetActive(!_overlay->gameObject()->ActiveSelf());
}

void WindowedRunner::TakeDueScreenshots() {
    if (_shotEvery > 0.0) {
        const double now = _world.GetClock().GameTime();
        // The small tolerance lets a game time that rounding left just short of the due moment
        // still count.
        if (now + 1e-9 >= static_cast<double>(_nextShot) * _shotEvery) {
            std::filesystem::create_directories(_shotDirectory);
            const PixelBuffer pixels = _renderer->ReadPixels();
            // Named by the moment due, not by the current time. With a shot every 0.5 s, _nextShot
            // at 2 and the clock at 1.7, this writes 0001.00.png and the loop below moves on to 4,
            // due at 2.0.
            WritePng(_shotDirectory / ShotName(static_cast<double>(_nextShot) * _shotEvery), pixels.width,
                     pixels.height, pixels.rgba);
            // One shot per frame at most; a long frame skips the moments it jumped over.
            while (static_cast<double>(_nextShot) * _shotEvery <= now + 1e-9) ++_nextShot;
        }
    }
    // Counts frames since construction, not since Begin. _done then ends the run at the next Tick,
    // and Begin does not clear it.
    if (_shotAfterFrames && _framesRun >= *_shotAfterFrames) {
        const PixelBuffer pixels = _renderer->ReadPixels();
        WritePng(_shotFile, pixels.width, pixels.height, pixels.rgba);
        Log::Info(fmt::format("Screenshot of frame {} written to {}", _framesRun, _shotFile.string()));
        _done = true;
    }
}

void WindowedRunner::Begin(std::int64_t maxFrames) {
    _runStart = _framesRun;
    _maxFrames = maxFrames;
    // The interval is read once per run, so a frame cap or fixed frames must be set before Begin
    // to reach the pacer.
    _pacer.SetInterval(FixedFrames() ? 0.0 : PacedInterval());
    _timer = FrameTimer(kMaxFrameLength, kShotFrameLength); // the first frame has nothing to measure
}

bool WindowedRunner::Tick(const std::function<bool()>& shouldStop) {
    // Tested before the frame, so a limit of 0 runs nothing, and a quit asked for during a frame
    // takes effect on the next Tick.
    if (_done || _world.QuitRequested() || (_maxFrames >= 0 && _framesRun - _runStart >= _maxFrames)) return false;
    if (shouldStop && shouldStop()) return false;
    RunFrame(FixedFrames() ? kShotFrameLength : _timer.Next(FrameTimer::Clock::now()));
    if (!FixedFrames() && !FrameLoop::HostPaced()) WaitForNextFrame();
    return true;
}

std::int64_t WindowedRunner::Run(std::int64_t maxFrames, const std::function<bool()>& shouldStop) {
    Begin(maxFrames);
    // Tick is captured by reference, which holds because the desktop loop returns only after the
    // last frame.
    FrameLoop::Run([&] { return Tick(shouldStop); }, {});
    return _framesRun - _runStart;
}

void WindowedRunner::WaitForNextFrame() {
    if (_window.IsVisible()) {
        _pacer.Wait();
    } else {
        _window.WaitForEvent(kHiddenWait);
        _pacer.Restart(); // back in view, pacing counts from the first frame shown
    }
}

} // namespace Engine
