#include "ui/tables/secondary_port_store.h"

#include <QCollator>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace ebbrane::secondary_ports {
namespace {

const QString kPorts = QStringLiteral("secondaryPorts");

// In the order of TableField: the names the file gives the boxes.
constexpr const char* kKeys[kTableFieldCount] = {
    "hwTime1",
    "hwTime2",
    "lwTime1",
    "lwTime2",
    "mhws",
    "mhwn",
    "mlwn",
    "mlws",
    "hwTimeDifference1",
    "hwTimeDifference2",
    "lwTimeDifference1",
    "lwTimeDifference2",
    "heightDifferenceMHWS",
    "heightDifferenceMHWN",
    "heightDifferenceMLWN",
    "heightDifferenceMLWS",
    "seasonalChangeStandard",
    "seasonalChangeSecondary",
};

bool optional(TableField field) {
    return field == TableField::SeasonalStandard || field == TableField::SeasonalSecondary;
}

QString encoded(QString name) {
    return name.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"));
}

QString groupOf(const QString& name) {
    return kPorts + QLatin1Char('/') + encoded(name);
}

bool isSaved(QSettings& settings, const QString& name) {
    settings.beginGroup(kPorts);
    const bool saved = settings.childGroups().contains(encoded(name));
    settings.endGroup();
    return saved;
}

QString nameOf(const QString& group) {
    return QUrl::fromPercentEncoding(group.toUtf8());
}

QString fieldName(TableField field) {
    return QString::fromUtf8(TableFieldName(field).data(),
                             static_cast<qsizetype>(TableFieldName(field).size()));
}

// Reads the port of the group the settings stand in, or says why it cannot be read.
QString readPort(QSettings& settings, SavedPort& port) {
    for (std::size_t i = 0; i < kTableFieldCount; ++i) {
        const auto field = static_cast<TableField>(i);
        const QString key = QLatin1String(kKeys[i]);
        if (!settings.contains(key)) {
            if (optional(field)) {
                continue;
            }
            return QStringLiteral("%1 is missing").arg(fieldName(field));
        }
        const QVariant value = settings.value(key);
        QString text;
        if (value.typeId() == QMetaType::QStringList) {
            // A decimal comma typed into the file by hand, without quotes, reads as a list.
            text = value.toStringList().join(QLatin1Char(','));
        } else if (value.typeId() == QMetaType::QString) {
            text = value.toString();
        } else {
            return QStringLiteral("%1 is not text").arg(fieldName(field));
        }
        port.texts[i] = text.toStdString();
    }
    const TableReading reading = ReadSecondaryPortTable(port.texts);
    return reading.refusals.empty() ? QString()
                                    : QString::fromStdString(reading.refusals.front().message);
}

QString written(QSettings& settings) {
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        return QStringLiteral("The ports could not be saved: %1 cannot be written")
            .arg(settings.fileName());
    case QSettings::FormatError:
        return QStringLiteral("The ports could not be saved: %1 is damaged, and is left as it is")
            .arg(settings.fileName());
    }
    return {};
}

// A file that cannot be read whole is not written at all: writing it would drop what could
// not be read, the sailor's own lines perhaps.
QString damaged(QSettings& settings) {
    settings.childGroups(); // the file is read at the first question put to it
    return settings.status() == QSettings::FormatError
               ? QStringLiteral("The ports could not be saved: %1 is damaged, and is left as "
                                "it is")
                     .arg(settings.fileName())
               : QString();
}

} // namespace

SavedPorts readAll() {
    SavedPorts read;
    QSettings settings;
    if (settings.status() == QSettings::FormatError) {
        read.unreadable
            << QStringLiteral("%1 is damaged: some ports may be missing").arg(settings.fileName());
    }
    settings.beginGroup(kPorts);
    for (const QString& group : settings.childGroups()) {
        SavedPort port{nameOf(group), {}};
        settings.beginGroup(group);
        const QString why = port.name.trimmed().isEmpty() ? QStringLiteral("it has no name")
                                                          : readPort(settings, port);
        settings.endGroup();
        if (why.isEmpty()) {
            read.ports.push_back(std::move(port));
        } else {
            read.unreadable
                << QStringLiteral("Port '%1' could not be read: %2").arg(port.name, why);
        }
    }
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    byName.setNumericMode(true);
    std::sort(read.ports.begin(), read.ports.end(),
              [&](const SavedPort& a, const SavedPort& b) { return byName(a.name, b.name); });
    return read;
}

QString save(const SavedPort& port) {
    QSettings settings;
    if (QString why = damaged(settings); !why.isEmpty()) {
        return why;
    }
    const QString group = groupOf(port.name);
    settings.remove(group);
    settings.beginGroup(group);
    for (std::size_t i = 0; i < kTableFieldCount; ++i) {
        settings.setValue(QLatin1String(kKeys[i]), QString::fromStdString(port.texts[i]));
    }
    settings.endGroup();
    return written(settings);
}

QString remove(const QString& name) {
    QSettings settings;
    if (QString why = damaged(settings); !why.isEmpty()) {
        return why;
    }
    settings.remove(groupOf(name));
    return written(settings);
}

QString rename(const QString& from, const QString& to) {
    QSettings settings;
    if (QString why = damaged(settings); !why.isEmpty()) {
        return why;
    }
    const QString oldGroup = groupOf(from);
    const QString newGroup = groupOf(to);
    if (oldGroup == newGroup) {
        return {};
    }
    if (isSaved(settings, to)) {
        return QStringLiteral("A port named '%1' is saved already").arg(to);
    }
    // Every key goes with the port, those this program does not know among them.
    settings.beginGroup(oldGroup);
    const QStringList keys = settings.allKeys();
    QList<QVariant> values;
    for (const QString& key : keys) {
        values << settings.value(key);
    }
    settings.endGroup();
    settings.remove(newGroup);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        settings.setValue(newGroup + QLatin1Char('/') + keys[i], values[i]);
    }
    settings.remove(oldGroup);
    return written(settings);
}

} // namespace ebbrane::secondary_ports
