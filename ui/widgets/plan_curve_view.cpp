#include "ui/widgets/plan_curve_view.h"

#include <utility>

namespace ebbrane {

PlanCurveView::PlanCurveView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlanCurve"));
}

PlanCurveView::~PlanCurveView() = default;

void PlanCurveView::setPicture(PlanCurvePicture picture) {
    if (picture == picture_)
        return;
    picture_ = std::move(picture);
    update();
}

void PlanCurveView::setReadout(std::function<QString(int)> readout) {
    readout_ = std::move(readout);
}

} // namespace ebbrane
