#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <optional>

namespace duxo::plans {

// Reads little-endian values from a byte range that it never leaves. A read past the end yields zeros
// and marks the cursor overrun for good, so a parser may check once after a group of reads.
class ByteCursor {
public:
    explicit ByteCursor(QByteArrayView bytes, qsizetype fileOffset = 0)
        : m_bytes(bytes), m_fileOffset(fileOffset)
    {
    }

    bool overrun() const { return m_overrun; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    // Position in the whole file, for messages.
    qsizetype fileOffset() const { return m_fileOffset + m_pos; }

    std::optional<quint8> peek() const
    {
        if (m_overrun || remaining() < 1)
            return std::nullopt;
        return quint8(m_bytes[m_pos]);
    }

    QByteArrayView take(quint64 count)
    {
        if (m_overrun || count > quint64(remaining())) {
            m_overrun = true;
            return {};
        }
        const QByteArrayView part = m_bytes.sliced(m_pos, qsizetype(count));
        m_pos += qsizetype(count);
        return part;
    }

    // A cursor over the next count bytes, which this cursor skips.
    ByteCursor sub(quint64 count)
    {
        const qsizetype start = fileOffset();
        return ByteCursor(take(count), start);
    }

    quint8 u8() { return number<quint8>(); }
    quint16 u16() { return number<quint16>(); }
    quint32 u32() { return number<quint32>(); }
    quint64 u64() { return number<quint64>(); }

private:
    template<typename T>
    T number()
    {
        const QByteArrayView part = take(sizeof(T));
        return part.isEmpty() ? T(0) : qFromLittleEndian<T>(part.data());
    }

    QByteArrayView m_bytes;
    qsizetype m_fileOffset;
    qsizetype m_pos = 0;
    bool m_overrun = false;
};

} // namespace duxo::plans
