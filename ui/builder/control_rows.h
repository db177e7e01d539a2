#pragma once

#include "core/trace_canvas.h"
#include "ui/look/fonts.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <Qt>

#include <cstdint>
#include <span>
#include <typeinfo>

namespace ebbrane {

// Colours are #RRGGBB; two markers beyond them stand for what the row does not set itself.
inline constexpr Rgb kNoColour = 0x1000000;     // leave the widget's own (a label's stays clear)
inline constexpr Rgb kWindowColour = 0x2000000; // the system's window background colour

// A Picture reacts to a click; an Image is only to be looked at.
enum class ControlKind { Label, TextBox, Option, Picture, Image, Frame, Line, Canvas };

// How a row's widget reaches the member of a window's controls that stands for it.
struct ControlBinding {
    const std::type_info* controls = nullptr;
    void (*fill)(void* controls, QWidget* widget) = nullptr;
};

// One control of a window or panel: where it stands, how large, what it says and how it
// looks. Lengths in twips; a line runs from (left, top) to
// (left + width, top + height). Rows are written with the makers below and refined with
// the chained setters, so that a table reads a control a line.
struct ControlRow {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* text = "";
    Rgb fg = kNoColour;
    Rgb bg = kNoColour;
    FontSpec font = {};
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool border = false;
    const char* parent = nullptr; // a frame built earlier; nullptr for the table's owner
    const char* picture = nullptr;
    int lineWidth = 1;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    ControlBinding binding = {};

    // A copy of this row with one field set.
    template <typename T, typename V> ControlRow with(T ControlRow::*field, V value) const {
        ControlRow row = *this;
        row.*field = value;
        return row;
    }

    ControlRow colours(Rgb foreground, Rgb background = kNoColour) const {
        return with(&ControlRow::fg, foreground).with(&ControlRow::bg, background);
    }
    ControlRow inFont(FontSpec look) const { return with(&ControlRow::font, look); }
    ControlRow aligned(Qt::Alignment alignment) const {
        return with(&ControlRow::align, alignment);
    }
    ControlRow centred() const { return aligned(Qt::AlignHCenter | Qt::AlignTop); }
    ControlRow rightAligned() const { return aligned(Qt::AlignRight | Qt::AlignTop); }
    ControlRow bordered() const { return with(&ControlRow::border, true); }
    ControlRow in(const char* frame) const { return with(&ControlRow::parent, frame); }
    ControlRow styled(Qt::PenStyle style) const { return with(&ControlRow::lineStyle, style); }
    // The widget built from this row fills member, a pointer in a window's controls: a
    // widget of another kind stops the window from being built at all.
    template <auto member> ControlRow as() const;
};

namespace detail {
template <typename Member> struct MemberWidget;
template <typename Owner, typename Widget> struct MemberWidget<Widget * Owner::*> {
    using Controls = Owner;
    using Built = Widget;
};
[[noreturn]] void wrongKind(const QWidget* widget, const char* kind);
} // namespace detail

template <auto member> ControlRow ControlRow::as() const {
    using Bound = detail::MemberWidget<decltype(member)>;
    ControlRow row = *this;
    row.binding = {&typeid(typename Bound::Controls), [](void* controls, QWidget* widget) {
                       auto* typed = qobject_cast<typename Bound::Built*>(widget);
                       if (typed == nullptr) {
                           detail::wrongKind(widget, Bound::Built::staticMetaObject.className());
                       }
                       static_cast<typename Bound::Controls*>(controls)->*member = typed;
                   }};
    return row;
}

inline ControlRow label(const char* name, int left, int top, int width, int height,
                        const char* text = "") {
    return {name, ControlKind::Label, left, top, width, height, text};
}
inline ControlRow textBox(const char* name, int left, int top, int width, int height) {
    return {name, ControlKind::TextBox, left, top, width, height};
}
inline ControlRow option(const char* name, int left, int top, int width, int height,
                         const char* text) {
    return {name, ControlKind::Option, left, top, width, height, text};
}
// Pictures are 384 twips square unless given a size.
inline ControlRow picture(const char* name, int left, int top, const char* resource,
                          int width = 384, int height = 384) {
    ControlRow row{name, ControlKind::Picture, left, top, width, height};
    row.picture = resource;
    return row;
}
inline ControlRow image(const char* name, int left, int top, const char* resource, int width = 384,
                        int height = 384) {
    ControlRow row = picture(name, left, top, resource, width, height);
    row.kind = ControlKind::Image;
    return row;
}
inline ControlRow frame(const char* name, int left, int top, int width, int height,
                        const char* caption = "") {
    return {name, ControlKind::Frame, left, top, width, height, caption};
}
inline ControlRow line(const char* name, int x1, int y1, int x2, int y2, Rgb colour = 0x000000,
                       int width = 1) {
    ControlRow row{name, ControlKind::Line, x1, y1, x2 - x1, y2 - y1};
    row.fg = colour;
    row.lineWidth = width;
    return row;
}
inline ControlRow canvas(const char* name, int left, int top, int width, int height) {
    return {name, ControlKind::Canvas, left, top, width, height};
}

// The windows' fonts: Arial bold unless said otherwise.
inline FontSpec arial(double points, bool bold = true, bool italic = false) {
    return {Face::Arial, points, bold, italic};
}
inline FontSpec eras(double points) {
    return {Face::ErasBold, points, true};
}

// Builds each row as a child of owner (or of the frame named in its parent field), with its
// objectName set to the row's name, and fills controls's members from the rows bound to them.
// A row bound into another window's controls, or a frame named before it is built, stops
// the window from being built at all: a window without one of its controls is no window to
// sail by. The window and its controls turn to night and back with the application's palette:
// by day the controls stand in their rows' colours, and the window in those it has as its
// table is built.
void buildRows(QWidget* owner, std::span<const ControlRow> rows, void* controls,
               const std::type_info& kind);

// The controls of a window, built from its rows.
template <typename WindowControls>
WindowControls buildControls(QWidget* owner, std::span<const ControlRow> rows) {
    WindowControls controls{};
    buildRows(owner, rows, &controls, typeid(WindowControls));
    return controls;
}

} // namespace ebbrane
