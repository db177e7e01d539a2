#include "fake_platform.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ebbrane {

// The alarm as a screen reader hears it: once as it is raised, and again for another cause.
class SpokenAlarmTest : public QObject {
    Q_OBJECT

  private slots:
    void aScreenReaderHearsTheAlarmOnceAsItAppears() {
        // What a screen reader speaks: a notification that starts showing.
        static QStringList heard;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* source = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && source != nullptr &&
                source->role() == QAccessible::Notification) {
                heard << source->text(QAccessible::Name);
            }
        });
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        Harness h;
        h.click("Update");
        h.type("Draught", QStringLiteral("4.3"));
        heard.clear();
        h.tickAt("10:00:00"); // no tide: the "!" stands and beeps, and is heard for why
        h.tickAt("10:00:01");
        QVERIFY(h.find("Warning")->isVisible());
        const QString noTide =
            QStringLiteral("No tide has been calculated, so the water at the "
                           "ETA is unknown: work out the tide on the tide panel");
        QCOMPARE(heard, QStringList{noTide});

        h.enterDoverTide();
        h.type("ETA", QStringLiteral("1200"));
        h.click("Update");
        h.tickAt("10:00:02"); // 0.2 m under the keel at high water
        h.tickAt("10:00:03");
        h.tickAt("10:00:04");
        const QString alarm = QStringLiteral("At 12:00 (boat's clock): .2 m below the keel, "
                                             "margin 0.30 m");
        QCOMPARE(heard, QStringList({noTide, alarm}));

        h.type("Draught", QStringLiteral("1.5"));
        h.tickAt("10:00:05");
        QVERIFY(!h.find("Warning")->isVisible());
        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:06");
        QCOMPARE(heard, QStringList({noTide, alarm, alarm}));
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::SpokenAlarmTest)
#include "spoken_alarm_test.moc"
