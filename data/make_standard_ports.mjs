// Ebbrane's standard ports: the harmonic constants of the tide gauges on the coasts Ebbrane
// serves, and the constituents they name, for the program's own predictor (core/harmonic_tide).
// Also the figures its tests check that predictor against.
//
// Made once and kept in the repository; neither the build nor the tests need node:
//   npm install --prefix /tmp/neaps @neaps/tide-database@0.10.20260924 @neaps/tide-predictor@0.11.0
//   node data/make_standard_ports.mjs /tmp/neaps/node_modules
// It writes data/standard_ports.txt and tests/core/data/harmonic_reference.txt. The same
// packages give the same files, byte for byte.
//
// Data: Neaps tide database (https://github.com/openwatersio/tide-database). Source:
// Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on
// GESLA-4 sea-level records, SEANOE, https://doi.org/10.17882/109129. Licensed CC BY 4.0
// (https://creativecommons.org/licenses/by/4.0/). Modified: see
// https://github.com/openwatersio/tide-database#modifications-to-source-data
//
// Which gauges: the database's reference stations of tide (not stream) in Britain, Ireland,
// the Channel Islands, France's Channel and Atlantic coasts, Belgium and the Netherlands,
// accepted by the database's quality check, and only those whose licence lets them be passed
// on for any use (CC BY 4.0; the CC BY-NC ones are left out). Where a name has several
// gauges, the best scored.
//
// standard_ports.txt, line by line ('#' lines are comments, the credit among them):
//   constituent NAME SPEED C0 C1 C2 C3 C4 C5 C6 [FUNDAMENTAL:U:F ...]
//     SPEED in degrees an hour; C0..C6 multiply T+h-s, s, h, p, -N, p1 and 90 degrees in the
//     equilibrium argument V0; each FUNDAMENTAL:U:F adds U times that nodal angle u to the
//     constituent's and raises the nodal factor f by the power F.
//   port NAME|COUNTRY|LATITUDE|LONGITUDE|MSL_ABOVE_DATUM|NAME AMPLITUDE PHASE ...
//     amplitudes in metres, phases (Greenwich, degrees) of each constituent; heights above
//     the station's chart datum (LAT) by MSL_ABOVE_DATUM, metres.
//
// harmonic_reference.txt: for a few ports, every high and low water of 2026 and the height
// every five hours, as @neaps/tide-predictor gives them:
//   port NAME
//   e YYYY-MM-DDTHH:MM:SS H|L MILLIMETRES     (UTC, to the second)
//   h MINUTES_AFTER_2026-01-01T00:00Z MILLIMETRES

import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const modulesDir = process.argv[2];
if (!modulesDir) {
    console.error("usage: node make_standard_ports.mjs NODE_MODULES_DIR");
    process.exit(2);
}
const root = join(dirname(fileURLToPath(import.meta.url)), "..");

async function load(name) {
    const dir = join(modulesDir, name);
    const pkg = JSON.parse(readFileSync(join(dir, "package.json"), "utf8"));
    const dot = pkg.exports?.["."];
    const entry = typeof dot === "string" ? dot : dot?.node ?? dot?.import ?? dot?.default ?? pkg.main;
    return { version: pkg.version, module: await import(pathToFileURL(join(dir, entry)).href) };
}
const database = await load("@neaps/tide-database");
const predictor = await load("@neaps/tide-predictor");
const { stationsById } = database.module;
const { constituents, astro, useStation } = predictor.module;

// The coasts: a box for each country the database names.
function served(s) {
    const [lat, lon] = [s.latitude, s.longitude];
    switch (s.country_code) {
    case "GB": return lat > 49 && lat < 61 && lon > -9 && lon < 2.1; // with the Channel Islands
    case "FR": return lat > 43.2 && lat < 51.2 && lon > -5.6 && lon < 2.7; // not the Mediterranean
    case "IE": case "BE": case "NL": return true;
    default: return false;
    }
}
// A few stations of the database carry a neighbour's name: the gauge's own id, from its
// source, says where it is (its constants and position agree with the id). Where the name and
// the id's place differ, the id's place names the station.
const letters = (text) => text.toLowerCase().replace(/[^a-z]/g, "");
const renamed = [];
function placeName(s) {
    const place = (s.source?.id ?? "").split("-")[0];
    // IJ is one letter in Dutch: "I Jmuiden" is IJmuiden.
    if (!place || letters(place) === letters(s.name)) return s.name.replace(/\bI Jm/g, "IJm");
    const name = place.split("_").map((w) => w.charAt(0).toUpperCase() + w.slice(1)).join(" ");
    renamed.push(`${s.name} -> ${name}`);
    return name;
}
const chosen = new Map();
for (const s of stationsById.values()) {
    if (s.type !== "reference" || s.kind !== "tide" || !served(s)) continue;
    if (s.license?.type !== "cc-by-4.0" || s.license?.commercial_use !== true) continue;
    if (!s.quality?.accepted || !s.chart_datum || !(s.chart_datum in s.datums) || !("MSL" in s.datums)) continue;
    const named = { ...s, name: placeName(s) };
    const key = named.name.toLowerCase();
    const kept = chosen.get(key);
    if (!kept || kept.quality.score < named.quality.score) chosen.set(key, named);
}
const stations = [...chosen.values()].sort((a, b) => a.name.localeCompare(b.name, "en"));
console.log(`named by their gauges' ids: ${[...new Set(renamed)].join("; ")}`);

// The nodal corrections the predictor computes itself, by name: a constituent named here
// has its own; any other takes its members'.
const fundamentals = ["Mm", "Mf", "O1", "K1", "J1", "M1B", "M1C", "M1", "M1A", "M2", "K2", "M3",
    "L2", "gamma2", "alpha2", "delta2", "xi2", "eta2"];
function nodal(model) {
    if (fundamentals.includes(model.name)) return [{ name: model.name, u: 1, f: 1 }];
    const terms = [];
    for (const { constituent, factor } of model.members) {
        for (const t of nodal(constituent)) {
            terms.push({ name: t.name, u: t.u * factor, f: t.f * Math.abs(factor) });
        }
    }
    return terms;
}
function doodson(model) {
    if (model.coefficients) return model.coefficients;
    const sum = [0, 0, 0, 0, 0, 0, 0];
    for (const { constituent, factor } of model.members) {
        doodson(constituent).forEach((c, i) => { sum[i] += factor * c; });
    }
    return sum;
}
// Terms with the same fundamental merged, in a fixed order.
function merged(terms) {
    const by = new Map();
    for (const t of terms) {
        const m = by.get(t.name) ?? { name: t.name, u: 0, f: 0 };
        m.u += t.u;
        m.f += t.f;
        by.set(t.name, m);
    }
    return [...by.values()].sort((a, b) => fundamentals.indexOf(a.name) - fundamentals.indexOf(b.name));
}

const used = new Map(); // canonical name -> model
for (const s of stations) {
    for (const c of s.harmonic_constituents) {
        const model = constituents[c.name];
        if (!model) throw new Error(`${s.id}: unknown constituent ${c.name}`);
        used.set(model.name, model);
    }
}
// The flattened corrections checked against the predictor's own at a spread of dates.
const num = (x) => String(Number(x.toFixed(10)));
for (const model of used.values()) {
    for (const when of ["2000-01-01", "2026-06-15", "2035-03-01"]) {
        const a = astro(new Date(`${when}T00:00:00Z`));
        const want = model.correction(a);
        let f = 1;
        let u = 0;
        for (const t of merged(nodal(model))) {
            const c = constituents[t.name].correction(a);
            f *= Math.pow(c.f, t.f);
            u += t.u * c.u;
        }
        if (Math.abs(f - want.f) > 1e-9 || Math.abs(u - want.u) > 1e-9) {
            throw new Error(`${model.name}: flattened correction differs`);
        }
    }
}

const credit = [
    "# Data: Neaps tide database (https://github.com/openwatersio/tide-database). Source:",
    "# Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on",
    "# GESLA-4 sea-level records, SEANOE, https://doi.org/10.17882/109129. Licensed CC BY 4.0",
    "# (https://creativecommons.org/licenses/by/4.0/). Modified: see",
    "# https://github.com/openwatersio/tide-database#modifications-to-source-data",
    "# Kept here: the stations' names, places, mean sea level above chart datum and harmonic",
    "# constants; the constituents' speeds and arguments from @neaps/tide-predictor " +
        `${predictor.version} (MIT).`,
];
const lines = [
    "# Ebbrane's standard ports: harmonic constants of tide gauges, made by",
    `# data/make_standard_ports.mjs from @neaps/tide-database ${database.version}; the format`,
    "# is described there.",
    ...credit,
];
for (const model of used.values()) {
    const terms = merged(nodal(model)).map((t) => `${t.name}:${num(t.u)}:${num(t.f)}`);
    lines.push(["constituent", model.name, num(model.speed), ...doodson(model).map(num), ...terms].join(" "));
}
for (const s of stations) {
    const msl = s.datums.MSL - s.datums[s.chart_datum];
    const name = s.name.replace(/\|/g, "/");
    const waves = s.harmonic_constituents
        .filter((c) => c.amplitude > 0)
        .map((c) => `${constituents[c.name].name} ${c.amplitude.toFixed(6)} ${c.phase.toFixed(4)}`);
    lines.push(`port ${name}|${s.country_code}|${s.latitude.toFixed(4)}|${s.longitude.toFixed(4)}|` +
        `${msl.toFixed(4)}|${waves.join(" ")}`);
}
writeFileSync(join(root, "data", "standard_ports.txt"), lines.join("\n") + "\n");
console.log(`standard_ports.txt: ${stations.length} ports, ${used.size} constituents`);

// The reference figures for the tests.
const start = new Date("2026-01-01T00:00:00Z");
const end = new Date("2027-01-01T00:00:00Z");
const pad = (n, w = 2) => String(n).padStart(w, "0");
const stamp = (d) => `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}T` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
const reference = [
    "# The tide at three ports through 2026 as @neaps/tide-predictor " +
        `${predictor.version} (MIT) predicts it from`,
    `# @neaps/tide-database ${database.version}: made by data/make_standard_ports.mjs, which describes the format.`,
    ...credit,
];
for (const name of ["Dover", "Brest", "Portsmouth"]) {
    const record = stations.find((s) => s.name === name);
    const station = useStation(record);
    reference.push(`port ${name}`);
    for (const e of station.getExtremesPrediction({ start, end }).extremes) {
        const second = new Date(Math.round(e.time / 1000) * 1000);
        reference.push(`e ${stamp(second)} ${e.high ? "H" : "L"} ${Math.round(e.level * 1000)}`);
    }
    const timeline = station.getTimelinePrediction({ start, end, timeFidelity: 5 * 3600 }).timeline;
    for (const t of timeline) {
        reference.push(`h ${Math.round((t.time - start) / 60e3)} ${Math.round(t.level * 1000)}`);
    }
}
mkdirSync(join(root, "tests", "core", "data"), { recursive: true });
writeFileSync(join(root, "tests", "core", "data", "harmonic_reference.txt"), reference.join("\n") + "\n");
console.log(`harmonic_reference.txt: ${reference.length} lines`);
