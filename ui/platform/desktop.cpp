/*
 * Keeps the notification and the hold on sleep in step with what was last asked for. The public
 * calls only record a wish and run sync, which compares it with what the desktop was last told and
 * sends the difference. A call whose reply matters goes through await, which keeps busy_ set until
 * the reply arrives, stores the result and runs sync again; a wish that changed meanwhile is
 * caught up then, and those in between are skipped. Until the connecting thread has delivered a
 * bus, wishes are only recorded.
 */
#include "ui/platform/desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QThread>
#include <QVariantMap>

namespace ebbrane {
namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kReason = QStringLiteral("Watching the depth at the ETA");

// The portal's flags: no suspending, and no idling into it.
constexpr uint kInhibitSuspend = 4;
constexpr uint kInhibitIdle = 8;
// The freedesktop notification's urgency: critical stays until withdrawn.
constexpr uchar kCritical = 2;

// Sent as the action's key beside its label; the notification service hands the same key back to
// actionInvoked when the button is pressed.
const QString kAcknowledge = QStringLiteral("acknowledge");

class SessionBusDesktop : public QObject, public Desktop {
    Q_OBJECT

  public:
    SessionBusDesktop() {
        // Connecting waits on the bus's answer, so it is done away from the window.
        QPointer<SessionBusDesktop> self(this);
        QThread* connecting = QThread::create([self] {
            // The first use of the session bus opens the connection, which is the part that can
            // block; the later sessionBus call on the application's thread gets the same
            // connection, already open.
            const bool connected = QDBusConnection::sessionBus().isConnected();
            // Queued to the application object rather than to this one, which may be destroyed
            // before the bus answers; self is then null and the result is dropped.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, connected] {
                    if (self && connected) {
                        self->bus_ = QDBusConnection::sessionBus();
                        // The crew's press on the notification's "Acknowledge".
                        self->bus_->connect(kNotifications, kNotificationsPath, kNotifications,
                                            QStringLiteral("ActionInvoked"), self,
                                            SLOT(actionInvoked(uint, QString)));
                        // Sends whatever was asked for while there was no bus yet.
                        self->sync();
                    }
                },
                Qt::QueuedConnection);
        });
        connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
        connecting->start();
    }

    ~SessionBusDesktop() override {
        // The desktop forgets a notification and an inhibit of a program that has ended,
        // but not always at once.
        if (bus_ && shownId_ != 0) {
            bus_->asyncCall(QDBusMessage::createMethodCall(kNotifications, kNotificationsPath,
                                                           kNotifications,
                                                           QStringLiteral("CloseNotification"))
                            << shownId_);
        }
        if (bus_) {
            release();
        }
    }

    void showAlarm(const std::optional<DesktopAlarm>& alarm) override {
        alarm_ = alarm;
        sync();
    }

    void keepAwake(bool watching) override {
        awake_ = watching;
        sync();
    }

  private slots:
    void actionInvoked(uint id, const QString& action) {
        // The signal can concern another program's notification, so the id must match the one on
        // show; 0 stands for none.
        if (id != 0 && id == shownId_ && action == kAcknowledge) {
            acknowledge();
        }
    }

  private:
    // Brings the desktop to what was last asked of it, one call in flight at a time.
    void sync() {
        // Returning while busy loses nothing, because await runs sync again once the reply is in.
        if (!bus_ || busy_) {
            return;
        }
        // The comparison covers title, body and acknowledgement, so the same alarm told again
        // sends nothing, while acknowledging it sends a replacement.
        if (alarm_ && alarm_ != shown_) {
            notify(*alarm_);
        } else if (!alarm_ && shownId_ != 0) {
            bus_->asyncCall(QDBusMessage::createMethodCall(kNotifications, kNotificationsPath,
                                                           kNotifications,
                                                           QStringLiteral("CloseNotification"))
                            << shownId_);
            // Forgotten without waiting for a reply, so the next alarm goes out with id 0, as a
            // new notification.
            shownId_ = 0;
            shown_.reset();
        }
        // Only notify makes this pass busy; the hold on sleep then waits for the sync that follows
        // its reply. After a withdrawal it is settled at once.
        if (busy_) {
            return;
        }
        if (awake_ && !held()) {
            inhibit();
        } else if (!awake_ && held()) {
            release();
        }
    }

    void notify(const DesktopAlarm& alarm) {
        // Acknowledged, it stays on show without a sound of its own or anything to press.
        QVariantMap hints{
            {QStringLiteral("urgency"), QVariant::fromValue(kCritical)},
            {QStringLiteral("desktop-entry"), QStringLiteral("org.example.Ebbrane")},
        };
        QStringList actions;
        if (alarm.acknowledged) {
            hints.insert(QStringLiteral("suppress-sound"), true);
        } else {
            actions << kAcknowledge << QStringLiteral("Acknowledge");
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            kNotifications, kNotificationsPath, kNotifications, QStringLiteral("Notify"));
        // The id of the notification on show makes the service replace it, and 0 asks for a new
        // one. The closing 0 is the timeout: it does not expire by itself.
        call << QStringLiteral("Ebbrane") << shownId_ << QStringLiteral("org.example.Ebbrane")
             << alarm.title << alarm.body << actions << hints << 0;
        // The alarm is captured by value because alarm_ may have changed by the time the reply
        // comes; shown_ must hold what was really sent for sync to see the difference.
        await(call, [this, alarm](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                shownId_ = reply.arguments().constFirst().toUInt();
            }
            // Without a notification service the window and the beep carry the alarm alone.
            shown_ = alarm;
        });
    }

    void inhibit() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kPortal, kPortalPath, QStringLiteral("org.freedesktop.portal.Inhibit"),
            QStringLiteral("Inhibit"));
        // The flags combine to 12 and stay unsigned, since D-Bus arguments carry their type.
        call << QString() << (kInhibitSuspend | kInhibitIdle)
             << QVariantMap{{QStringLiteral("reason"), kReason}};
        await(call, [this](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                // The hold lasts as long as this request object, so its path is kept for release
                // to close. If the watch ended meanwhile, the sync after this reply does so.
                portalHandle_ = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst());
                return;
            }
            QDBusMessage fallback = QDBusMessage::createMethodCall(
                kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("Inhibit"));
            fallback << QStringLiteral("Ebbrane") << kReason;
            // This nested await sets busy_ again before the outer one reaches its sync, which
            // therefore returns at once; the hold is settled when the second reply comes.
            await(fallback, [this](const QDBusMessage& answer) {
                if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
                    screenSaverCookie_ = answer.arguments().constFirst().toUInt();
                } else {
                    // Counts as held, so sync stops asking until release clears it at the end of
                    // the watch.
                    unanswered_ = true; // nobody to ask: not asked again each second
                }
            });
        });
    }

    void release() {
        if (portalHandle_) {
            bus_->asyncCall(QDBusMessage::createMethodCall(
                kPortal, portalHandle_->path(), QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Close")));
        }
        if (screenSaverCookie_) {
            bus_->asyncCall(QDBusMessage::createMethodCall(kScreenSaver, kScreenSaverPath,
                                                           kScreenSaver,
                                                           QStringLiteral("UnInhibit"))
                            << *screenSaverCookie_);
        }
        // Clearing all three makes held false, so the next watch tries the portal afresh, even
        // after one that nobody answered.
        portalHandle_.reset();
        screenSaverCookie_.reset();
        unanswered_ = false;
    }

    bool held() const { return portalHandle_ || screenSaverCookie_ || unanswered_; }

    // Needs bus_ to be set. The watcher is a child of this object, so if the object goes first the
    // reply is dropped and answer does not run.
    template <typename Answer> void await(const QDBusMessage& call, Answer answer) {
        busy_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, watcher, answer = std::move(answer)] {
                    watcher->deleteLater();
                    // Cleared before answer runs, because answer may start a further call and set
                    // it again; sync comes last so that it sees the stored result.
                    busy_ = false;
                    answer(watcher->reply());
                    sync();
                });
    }

    std::optional<QDBusConnection> bus_;
    bool busy_ = false;
    // The wish, against shown_, the alarm last sent; sync works from the difference between them.
    std::optional<DesktopAlarm> alarm_;
    std::optional<DesktopAlarm> shown_;
    uint shownId_ = 0;
    bool awake_ = false;
    std::optional<QDBusObjectPath> portalHandle_;
    std::optional<uint> screenSaverCookie_;
    bool unanswered_ = false;
};

} // namespace

// With no duration given, the alert lasts until the window becomes active; an active window gets
// none.
void Desktop::askAttention(QWidget* window) {
    QApplication::alert(window);
}

// The application object must already exist, as the connecting thread posts its result to it.
std::unique_ptr<Desktop> sessionBusDesktop() {
    return std::make_unique<SessionBusDesktop>();
}

} // namespace ebbrane

#include "desktop.moc"
