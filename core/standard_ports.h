#pragma once

#include "core/harmonic_tide.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

// A standard port with a tide gauge: its harmonic constants and its place.
struct StandardPort {
    std::string name;
    // The port's other names sailors type ("Plymouth" for Devonport, "Flushing" for
    // Vlissingen), each found as the name is.
    std::vector<std::string> otherNames;
    std::string country; // ISO 3166 code: GB, IE, FR, BE, NL
    double latitude = 0;
    double longitude = 0;
    // Mean sea level above `datum`, metres: the tide's heights are reckoned from it.
    double meanLevel = 0;
    // The datum the heights stand on ("Admiralty chart datum", "zéro hydrographique", "LAT"),
    // and where it and the mean level above it come from.
    std::string datum;
    std::string datumSource;
    // Whether `datum` is the chart datum of the port's tables, known to 0.05 m: only then
    // can a typed height be checked against the prediction. Where it is not, `datum` is the
    // record's own computed lowest astronomical tide: the curve's shape and the tides' times
    // hold, the heights do not.
    bool chartDatumKnown = false;
    // At a Dutch port, NAP's height above the chart datum, metres, where it is published: the
    // Dutch tables print heights above NAP.
    std::optional<double> napAboveDatum;
    std::vector<Wave> waves;
    // Where the port's official tables were compared with its harmonic constants and found
    // further apart in time than a typed tide may lie anyway: how far, in minutes, a typed
    // time may lie before the predicted one (and after it, unless `timeAllowanceLaterMins`
    // says otherwise: where the tables print the tide earlier than the constants, not
    // later), and what they were compared with.
    std::optional<int> timeAllowanceMins;
    std::optional<int> timeAllowanceLaterMins;
    std::string timeAllowanceSource;
    // Where the port's low water lies in a long flat trough, and its official tables print it
    // anywhere along it: how far above the predicted low water the tables' low waters were
    // found, metres. A low water typed where the port's own tide stands within this of it is
    // no slip.
    std::optional<double> lowWaterTroughMetres;

    // The names the port's name box offers for it: its own, then its other names.
    std::vector<std::string> offeredNames() const;
};

// The standard ports Ebbrane knows the tide of, read from the text Ebbrane carries
// (data/standard_ports.txt, where the format and the data's credit are given).
class StandardPorts {
  public:
    // The ports in the text, or nothing and why not.
    static std::optional<StandardPorts> Read(std::string_view text, std::string* why = nullptr);
    // The ports in the text; where it cannot be read, none, and `unread()` says why.
    static StandardPorts FromText(std::string_view text);

    // Ebbrane's own list, read once from the text built in: where that cannot be read, none,
    // and `unread()` says why. The program then says so, never offering an empty list.
    static const StandardPorts& Listed();

    const std::vector<StandardPort>& ports() const { return ports_; }
    const std::vector<Constituent>& constituents() const { return constituents_; }
    // The release of the database the constants come from ("@neaps/tide-database
    // 0.10.20260924"), as the text names it; empty where it names none.
    const std::string& release() const { return release_; }
    // Why the text could not be read ("line 12: a port that cannot be read"); empty when it was.
    const std::string& unread() const { return unread_; }

    // The port a name typed on the tide panel names, by its own name or one of its other
    // names: the same letters and figures, whatever their case, the blanks and the
    // punctuation ("st. mary's" is St Marys). None for a port not listed.
    const StandardPort* find(std::string_view name) const;

    // The port's tide, for as long as this list lives.
    HarmonicTide tideOf(const StandardPort& port) const;

  private:
    std::vector<Constituent> constituents_;
    std::vector<StandardPort> ports_;
    std::string release_;
    std::string unread_;
    // Each name a port is offered by, as compared, and the port's place in ports_.
    std::map<std::string, std::size_t, std::less<>> names_;
};

// Whose the standard ports' constants are, as their licence asks it said wherever they go.
constexpr const char* kStandardPortsCredit =
    "Standard ports' tides from the harmonic constants of TICON-4 (Hart-Davis, M., Dettmering, "
    "D., Seitz, F. (2025), SEANOE, https://doi.org/10.17882/109129), licensed CC BY 4.0 "
    "(https://creativecommons.org/licenses/by/4.0/), as kept by the Neaps tide database "
    "(https://github.com/openwatersio/tide-database), modified there.";

// The same where room is short.
constexpr const char* kStandardPortsShortCredit =
    "TICON-4, Hart-Davis et al. 2025, CC BY 4.0, via the Neaps tide database";

// What the sailor is told where the list could not be read: why, and that no port then has
// its own curve or its table checked. Empty for a list that was read.
std::string UnreadPortsNote(const StandardPorts& ports);

// The text of data/standard_ports.txt, built into the program.
std::string_view StandardPortsText();

} // namespace ebbrane
