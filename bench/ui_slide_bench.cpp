// How long a panel takes to slide out on a real X server under a window manager: from the
// click on its picture until the window stands at its last width on the server and every
// paint is done. Figures only; ui_slide_bench.sh starts the X server and the window manager.
//
// ui_slide_bench [ROUNDS] [SHOTS_DIR]: each round is a fresh window and four slides; with
// SHOTS_DIR, one round only, with pictures of the screen as each slide widens and once it
// has settled (the pictures slow the slide: no figures from that round).

#include "ui/look/twips.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ebbrane {
namespace {

struct StillClock : Clock {
    QDateTime now() const override { return {QDate(2026, 12, 13), QTime(10, 0)}; }
    // No tick falls due while the slides are timed.
    int msecsToNextSecond(const QDateTime&) const override { return 24 * 3600 * 1000; }
};

struct SilentBeeper : Beeper {
    void beep() override {}
};

struct NeverLeave : ExitQuestion {
    bool confirmed(QWidget*) override { return false; }
};

// Paint events the main window itself gets: the background, where it is bared.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// What the window's border adds to its inner width.
constexpr int kBorderTwips = 108;

struct Slide {
    const char* name;
    const char* picture;
    int lastTwips;
};

// The four slides in the order a sailor takes them; the prediction opens only after the tide.
constexpr Slide kSlides[] = {
    {"start -> tide", "SetHWLW", 6008},
    {"tide -> prediction", "Predict", 7168},
    {"prediction -> clock", "SetTimes", 5448},
    {"clock -> tide", "SetHWLW", 6008},
};

xcb_connection_t* xcb() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        std::fprintf(stderr, "ui_slide_bench needs QT_QPA_PLATFORM=xcb\n");
        std::exit(2);
    }
    return x11->connection();
}

// The window's width as the X server has it. A reply means the server has dealt with every
// request sent before it.
int serverWidth(const QWidget& window) {
    xcb_connection_t* connection = xcb();
    const auto cookie = xcb_get_geometry(connection, static_cast<xcb_drawable_t>(window.winId()));
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, cookie, nullptr);
    const int width = reply != nullptr ? reply->width : -1;
    std::free(reply);
    return width;
}

// A window manager says it is running by a property on the root window.
bool managed() {
    xcb_connection_t* connection = xcb();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE) {
        std::free(atom);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool found = property != nullptr && xcb_get_property_value_length(property) > 0;
    std::free(property);
    std::free(atom);
    return found;
}

// Openbox has taken the window into a frame of its own.
bool framed(const QWidget& window) {
    xcb_connection_t* connection = xcb();
    const auto cookie = xcb_query_tree(connection, static_cast<xcb_window_t>(window.winId()));
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection, cookie, nullptr);
    const bool inFrame = reply != nullptr && reply->parent != reply->root;
    std::free(reply);
    return inFrame;
}

void grabScreen(const QString& path) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

template <typename Done> void waitFor(Done done, const char* failure) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "%s\n", failure);
            std::exit(2);
        }
        QTest::qWait(20);
    }
}

struct Round {
    std::unique_ptr<QuenlowTides> window;
    PaintCounter counter;
    QString shots;
    int steps = 0;
    int narrowest = 0;
    int nextShot = 0;
    QString shotName;

    explicit Round(QString shotsDir) : shots(std::move(shotsDir)) {
        waitFor(managed, "no window manager is running");
        window = std::make_unique<QuenlowTides>(Platform{std::make_unique<StillClock>(),
                                                         std::make_unique<SilentBeeper>(),
                                                         std::make_unique<NeverLeave>(), nullptr});
        window->installEventFilter(&counter);
        QObject::connect(window.get(), &QuenlowTides::widthStepped, window.get(),
                         [this](int twips) { stepped(twips); });
        window->move(40, 40);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            std::fprintf(stderr, "the window was never exposed\n");
            std::exit(2);
        }
        waitFor([this] { return framed(*window); }, "the window manager never framed the window");
        settle(window->width());
    }

    void stepped(int twips) {
        ++steps;
        narrowest = narrowest == 0 ? twips : std::min(narrowest, twips);
        // Every 1000 twips out, once the window has been narrowed: what the screen shows
        // right then, painted or not.
        if (!shots.isEmpty() && twips > narrowest && twips >= nextShot) {
            nextShot = (twips / 1000 + 1) * 1000;
            grabScreen(shots + QStringLiteral("/%1-mid-%2.png").arg(shotName).arg(twips));
        }
    }

    // Until the slide is over, the server has the window at its last width and nothing is
    // left to paint.
    void settle(int pixels) const {
        QElapsedTimer waited;
        waited.start();
        do {
            QCoreApplication::processEvents();
        } while (
            (window->sliding() || window->width() != pixels || serverWidth(*window) != pixels) &&
            waited.elapsed() < 5000);
        QCoreApplication::processEvents();
        serverWidth(*window);
    }

    void run(int round) {
        int index = 0;
        for (const Slide& slide : kSlides) {
            shotName = QStringLiteral("%1-%2").arg(++index).arg(QLatin1String(slide.picture));
            nextShot = 0;
            steps = 0;
            narrowest = 0;
            counter.paints = 0;
            auto* picture = window->findChild<QWidget*>(QString::fromUtf8(slide.picture));
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(picture, Qt::LeftButton);
            const double returned = clock.nsecsElapsed() / 1e6;
            const int pixels = twipsToPixels(slide.lastTwips - kBorderTwips);
            settle(pixels);
            const double settled = clock.nsecsElapsed() / 1e6;
            std::printf("%5d  %-20s %6d %7d %12.1f %11.1f %s\n", round, slide.name, steps,
                        counter.paints, returned, settled,
                        window->widthTwips() == slide.lastTwips ? "" : "(not at its last width)");
            std::fflush(stdout);
            if (!shots.isEmpty()) {
                grabScreen(shots + QStringLiteral("/%1-after.png").arg(shotName));
            }
        }
    }
};

} // namespace
} // namespace ebbrane

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString shots = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::printf("round  %-20s %6s %7s %12s %11s\n", "slide", "steps", "paints", "returned ms",
                "settled ms");
    for (int round = 1; round <= (shots.isEmpty() ? rounds : 1); ++round) {
        ebbrane::Round(shots).run(round);
    }
    return 0;
}
