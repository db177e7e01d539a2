#include "fake_platform.h"

#include "drawn_colours.h"
#include "ui/look/colours.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/picture_button.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <map>

namespace ebbrane {
namespace {

// A widget as it stands on a night window's black.
QImage onBlack(QWidget* widget) {
    QImage shown(widget->size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawPixmap(0, 0, widget->grab());
    return shown;
}

// The brightest part of a picture that is more than a speck: the lightness reached by a
// twentieth of its pixels.
QColor brightestShape(const QImage& image) {
    QList<QColor> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels << image.pixelColor(x, y);
        }
    }
    std::sort(pixels.begin(), pixels.end(),
              [](QColor a, QColor b) { return luminance(a) > luminance(b); });
    return pixels[pixels.size() / 20];
}

// How far apart two pictures of one size are to the eye at night: the mean difference of
// their reds, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(a.pixelColor(x, y).red() - b.pixelColor(x, y).red());
        }
    }
    return sum / (a.width() * a.height());
}

} // namespace

// What is drawn in colours of its own at night, in red like the rest: the pictures, each
// still plain to tell apart, the marks in the boxes, and the exit question and the icons of a
// style's buttons.
class NightPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void nightPicturesStandOutAndApart() {
        Harness h;
        setNightColours(true);
        QWidget window;
        const QStringList pictures = QDir(QStringLiteral(":/pictures")).entryList();
        QCOMPARE(pictures.size(), 12);
        for (const QString& name : pictures) {
            Picture picture(QStringLiteral(":/pictures/") + name, &window);
            picture.resize(26, 26);
            const QImage shown = onBlack(&picture);
            const QColor brightest = brightestShape(shown);
            const double ratio = contrast(brightest, Qt::black);
            QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1 at %2 : 1").arg(name).arg(ratio)));
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(nightColoured(shown.pixelColor(x, y)), qPrintable(name));
                }
            }
        }
        setNightColours(false);

        // The pictures of the column, as the window shows them at night, each plainly unlike
        // every other: the tide and the arrival pictures, once impossible to tell apart, differed
        // by 12 in 255 on average; every pair must differ by 40, a sixth of the whole red.
        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        const char* column[] = {"RedEnsign", "SetTimes", "QuenlowInfo", "SetHWLW",
                                "Help",      "Predict",  "Exit",        "Update"};
        std::map<QString, QImage> shown;
        for (const char* name : column) {
            shown[QString::fromUtf8(name)] = onBlack(h.find(name));
        }
        for (auto a = shown.begin(); a != shown.end(); ++a) {
            for (auto b = std::next(a); b != shown.end(); ++b) {
                const double difference = meanDifference(a->second, b->second);
                QVERIFY2(difference >= 40, qPrintable(QStringLiteral("%1 and %2 differ by %3")
                                                          .arg(a->first, b->first)
                                                          .arg(difference)));
            }
        }
    }

    // A refused box's warning sign and a noted box's "i" are pictures in colour by day: at
    // night they are red like the rest.
    void theMarksInTheBoxesAreInNightColours() {
        Harness h;
        h.click("SetHWLW");
        markEntry(h.find<QLineEdit>("PTimeHW"), QStringLiteral("refused"));
        noteEntry(h.find<QLineEdit>("PHeightHW"), QStringLiteral("noted"));
        setNightColours(true);
        for (const char* name : {"PTimeHW", "PHeightHW"}) {
            const QImage shown = h.find(name)->grab().toImage();
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(
                        nightColoured(shown.pixelColor(x, y)),
                        qPrintable(QStringLiteral("%1: %2 at %3, %4")
                                       .arg(QString::fromUtf8(name), shown.pixelColor(x, y).name())
                                       .arg(x)
                                       .arg(y)));
                }
            }
        }
        setNightColours(false);
    }

    void theExitQuestionAndButtonIconsAreInNightColours() {
        Harness h;
        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);

        QImage question;
        QTimer::singleShot(0, [&question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            question = box->grab().toImage();
            box->reject();
        });
        QVERIFY(!messageBoxExitQuestion()->confirmed(h.window.get()));
        QVERIFY(!question.isNull());
        for (int y = 0; y < question.height(); ++y) {
            for (int x = 0; x < question.width(); ++x) {
                QVERIFY2(nightColoured(question.pixelColor(x, y)),
                         qPrintable(question.pixelColor(x, y).name()));
            }
        }

        // Whatever icon a style gives a button is put aside at night and comes back by day.
        QWidget dialog;
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        QPixmap green(16, 16);
        green.fill(Qt::green);
        button->setIcon(QIcon(green));
        restyle(&dialog);
        QVERIFY(button->icon().isNull());
        setNightColours(false);
        QCOMPARE(button->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::NightPicturesTest)
#include "night_pictures_test.moc"
