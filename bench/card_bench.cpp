// How long the passage card takes to make: the whole page drawn into a PDF in memory, as the
// save and the print make it. The goal is well under a fifth of a second, a press of the key
// that feels immediate. And what the once-a-second look at whether a card can be made costs.
//
// EBBRANE_CARD_PDF=<file> also writes one card to that file, to look at.

#include "core/arrival_watch.h"
#include "core/tide_entry.h"
#include "dover.h"
#include "ui/card/passage_card.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace ebbrane {
namespace {

// Ramsgate off Dover at sea, as the watch's tick at 10:00 leaves it.
TideState tickedAtSea() {
    TideState state = secondaryPortAtSea();
    NoCanvas canvas;
    Tick(state, "10:00:00", "13/12/2026", canvas, {});
    return state;
}

const CardFacts kFacts{QDateTime(QDate(2026, 12, 13), QTime(10, 0)), QStringLiteral("13/12/2026"),
                       true, nullptr};

bool writeCard(const TideState& state, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    return drawPassageCard(state, kFacts, writer);
}

void BM_PassageCardPdf(benchmark::State& bench) {
    const TideState state = tickedAtSea();
    qint64 bytes = 0;
    for (auto _ : bench) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!writeCard(state, buffer)) {
            bench.SkipWithError("no card made");
            return;
        }
        bytes = buffer.size();
    }
    bench.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PassageCardPdf)->Unit(benchmark::kMillisecond);

// What the window asks each second to grey the card's actions or not.
void BM_PassageCardRefusal(benchmark::State& bench) {
    const TideState state = tickedAtSea();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(passageCardRefusal(state));
    }
}
BENCHMARK(BM_PassageCardRefusal)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ebbrane

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const QString path = qEnvironmentVariable("EBBRANE_CARD_PDF"); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !ebbrane::writeCard(ebbrane::tickedAtSea(), file)) {
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
