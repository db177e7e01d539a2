// Ebbrane's standard ports: the harmonic constants of the tide gauges on the coasts Ebbrane
// serves, and the constituents they name, for the program's own predictor (core/harmonic_tide).
// Also the figures its tests check that predictor against.
//
// Made once and kept in the repository; neither the build nor the tests need node. Made
// again, with the accuracy benchmark's reference, by scripts/make-data, from the packages
// data/package.json pins (data/neaps.mjs loads them). It writes data/standard_ports.txt and
// tests/core/data/harmonic_reference.txt. The same packages give the same files, byte for byte.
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
// gauges, the best scored, unless a record is picked below (`picked`: a standard port the
// database has only in a superseded record, or whose tables a superseded record fits better).
// Gauges no sailor types as a port (platforms, bridges, locks, measuring posts, a record on
// no datum, a second record of one gauge) are left out (`notPorts`).
//
// standard_ports.txt, line by line ('#' lines are comments, the credit among them):
//   release PACKAGE VERSION
//     the database release the constants come from, once, before the constituents.
//   constituent NAME SPEED C0 C1 C2 C3 C4 C5 C6 [FUNDAMENTAL:U:F ...]
//     SPEED in degrees an hour; C0..C6 multiply T+h-s, s, h, p, -N, p1 and 90 degrees in the
//     equilibrium argument V0; each FUNDAMENTAL:U:F adds U times that nodal angle u to the
//     constituent's and raises the nodal factor f by the power F.
//   port NAME|COUNTRY|LATITUDE|LONGITUDE|MSL|DATUM|KNOWN|NAP|OTHER NAMES|SOURCE|WAVES[|ALLOWANCE|MEASURED[|TROUGH]]
//     MSL: mean sea level above DATUM, metres, the datum the port's heights stand on.
//     KNOWN: "known" where DATUM is the chart datum of the port's tables, known to 0.05 m;
//       "unknown" where it is not (DATUM is then the record's computed lowest astronomical
//       tide, good for the tide's shape and times, not for checking a table's heights).
//     NAP: at a Dutch port whose chart datum's depth below NAP is published, NAP's height
//       above DATUM, metres; empty elsewhere.
//     OTHER NAMES: the names sailors also type for the port, comma separated; may be empty.
//     SOURCE: where DATUM, and MSL above it, come from.
//     WAVES: NAME AMPLITUDE PHASE ... amplitudes in metres, phases (Greenwich, degrees) of
//       each constituent.
//     ALLOWANCE, MEASURED (only at a port whose official tables were compared): how far, in
//       whole minutes, a typed time may lie from the predicted one before it is noted (or
//       EARLIER/LATER: before it and after it), and what the prediction was measured
//       against. Elsewhere the line ends at WAVES.
//     TROUGH (only after MEASURED, at a port whose low water lies in a long flat trough its
//       tables print anywhere along): how far above the predicted low water, metres, a low
//       water typed where the port's own tide stands is no slip.
//
// harmonic_reference.txt: for a few ports, every high and low water of 2026 and the height
// every five hours, as @neaps/tide-predictor gives them, above the datum standard_ports.txt
// gives the port:
//   port NAME
//   e YYYY-MM-DDTHH:MM:SS H|L MILLIMETRES     (UTC, to the second)
//   h MINUTES_AFTER_2026-01-01T00:00Z MILLIMETRES

import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { database, dateText, mm, predictor, root, timeText, toSecond } from "./neaps.mjs";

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
// Names the database cuts short.
const fullNames = new Map([["port_eri_isle_of_man-iom-gbr-bodc", "Port Erin"]]);
function placeName(s) {
    if (fullNames.has(s.source?.id)) return fullNames.get(s.source.id);
    const place = (s.source?.id ?? "").split("-")[0];
    // IJ is one letter in Dutch: "I Jmuiden" is IJmuiden.
    if (!place || letters(place) === letters(s.name)) return s.name.replace(/\bI Jm/g, "IJm");
    const name = place.split("_").map((w) => w.charAt(0).toUpperCase() + w.slice(1)).join(" ");
    renamed.push(`${s.name} -> ${name}`);
    return name;
}

// Records taken whatever the database's score. The database keeps Rijkswaterstaat's historical
// records (rws_hist, 19 years to 2018) only as superseded; for these standard ports they are
// the only records whose licence allows passing on (Hoek van Holland, Den Helder, Harlingen,
// Delfzijl, Rotterdam), or the one that fits the port's tables (Vlissingen: against
// Rijkswaterstaat's astronomical predictions for 2019, brought to LAT, the current record,
// 2.25 years with an annual term of 0.33 m and an M2 5 % larger than Rijkswaterstaat's, put
// 55 % of the tides 20 minutes or 0.3 m out; the historical one keeps within 0.2 m).
const picked = new Set([
    "vlissingen-vlissgn-nld-rws_hist",
    "hoek_van_holland-hoekvhld-nld-rws_hist",
    "den_helder-denhdr-nld-rws_hist",
    "harlingen-harlgn-nld-rws_hist",
    "delfzijl-delfzl-nld-rws_hist",
    "rotterdam-rottdm-nld-rws_hist",
]);
// Gauges that are no port a sailor types.
const notPorts = new Set([
    // offshore platforms, a lighthouse island and measuring posts at sea
    "Amelander Westgat Platform", "Aukfield Platform", "Euro Platform", "K13a Platform",
    "L9 Platform", "North Cormorant", "Platform A12", "Platform D15 a", "Platform F16 a",
    "Platform Hoorn Q1 a", "Platform J6", "Lichteiland Goeree", "Wierumergronden",
    "Brouwershavensche Gat 08", "Brouwershavensche Gat Punt 02", "IJmuiden Stroommeetpaal",
    "Maasmond Stroommeetpaal", "Oosterschelde 11", "Oosterschelde 13", "Oosterschelde 14",
    "Oosterschelde 15", "Terschelling Noordzee", "Texel Noordzee", "Petten Zuid", "Westkapelle",
    // channels, and the basins of a port listed under its own name (Rotterdam)
    "Schaar van de Noord", "Marollegat", "Amaliahaven", "Geulhaven",
    // bridges, locks and barriers
    "Gouda Brug", "Suurhofbrug Noordzijde", "Zeelandbrug Noord", "Severn Bridge",
    "Wolftone Bridge", "Parksluis", "Bergse Diepsluis West", "Maeslantkering Zeezijde",
    // rivers away from any harbour
    "River Tolka", "Goidschalxoord",
    // a record referred to no datum
    "Kinvara Unreferenced",
    // second records of one gauge: Castletownbere's and Malin Head's, as the Marine
    // Institute keeps them beside the better-scored GLOSS record
    "Castletownbere Port", "Malin Head Portmore Pier",
]);

// The other names sailors type for a port: the tables' own (Plymouth (Devonport), Flushing
// (Vlissingen), Liverpool (Gladstone Dock), River Tyne (North Shields)...), English names of
// foreign ports, and the place without the gauge's pier or harbour. Case, blanks and
// punctuation are ignored when a name is looked up, so "Saint-Malo" or "St Mary's" need none.
const otherNames = new Map([
    ["Antwerpen Prosperpolder", ["Prosperpolder", "Antwerp Prosperpolder"]],
    ["Aranmore Island Leabgarrow", ["Aranmore", "Arranmore", "Leabgarrow"]],
    ["Arcachon Eyrac", ["Arcachon"]],
    ["Audierne Port", ["Audierne"]],
    ["Avonmouth", ["Port of Bristol"]],
    ["Ballycotton Harbour", ["Ballycotton"]],
    ["Bayonne Boucau", ["Bayonne", "Boucau"]],
    ["Boulogne-sur-Mer", ["Boulogne"]],
    ["Deal Pier", ["Deal"]],
    ["Devonport", ["Plymouth", "Plymouth Devonport"]],
    ["Dingle Harbour", ["Dingle"]],
    ["Dublin Port", ["Dublin", "Dublin North Wall"]],
    ["Dunkerque", ["Dunkirk"]],
    ["Dunmore East Harbour", ["Dunmore East"]],
    ["Felixstowe", ["Felixstowe Pier"]],
    ["Fenit OPW Station", ["Fenit"]],
    ["Galway Port", ["Galway"]],
    ["Hastings Pier", ["Hastings"]],
    ["Hoek van Holland", ["Hook of Holland"]],
    ["IJmuiden Buitenhaven", ["IJmuiden"]],
    ["Killybegs Port", ["Killybegs"]],
    ["La Rochelle-la-Pallice", ["La Pallice", "La Rochelle"]],
    ["Liverpool Gladstone Dock", ["Liverpool", "Gladstone Dock"]],
    ["North Shields", ["River Tyne", "Tyne"]],
    ["Port Bloc", ["Pointe de Grave"]],
    ["Port Ellen Islay", ["Port Ellen"]],
    ["Saint Gildas", ["Pointe de Saint-Gildas"]],
    ["Saint Jean-de-Luz Socoa", ["Saint-Jean-de-Luz", "St Jean de Luz", "Socoa"]],
    ["Saint Malo", ["St Malo"]],
    ["Saint Nazaire", ["St Nazaire"]],
    ["Saint Quay Portrieux", ["St Quay Portrieux"]],
    ["Sandown Pier", ["Sandown"]],
    ["Sint Annaland Haven Steiger", ["Sint Annaland"]],
    ["Skerries Harbour", ["Skerries"]],
    ["St Helier Jersey", ["St Helier", "Saint Helier", "Jersey"]],
    ["St Marys", ["Scilly", "Isles of Scilly", "St Marys Scilly"]],
    ["Stellendam Buiten", ["Stellendam"]],
    ["Swanage Pier", ["Swanage"]],
    ["Teignmouth Pier", ["Teignmouth"]],
    ["Union Hall Harbor 2", ["Union Hall"]],
    ["Vlissingen", ["Flushing"]],
    ["West Bay Harbour", ["West Bay"]],
    ["Wexford Harbour", ["Wexford"]],
]);

const chosen = new Map();
const leftOut = new Set();
for (const s of stationsById.values()) {
    if (s.type !== "reference" || s.kind !== "tide" || !served(s)) continue;
    if (s.license?.type !== "cc-by-4.0" || s.license?.commercial_use !== true) continue;
    if (!s.chart_datum || !(s.chart_datum in s.datums) || !("MSL" in s.datums)) continue;
    const pick = picked.has(s.source?.id);
    if (!pick && !s.quality?.accepted) continue;
    const named = { ...s, name: placeName(s), pick };
    if (notPorts.has(named.name)) {
        leftOut.add(named.name);
        continue;
    }
    const key = named.name.toLowerCase();
    const kept = chosen.get(key);
    if (!kept || (!kept.pick && (pick || kept.quality.score < named.quality.score))) chosen.set(key, named);
}
const stations = [...chosen.values()].sort((a, b) => a.name.localeCompare(b.name, "en"));
console.log(`named by their gauges' ids: ${[...new Set(renamed)].join("; ")}`);
for (const id of picked) {
    if (!stations.some((s) => s.source.id === id)) throw new Error(`${id}: picked, not found`);
}
for (const name of notPorts) {
    if (!leftOut.has(name)) throw new Error(`${name}: not in the database as named`);
}
for (const name of otherNames.keys()) {
    if (!stations.some((s) => s.name === name)) throw new Error(`${name}: not in the list as named`);
}
// Each name a sailor may type finds one port: the same letters and figures, whatever the
// case, blanks and punctuation (core/standard_ports reads names so).
const typed = (name) => name.toLowerCase().replace(/[\x00-\x2f\x3a-\x40\x5b-\x60\x7b-\x7f]/g, "");
const typedNames = new Map();
for (const s of stations) {
    for (const name of [s.name, ...(otherNames.get(s.name) ?? [])]) {
        if (/[|,]/.test(name)) throw new Error(`${name}: a name with a separator`);
        const other = typedNames.get(typed(name));
        if (other) throw new Error(`${name}: also a name of ${other}`);
        typedNames.set(typed(name), s.name);
    }
}

// The datum each port's heights stand on: the chart datum of the tables sailors type for it
// (Admiralty chart datum in Britain and Ireland, SHOM's zéro hydrographique in France, LAT as
// the Dutch and Belgian charts give it), where the record's relation to it is published; the
// record's own computed lowest astronomical tide where it is not. Each family of records:
//   bodc (UK National Tide Gauge Network): BODC's files say "The data refer to Admiralty Chart
//     Datum (ACD)" (e.g. Avonmouth's, 2012). MSL above chart datum is the record's MSL.
//   cco (Channel Coastal Observatory): Herne Bay's data are on Admiralty Chart Datum (PSMSL
//     station 2276's notes, 2016); the others' zeros are not published, and at Sandown and
//     Penarth the computed LAT stands 0.5 to 0.6 m above the zero, so unknown.
//   refmar (SHOM): REFMAR's gauges have their zeros set at the zéro hydrographique
//     (refmar.shom.fr, "Nivellement des repères de marée"). MSL above it is the record's MSL.
//     Not at Aiguillon-sur-Mer, a one-year survey whose computed LAT stands 1.3 m above its zero.
//   uhslc_fd: Brest's fast-delivery record is SHOM's gauge on the same zero (its MSL within a
//     centimetre of REFMAR's Brest record, checked below); Castletownbere's and Malin Head's
//     are on tide-staff zeros, unknown.
//   rws, rws_hist (Rijkswaterstaat): heights above NAP. The Dutch tables print NAP; the chart
//     datum, LAT, is a published depth below NAP at each port (`napAboveLat`); elsewhere unknown.
//   mi_c, mi_r (Marine Institute, Ireland): on OD Malin; the Admiralty chart datum's depth
//     below OD Malin is not published with the data (the Institute's own LAT is computed, not
//     the charts'), so unknown.
//   da_idh (historical records, 1971 to 1990): the zero is not stated, unknown.
const napAboveLat = new Map([
    ["Vlissingen", [2.56, "opencpn.columbusgoes.digital/LATofNAP.html: Vlissingen LAT = NAP - 256 cm"]],
    ["Hoek van Holland", [0.92, "nautin.nl getijdentabellen (2019): Hoek van Holland NAP = LAT + 92 cm"]],
    ["Den Helder", [1.25, "nautin.nl getijdentabellen (2019): Den Helder NAP = LAT + 125 cm"]],
    ["IJmuiden Buitenhaven", [1.03, "nautin.nl getijdentabellen (2019): IJmuiden NAP = LAT + 103 cm"]],
    ["Scheveningen", [1.03, "nautin.nl getijdentabellen (2019): Scheveningen NAP = LAT + 103 cm"]],
    ["Schiermonnikoog", [1.70, "waddeninzicht.com getij-info: NAP 170 cm above LAT at Schiermonnikoog"]],
]);
const family = (s) => s.source.id.split("-").pop();
const refmarBrest = stationsById.get("ticon/brest-3-fra-refmar");
function datumOf(s) {
    const msl = s.datums.MSL;
    const unknown = (why) => ({ msl: msl - s.datums[s.chart_datum], datum: "the record's computed LAT",
        known: false, nap: null, source: `chart datum not known: ${why}` });
    switch (family(s)) {
    case "bodc":
        return { msl, datum: "Admiralty chart datum", known: true, nap: null,
            source: "UK National Tide Gauge Network record (BODC): its data refer to Admiralty Chart Datum" };
    case "cco":
        if (s.name === "Herne Bay") {
            return { msl, datum: "Admiralty chart datum", known: true, nap: null,
                source: "Channel Coastal Observatory record: on Admiralty Chart Datum (PSMSL station 2276)" };
        }
        return unknown("Channel Coastal Observatory record whose zero is not published");
    case "refmar":
        if (s.name === "Aiguillon-sur-Mer") return unknown("a year's survey whose zero is not evidently the zéro hydrographique");
        return { msl, datum: "zéro hydrographique", known: true, nap: null,
            source: "SHOM REFMAR record: the gauge's zero is the zéro hydrographique" };
    case "uhslc_fd":
        if (s.name === "Brest") {
            if (Math.abs(msl - refmarBrest.datums.MSL) > 0.01) throw new Error("Brest: not REFMAR's zero");
            return { msl, datum: "zéro hydrographique", known: true, nap: null,
                source: "SHOM's Brest gauge via UHSLC, on REFMAR's zero, the zéro hydrographique" };
        }
        return unknown("UHSLC record on a tide-staff zero");
    case "rws":
    case "rws_hist": {
        const lat = napAboveLat.get(s.name);
        if (!lat) return unknown("Rijkswaterstaat record on NAP; LAT below NAP not published here");
        return { msl: msl + lat[0], datum: "LAT", known: true, nap: lat[0],
            source: `Rijkswaterstaat record on NAP; LAT ${lat[0].toFixed(2)} m below NAP (${lat[1]})` };
    }
    case "mi_c":
    case "mi_r":
        return unknown("Marine Institute record on OD Malin; the chart datum below it is not published");
    default:
        return unknown("the record's zero is not stated");
    }
}
for (const s of stations) s.datum = datumOf(s);

// Where the port's harmonic constants and its official tables' own prediction disagree in
// time by more than the twenty minutes a typed tide may lie off anyway, measured over a whole
// year's tables (bench/accuracy): the allowance is the largest disagreement, rounded up with a
// few minutes' margin for other years.
//   Vlissingen: against Rijkswaterstaat's astronomical high and low waters of 2019 (CC0),
//     time mean +6.2 min, 95 % within 27.7 min, largest 38.4 min: 42 min. The tables print
//     its tides mostly earlier than the constants: in January to June, up to 34.7 min before
//     them, and after them by up to 26.3 min but for one high water (35.5): 42 before, 30
//     after. So a table in MET read as UT, an hour late, is still noted (high waters: 95.5 %
//     of July to December's, against 65.1 % with 42 each way), and July to December typed as
//     printed draws no note.
//   Hoek van Holland: against Rijkswaterstaat's of January 2019 (the table's first month;
//     February and March are the check), its high waters come 0 to 47.5 min before the
//     constants', never after: a typed time may lie 45 min before them (the most allowed, so
//     that an hour's slip is still named) and the ordinary 20 after, which together still
//     catch an hour's slip either way. Its low waters lie in a long flat trough (the agger),
//     where the constants' lowest turn is no guide to the table's time: up to 92 min from it,
//     yet where the constants' own tide stands within 0.121 m of its low water. So a low
//     water typed where the port's own tide stands within 0.13 m of it is no slip; a steep
//     stretch of the same offset still is. Checked on February and March: 0.9 % of the
//     tides typed as printed noted (January's own: 1.7 %). The cost: a low water typed an
//     hour off there is seldom noted, as the table's own low water may lie as far off.
// An allowance is MINUTES, or EARLIER/LATER where the tables print the tide earlier than the
// constants and not later; a third figure is the low water's trough, metres.
const timeAllowance = new Map([
    ["Vlissingen", ["42/30", "largest time difference 38.4 min from Rijkswaterstaat's astronomical high and low waters of 2019, 26.3 min after the constants' but for one high water"]],
    ["Hoek van Holland", ["45/20", "Rijkswaterstaat's astronomical high and low waters of January 2019: high waters up to 47.5 min before the constants', none after; low waters where the constants' tide stands within 0.121 m of its low water", 0.13]],
]);
for (const name of timeAllowance.keys()) {
    if (!stations.some((s) => s.name === name)) throw new Error(`${name}: no port for its allowance`);
}
for (const name of napAboveLat.keys()) {
    if (!stations.some((s) => s.name === name && s.datum.nap !== null)) throw new Error(`${name}: no NAP`);
}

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
    "# Kept here: the stations' names, places, mean sea level above a datum and harmonic",
    "# constants; the constituents' speeds and arguments from @neaps/tide-predictor " +
        `${predictor.version} (MIT).`,
];
const lines = [
    "# Ebbrane's standard ports: harmonic constants of tide gauges, made by",
    `# data/make_standard_ports.mjs from @neaps/tide-database ${database.version}; the format`,
    "# is described there.",
    ...credit,
    `release @neaps/tide-database ${database.version}`,
];
for (const model of used.values()) {
    const terms = merged(nodal(model)).map((t) => `${t.name}:${num(t.u)}:${num(t.f)}`);
    lines.push(["constituent", model.name, num(model.speed), ...doodson(model).map(num), ...terms].join(" "));
}
for (const s of stations) {
    const d = s.datum;
    const waves = s.harmonic_constituents
        .filter((c) => c.amplitude > 0)
        .map((c) => `${constituents[c.name].name} ${c.amplitude.toFixed(6)} ${c.phase.toFixed(4)}`);
    const fields = [s.name, s.country_code, s.latitude.toFixed(4), s.longitude.toFixed(4), d.msl.toFixed(4),
        d.datum, d.known ? "known" : "unknown", d.nap === null ? "" : d.nap.toFixed(2),
        (otherNames.get(s.name) ?? []).join(","), d.source, waves.join(" ")];
    const allowance = timeAllowance.get(s.name);
    if (allowance) fields.push(allowance[0], allowance[1]);
    if (allowance?.[2]) fields.push(allowance[2].toFixed(2));
    if (fields.some((f) => f.includes("|"))) throw new Error(`${s.name}: a field with a '|'`);
    lines.push(`port ${fields.join("|")}`);
}
writeFileSync(join(root, "data", "standard_ports.txt"), lines.join("\n") + "\n");
console.log(`standard_ports.txt: ${stations.length} ports (${stations.filter((s) => s.datum.known).length} on a known chart datum), ${used.size} constituents`);

// The reference figures for the tests.
const start = new Date("2026-01-01T00:00:00Z");
const end = new Date("2027-01-01T00:00:00Z");
const stamp = (d) => `${dateText(d)}T${timeText(d)}`;
const reference = [
    "# The tide at three ports through 2026 as @neaps/tide-predictor " +
        `${predictor.version} (MIT) predicts it from`,
    `# @neaps/tide-database ${database.version}: made by data/make_standard_ports.mjs, which describes the format.`,
    ...credit,
];
for (const name of ["Dover", "Brest", "Portsmouth"]) {
    const record = stations.find((s) => s.name === name);
    // Heights above the datum the port's line gives, as Ebbrane reckons them.
    const datum = record.datums.MSL - record.datum.msl;
    const station = useStation({ ...record, datums: { ...record.datums, PORT: datum }, chart_datum: "PORT" });
    reference.push(`port ${name}`);
    for (const e of station.getExtremesPrediction({ start, end }).extremes) {
        reference.push(`e ${stamp(toSecond(e.time))} ${e.high ? "H" : "L"} ${mm(e.level)}`);
    }
    const timeline = station.getTimelinePrediction({ start, end, timeFidelity: 5 * 3600 }).timeline;
    for (const t of timeline) {
        reference.push(`h ${Math.round((t.time - start) / 60e3)} ${mm(t.level)}`);
    }
}
mkdirSync(join(root, "tests", "core", "data"), { recursive: true });
writeFileSync(join(root, "tests", "core", "data", "harmonic_reference.txt"), reference.join("\n") + "\n");
console.log(`harmonic_reference.txt: ${reference.length} lines`);
