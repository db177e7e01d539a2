#pragma once

#include "ui/widgets/plan_curve_view.h"

#include <QtTest>

#include <cmath>
#include <numbers>

// The plan's large curve as its tests show it.
namespace ebbrane {

inline constexpr int kMinutes = 12 * 60;
inline constexpr double kKeel = 2.8;

// Twelve hours from 22:00 on 4 January 2027 by the boat's clock: high water 6.0 m at
// midnight, low water 1.0 m at 06:12, a cosine of 12 h 24 min between them; the ETA at 03:00,
// now at 22:30, the keel line at 2.8 m and enough water above it.
inline PlanCurvePicture acrossMidnight() {
    PlanCurvePicture picture;
    picture.date = QDate(2027, 1, 4);
    picture.startBoatMins = 22 * 60;
    for (int minute = 0; minute <= kMinutes; ++minute) {
        picture.metres.push_back(3.5 + 2.5 * std::cos(2 * std::numbers::pi * (minute - 120) / 744));
        const bool enough = picture.metres.back() > kKeel;
        if (enough && (minute == 0 || picture.metres[minute - 1] <= kKeel)) {
            picture.enoughWater.push_back({minute, minute});
        } else if (enough) {
            picture.enoughWater.back().last = minute;
        }
    }
    picture.tides = {{120, 6.0, true, QStringLiteral("00:00  6.0 m")},
                     {492, 1.0, false, QStringLiteral("06:12  1.0 m")}};
    picture.eta = 300;
    picture.now = 30;
    picture.keelLineMetres = kKeel;
    return picture;
}

// The curve shown at a size, read out by minute and height.
struct Shown {
    PlanCurveView view;
    explicit Shown(PlanCurvePicture picture = acrossMidnight(), QSize size = {960, 540}) {
        view.resize(size);
        view.setPicture(std::move(picture));
        view.setReadout([this](int minute) {
            return QStringLiteral("minute %1: %2 m")
                .arg(minute)
                .arg(view.picture().metres.at(minute), 0, 'f', 2);
        });
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            qFatal("the plan's curve was never shown");
        }
    }
    QImage drawn() { return view.grab().toImage(); }
};

} // namespace ebbrane
