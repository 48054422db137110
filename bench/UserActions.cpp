#include "bench/UserActions.h"

#include "bench/ProgramHost.h"
#include "support/CalculatorControls.h"
#include "support/VeltStates.h"
#include "ui/calculator/LockButton.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Slider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

using Slider = Slider* CalculatorControls::*;
using List = DropDownList* CalculatorControls::*;
using Button = LockButton* CalculatorControls::*;

// One user action, done alternately in two forms (step 0 and 1) so that every iteration changes
// something. `ready` says why the action would change nothing in the state it finds, `check` what
// is wrong with the state it left; both say nothing when all is well. A pull-back ends where the
// previous one ended, so only its input, not the end state, differs between iterations.
struct UserAction {
    std::string name;
    std::string label;
    VeltSettings start;
    std::function<void(CalculatorPanel&)> setUp;
    std::function<void(CalculatorPanel&, const CalculatorControls&, int step)> act;
    std::function<std::string(const CalculatorPanel&, const CalculatorControls&, int step)> ready;
    std::function<std::string(const CalculatorPanel&, const CalculatorControls&, int step)> check;
    bool sameEndState = false;
};

VeltSettings Locked(int lock)
{
    VeltSettings s;
    s.lockButton = lock;
    return s;
}

// Everything a user action can change, to prove that it changed something.
std::vector<double> Snapshot(const CalculatorPanel& v, const CalculatorControls& ui)
{
    const VeltSettings s = v.calculator().currentSettings();
    return {double(s.audioStreams),
            double(s.audioFormat),
            double(s.audioBitrate),
            double(s.videoBitrate),
            double(s.videoMax),
            double(s.length),
            double(s.lengthMax),
            double(s.fps),
            double(s.fileSize),
            double(s.fileSizeMax),
            double(s.lockButton),
            double(ui.videoSlider->maximum()),
            v.calculator().totalBitrate(),
            v.calculator().audioBitrate(),
            v.calculator().videoBitrate(),
            v.calculator().length(),
            v.calculator().fileSize()};
}

const char* LockName(int lock)
{
    switch (lock) {
        case Calculator::Video:
            return "video";
        case Calculator::Length:
            return "length";
        case Calculator::FileSize:
            return "file size";
        default:
            return "nothing";
    }
}

// The user drags `slider` to `a`, then to `b`. Without a pull-back the slider stays where it was
// dragged; with one, the locked section's limit moves it elsewhere.
UserAction Move(std::string name, std::string label, VeltSettings start, Slider slider, int a,
                int b, bool pulledBack)
{
    const int lock = start.lockButton;
    return {std::move(name),
            std::move(label),
            start,
            {},
            [=](CalculatorPanel&, const CalculatorControls& ui, int step) {
                ProgramHost::UserMoves(ui.*slider, step ? b : a);
            },
            [=](const CalculatorPanel&, const CalculatorControls& ui, int step) -> std::string {
                if ((ui.*slider)->position() == (step ? b : a))
                    return "the slider is there already";
                return {};
            },
            [=](const CalculatorPanel& v, const CalculatorControls& ui, int step) -> std::string {
                const int to = step ? b : a;
                const int at = (ui.*slider)->position();
                if (v.calculator().lock() != lock) return "the lock changed";
                if (pulledBack && at == to)
                    return "no pull-back: the slider stayed at " + std::to_string(to);
                if (!pulledBack && at != to) {
                    return "pulled back from " + std::to_string(to) + " to " + std::to_string(at);
                }
                return {};
            },
            pulledBack};
}

UserAction Pick(std::string name, std::string label, List list, int a, int b, bool onOptions)
{
    return {std::move(name),
            std::move(label),
            Locked(Calculator::FileSize),
            [=](CalculatorPanel& v) {
                if (onOptions) v.showOptions();
            },
            [=](CalculatorPanel&, const CalculatorControls& ui, int step) {
                ProgramHost::UserPicks(ui.*list, step ? b : a);
            },
            [=](const CalculatorPanel&, const CalculatorControls& ui, int step) -> std::string {
                if ((ui.*list)->itemIndex() == (step ? b : a)) return "the item is picked already";
                return {};
            },
            [=](const CalculatorPanel&, const CalculatorControls& ui, int step) -> std::string {
                if ((ui.*list)->itemIndex() != (step ? b : a)) return "the pick did not hold";
                return {};
            }};
}

UserAction Click(std::string name, std::string label, Button a, Button b)
{
    return {std::move(name),
            std::move(label),
            VeltSettings{},
            {},
            [=](CalculatorPanel&, const CalculatorControls& ui, int step) {
                ProgramHost::UserClicks(ui.*(step ? b : a));
            },
            [](const CalculatorPanel&, const CalculatorControls&, int) { return std::string(); },
            [=](const CalculatorPanel& v, const CalculatorControls& ui, int step) -> std::string {
                const int tag = ui.sectionLockedBy(ui.*(step ? b : a));
                const int expected = a == b && step ? int(Calculator::NoSection) : tag;
                if (v.calculator().lock() != expected) return "the click did not switch the lock";
                return {};
            }};
}

std::vector<UserAction> Actions()
{
    std::vector<UserAction> actions;

    // Each slider, with nothing locked and with each other section locked; no limit is reached.
    struct SliderMove {
        const char* name;
        Slider slider;
        int a, b;
        std::vector<int> locks;
    };
    const SliderMove moves[] = {
        {"video", &CalculatorControls::videoSlider, 50000, 45000, {0, 2, 3}},
        {"length", &CalculatorControls::lengthSlider, 4200, 3600, {0, 1, 3}},
        {"file size", &CalculatorControls::fileSizeSlider, 3072, 4096, {0, 1, 2}},
    };
    for (const SliderMove& m : moves) {
        for (int lock : m.locks) {
            const std::string what = std::string(m.name) + " slider " + std::to_string(m.b) +
                                     "<->" + std::to_string(m.a);
            actions.push_back(Move("move/" + std::string(m.name) + "/lock:" + LockName(lock),
                                   what + ", " + LockName(lock) + " locked", Locked(lock), m.slider,
                                   m.a, m.b, false));
        }
    }

    // The locked section's slider comes to rest at a limit and pulls the moved one back.
    actions.push_back(Move("pullback/video/file size at its maximum",
                           "video slider to 2.0/2.5 Mbps, file size locked at its 1024 MB "
                           "maximum, pulled back to 1.1377",
                           State(0, 9, 10000, 7200, 900, 3, 7200, 1024),
                           &CalculatorControls::videoSlider, 20000, 25000, true));
    actions.push_back(Move("pullback/video/length at its maximum",
                           "video slider to 1.0/0.5 Mbps, length locked at its 3600 s maximum, "
                           "pulled back to 1.5555",
                           State(0, 9, 20000, 2800, 700, 2, 3600), &CalculatorControls::videoSlider,
                           10000, 5000, true));
    actions.push_back(Move("pullback/length/video at its maximum",
                           "length slider to 100/200 s, video locked at its 9.9999 maximum, "
                           "pushed to 553 s",
                           State(1, 3, 15000, 3600, 700, 1), &CalculatorControls::lengthSlider, 100,
                           200, true));
    actions.push_back(Move("pullback/length/file size at its minimum",
                           "length slider to 2/3 s, file size locked at its 1 MB minimum, "
                           "pushed to 4 s",
                           State(1, 9, 15000, 10, 2, 3), &CalculatorControls::lengthSlider, 2, 3,
                           true));
    // No position satisfies both limits: the chain has to end by itself.
    actions.push_back(Move("pullback/both at a limit/file size locked",
                           "video slider to 0.0100/0.0200 Mbps, nine 384 kbps streams for 3 s, "
                           "file size locked at 1 MB: back to 0",
                           State(9, 9, 15000, 3, 9, 3), &CalculatorControls::videoSlider, 100, 200,
                           true));
    actions.push_back(Move("pullback/both at a limit/length locked",
                           "video slider to 5.0/1.0 Mbps, 5000 MB cannot fit into the 3600 s "
                           "maximum: back to 9.9999",
                           State(1, 9, 45000, 3600, 5000, 2, 3600),
                           &CalculatorControls::videoSlider, 50000, 10000, true));

    actions.push_back(Click("lock/switch file size<->length",
                            "lock click, the lock going between file size and length",
                            &CalculatorControls::fileSizeLock, &CalculatorControls::lengthLock));
    actions.push_back(Click("lock/lock and unlock file size",
                            "lock click on file size, "
                            "locking and unlocking",
                            &CalculatorControls::fileSizeLock, &CalculatorControls::fileSizeLock));

    // The limit lists on the options panel, with the file size locked so that each recalculates.
    actions.push_back(Pick("limit/video range", "options: video range 0-9.9999 <-> 1.5-9.0",
                           &CalculatorControls::videoMaxList, 1, 0, true));
    actions.push_back(Pick("limit/max length", "options: maximum length 2 h <-> 1 h",
                           &CalculatorControls::lengthMaxList, 0, 1, true));
    actions.push_back(Pick("limit/max file size",
                           "options: maximum file size 5120 <-> 2048 MB (clamps the size)",
                           &CalculatorControls::fileSizeMaxList, 1, 4, true));
    actions.push_back(Pick("limit/frame rate", "options: frame rate 25 <-> 30",
                           &CalculatorControls::fpsList, 4, 2, true));

    // The audio lists, file size locked.
    actions.push_back(Pick("audio/streams", "audio streams 1 <-> 2, file size locked",
                           &CalculatorControls::audioStreamsList, 2, 1, false));
    actions.push_back(Pick("audio/format", "audio format MPEG <-> PCM, file size locked",
                           &CalculatorControls::audioFormatList, 1, 0, false));
    actions.push_back(Pick("audio/bitrate", "audio bitrate 384 <-> 128 kbps, file size locked",
                           &CalculatorControls::audioBitrateList, 3, 9, false));
    return actions;
}

// Out of line, so that a profiler can collect the action alone (callgrind --toggle-collect) and
// the repaint alone.
[[gnu::noinline]] void Act(const UserAction& action, CalculatorPanel& velt,
                           const CalculatorControls& ui, int step)
{
    action.act(velt, ui, step);
}

[[gnu::noinline]] void Repaint(ProgramHost& host)
{
    host.CatchUp();
}

// Proves on a few rounds that the action does what its name says and changes the state each time.
std::string Verify(ProgramHost& host, const UserAction& action)
{
    CalculatorPanel& velt = host.Velt();
    for (int round = 0; round < 4; ++round) {
        const int step = round % 2;
        if (std::string why = action.ready(velt, host.Controls(), step); !why.empty()) return why;
        const std::vector<double> before = Snapshot(velt, host.Controls());
        Act(action, velt, host.Controls(), step);
        if (!host.Errors().isEmpty()) return "reported: " + host.Errors().join(' ').toStdString();
        if (!action.sameEndState && Snapshot(velt, host.Controls()) == before)
            return "the action changed nothing";
        if (std::string why = action.check(velt, host.Controls(), step); !why.empty()) return why;
        Repaint(host);
    }
    return {};
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The timed part is the action itself: from the user's input to the end of the handler chain it
// runs. The repaint it asks for is done between iterations, timed on its own, so that every
// action starts from a window that is up to date, as the user's next move would.
void Run(benchmark::State& state, ProgramHost& host, const UserAction& action)
{
    using Clock = std::chrono::steady_clock;
    host.Start(action.start);
    if (action.setUp) action.setUp(host.Velt());
    Repaint(host);
    if (const std::string why = Verify(host, action); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }

    std::vector<double> actionTimes;
    std::vector<double> repaintTimes;
    actionTimes.reserve(state.max_iterations);
    repaintTimes.reserve(state.max_iterations);
    const CalculatorControls& ui = host.Controls();
    int step = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = Clock::now();
        Act(action, host.Velt(), ui, step);
        const auto acted = Clock::now();
        Repaint(host);
        const auto repainted = Clock::now();
        step ^= 1;
        const double seconds = std::chrono::duration<double>(acted - start).count();
        state.SetIterationTime(seconds);
        actionTimes.push_back(seconds);
        repaintTimes.push_back(std::chrono::duration<double>(repainted - acted).count());
    }
    if (!host.Errors().isEmpty())
        state.SkipWithError(host.Errors().join(' ').toStdString().c_str());
    state.counters["median_us"] = Median(actionTimes) * 1e6;
    state.counters["repaint_us"] = Median(repaintTimes) * 1e6;
    state.SetLabel(action.label);
}

}  // namespace

void RegisterUserActionBenchmarks(ProgramHost& host)
{
    static const std::vector<UserAction> actions = Actions();
    for (const UserAction& action : actions) {
        benchmark::RegisterBenchmark(action.name.c_str(),
                                     [&host, &action](benchmark::State& state) {
                                         Run(state, host, action);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(2000);
    }
}
