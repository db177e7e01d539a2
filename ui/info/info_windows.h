#pragma once

#include "ui/builder/control_rows.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <span>

namespace ebbrane {

enum class InfoWindow { Warn, TideHelp, QuenlowSoft, QuenlowLegals };

// A small window of fixed text and pictures: its caption, border, place and controls.
struct InfoWindowLayout {
    const char* name;
    const char* caption;
    const char* icon;
    Qt::WindowFlags flags;
    bool fixedSize;
    int left, top, width, height; // the inner area on the screen, twips
    std::span<const ControlRow> rows;
};

class PictureButton;

// What an information window's wiring works with.
struct InfoWindowControls {
    PictureButton* closer; // the Blue Peter picture that closes it
    PictureButton* legal;  // the about window's warning triangle, that opens the legal notice
};

const InfoWindowLayout& infoWindowLayout(InfoWindow window);

// Builds the window, owned by owner so that it goes when the program does. Its Blue Peter
// closes it, and a closed window is gone: the next opening starts afresh. The about window's
// warning triangle runs openLegal.
QWidget* buildInfoWindow(InfoWindow window, QWidget* owner,
                         const std::function<void()>& openLegal = {});

// The information windows of the main window: opened without being modal, never two of
// one, and the legal notice from the about window's warning triangle.
class InfoWindows : public QObject {
  public:
    explicit InfoWindows(QWidget* owner) : QObject(owner), owner_(owner) {}
    void open(InfoWindow which);

  private:
    QWidget* owner_;
    std::array<QPointer<QWidget>, 4> windows_;
};

// The texts of the about and legal windows that are the project's own.
namespace about {
inline constexpr const char* kProductLine = "Tide tools for small boats";
inline constexpr const char* kAuthor = "Ebbrane crew";
inline constexpr const char* kCopyright = "\u00A9 2026 The Ebbrane developers";
inline constexpr const char* kEmail = "ebbrane@example.org";
inline constexpr const char* kWeb = "https://www.example.org/ebbrane";
} // namespace about

} // namespace ebbrane
