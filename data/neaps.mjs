// What Ebbrane's data scripts share (data/make_standard_ports.mjs, which makes the standard
// ports and the tests' harmonic reference, and bench/reference/make_reference.mjs, which makes
// the accuracy benchmark's reference): the Neaps tide database and predictor, exactly as
// data/package.json and its lock file pin them, and the writing of times and heights.
//
// The packages are installed beside this file by `npm ci --prefix data`; `scripts/make-data`
// does that and runs both scripts.
//
// Data: Neaps tide database (https://github.com/openwatersio/tide-database). Source:
// Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on
// GESLA-4 sea-level records, SEANOE, https://doi.org/10.17882/109129. Licensed CC BY 4.0
// (https://creativecommons.org/licenses/by/4.0/). Modified: see
// https://github.com/openwatersio/tide-database#modifications-to-source-data
// The database's and the predictor's code: MIT.

import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
// The repository's root, where the files made are written.
export const root = join(here, "..");

// A package as installed, refused unless it is the version data/package.json pins: the files
// made name it, and another release would make other files.
const pinned = JSON.parse(readFileSync(join(here, "package.json"), "utf8")).dependencies;
async function load(name) {
    let version;
    try {
        version = JSON.parse(readFileSync(join(here, "node_modules", name, "package.json"), "utf8")).version;
    } catch {
        throw new Error(`${name} is not installed: run scripts/make-data, or npm ci --prefix data`);
    }
    if (version !== pinned[name]) {
        throw new Error(`${name} ${version} is installed, data/package.json pins ${pinned[name]}: npm ci --prefix data`);
    }
    return { version, module: await import(name) };
}
export const database = await load("@neaps/tide-database");
export const predictor = await load("@neaps/tide-predictor");

const pad = (n, w = 2) => String(n).padStart(w, "0");
// A moment as YYYY-MM-DD and as HH:MM:SS, UTC.
export const dateText = (d) => `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
export const timeText = (d) => `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
// A high or low water's time to the nearest second.
export const toSecond = (time) => new Date(Math.round(time / 1000) * 1000);
// Metres as whole millimetres.
export const mm = (metres) => Math.round(metres * 1000);
