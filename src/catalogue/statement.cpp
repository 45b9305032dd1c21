/*
 * Wraps one sqlite3_stmt. The constructor prepares it, bind maps QVariant types onto SQLite's bind
 * functions, step and column read rows back as QVariants, and the destructor finalizes it. After a
 * failed prepare the object is invalid: bind, step, reset and columnCount then do nothing or
 * report failure, and error() keeps SQLite's message. The move operations hand the handle over, so
 * only one object ever finalizes it. execute runs SQL text directly, without a Statement.
 */
#include "statement.h"

#include <sqlite3.h>

#include <utility>

namespace duxo::catalogue {

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db)
{
    // The byte length is passed, so SQLite need not look for a terminator. The tail pointer is
    // null, so only the first statement in the text is prepared.
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        // On failure sqlite3_prepare_v2 leaves the handle null, and finalizing null does nothing,
        // so these lines only make the invalid state explicit.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// std::exchange leaves the source without a handle, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_error(std::move(other.m_error))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old handle is finalized before the new one is taken over, so assigning onto a valid
        // statement releases it. The self check stops a statement from finalizing its own handle.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool Statement::bind(int position, const QVariant& value)
{
    if (!m_stmt)
        return false;
    int rc = SQLITE_OK;
    // A null QVariant binds SQL NULL, whatever type it names.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        // Every integer kind, Bool included, widens to 64 bits: true binds 1 and false binds 0.
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. This is needed because the
            // local QByteArray is destroyed at the end of this block.
            rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default:
            // Any other value that converts to a string, such as a QString, is bound as UTF-8
            // text. A value that cannot convert binds nothing and leaves its type name in error().
            if (!value.canConvert<QString>()) {
                m_error = QStringLiteral("unsupported value type %1").arg(value.typeName());
                return false;
            }
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, position, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
    }
    // The message is taken from the connection, so it describes this bind's failure, for example a
    // parameter position out of range.
    if (rc != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

void Statement::reset(bool clearBindings)
{
    if (!m_stmt)
        return;
    // sqlite3_reset returns the last step's error again, which step has already recorded, so its
    // result is ignored here.
    sqlite3_reset(m_stmt);
    if (clearBindings)
        sqlite3_clear_bindings(m_stmt);
}

Statement::Step Statement::step()
{
    if (!m_stmt)
        return Step::Error;
    // SQLITE_BUSY and every other result code count as Error and store the connection's message.
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return Step::Error;
    }
}

bool Statement::exec()
{
    // Only one step runs, so a statement that yields a row makes exec return false. The reset runs
    // in every case, so the statement can run again with its bindings.
    const Step result = step();
    reset();
    return result == Step::Done;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const
{
    // Expects a valid statement; unlike columnCount, it does not check for one.
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant Statement::column(int column) const
{
    // Meant for after step() returned Row. The value's storage class, not the column's declared
    // type, picks the QVariant type, so text stored in an INTEGER column comes back as a QString.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // The byte count is read after the text pointer, as SQLite requires for the count to match
        // that text. Passing the length also keeps any embedded NUL characters.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        // An empty blob must stay a (non-null) value, not turn into NULL.
        QByteArray bytes(data ? data : "", sqlite3_column_bytes(m_stmt, column));
        return QVariant(bytes);
    }
    default:
        // SQLITE_NULL becomes an invalid QVariant, the same form bind turns into NULL.
        return QVariant();
    }
}

bool execute(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    // sqlite3_exec runs every statement in the text in turn, so this also serves BEGIN, COMMIT and
    // ROLLBACK.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

} // namespace duxo::catalogue

