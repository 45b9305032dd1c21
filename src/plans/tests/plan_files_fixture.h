#pragma once

// Plan tables made by hand, as the working tables of the catalogue hold them, for the tests of the plan
// files and of the plan tool.

#include "catalogue/plain_table.h"

#include <QFile>
#include <QString>
#include <QVariant>

#include <utility>

namespace duxo::plans::test {

using Fields = QList<std::pair<QString, QVariant>>;

// A header record of version "17b", assortment "A", a room of 420 x 380 x 260 and the stored views;
// `changes` replace fields (a null QVariant empties one).
inline catalogue::PlainTable headerTable(const Fields& changes = {})
{
    Fields fields{{"VERSION", "17b"}, {"SORTIMENT", "A"}, {"RAUMBREITE", 420.0}, {"RAUMTIEFE", 380.0},
                  {"RAUMHOEHE", 260.0}, {"FRONT", "FME03"}, {"FRONT2", "FME04"}, {"APL", "AP02"},
                  {"KORPUS", "KO02"}, {"SOCKEL", "SO02"}, {"REGAL", "RE02"}, {"NISCHE", "NI02"},
                  {"LH", "LH02"}, {"FLIESE", "FL02"}, {"DEKOFARBE", "DK02"}, {"GRIFF", "G100"},
                  {"BODEN", "BODEN2"}, {"WAND", "WAND2"}, {"WELE", "WFAR002"}, {"DECKE", "DECKE2"}};
    for (int slot = 1; slot <= 3; ++slot) {
        const QString n = QString::number(slot);
        fields << std::pair<QString, QVariant>{"cam" + n + "Y", 10.0 * slot}
               << std::pair<QString, QVariant>{"cam" + n + "Z", 300.0 + slot}
               << std::pair<QString, QVariant>{"cubeRAUMFIX" + n + "X", 200.0 + slot}
               << std::pair<QString, QVariant>{"cubeRAUMFIX" + n + "Y", 150.0 + slot}
               << std::pair<QString, QVariant>{"cubeRAUMFIX" + n + "Z", 190.0 + slot}
               << std::pair<QString, QVariant>{"cubeRAUMFIX" + n + "TURN", 30.0 * slot};
    }
    fields << std::pair<QString, QVariant>{"sphereSONNEX", 123.5} << std::pair<QString, QVariant>{"sphereSONNEZ", -40.0};

    catalogue::PlainTable table;
    QVariantList row;
    for (const auto& [name, value] : fields) {
        table.columns.append({name, value.typeId() == QMetaType::QString ? QStringLiteral("TEXT") : QStringLiteral("REAL")});
        row.append(value);
        for (const auto& [changed, to] : changes) {
            if (changed == name)
                row.last() = to;
        }
    }
    table.rows.append(row);
    return table;
}

// An empty position list with the columns of the working table.
inline catalogue::PlainTable positionTable()
{
    catalogue::PlainTable table;
    const std::pair<const char*, const char*> columns[] = {
        {"POS", "INTEGER"},        {"IDENT", "TEXT"},      {"ARTNR", "TEXT"},         {"ARTNRNEU", "TEXT"},
        {"BREITE", "REAL"},        {"HOEHE", "REAL"},      {"TIEFE", "REAL"},         {"ANSCHLAG", ""},
        {"FRONTNR", "INTEGER"},    {"SOCKELHINTEN", "REAL"}, {"SOCKELLINKS", "REAL"}, {"SOCKELRECHTS", "REAL"},
        {"APLLINKS", "REAL"},      {"APLRECHTS", "REAL"},  {"APLHINTEN", "REAL"},     {"SOCKEL", "INTEGER"},
        {"APL", "INTEGER"},        {"X", "REAL"},          {"Y", "REAL"},             {"Z", "REAL"},
        {"WINKEL", "REAL"},        {"PITCHANGLE", "REAL"}};
    for (const auto& [name, type] : columns)
        table.columns.append({QLatin1StringView(name), QLatin1StringView(type)});
    return table;
}

// Appends a record placed at plan (x, y) with the given sizes; every other field as an update leaves it.
inline void addPosition(catalogue::PlainTable& pos, const QString& ident, const QString& artnr, double breite,
                        double tiefe, double hoehe, double x, double y, const QVariant& anschlag = QStringLiteral("0"))
{
    QVariantList row;
    for (const auto& column : pos.columns) {
        const QString& c = column.name;
        QVariant v = 0;
        if (c == u"POS")
            v = qlonglong(pos.rows.size() + 2);
        else if (c == u"IDENT")
            v = ident;
        else if (c == u"ARTNR" || c == u"ARTNRNEU")
            v = artnr;
        else if (c == u"BREITE")
            v = breite;
        else if (c == u"TIEFE")
            v = tiefe;
        else if (c == u"HOEHE")
            v = hoehe;
        else if (c == u"ANSCHLAG")
            v = anschlag;
        else if (c == u"FRONTNR" || c == u"SOCKEL" || c == u"APL")
            v = qlonglong(1);
        else if (c == u"X")
            v = x;
        else if (c == u"Y")
            v = y;
        else
            v = 0.0;
        row.append(v);
    }
    pos.rows.append(row);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace duxo::plans::test
