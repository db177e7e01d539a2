#include "core/standard_ports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace ebbrane {
namespace {

// Two ports in the format Ebbrane carries: one on a published chart datum below NAP, with
// another name and a time allowance measured against its tables, and one whose chart datum is
// not known.
constexpr const char* kTwoPorts =
    "# a comment\n"
    "constituent M2 28.9841042 2 0 0 0 0 0 0 M2:1:1\n"
    "port Vlissingen|NL|51.4423|3.5961|2.5790|LAT|known|2.56|Flushing, Vlissingen Haven|"
    "LAT 2.56 m below NAP|M2 1.733 30.79|42|Rijkswaterstaat 2019\n"
    "port Galway Port|IE|53.2690|-9.0480|2.9410|the record's computed LAT|unknown||Galway|"
    "on OD Malin|M2 1.5 120\n";

// A port whose tables print the tide earlier than its constants and not later has an allowance
// each way, and one whose low water lies in a flat trough the trough's depth.
TEST(StandardPorts, ReadsAnAllowanceEachWayAndALowWatersTrough) {
    std::string why;
    const auto read = StandardPorts::Read(
        "constituent M2 28.9841042 2 0 0 0 0 0 0 M2:1:1\n"
        "port Hoek van Holland|NL|51.98|4.12|1.018|LAT|known|0.92||LAT 0.92 m below NAP|"
        "M2 0.78 57.2|45/20|Rijkswaterstaat January 2019|0.13\n",
        &why);
    ASSERT_TRUE(read) << why;
    const StandardPort& hoek = read->ports()[0];
    EXPECT_EQ(hoek.timeAllowanceMins, 45);
    EXPECT_EQ(hoek.timeAllowanceLaterMins, 20);
    EXPECT_EQ(hoek.timeAllowanceSource, "Rijkswaterstaat January 2019");
    ASSERT_TRUE(hoek.lowWaterTroughMetres);
    EXPECT_DOUBLE_EQ(*hoek.lowWaterTroughMetres, 0.13);
}

TEST(StandardPorts, ReadsEachPortsDatumAndOtherNames) {
    std::string why;
    const auto read = StandardPorts::Read(kTwoPorts, &why);
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->ports().size(), 2U);

    const StandardPort& vlissingen = read->ports()[0];
    EXPECT_EQ(vlissingen.datum, "LAT");
    EXPECT_EQ(vlissingen.datumSource, "LAT 2.56 m below NAP");
    EXPECT_TRUE(vlissingen.chartDatumKnown);
    ASSERT_TRUE(vlissingen.napAboveDatum);
    EXPECT_DOUBLE_EQ(*vlissingen.napAboveDatum, 2.56);
    EXPECT_DOUBLE_EQ(vlissingen.meanLevel, 2.579);
    EXPECT_EQ(vlissingen.offeredNames(),
              (std::vector<std::string>{"Vlissingen", "Flushing", "Vlissingen Haven"}));
    EXPECT_EQ(vlissingen.timeAllowanceMins, 42);
    EXPECT_EQ(vlissingen.timeAllowanceSource, "Rijkswaterstaat 2019");

    EXPECT_FALSE(vlissingen.timeAllowanceLaterMins);
    EXPECT_FALSE(vlissingen.lowWaterTroughMetres);

    const StandardPort& galway = read->ports()[1];
    EXPECT_FALSE(galway.chartDatumKnown);
    EXPECT_FALSE(galway.napAboveDatum);
    EXPECT_EQ(galway.datum, "the record's computed LAT");
    EXPECT_EQ(galway.offeredNames(), (std::vector<std::string>{"Galway Port", "Galway"}));
    EXPECT_FALSE(galway.timeAllowanceMins);
}

// A name finds its port by any of its names, whatever the case, the blanks and the
// punctuation; a part of a name finds none.
TEST(StandardPorts, FindsAPortByAnyOfItsNames) {
    const auto read = StandardPorts::Read(kTwoPorts);
    ASSERT_TRUE(read);
    const struct {
        const char* typed;
        const char* port;
    } cases[] = {
        {"Vlissingen", "Vlissingen"},
        {"  fLUSHING ", "Vlissingen"},
        {"vlissingen-haven", "Vlissingen"},
        {"GALWAY", "Galway Port"},
        {"Galway  Port.", "Galway Port"},
        {"Galwa", nullptr},
        {"Flushing Port", nullptr},
        {"", nullptr},
        {" - ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const StandardPort* found = read->find(c.typed);
        if (c.port == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.port);
        }
    }
}

TEST(StandardPorts, SaysWhyItCannotReadAPort) {
    const std::string constituent = "constituent M2 28.9841042 2 0 0 0 0 0 0 M2:1:1\n";
    const struct {
        const char* port;
        const char* why;
    } cases[] = {
        {"port Dover|GB|51|1|3.7|M2 1 2", "line 2: a port that cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|sure|||BODC|M2 1 2",
         "line 2: a port whose chart datum is neither known nor unknown"},
        {"port Dover|GB|51|1|3.7|LAT|known|2,56||NAP|M2 1 2",
         "line 2: a port whose height of NAP cannot be read"},
        {"port Dover|GB|51|1|3.7||known|||BODC|M2 1 2", "line 2: a port without its datum"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known||Douvres,,|BODC|M2 1 2",
         "line 2: a port with an empty other name"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known||Douvres|BODC|M2 1 2\n"
         "port Calais|FR|51|2|4.1|zéro hydrographique|known||DOUVRES|SHOM|M2 1 2",
         "line 3: a name given twice"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|40",
         "line 2: a port that cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|forty|UKHO 2019",
         "line 2: a port whose time allowance cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|-40|UKHO 2019",
         "line 2: a port whose time allowance cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|40| ",
         "line 2: a port whose time allowance does not say where it was measured"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|45/|UKHO 2019",
         "line 2: a port whose time allowance cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|45/0|UKHO 2019",
         "line 2: a port whose time allowance cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|40|UKHO 2019|deep",
         "line 2: a port whose low water's trough cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|40|UKHO 2019|0.3",
         "line 2: a port whose low water's trough cannot be read"},
        {"port Dover|GB|51|1|3.7|Admiralty chart datum|known|||BODC|M2 1 2|40|UKHO 2019|0.1|x",
         "line 2: a port that cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        std::string why;
        EXPECT_FALSE(StandardPorts::Read(constituent + c.port + "\n", &why));
        EXPECT_EQ(why, c.why);
    }
}

// The release the constants come from, as its line names it; a line naming none is refused.
TEST(StandardPorts, ReadsTheReleaseItWasMadeFrom) {
    const std::string ports = std::string(kTwoPorts);
    const auto read = StandardPorts::Read("release @neaps/tide-database 0.9.1\n" + ports);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->release(), "@neaps/tide-database 0.9.1");
    EXPECT_EQ(StandardPorts::Read(ports)->release(), "");

    std::string why;
    EXPECT_FALSE(StandardPorts::Read("release  \n" + ports, &why));
    EXPECT_EQ(why, "line 1: a release without its name");
    const StandardPorts unread = StandardPorts::FromText("release  \n" + ports);
    EXPECT_EQ(unread.unread(), why);
    EXPECT_TRUE(unread.ports().empty());
    EXPECT_EQ(unread.find("Flushing"), nullptr);
    EXPECT_NE(UnreadPortsNote(unread).find(why), std::string::npos);
    EXPECT_EQ(UnreadPortsNote(*read), "");
}

// The package versions data/package-lock.json pins, and every file made from them, the list
// built in among them, naming the same: a file left from another release is caught here.
TEST(StandardPorts, EveryFileMadeNamesThePinnedPackages) {
    const auto contents = [](const std::string& path) {
        std::ifstream file(EBBRANE_SOURCE_DIR "/" + path);
        EXPECT_TRUE(file) << path;
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string lock = contents("data/package-lock.json");
    const auto pinned = [&lock](const std::string& package) {
        const auto at = lock.find("\"node_modules/" + package + "\"");
        const std::string key = "\"version\": \"";
        const auto from = lock.find(key, at);
        if (at == std::string::npos || from == std::string::npos) {
            return std::string();
        }
        const auto begin = from + key.size();
        return package + " " + lock.substr(begin, lock.find('"', begin) - begin);
    };
    const std::string database = pinned("@neaps/tide-database");
    const std::string predictor = pinned("@neaps/tide-predictor");
    ASSERT_NE(database, "");
    ASSERT_NE(predictor, "");

    const StandardPorts& listed = StandardPorts::Listed();
    EXPECT_EQ(listed.unread(), "");
    EXPECT_EQ(listed.release(), database);
    for (const char* made : {"data/standard_ports.txt", "tests/core/data/harmonic_reference.txt",
                             "bench/reference/dover.txt", "bench/reference/brest.txt",
                             "bench/reference/harwich.txt", "bench/reference/portsmouth.txt"}) {
        const std::string text = contents(made);
        EXPECT_NE(text.find(database), std::string::npos) << made;
        EXPECT_NE(text.find(predictor), std::string::npos) << made;
    }
}

// The names sailors type find the port of their tables, on the datum those tables print.
TEST(StandardPorts, ListsThePortsSailorsType) {
    const StandardPorts& listed = StandardPorts::Listed();
    const struct {
        const char* typed;
        const char* port;
    } cases[] = {
        {"Plymouth", "Devonport"},    {"Liverpool", "Liverpool Gladstone Dock"},
        {"Flushing", "Vlissingen"},   {"St Helier", "St Helier Jersey"},
        {"Dublin", "Dublin Port"},    {"Hoek van Holland", "Hoek van Holland"},
        {"Den Helder", "Den Helder"}, {"Rotterdam", "Rotterdam"},
        {"St. Mary's", "St Marys"},   {"Saint-Malo", "Saint Malo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const StandardPort* port = listed.find(c.typed);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->name, c.port);
    }
    for (const StandardPort& port : listed.ports()) {
        for (const std::string& name : port.offeredNames()) {
            for (const char* notAPort : {"Platform", "Brug", "Bridge", "Unreferenced"}) {
                EXPECT_EQ(name.find(notAPort), std::string::npos) << name;
            }
        }
    }
    EXPECT_EQ(listed.find("North Cormorant"), nullptr);
    EXPECT_EQ(listed.find("Castletownbere Port"), nullptr);
    EXPECT_NE(listed.find("Castletownbere"), nullptr);

    // The record's own zero is Admiralty chart datum, not its computed LAT 0.33 m above it.
    const StandardPort& portsmouth = *listed.find("Portsmouth");
    EXPECT_NEAR(portsmouth.meanLevel, 2.93, 0.005);
    EXPECT_EQ(portsmouth.datum, "Admiralty chart datum");
    EXPECT_TRUE(portsmouth.chartDatumKnown);
    EXPECT_FALSE(portsmouth.napAboveDatum);

    const StandardPort& brest = *listed.find("Brest");
    EXPECT_EQ(brest.datum, "zéro hydrographique");
    EXPECT_TRUE(brest.chartDatumKnown);

    const StandardPort& vlissingen = *listed.find("Vlissingen");
    EXPECT_EQ(vlissingen.datum, "LAT");
    ASSERT_TRUE(vlissingen.napAboveDatum);
    EXPECT_DOUBLE_EQ(*vlissingen.napAboveDatum, 2.56);
    // Its tables and its harmonic constants disagree by up to 38.4 min (Rijkswaterstaat,
    // 2019); Dover's were never compared.
    EXPECT_EQ(vlissingen.timeAllowanceMins, 42);
    EXPECT_EQ(vlissingen.timeAllowanceLaterMins, 30);
    EXPECT_NE(vlissingen.timeAllowanceSource.find("Rijkswaterstaat"), std::string::npos);
    EXPECT_FALSE(listed.find("Dover")->timeAllowanceMins);
    // Hoek van Holland's tables print its high waters up to 47.5 min before its constants,
    // never after; its low waters anywhere in their flat trough.
    const StandardPort& hoek = *listed.find("Hook of Holland");
    EXPECT_EQ(hoek.timeAllowanceMins, 45);
    EXPECT_EQ(hoek.timeAllowanceLaterMins, 20);
    EXPECT_EQ(hoek.lowWaterTroughMetres, 0.13);

    // An Irish record stands on OD Malin, the charts' datum below it unpublished.
    EXPECT_FALSE(listed.find("Dublin")->chartDatumKnown);
}

} // namespace
} // namespace ebbrane
