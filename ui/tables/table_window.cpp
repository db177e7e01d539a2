#include "ui/tables/table_window.h"

#include "ui/builder/control_rows.h"
#include "ui/look/fonts.h"

#include <QIcon>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace ebbrane {

TableWindow::TableWindow(QWidget* owner, const char* name, const QString& title)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/range.svg")));
    setFont(makeFont(arial(10.2, false)));
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
}

void TableWindow::bringForward() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QPushButton* TableWindow::button(const char* name, const QString& text, const QString& tip) {
    auto* pushed = new QPushButton(text, this);
    pushed->setObjectName(QString::fromLatin1(name));
    pushed->setToolTip(tip);
    pushed->setAutoDefault(false);
    return pushed;
}

} // namespace ebbrane
