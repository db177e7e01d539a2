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

// A canvas that keeps nothing drawn on it: for the calculations a curve's drawing goes with,
// where nobody is to see the curve.
class NoCanvas final : public TraceCanvas {
  public:
    int height() const override { return 2772; }
    int width() const override { return 4932; }
    int left() const override { return 120; }
    void Clear() override {}
    void DrawLine(double, double, double, double, Rgb) override {}
    void PrintAt(double, double, std::string_view) override {}
};

} // namespace ebbrane
