#pragma once

#include "core/trace_canvas.h"

#include <string>
#include <vector>

namespace ebbrane {

// Keeps everything it is given since the last Clear, so a test can look at the drawing.
class RecordingCanvas : public TraceCanvas {
  public:
    struct Line {
        double x1, y1, x2, y2;
        Rgb colour;
    };
    struct Text {
        double x, y;
        std::string text;
    };

    int height() const override { return 2772; }
    int width() const override { return 4932; }
    int left() const override { return 120; }

    void Clear() override {
        ++clears;
        lines.clear();
        texts.clear();
    }
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
        lines.push_back({x1, y1, x2, y2, colour});
    }
    void PrintAt(double x, double y, std::string_view text) override {
        texts.push_back({x, y, std::string(text)});
    }

    std::vector<Line> linesOf(Rgb colour) const {
        std::vector<Line> found;
        for (const Line& line : lines) {
            if (line.colour == colour) {
                found.push_back(line);
            }
        }
        return found;
    }

    int clears = 0;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// The height a bar stands for, read back from its top.
inline double barHeight(const RecordingCanvas::Line& bar, double highWater = 4.5) {
    return (2772 - bar.y2) / (2772 / highWater);
}

} // namespace ebbrane
