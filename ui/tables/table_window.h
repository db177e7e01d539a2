#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace ebbrane {

// A small window for what is typed from the tide tables beside the tide panel: it belongs to
// the main window and stays out of the task bar, and closes from the keyboard (Escape,
// Ctrl+W) as the program's other small windows do, keeping what it holds for the next opening.
class TableWindow : public QWidget {
  public:
    TableWindow(QWidget* owner, const char* name, const QString& title);

  protected:
    // Shows the window, or brings it forward with what it holds.
    void bringForward();
    // A push button of the window's, pressed by click or its key, never by Return.
    QPushButton* button(const char* name, const QString& text, const QString& tip);
};

} // namespace ebbrane
