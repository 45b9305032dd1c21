#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace duxo::catalogue {

// A whole table in memory, the form in which the working tables travel to and from plan files.
// A row holds one value per column, in column order; an invalid QVariant is NULL.
struct PlainTable {
    struct Column {
        QString name;
        QString declaredType; // as the database declares it ("TEXT", "REAL", "INTEGER", "" for none)
    };
    QList<Column> columns;
    QList<QVariantList> rows;

    int columnIndex(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

} // namespace duxo::catalogue
