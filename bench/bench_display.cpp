// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the real game on a real X display as a player meets it, against floor programs: from fork to
// each window's map and its final paint, a click to the board's three painted windows, a drop to the
// swap on screen, a hint key to its mark against an arrow key to its slide, peak memory, and what the
// running counter costs. Drives the mouse through the X
// test extension, and looks at a window's pixels each time the damage extension reports drawing on
// the screen, so that watching takes little from the programs watched. Prints figures; passes or
// fails nothing.
// Usage: bench_display <trevalo> <bench_floor> <emblem.jpg> [rounds]
#include "encodedpictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A window whose pixels have not changed for this long has had its final paint.
constexpr double kStableMs = 250;
// The desktop's scale, read from the emblem given (68 pixels a side at 100 %), and a board cell on screen.
int gScale = 1;
// The photo a start is given, when the benchmark is asked to time one.
std::string gPhoto;
int cellPixels() { return 65 * gScale; }

Display *display;
Window root;
int damageNotify; // the event type of the damage extension's reports

struct Rect
{
    int x, y, w, h;
};

// The screen's pixels in r, as red, green and blue bytes (the server's 32-bit pixels, 0x00RRGGBB).
std::vector<unsigned char> grab(const Rect &r)
{
    XImage *image = XGetImage(display, root, r.x, r.y, unsigned(r.w), unsigned(r.h), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned char> pixels(size_t(r.w) * r.h * 3);
    unsigned char *out = pixels.data();
    for (int y = 0; y < r.h; ++y) {
        const auto *row = reinterpret_cast<const uint32_t *>(image->data + size_t(y) * image->bytes_per_line);
        for (int x = 0; x < r.w; ++x) {
            *out++ = (row[x] >> 16) & 0xff;
            *out++ = (row[x] >> 8) & 0xff;
            *out++ = row[x] & 0xff;
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::vector<Window> clientsOf(pid_t pid)
{
    static const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    static const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<Window> found;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after, &data)
                != Success
        || !data)
        return found;
    const auto *windows = reinterpret_cast<Window *>(data);
    for (unsigned long i = 0; i < count; ++i) {
        unsigned char *p = nullptr;
        unsigned long n;
        if (XGetWindowProperty(display, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &p)
                    == Success
            && p) {
            if (n == 1 && pid_t(*reinterpret_cast<unsigned long *>(p)) == pid) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, windows[i], &a) && a.map_state == IsViewable)
                    found.push_back(windows[i]);
            }
            XFree(p);
        }
    }
    XFree(data);
    return found;
}

Rect clientRect(Window w)
{
    XWindowAttributes a{};
    XGetWindowAttributes(display, w, &a);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

// Watches a set of windows until every one has been still for kStableMs; gives each one's first
// sighting and last change.
struct Watched
{
    Window window;
    Rect rect;
    Clock::time_point mapped, lastChange;
    std::vector<unsigned char> pixels;
};

// Waits up to timeoutMs for the X server to say something; true if the screen was drawn on or the
// list of windows changed.
bool awaitScreenChange(int timeoutMs)
{
    if (!XPending(display)) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, timeoutMs);
    }
    bool changed = false;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        changed = changed || event.type == damageNotify || event.type == PropertyNotify;
    }
    return changed;
}

std::vector<Watched> watchUntilPainted(pid_t pid, size_t windows, const std::vector<Window> &ignore,
                                       double timeoutMs = 10000)
{
    std::vector<Watched> watched;
    const auto start = Clock::now();
    bool look = true;
    while (msSince(start) < timeoutMs) {
        if (look) {
            const auto now = Clock::now();
            for (Window w : clientsOf(pid)) {
                if (std::find(ignore.begin(), ignore.end(), w) != ignore.end())
                    continue;
                if (std::none_of(watched.begin(), watched.end(), [&](const Watched &x) { return x.window == w; }))
                    watched.push_back({w, clientRect(w), now, now, {}});
            }
            for (Watched &x : watched) {
                std::vector<unsigned char> pixels = grab(x.rect);
                if (pixels != x.pixels) {
                    x.pixels = std::move(pixels);
                    x.lastChange = now;
                }
            }
        }
        const bool allStill = watched.size() >= windows
                && std::all_of(watched.begin(), watched.end(),
                               [](const Watched &x) { return msSince(x.lastChange) >= kStableMs; });
        if (allStill)
            return watched;
        // Until a window is seen, its map may come without a drawing or a property of the root's.
        look = awaitScreenChange(watched.size() < windows ? 1 : 20) || watched.size() < windows;
    }
    return {};
}

pid_t launch(const std::string &program, const std::vector<std::string> &args, Clock::time_point *started)
{
    *started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::string statusField(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(field.size() + 1);
    return {};
}

double peakMiB(pid_t pid) { return std::atof(statusField(pid, "VmHWM").c_str()) / 1024; }

// Time on a core in nanoseconds (schedstat, exact where stat counts 10 ms ticks) and voluntary
// context switches, the wake-ups, over all of a process's threads.
std::pair<double, double> cpuAndWakeups(pid_t pid)
{
    double nanoseconds = 0, wakeups = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            schedstat >> onCpu;
            nanoseconds += onCpu;
            std::ifstream status(tasks + "/" + entry->d_name + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                    wakeups += std::atof(line.substr(24).c_str());
        }
        closedir(dir);
    }
    return {nanoseconds, wakeups};
}

struct Counting
{
    double percent, perSecond;
};

Counting measureCounting(pid_t pid, double seconds)
{
    const auto [ticks0, wake0] = cpuAndWakeups(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto [ticks1, wake1] = cpuAndWakeups(pid);
    const double elapsed = msSince(start) / 1000;
    return {100.0 * (ticks1 - ticks0) / 1e9 / elapsed, (wake1 - wake0) / elapsed};
}

void moveTo(int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}
void button(bool down)
{
    XTestFakeButtonEvent(display, 1, down, CurrentTime);
    XFlush(display);
}

void key(KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Started
{
    pid_t pid;
    std::vector<Watched> windows;
    Clock::time_point t0;
};

std::optional<Started> startAndPaint(const std::string &program, const std::vector<std::string> &args)
{
    Started s;
    s.pid = launch(program, args, &s.t0);
    s.windows = watchUntilPainted(s.pid, 1, {});
    if (s.windows.empty()) {
        stop(s.pid);
        return std::nullopt;
    }
    return s;
}

// A click where the menu shows picture A's thumbnail, on its right, and the time from the release
// until the windows it opens are all painted; the windows are given in opened, if asked for.
std::optional<double> clickAndPaint(const Started &started, size_t windows, std::vector<Watched> *opened = nullptr)
{
    const Rect m = started.windows[0].rect;
    moveTo(m.x + 264 * gScale, m.y + 88 * gScale);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    button(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto click = Clock::now();
    button(false);
    std::vector<Watched> painted = watchUntilPainted(started.pid, windows, {started.windows[0].window});
    if (painted.size() < windows)
        return std::nullopt;
    Clock::time_point last = click;
    for (const Watched &w : painted)
        last = std::max(last, w.lastChange);
    if (opened)
        *opened = std::move(painted);
    return msBetween(click, last);
}

// The cell of the board (left to right, top to bottom) that shows the emblem: the gap tile. On a
// grid of another size than 5 x 5 the emblem is drawn to the cell, so the cell nearest the emblem
// brought to the cell's size is the gap's.
int findGap(const Rect &grid, const QImage &emblem, int columns = 5)
{
    const std::vector<unsigned char> board = grab(grid);
    const int cell = columns == 5 ? cellPixels() : 325 / columns * gScale;
    const int drawn = int(std::ceil(emblem.width() * double(cell) / cellPixels()));
    const QImage shown =
            columns == 5 ? emblem : emblem.scaled(drawn, drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int nearest = -1;
    double least = columns == 5 ? 0.5 : 24; // the same pixels, or near them in every channel on average
    for (int at = 0; at < columns * columns; ++at) {
        double difference = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const size_t i = (size_t((at / columns) * cell + y) * grid.w + (at % columns) * cell + x) * 3;
                const QRgb e = shown.pixel(x, y);
                difference += std::abs(board[i] - qRed(e)) + std::abs(board[i + 1] - qGreen(e))
                        + std::abs(board[i + 2] - qBlue(e));
            }
        difference /= 3.0 * cell * cell;
        if (difference < least) {
            least = difference;
            nearest = at;
        }
    }
    return nearest;
}

using Figures = std::map<std::string, std::vector<double>>;

// Opens the display and the two extensions the watching and the mouse need; says what is missing.
bool openDisplay()
{
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_display: no X display\n");
        return false;
    }
    root = DefaultRootWindow(display);
    // Windows come and go while they are looked at; a question about one already gone is no fault.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "bench_display: the X server has no XTEST extension\n");
        return false;
    }
    if (!XDamageQueryExtension(display, &event, &error)) {
        std::fprintf(stderr, "bench_display: the X server has no DAMAGE extension\n");
        return false;
    }
    // Damage on the root window reports drawing anywhere on the screen; the root's properties say
    // when the window manager's list of windows changes.
    damageNotify = event + XDamageNotify;
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSelectInput(display, root, PropertyChangeMask);
    return true;
}

struct Floors
{
    double bare, text, windows;
};

// The floor programs of one round: a bare window and one with a text button from start to their
// last paint, and what three plain windows cost a click on this display.
std::optional<Floors> measureFloors(const std::string &floors, Figures &figures)
{
    Floors result{};
    for (const char *mode : {"bare", "text"}) {
        const auto floor = startAndPaint(floors, {mode});
        if (!floor)
            return std::nullopt;
        const double painted = msBetween(floor->t0, floor->windows[0].lastChange);
        (std::strcmp(mode, "bare") == 0 ? result.bare : result.text) = painted;
        figures[std::string(mode) + " mapped"].push_back(msBetween(floor->t0, floor->windows[0].mapped));
        figures[std::string(mode) + " painted"].push_back(painted);
        figures[std::string(mode) + " peak"].push_back(peakMiB(floor->pid));
        stop(floor->pid);
    }
    // A floor of three windows: from its click to the three painted, and its peak memory.
    const auto clickFloor = [&](const char *mode, const std::string &name) -> std::optional<double> {
        const auto floor = startAndPaint(floors, {mode});
        if (!floor)
            return std::nullopt;
        const auto clicked = clickAndPaint(*floor, 3);
        figures[name + " floor peak"].push_back(peakMiB(floor->pid));
        stop(floor->pid);
        if (clicked)
            figures[name + " floor click"].push_back(*clicked);
        return clicked;
    };
    // Three plain windows; the same three each showing a picture of its own size, what the board's
    // pictures can cost at the least, in time and in memory; and the same three built of the very
    // widgets the game's windows are built of.
    const auto windows = clickFloor("windows", "windows");
    if (!windows || !clickFloor("pictures", "pictures") || !clickFloor("widgets", "widgets"))
        return std::nullopt;
    result.windows = *windows;
    return result;
}

// The game's menu from start to its last paint, against the floors of the same round.
std::optional<Started> measureMenu(const std::string &game, const Floors &floors, Figures &figures)
{
    auto menu = startAndPaint(game, {});
    if (!menu)
        return std::nullopt;
    const double painted = msBetween(menu->t0, menu->windows[0].lastChange);
    figures["menu mapped"].push_back(msBetween(menu->t0, menu->windows[0].mapped));
    figures["menu painted"].push_back(painted);
    figures["menu / text floor"].push_back(painted / floors.text);
    figures["menu / bare floor"].push_back(painted / floors.bare);
    figures["menu peak"].push_back(peakMiB(menu->pid));
    return menu;
}

// Twenty drops on the board's grid: a neighbour of the gap tile onto it, then back, and again; each
// the time from the release until the swap is on screen.
bool measureDrops(const Rect &grid, const QImage &emblem, std::vector<double> &drops)
{
    int gap = findGap(grid, emblem);
    if (gap < 0) {
        std::fprintf(stderr, "bench_display: no gap tile on the board\n");
        return false;
    }
    int tile = gap % 5 > 0 ? gap - 1 : gap + 1;
    const auto centre = [&](int cell) {
        return std::pair{grid.x + (cell % 5) * cellPixels() + 32 * gScale,
                         grid.y + (cell / 5) * cellPixels() + 32 * gScale};
    };
    const auto cellRect = [&](int cell) {
        return Rect{grid.x + (cell % 5) * cellPixels(), grid.y + (cell / 5) * cellPixels(), cellPixels(), cellPixels()};
    };
    for (int d = 0; d < 20; ++d) {
        const auto [fx, fy] = centre(tile);
        const auto [tx, ty] = centre(gap);
        const std::vector<unsigned char> gapBefore = grab(cellRect(gap));
        moveTo(fx, fy);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        button(true);
        for (int step = 1; step <= 8; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            moveTo(fx + (tx - fx) * step / 8, fy + (ty - fy) * step / 8);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const auto release = Clock::now();
        button(false);
        // The swap is on screen when the tile's old cell shows the emblem once held by the gap's.
        while (grab(cellRect(tile)) != gapBefore && msSince(release) < 2000)
            ;
        drops.push_back(msSince(release));
        std::swap(tile, gap);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    return true;
}

// The time from a key to its first drawing on the board's grid.
double keyToScreen(const Rect &grid, KeySym symbol)
{
    const std::vector<unsigned char> before = grab(grid);
    const auto pressed = Clock::now();
    key(symbol);
    while (grab(grid) == before && msSince(pressed) < 2000)
        ;
    return msSince(pressed);
}

// Ten arrows that move a tile back and forth, against ten hints: from the key to the tile's first
// step of its slide on screen, and to the hinted tile's mark. A hint plans the board's way home
// first; an arrow only moves.
bool measureKeys(const Rect &grid, const QImage &emblem, Figures &figures)
{
    const int gap = findGap(grid, emblem);
    if (gap < 0) {
        std::fprintf(stderr, "bench_display: no gap tile on the board\n");
        return false;
    }
    // Left slides the tile right of the gap into it, and Right slides it back.
    KeySym there = gap % 5 < 4 ? XK_Left : XK_Right;
    KeySym back = there == XK_Left ? XK_Right : XK_Left;
    for (int i = 0; i < 10; ++i) {
        figures["arrow to screen"].push_back(keyToScreen(grid, there));
        std::swap(there, back);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (int i = 0; i < 10; ++i) {
        figures["hint to screen"].push_back(keyToScreen(grid, XK_h));
        // The mark shows for a second; the next hint marks the same tile afresh.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }
    return true;
}

// What the game's running counter costs, against a plain label counting on a timer.
bool measureCountingAgainstFloor(pid_t game, const std::string &floors, Figures &figures)
{
    const Counting counting = measureCounting(game, 4);
    figures["counting cpu"].push_back(counting.percent);
    figures["counting wakeups"].push_back(counting.perSecond);
    const auto floor = startAndPaint(floors, {"counter"});
    if (!floor)
        return false;
    const Counting still = measureCounting(floor->pid, 4);
    figures["floor cpu"].push_back(still.percent);
    figures["floor wakeups"].push_back(still.perSecond);
    stop(floor->pid);
    return true;
}

// From the start of `trevalo PHOTO` to its board, counter and reference window painted.
bool measurePhotoStart(const std::string &game, const std::string &photo, double menuPainted, Figures &figures)
{
    Clock::time_point t0;
    const pid_t pid = launch(game, {photo}, &t0);
    const std::vector<Watched> windows = watchUntilPainted(pid, 3, {});
    if (windows.empty()) {
        stop(pid);
        std::fprintf(stderr, "bench_display: the photo's board did not open\n");
        return false;
    }
    Clock::time_point last = t0;
    for (const Watched &w : windows)
        last = std::max(last, w.lastChange);
    figures["photo to board painted"].push_back(msBetween(t0, last));
    figures["photo / menu"].push_back(msBetween(t0, last) / menuPainted);
    figures["photo board peak"].push_back(peakMiB(pid));
    stop(pid);
    return true;
}

// A player's photo started at each size, 3 x 3, 5 x 5 and 8 x 8, to its three windows painted; at
// 8 x 8, an arrow key to the first frame of its tile's slide.
bool measurePhotoSizes(const std::string &game, const std::string &photo, const QImage &emblem, Figures &figures)
{
    for (const int columns : {3, 5, 8}) {
        Clock::time_point t0;
        const pid_t pid = launch(game, {"--size", std::to_string(columns), photo}, &t0);
        const std::vector<Watched> windows = watchUntilPainted(pid, 3, {});
        if (windows.empty()) {
            stop(pid);
            std::fprintf(stderr, "bench_display: the photo's %d x %d board did not open\n", columns, columns);
            return false;
        }
        Clock::time_point last = t0;
        for (const Watched &w : windows)
            last = std::max(last, w.lastChange);
        figures["photo at " + std::to_string(columns)].push_back(msBetween(t0, last));
        if (columns == 8) {
            // The board is the window at the grid's corner, the reference the one as wide as it.
            const auto board = std::min_element(windows.begin(), windows.end(),
                                                [](const Watched &a, const Watched &b) { return a.rect.x < b.rect.x; });
            const int side = 325 / columns * gScale * columns;
            const Rect grid{board->rect.x, board->rect.y, side, side};
            const int gap = findGap(grid, emblem, columns);
            if (gap < 0) {
                stop(pid);
                std::fprintf(stderr, "bench_display: no gap tile on the 8 x 8 board\n");
                return false;
            }
            KeySym there = gap % columns < columns - 1 ? XK_Left : XK_Right;
            KeySym back = there == XK_Left ? XK_Right : XK_Left;
            for (int i = 0; i < 6; ++i) {
                figures["arrow to screen at 8"].push_back(keyToScreen(grid, there));
                std::swap(there, back);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        stop(pid);
    }
    figures["photo 8 / 5"].push_back(figures["photo at 8"].back() / figures["photo at 5"].back());
    return true;
}

// One round: the floors and the game in turn, so that a slow moment of the machine falls on all
// alike; the counter is measured every third round.
bool measureRound(int round, int rounds, const std::string &game, const std::string &floorProgram, const QImage &emblem,
                  Figures &figures, std::vector<double> &drops)
{
    const auto floors = measureFloors(floorProgram, figures);
    if (!floors)
        return false;
    const auto menu = measureMenu(game, *floors, figures);
    if (!menu)
        return false;
    const double menuPainted = figures["menu painted"].back();

    std::vector<Watched> board;
    const auto clicked = clickAndPaint(*menu, 3, &board);
    if (!clicked) {
        stop(menu->pid);
        std::fprintf(stderr, "bench_display: the board did not open\n");
        return false;
    }
    figures["click to three windows painted"].push_back(*clicked);
    figures["click / menu"].push_back(*clicked / menuPainted);
    figures["windows floor / menu"].push_back(floors->windows / menuPainted);
    figures["click / pictures floor"].push_back(*clicked / figures["pictures floor click"].back());
    figures["click / widgets floor"].push_back(*clicked / figures["widgets floor click"].back());

    const auto boardWindow = std::max_element(board.begin(), board.end(), [](const Watched &a, const Watched &b) {
        return a.rect.h < b.rect.h && a.rect.w <= b.rect.w;
    });
    if (!measureDrops(Rect{boardWindow->rect.x, boardWindow->rect.y, 5 * cellPixels(), 5 * cellPixels()}, emblem,
                      drops)) {
        stop(menu->pid);
        return false;
    }
    figures["board peak"].push_back(peakMiB(menu->pid));
    if (round % 3 == 0
        && !measureKeys(Rect{boardWindow->rect.x, boardWindow->rect.y, 5 * cellPixels(), 5 * cellPixels()}, emblem,
                        figures)) {
        stop(menu->pid);
        return false;
    }
    if (round % 3 == 0 && !measureCountingAgainstFloor(menu->pid, floorProgram, figures)) {
        stop(menu->pid);
        return false;
    }
    stop(menu->pid);
    if (!gPhoto.empty() && !measurePhotoStart(game, gPhoto, menuPainted, figures))
        return false;
    if (!gPhoto.empty() && !measurePhotoSizes(game, gPhoto, emblem, figures))
        return false;
    std::fprintf(stderr,
                 "round %d of %d: menu painted %.1f ms, text floor %.1f ms, bare floor %.1f ms, click %.1f ms, windows "
                 "floor %.1f ms\n",
                 round + 1, rounds, menuPainted, floors->text, floors->bare, *clicked, floors->windows);
    return true;
}

void printFigures(Figures &figures, const std::vector<double> &drops, int rounds)
{
    const auto med = [&](const char *name) { return median(figures[name]); };
    std::printf("menu mapped: trevalo %.1f ms | text floor %.1f ms | bare floor %.1f ms\n", med("menu mapped"),
                med("text mapped"), med("bare mapped"));
    std::printf("menu painted: trevalo %.1f ms | text floor %.1f ms | ratio %.2f\n", med("menu painted"),
                med("text painted"), med("menu / text floor"));
    std::printf("menu painted against the bare window: %.1f ms | bare floor %.1f ms | ratio %.2f\n",
                med("menu painted"), med("bare painted"), med("menu / bare floor"));
    std::printf(
            "click to three windows painted: %.1f ms = %.2f x menu | three plain windows floor %.1f ms = %.2f x menu\n",
            med("click to three windows painted"), med("click / menu"), med("windows floor click"),
            med("windows floor / menu"));
    std::printf("click to three windows painted against three windows showing pictures of their size: %.1f ms | "
                "floor %.1f ms | ratio %.2f\n",
                med("click to three windows painted"), med("pictures floor click"), med("click / pictures floor"));
    std::printf("click to three windows painted against the same three built of the game's own widgets: %.1f ms | "
                "floor %.1f ms | ratio %.2f\n",
                med("click to three windows painted"), med("widgets floor click"), med("click / widgets floor"));
    std::printf("drop to swap on screen: %.1f ms (median of %zu)\n", median(drops), drops.size());
    std::printf("hint key to the marked tile on screen: %.1f ms | arrow key to its tile's slide on screen: %.1f ms\n",
                med("hint to screen"), med("arrow to screen"));
    std::printf("peak RSS: menu %.1f MiB, board after 20 drops %.1f MiB, bare %.1f MiB, three picture windows "
                "%.1f MiB, the same of the game's widgets %.1f MiB\n",
                med("menu peak"), med("board peak"), med("bare peak"), med("pictures floor peak"),
                med("widgets floor peak"));
    std::printf("counting: %.2f %% of a core, %.1f wake-ups/s | counter floor %.2f %%, %.1f/s\n", med("counting cpu"),
                med("counting wakeups"), med("floor cpu"), med("floor wakeups"));
    if (!figures["photo to board painted"].empty())
        std::printf("trevalo PHOTO.jpg (20 megapixels) to its three windows painted: %.1f ms = %.2f x menu painted; "
                    "peak RSS %.1f MiB\n",
                    med("photo to board painted"), med("photo / menu"), med("photo board peak"));
    if (!figures["photo at 5"].empty()) {
        std::printf(
                "trevalo --size N PHOTO.jpg to its three windows painted: 3 x 3 %.1f ms | 5 x 5 %.1f ms | 8 x 8 %.1f "
                "ms = %.2f x 5 x 5\n",
                med("photo at 3"), med("photo at 5"), med("photo at 8"), med("photo 8 / 5"));
        std::printf("arrow key to its tile's slide on screen at 8 x 8: %.1f ms\n", med("arrow to screen at 8"));
    }
    std::printf("(medians of %d rounds at %d00 %%, floors and game interleaved; ratios taken round by round)\n", rounds,
                gScale);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_display <trevalo> <bench_floor> <emblem.jpg> [rounds [photo]]\n");
        return 2;
    }
    const std::string game = argv[1], floors = argv[2];
    const QImage emblem = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 15;
    // A 20-megapixel photo, for the start straight on its board.
    QTemporaryDir photos;
    if (argc > 5 && std::strcmp(argv[5], "photo") == 0) {
        const QString photo = photos.filePath(QStringLiteral("photo.jpg"));
        if (!writePhoto(photo, QSize(5472, 3648), false))
            return 2;
        gPhoto = photo.toStdString();
    }
    if (emblem.isNull() || emblem.width() % 68 != 0) {
        std::fprintf(stderr, "bench_display: no emblem picture\n");
        return 2;
    }
    // The emblem drawn for the desktop's scale says which scale that is: emblem@2x.jpg for 200 %.
    gScale = emblem.width() / 68;
    if (!openDisplay())
        return 2;

    Figures figures;
    std::vector<double> drops;
    for (int round = 0; round < rounds; ++round)
        if (!measureRound(round, rounds, game, floors, emblem, figures, drops))
            return 1;
    printFigures(figures, drops, rounds);
    XCloseDisplay(display);
    return 0;
}
