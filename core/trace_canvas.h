#pragma once

#include <cstdint>
#include <string_view>

namespace ebbrane {

// #RRGGBB
using Rgb = std::uint32_t;

// The drawing surface the tide curve is drawn on. Coordinates are twips from the top-left
// corner, x to the right and y downwards; what is drawn stays until the next Clear.
class TraceCanvas {
  public:
    virtual ~TraceCanvas() = default;

    virtual int height() const = 0;
    virtual int width() const = 0;
    // The canvas's left edge within its panel.
    virtual int left() const = 0;

    // Erases everything to the background colour.
    virtual void Clear() = 0;
    // A line one pixel wide, clipped to the canvas.
    virtual void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    // Text in the canvas's own colour and font, its top-left corner at (x, y).
    virtual void PrintAt(double x, double y, std::string_view text) = 0;
};

} // namespace ebbrane
