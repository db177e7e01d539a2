// The harmonic tide that the accuracy benchmark measures Ebbrane's curve against: for Dover,
// Brest, Harwich and Portsmouth, every high and low water and the height every 20 minutes,
// UTC, from 2025-12-31 00:00 to 2027-01-03 00:00 (all of 2026, and its last windows' tides).
//
// Made once and kept in the repository; neither the build nor the benchmark needs node. Made
// again, with the standard ports, by scripts/make-data, from the packages data/package.json
// pins (data/neaps.mjs loads them); or alone:
//   node bench/reference/make_reference.mjs [OUTPUT_DIR]
// OUTPUT_DIR is this script's folder unless given. The same packages give the same files,
// byte for byte.
//
// Data: Neaps tide database (https://github.com/openwatersio/tide-database). Source:
// Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on
// GESLA-4 sea-level records, SEANOE, https://doi.org/10.17882/109129. Licensed CC BY 4.0
// (https://creativecommons.org/licenses/by/4.0/). Modified: see
// https://github.com/openwatersio/tide-database#modifications-to-source-data
// The heights are reckoned from those constants by @neaps/tide-predictor (MIT); each file
// carries the station's own attribution as the database gives it.
//
// A file, one a port (dover.txt, ...):
//   lines starting '#': comments, the credit among them
//   station: ...; source: ...; datum: ...; units: ...; sampling: ...   (one line)
//   extremes N
//   N lines "YYYY-MM-DD HH:MM:SS H|L MM": time (UTC, to the second) and height (mm)
//   series YYYY-MM-DD HH:MM STEP DAYS
//   DAYS lines, one a day of 1440/STEP heights (mm) from the series' start: the first
//   height, the rise to the second, then the change of rise to each next height (second
//   differences, so the numbers stay small). A height between two samples is had by the
//   cubic through the two samples either side of it.
// Heights are above chart datum (the station's, LAT for all four), as a tide table prints.

import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { database, dateText, mm, predictor, timeText, toSecond } from "../../data/neaps.mjs";

const ports = [
    { name: "Dover", file: "dover.txt", id: "ticon/dover-dov-gbr-bodc" },
    { name: "Brest", file: "brest.txt", id: "ticon/brest-822-fra-uhslc_fd" },
    { name: "Harwich", file: "harwich.txt", id: "ticon/harwich-har-gbr-bodc" },
    { name: "Portsmouth", file: "portsmouth.txt", id: "ticon/portsmouth-ptm-gbr-bodc" },
];
const start = new Date("2025-12-31T00:00:00Z");
const end = new Date("2027-01-03T00:00:00Z");
const stepMin = 20;
const perDay = 1440 / stepMin;
const days = Math.round((end - start) / 86400e3);
// Three days a season, springs and neaps among them, checked minute by minute.
const checkDays = ["2026-01-02", "2026-03-19", "2026-05-24", "2026-07-13", "2026-09-26",
    "2026-11-20", "2026-12-29"];

const outDir = process.argv[2] ?? dirname(fileURLToPath(import.meta.url));

const { stationsById } = database.module;
const { useStation } = predictor.module;

// The same cubic as the benchmark's reader: through the samples before, at and after the
// minute's interval.
function interpolate(samples, minutes) {
    const at = minutes / stepMin;
    const k = Math.floor(at);
    const u = at - k;
    const [y0, y1, y2, y3] = [samples[k - 1], samples[k], samples[k + 1], samples[k + 2]];
    return (-u * (u - 1) * (u - 2) / 6) * y0 + ((u + 1) * (u - 1) * (u - 2) / 2) * y1 -
        ((u + 1) * u * (u - 2) / 2) * y2 + ((u + 1) * u * (u - 1) / 6) * y3;
}

// The samples back from the text of the series, as the benchmark reads them.
function decode(lines) {
    const samples = [];
    for (const line of lines) {
        const n = line.split(" ").map(Number);
        let value = n[0];
        let rise = n[1];
        samples.push(value);
        value += rise;
        samples.push(value);
        for (const change of n.slice(2)) {
            rise += change;
            value += rise;
            samples.push(value);
        }
    }
    return samples;
}

for (const port of ports) {
    const record = stationsById.get(port.id);
    if (!record) throw new Error(`no station ${port.id}`);
    const station = useStation(record);
    const datum = station.defaultDatum;
    const offset = datum ? record.datums.MSL - record.datums[datum] : 0;

    const extremes = station.getExtremesPrediction({ start, end }).extremes;
    const timeline = station.getTimelinePrediction({ start, end, timeFidelity: stepMin * 60 })
        .timeline;
    const values = timeline.slice(0, days * perDay).map((t) => mm(t.level));
    if (values.length !== days * perDay) throw new Error(`${port.name}: short series`);

    const lines = [];
    for (let d = 0; d < days; d++) {
        const v = values.slice(d * perDay, (d + 1) * perDay);
        const out = [v[0], v[1] - v[0]];
        for (let i = 2; i < v.length; i++) out.push(v[i] - 2 * v[i - 1] + v[i - 2]);
        lines.push(out.join(" "));
    }
    const samples = decode(lines);
    if (samples.some((s, i) => s !== values[i])) throw new Error(`${port.name}: series garbled`);

    // The interpolated series against the predictor asked afresh for every minute.
    let worstMinute = 0;
    for (const day of checkDays) {
        const from = new Date(`${day}T00:00:00Z`);
        const to = new Date(from.getTime() + 3 * 86400e3);
        const fine = station.getTimelinePrediction({ start: from, end: to, timeFidelity: 60 }).timeline;
        for (const t of fine) {
            const minutes = (t.time - start) / 60e3;
            worstMinute = Math.max(worstMinute, Math.abs(interpolate(samples, minutes) / 1000 - t.level));
        }
    }
    // And at each high and low water.
    let worstExtreme = 0;
    for (const e of extremes) {
        const minutes = (e.time - start) / 60e3;
        if (minutes < stepMin || minutes > (samples.length - 2) * stepMin) continue;
        worstExtreme = Math.max(worstExtreme, Math.abs(interpolate(samples, minutes) / 1000 - e.level));
    }

    const lat = record.latitude;
    const lon = record.longitude;
    const place = `${Math.abs(lat).toFixed(4)} ${lat >= 0 ? "N" : "S"} ` +
        `${Math.abs(lon).toFixed(4)} ${lon >= 0 ? "E" : "W"}`;
    const datumText = datum
        ? `${datum}, the chart datum (MSL - ${datum} = ${offset.toFixed(3)} m added to the prediction)`
        : "mean sea level (the station gives no chart datum)";
    const text = [
        `# ${port.name}: the tide predicted from harmonic constants, every high and low water and`,
        `# the height every ${stepMin} minutes, for Ebbrane's accuracy benchmark.`,
        `# Made by bench/reference/make_reference.mjs; the format is described there.`,
        `# Data: ${record.attribution}`,
        `# Heights reckoned by @neaps/tide-predictor ${predictor.version} (MIT).`,
        `# Checked: the cubic through the samples is within ${(worstMinute * 1000).toFixed(1)} mm of the ` +
            `predictor at every minute of ${checkDays.length * 3} days, ` +
            `and within ${(worstExtreme * 1000).toFixed(1)} mm of every high and low water.`,
        `station: ${port.name} (${record.id}, ${record.source?.name ?? "?"} ${record.source?.id ?? ""}, ${place}); ` +
            `source: TICON-4 via @neaps/tide-database ${database.version} (${record.license?.type ?? "?"}), ` +
            `@neaps/tide-predictor ${predictor.version} (MIT); datum: ${datumText}; ` +
            `units: mm, UTC; sampling: every ${stepMin} min from ${dateText(start)} 00:00, cubic between`,
        `extremes ${extremes.length}`,
        ...extremes.map((e) => {
            const second = toSecond(e.time);
            return `${dateText(second)} ${timeText(second)} ${e.high ? "H" : "L"} ${mm(e.level)}`;
        }),
        `series ${dateText(start)} 00:00 ${stepMin} ${days}`,
        ...lines,
        "",
    ].join("\n");
    writeFileSync(join(outDir, port.file), text);
    console.log(`${port.name}: ${record.id}, datum ${datum ?? "MSL"}, ${extremes.length} extremes, ` +
        `${samples.length} samples, ${text.length} bytes; cubic within ` +
        `${(worstMinute * 1000).toFixed(2)} mm at every minute of ${checkDays.length * 3} days, ` +
        `${(worstExtreme * 1000).toFixed(2)} mm at the extremes`);
}
