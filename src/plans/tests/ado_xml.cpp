/*
 * A test helper that parses an XML recordset into a Table to compare with what the reader under
 * test produces. AdoXmlLoader walks the stream once. Each s:AttributeType starts a column, and the
 * s:datatype after it sets its type, size and further flags. Each z:row becomes a Row whose state
 * comes from the innermost enclosing rs: section. An rs:original row is not stored; its values are
 * kept in m_original and serve as both originals and base of the rs:update rows after it.
 */
#include "ado_xml.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace duxo::plans::test {

namespace {

// Maps dt:type to a ColumnType, using rs:dbtype as well for number, dateTime and string: a string
// with dbtype str is narrow, any other string is wide. Unknown pairs give empty, which load
// reports as an unknown data type.
std::optional<ColumnType> columnType(QStringView type, QStringView dbType)
{
    if (type == u"int")
        return ColumnType::Integer;
    if (type == u"i2")
        return ColumnType::SmallInt;
    if (type == u"r4")
        return ColumnType::Single;
    if (type == u"float")
        return ColumnType::Double;
    if (type == u"boolean")
        return ColumnType::Boolean;
    if (type == u"number" && dbType == u"currency")
        return ColumnType::Currency;
    if (type == u"dateTime" && dbType == u"variantdate")
        return ColumnType::Date;
    if (type == u"bin.hex")
        return ColumnType::Bytes;
    if (type == u"string")
        return dbType == u"str" ? ColumnType::NarrowText : ColumnType::WideText;
    return std::nullopt;
}

// Text that does not parse becomes 0 or an invalid date rather than an error, and only the exact
// text True is true.
QVariant valueFromText(ColumnType type, const QString& text)
{
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
        return text.toInt();
    case ColumnType::Single:
        return text.toFloat();
    case ColumnType::Double:
    case ColumnType::Currency:
        return text.toDouble();
    case ColumnType::Date: {
        // The parsed date and time are labelled UTC unchanged, as toColumnValue does with dates.
        const QDateTime local = QDateTime::fromString(text, Qt::ISODate);
        return QDateTime(local.date(), local.time(), Qt::UTC);
    }
    case ColumnType::Boolean:
        return text == u"True";
    case ColumnType::Bytes:
        return QByteArray::fromHex(text.toLatin1());
    case ColumnType::NarrowText:
    case ColumnType::WideText:
        return text;
    }
    return {};
}

QStringView attribute(const QXmlStreamAttributes& attributes, const char* qualifiedName)
{
    return attributes.value(QLatin1StringView(qualifiedName));
}

bool isTrue(const QXmlStreamAttributes& attributes, const char* qualifiedName)
{
    return attribute(attributes, qualifiedName) == u"true";
}

class AdoXmlLoader {
public:
    explicit AdoXmlLoader(const QByteArray& xml) : m_xml(xml) {}

    std::optional<Table> load(QString* error)
    {
        // Used as a stack: end tags pop it, so a z:row takes the innermost section, and a row
        // outside any section is Unchanged.
        QStringList section; // rs:insert, rs:update, rs:delete or rs:original we are in
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Section end tags are handled before the start-element test, since they are end
            // elements.
            if (m_xml.isEndElement() && isSection(m_xml.qualifiedName())) {
                section.removeLast();
                continue;
            }
            if (!m_xml.isStartElement())
                continue;
            const QStringView name = m_xml.qualifiedName();
            // Each element is handled on its start tag. A later unknown data type overwrites
            // m_error but does not stop the walk.
            if (name == u"s:AttributeType")
                startColumn();
            else if (name == u"s:datatype" && !describeColumn())
                m_error = QStringLiteral("unknown data type %1").arg(attribute(m_xml.attributes(), "dt:type"));
            else if (isSection(name))
                section.append(name.toString());
            else if (name == u"z:row")
                addRow(section.isEmpty() ? QString() : section.last());
        }
        // An XML parse error replaces any data type error.
        if (m_xml.hasError())
            m_error = m_xml.errorString();
        if (!m_error.isEmpty()) {
            *error = m_error;
            return std::nullopt;
        }
        return m_table;
    }

private:
    static bool isSection(QStringView name)
    {
        return name == u"rs:insert" || name == u"rs:update" || name == u"rs:delete" || name == u"rs:original";
    }

    // Sets only the name and the Write and Nullable flags; the type stays WideText and the size 0
    // until the following s:datatype.
    void startColumn()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        Column column;
        column.name = attribute(attributes, "name").toString();
        if (isTrue(attributes, "rs:write"))
            column.flags |= ColumnFlag::Write;
        if (isTrue(attributes, "rs:nullable"))
            column.flags |= ColumnFlag::Nullable;
        m_table.columns.append(column);
    }

    // Amends the column started last. Fixed-width types take their width from fixedWidth and
    // others from dt:maxLength, so an int column has size 4 whatever the XML says.
    bool describeColumn()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        Column& column = m_table.columns.last();
        const std::optional<ColumnType> type =
            columnType(attribute(attributes, "dt:type"), attribute(attributes, "rs:dbtype"));
        if (!type)
            return false;
        column.type = *type;
        column.size = fixedWidth(*type) != 0 ? fixedWidth(*type) : attribute(attributes, "dt:maxLength").toUInt();
        column.precision = attribute(attributes, "rs:precision").toUInt();
        if (isTrue(attributes, "rs:fixedlength"))
            column.flags |= ColumnFlag::FixedLength;
        if (isTrue(attributes, "rs:maybenull"))
            column.flags |= ColumnFlag::MayBeNull;
        if (isTrue(attributes, "rs:long"))
            column.flags |= ColumnFlag::Long;
        return true;
    }

    // Values of the row's attributes over base; rs:forcenull lists the columns set to null.
    QVariantList rowValues(QVariantList base) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const Column& column = m_table.columns[i];
            // Attributes are named after columns. A column missing from the row keeps its base
            // value: null for most rows, the original's for updates.
            if (attributes.hasAttribute(column.name))
                base[i] = valueFromText(column.type, attributes.value(column.name).toString());
        }
        // rs:forcenull is a space-separated list; names are matched regardless of case through
        // columnIndex, and unknown names are skipped.
        const QStringList forcedNull = attribute(attributes, "rs:forcenull").toString().split(u' ', Qt::SkipEmptyParts);
        for (const QString& name : forcedNull) {
            if (const int index = m_table.columnIndex(name); index >= 0)
                base[index] = QVariant();
        }
        return base;
    }

    void addRow(const QString& section)
    {
        // One null per column, the base for every row that is not an update.
        const QVariantList nulls(m_table.columns.size());
        if (section == u"rs:original") {
            m_original = rowValues(nulls);
            return;
        }
        Row row;
        if (section == u"rs:update") {
            row.state = RowState::Changed;
            // An update row lists only the changed columns, so the rest come from the preceding
            // original.
            row.values = rowValues(m_original);
            row.originals = m_original;
        } else {
            row.state = section == u"rs:insert" ? RowState::Inserted
                : section == u"rs:delete"       ? RowState::Deleted
                                                : RowState::Unchanged;
            row.values = rowValues(nulls);
        }
        m_table.rows.append(row);
    }

    QXmlStreamReader m_xml;
    Table m_table;
    // Values of the latest rs:original row, read by the rs:update rows that follow it.
    QVariantList m_original;
    // Set by an unknown data type or an XML error; when it is not empty, load fails.
    QString m_error;
};

} // namespace

std::optional<Table> tableFromAdoXml(const QByteArray& xml, QString* error)
{
    return AdoXmlLoader(xml).load(error);
}

} // namespace duxo::plans::test
