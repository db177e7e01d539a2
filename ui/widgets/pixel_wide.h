#pragma once

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ebbrane {

// The curve is all upright bars and level lines, six hundred of them a drawing: each is
// written straight into the image's rows, a pixel wide at any pixel ratio, quicker than
// any path through a painter. The bars stand side by side from one foot, two or three to a
// pixel's column: they are gathered, each column's highest kept, and each column written once
// before anything else is drawn over them (flush). On the image as it was filled, the first
// bars are written a row at a time instead: each row the one above with the columns that begin
// there added.
class PixelWide {
  public:
    // `image` as it stands is all of one colour.
    explicit PixelWide(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
          ratio_(image.devicePixelRatio()), width_(image.width()), height_(image.height()),
          tops_(static_cast<std::size_t>(std::max(0, width_)), kNoTop) {}

    void fill(const QRectF& line, QRgb colour) {
        if (!std::isfinite(line.left()) || !std::isfinite(line.right()) ||
            !std::isfinite(line.top()) || !std::isfinite(line.bottom())) {
            return;
        }
        const QRectF wide = line.adjusted(-0.5, -0.5, 0.5, 0.5);
        const int left = edge(wide.left(), width_);
        const int right = edge(wide.right(), width_);
        const int top = edge(wide.top(), height_);
        const int bottom = edge(wide.bottom(), height_);
        if (left >= right || top >= bottom) {
            return; // off the image, as most of the last two hours are
        }
        // Columns of one colour down to one foot make one shape whatever order they come in.
        if (gathered_ && (colour != colour_ || bottom != bottom_)) {
            flush();
        }
        gathered_ = true;
        colour_ = colour;
        bottom_ = bottom;
        from_ = std::min(from_, left);
        to_ = std::max(to_, right);
        for (int column = left; column < right; ++column) {
            int& highest = tops_[static_cast<std::size_t>(column)];
            highest = std::min(highest, top);
        }
    }

    // Writes what was gathered: before anything is drawn over it, and at the end. Nothing
    // drawn since is known to stand on the image's one colour.
    void flush() {
        const bool onFill = filled_;
        filled_ = false;
        if (!gathered_) {
            return;
        }
        if (onFill) {
            writeRows();
            return;
        }
        for (int column = from_; column < to_; ++column) {
            int& top = tops_[static_cast<std::size_t>(column)];
            if (top == kNoTop) {
                continue;
            }
            QRgb* row = reinterpret_cast<QRgb*>(bits_) + top * stride_ + column;
            QRgb* const end = reinterpret_cast<QRgb*>(bits_) + bottom_ * stride_ + column;
            for (; row != end; row += stride_) {
                *row = colour_;
            }
            top = kNoTop;
        }
        gathered_ = false;
        from_ = std::numeric_limits<int>::max();
        to_ = 0;
    }

  private:
    static constexpr int kNoTop = std::numeric_limits<int>::max();

    // The gathered columns over the image's one colour, from their highest row down.
    void writeRows() {
        std::vector<int> startingAt; // the gathered columns by the row each begins at
        std::vector<int> firstOfRow(static_cast<std::size_t>(bottom_) + 1, 0);
        int highest = bottom_;
        for (int column = from_; column < to_; ++column) {
            if (const int top = tops_[static_cast<std::size_t>(column)]; top != kNoTop) {
                ++firstOfRow[static_cast<std::size_t>(top) + 1];
                highest = std::min(highest, top);
            }
        }
        for (std::size_t row = 1; row < firstOfRow.size(); ++row) {
            firstOfRow[row] += firstOfRow[row - 1];
        }
        startingAt.resize(static_cast<std::size_t>(firstOfRow.back()));
        std::vector<int> next(firstOfRow.begin(), firstOfRow.end() - 1);
        for (int column = from_; column < to_; ++column) {
            int& top = tops_[static_cast<std::size_t>(column)];
            if (top != kNoTop) {
                startingAt[static_cast<std::size_t>(next[static_cast<std::size_t>(top)]++)] =
                    column;
                top = kNoTop;
            }
        }
        const auto span = static_cast<std::size_t>(to_ - from_) * sizeof(QRgb);
        for (int y = highest; y < bottom_; ++y) {
            QRgb* const row = reinterpret_cast<QRgb*>(bits_) + y * stride_;
            if (y > highest) {
                std::memcpy(row + from_, row - stride_ + from_, span);
            }
            for (int k = firstOfRow[static_cast<std::size_t>(y)];
                 k < firstOfRow[static_cast<std::size_t>(y) + 1]; ++k) {
                row[startingAt[static_cast<std::size_t>(k)]] = colour_;
            }
        }
        gathered_ = false;
        from_ = std::numeric_limits<int>::max();
        to_ = 0;
    }

    // The pixel's edge nearest a logical coordinate, within the image: std::round, half away
    // from nought, without a call to the library for each of the four edges of each bar.
    int edge(double logical, int limit) const {
        const double pixels = logical * ratio_;
        if (!(pixels > 0)) {
            return 0;
        }
        if (pixels >= limit) {
            return limit;
        }
        const int whole = static_cast<int>(pixels);
        return whole + static_cast<int>(pixels - whole >= 0.5);
    }

    uchar* bits_;
    qsizetype stride_;
    qreal ratio_;
    int width_;
    int height_;
    std::vector<int> tops_; // the highest row gathered in each column
    bool filled_ = true;    // nothing written since the image was filled
    bool gathered_ = false;
    QRgb colour_ = 0;
    int bottom_ = 0;
    int from_ = std::numeric_limits<int>::max();
    int to_ = 0;
};

} // namespace ebbrane
