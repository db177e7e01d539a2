#pragma once

#include "fake_platform.h"

#include "ui/card/passage_card.h"
#include "ui/card/passage_card_actions.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// What the passage card's tests share: the tide the card is made of, the dialogs answered, and
// the card read back.
namespace ebbrane {

// The boat's clock when the card is made: the curve starts on the hour, the half-hourly
// heights at its minutes 0, 30, ... 600.
inline const QDateTime kMadeAt(QDate(2026, 12, 13), QTime(10, 0));
inline constexpr double kDraught = 1.8;

// The keel line shown.
inline CardFacts facts() {
    return {kMadeAt, QStringLiteral("13/12/2026"), true, nullptr};
}

// Dover's tide (high water 1200 at 4.5 m, low water 1815 at 1.2 m), or Ramsgate's from it, an
// ETA of 1200 and a draught of 1.8 m, the curve open, at 10:00:00 by the boat's clock.
inline void prepare(Harness& h, bool secondary) {
    h.enterDoverTide();
    if (secondary) {
        h.type("SecPortName", QStringLiteral("Ramsgate"));
        h.type("DiffTimeHW", QStringLiteral("0020"));
        h.type("DiffHeightHW", QStringLiteral("-1.6"));
        h.type("DiffTimeLW", QStringLiteral("0010"));
        h.type("DiffHeightLW", QStringLiteral("-0.6"));
        QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        h.click("CalcRange");
    }
    h.type("ETA", QStringLiteral("1200"));
    h.type("Draught", QString::number(kDraught));
    h.click("Update");
    h.click("Predict");
    h.tickAt("10:00:00");
}

// Dialogs answered by the test: the file it names, the printer set up as it says, and what
// the sailor would have been told.
struct Answers {
    QString file;
    QString suggested;
    std::function<void(QPrinter&)> printer;
    QStringList told;

    CardDialogs dialogs() {
        return {[this](QWidget*, const QString& offered) {
                    suggested = offered;
                    return file;
                },
                [this](QWidget*, QPrinter& chosen) {
                    printer(chosen);
                    return true;
                },
                [this](QWidget*, const QString& title, const QString& text) {
                    told << title + QStringLiteral(": ") + text;
                }};
    }
};

inline std::unique_ptr<PassageCardActions> actionsFor(QWidget* host, const Harness& h,
                                                      Answers& answers) {
    return std::make_unique<PassageCardActions>(
        host, [&h]() -> const TideState& { return h.window->state(); }, [] { return facts(); },
        answers.dialogs());
}

inline std::optional<QString> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether a line of the text reads as the words given, whatever the blanks between them.
inline bool readsLine(const QString& text, const QString& words) {
    QString pattern;
    for (const QString& word : words.split(QLatin1Char(' '))) {
        pattern += (pattern.isEmpty() ? QString() : QStringLiteral("[ \\t]+")) +
                   QRegularExpression::escape(word);
    }
    return QRegularExpression(QStringLiteral("(^|[ \\t])") + pattern + QStringLiteral("($|[ \\t])"),
                              QRegularExpression::MultilineOption)
        .match(text)
        .hasMatch();
}

// A home of the test's own, with a Documents folder in it: the user's is never written.
inline void useHome(const QTemporaryDir& home) {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(),
             "the card is read back with poppler-utils: pdftotext, pdfinfo and pdftoppm");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
}

} // namespace ebbrane
