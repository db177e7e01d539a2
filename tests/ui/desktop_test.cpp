#include "fake_platform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QtTest>

namespace ebbrane {
namespace {

const QString kFakes = QStringLiteral("fakes");

// A notification service that keeps what it is asked.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Shown {
        uint replaces;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Shown> shown;
    QList<uint> closed;

  public slots:
    uint Notify(const QString&, uint replaces, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        shown << Shown{replaces, summary, body, actions, hints};
        return replaces != 0 ? replaces : 40 + static_cast<uint>(shown.size());
    }
    void CloseNotification(uint id) { closed << id; }
};

class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

  public:
    bool closed = false;

  public slots:
    void Close() { closed = true; }
};

// The desktop portal's Inhibit: each call hands back a request to close.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

  public:
    struct Asked {
        uint flags;
        QString reason;
    };
    QList<Asked> asked;
    QList<FakeRequest*> requests;

  public slots:
    QDBusObjectPath Inhibit(const QString&, uint flags, const QVariantMap& options) {
        asked << Asked{flags, options.value(QStringLiteral("reason")).toString()};
        auto* request = new FakeRequest;
        request->setParent(this);
        requests << request;
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/1/t%1").arg(requests.size());
        QDBusConnection(kFakes).registerObject(path, request, QDBusConnection::ExportAllSlots);
        return QDBusObjectPath(path);
    }
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

  public:
    QStringList reasons;
    QList<uint> released;

  public slots:
    uint Inhibit(const QString&, const QString& reason) {
        reasons << reason;
        return 7;
    }
    void UnInhibit(uint cookie) { released << cookie; }
};

// Ebbrane's objects on the bus, each under its well-known name, on a connection of their own.
void offer(QObject* fake, const QString& service, const QString& path) {
    QDBusConnection fakes(kFakes);
    QVERIFY(fakes.registerService(service));
    QVERIFY(fakes.registerObject(path, fake, QDBusConnection::ExportAllSlots));
}

// The desktop as the window sees it, counting the times it asks for attention.
struct AttentionCounter : Desktop {
    int asked = 0;
    void showAlarm(const std::optional<DesktopAlarm>&) override {}
    void keepAwake(bool) override {}
    void askAttention(QWidget*) override { ++asked; }
};

// Dover, the ETA at high water 1200 and the curve from 10:00: 4.5 m less the draught below
// the keel, against a margin of 0.30 m.
void watchDover(Harness& h, const char* draught) {
    h.enterDoverTide();
    h.type("ETA", QStringLiteral("1200"));
    h.type("Draught", QString::fromUtf8(draught));
    h.click("Update");
    h.click("Predict");
    h.tickAt("10:00:00");
}

// Generous: a sanitized build on a busy machine; the calls take milliseconds.
constexpr int kPatience = 60000;

} // namespace

// The alarm and the keep-awake told over a private session bus to fake desktop services.
class DesktopTest : public QObject {
    Q_OBJECT

    QProcess bus_;
    QString address_;

  private slots:
    void initTestCase() {
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY2(bus_.waitForStarted(), "dbus-daemon did not start");
        while (!bus_.canReadLine() && bus_.waitForReadyRead(-1)) {
        }
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY2(!address_.isEmpty(), "dbus-daemon gave no address");
        // Before anything of the program asks for the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    void init() { QVERIFY(QDBusConnection::connectToBus(address_, kFakes).isConnected()); }
    void cleanup() { QDBusConnection::disconnectFromBus(kFakes); }
    void cleanupTestCase() {
        bus_.terminate();
        bus_.waitForFinished();
    }

    void theAlarmIsOneNotificationReplacedThenWithdrawn() {
        FakeNotifications notifications;
        FakePortal portal;
        offer(&notifications, QStringLiteral("org.freedesktop.Notifications"),
              QStringLiteral("/org/freedesktop/Notifications"));
        offer(&portal, QStringLiteral("org.freedesktop.portal.Desktop"),
              QStringLiteral("/org/freedesktop/portal/desktop"));
        Harness h;
        watchDover(h, "1.8");
        // Watching an ETA with a draught: the machine is kept awake, with no alarm.
        QTRY_COMPARE_WITH_TIMEOUT(portal.asked.size(), 1, kPatience);
        QCOMPARE(portal.asked.front().flags, 4u | 8u); // suspend and idle
        QCOMPARE(portal.asked.front().reason, QStringLiteral("Watching the depth at the ETA"));

        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:01");
        h.tickAt("10:00:02");
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 1, kPatience);
        const FakeNotifications::Shown first = notifications.shown.front();
        QCOMPARE(first.replaces, 0u);
        QCOMPARE(first.summary, QStringLiteral("Not enough water at the ETA"));
        // The depth as the depth box shows it.
        QCOMPARE(first.body, QStringLiteral("At 12:00 (boat's clock): .2 m below the keel, "
                                            "margin 0.30 m"));
        QCOMPARE(first.actions,
                 (QStringList{QStringLiteral("acknowledge"), QStringLiteral("Acknowledge")}));
        QCOMPARE(first.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));

        // Less water still: the same notification, its words replaced. A second second of
        // the same alarm has asked for nothing in between.
        h.type("Draught", QStringLiteral("4.9"));
        h.tickAt("10:00:03");
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 2, kPatience);
        QCOMPARE(notifications.shown[1].replaces, 41u);
        QCOMPARE(notifications.shown[1].body,
                 QStringLiteral("At 12:00 (boat's clock): -.4 m below the keel, "
                                "margin 0.30 m"));

        // Enough water again: withdrawn; no draught, nothing watched: the machine may sleep.
        h.type("Draught", QStringLiteral("1.8"));
        h.tickAt("10:00:04");
        QTRY_COMPARE_WITH_TIMEOUT(notifications.closed, QList<uint>{41u}, kPatience);
        h.type("Draught", QString());
        h.tickAt("10:00:05");
        QTRY_VERIFY_WITH_TIMEOUT(portal.requests.front()->closed, kPatience);
        QCOMPARE(portal.asked.size(), 1);
        QCOMPARE(notifications.shown.size(), 2);
    }

    void withoutAPortalTheScreenSaverKeepsItAwake() {
        FakeScreenSaver screenSaver;
        offer(&screenSaver, QStringLiteral("org.freedesktop.ScreenSaver"),
              QStringLiteral("/org/freedesktop/ScreenSaver"));
        Harness h;
        watchDover(h, "1.8");
        QTRY_COMPARE_WITH_TIMEOUT(screenSaver.reasons,
                                  QStringList{QStringLiteral("Watching the depth at the ETA")},
                                  kPatience);
        // The ETA passes: tomorrow's lies beyond the curve, and nothing is watched.
        h.tickAt("12:00:30");
        QTRY_COMPARE_WITH_TIMEOUT(screenSaver.released, QList<uint>{7u}, kPatience);
    }

    void aWindowNotLookedAtAsksForAttentionAsTheAlarmStarts() {
        auto* desktop = new AttentionCounter;
        Harness h{std::unique_ptr<Desktop>(desktop)};
        watchDover(h, "1.8");
        // The chart plotter's window in front.
        QWidget plotter;
        plotter.show();
        QApplication::setActiveWindow(&plotter);
        QVERIFY(!h.window->isActiveWindow());
        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:01");
        h.tickAt("10:00:02");
        QCOMPARE(desktop->asked, 1); // once as it starts, not once a second
        h.type("Draught", QStringLiteral("1.8"));
        h.tickAt("10:00:03");
        h.activate(); // looked at: the "!" is seen without asking
        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:04");
        QCOMPARE(desktop->asked, 1);
    }

    // Acknowledged by its key, the beep stops and the notification stays, silent; a new alarm
    // sounds again, and is acknowledged on the notification itself.
    void theCrewAcknowledgesByKeyAndOnTheNotification() {
        FakeNotifications notifications;
        offer(&notifications, QStringLiteral("org.freedesktop.Notifications"),
              QStringLiteral("/org/freedesktop/Notifications"));
        Harness h;
        watchDover(h, "4.3");
        h.tickAt("10:00:01");
        QCOMPARE(h.beeper->beeps, 2);
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 1, kPatience);

        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_K, Qt::AltModifier);
        h.tickAt("10:00:02");
        h.tickAt("10:00:03");
        QCOMPARE(h.beeper->beeps, 2);
        QVERIFY(!h.find("Warning")->isHidden());
        QVERIFY(h.find("Warning")->toolTip().startsWith(QStringLiteral("Acknowledged at 10:00")));
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 2, kPatience);
        QCOMPARE(notifications.shown[1].replaces, 41u);
        QCOMPARE(notifications.shown[1].actions, QStringList());
        QVERIFY(notifications.shown[1].hints.value(QStringLiteral("suppress-sound")).toBool());

        // A new draught: a new alarm, heard again and to be acknowledged again.
        h.type("Draught", QStringLiteral("4.4"));
        h.tickAt("10:00:04");
        QCOMPARE(h.beeper->beeps, 3);
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 3, kPatience);
        QCOMPARE(notifications.shown[2].actions.size(), 2);
        QVERIFY(QDBusConnection(kFakes).send(
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"),
                                       QStringLiteral("ActionInvoked"))
            << 41u << QStringLiteral("acknowledge")));
        QTRY_VERIFY_WITH_TIMEOUT(h.window->state().Acknowledged.has_value(), kPatience);
        h.tickAt("10:00:05");
        QCOMPARE(h.beeper->beeps, 3);
        QTRY_COMPARE_WITH_TIMEOUT(notifications.shown.size(), 4, kPatience);
        QCOMPARE(notifications.shown[3].actions, QStringList());
    }

    void withNobodyListeningTheAlarmStillSounds() {
        Harness h;
        watchDover(h, "4.3");
        h.tickAt("10:00:01");
        QVERIFY(!h.find("Warning")->isHidden());
        QCOMPARE(h.beeper->beeps, 2);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::DesktopTest)
#include "desktop_test.moc"
