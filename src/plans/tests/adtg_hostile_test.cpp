/*
 * Feeds readAdtg damaged, foreign, truncated and oversized input and checks that each is refused
 * with a message of the expected kind instead of being misread, hanging or crashing. Most cases
 * write a valid file with writeAdtg, overwrite bytes at known offsets and compare the start of the
 * English message; the German text is only checked for being there. Vector files are cut at every
 * length and damaged at random with fixed seeds, so any failure repeats. The last cases check the
 * row and value limits and odd text lengths.
 */
#include "test_files.h"

#include "plans/adtg_reader.h"
#include "plans/adtg_writer.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace duxo::plans {
namespace {

using test::kVectorEncoding;

// The full message for input that is not an ADTG table at all; foreignFilesAreNotTakenForTables
// compares against it exactly.
const QString kNotAdtg = QStringLiteral("The file is not a table saved in the ADTG format.");

// Gives the English error, or a marker when the read succeeded, so assertions can always print
// something.
std::string englishError(const AdtgReadResult& result)
{
    return result.error ? result.error->english.toStdString() : std::string("(read without error)");
}

// A one-column table; its column descriptor starts at test::columnDescriptorsOffset.
QByteArray oneColumnFile(const Column& column, const QVariantList& values)
{
    // Each value becomes an Unchanged row without originals.
    Table table{{column}, {}};
    for (const QVariant& value : values)
        table.rows.append({RowState::Unchanged, {value}, {}});
    return writeAdtg(table);
}

// Offsets inside a column descriptor written for a one-character column name.
constexpr qsizetype kOrdinalAt = 6;
constexpr qsizetype kNameLengthAt = 8;
// The type, size and flags follow the name, so their offsets assume its single character.
constexpr qsizetype kTypeAt = 12;
constexpr qsizetype kSizeAt = 14;
constexpr qsizetype kFlagsAt = 26;

// A vector cut anywhere from 1 byte up to one short of whole must fail with the incomplete message
// in both languages, never with another error or a successful read.
TEST(AdtgHostile, everyTruncationIsReportedAsIncomplete)
{
    const QStringList paths = test::adtgVectorPaths();
    ASSERT_FALSE(paths.isEmpty()) << "no vectors; DUXO_TEST_DATA must name the repository root";
    for (const QString& path : paths) {
        const QByteArray whole = test::readFile(path);
        // A vector of n bytes is read n-1 times, so the cost grows with the square of its size.
        for (qsizetype length = 1; length < whole.size(); ++length) {
            const AdtgReadResult read = readAdtg(whole.first(length), kVectorEncoding);
            ASSERT_FALSE(read.ok()) << path.toStdString() << " cut to " << length;
            ASSERT_TRUE(read.error->english.startsWith(u"The file is incomplete"))
                << path.toStdString() << " cut to " << length << ": " << englishError(read);
            ASSERT_TRUE(read.error->german.startsWith(u"Die Datei ist unvollständig"));
        }
    }
}

TEST(AdtgHostile, foreignFilesAreNotTakenForTables)
{
    // The valid file is the base of three copies, each with one byte changed: the signature, the
    // first token and the header length.
    const QByteArray valid = oneColumnFile(numberColumn(QStringLiteral("A"), ColumnType::Integer), {1});
    QByteArray wrongSignature = valid;
    wrongSignature[4] = '?';
    QByteArray wrongToken = valid;
    wrongToken[0] = 0x02;
    QByteArray shortHeader = valid;
    shortHeader[1] = 6;
    // Besides these, an empty input, three bytes of text, an XML opening and a fixed byte
    // sequence; every one must give kNotAdtg.
    const QList<QByteArray> files{
        QByteArray(),
        QByteArray("TG!"),
        QByteArray("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'>"),
        QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"),
        wrongSignature,
        wrongToken,
        shortHeader,
    };
    for (const QByteArray& file : files) {
        const AdtgReadResult read = readAdtg(file);
        EXPECT_FALSE(read.ok());
        // On failure the first 16 bytes are printed in hex to tell the cases apart.
        EXPECT_EQ(englishError(read), kNotAdtg.toStdString()) << file.left(16).toHex().toStdString();
    }
}

TEST(AdtgHostile, randomBytesAreRefused)
{
    // A fixed seed, so the same 200 inputs of 1 to 599 bytes run every time.
    QRandomGenerator random(17);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(random.bounded(1, 600), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        // Only the refusal is checked here, not which message.
        EXPECT_FALSE(readAdtg(bytes).ok());
    }
}

// Flipped bytes anywhere in real files must give a table or a message, never a crash or a hang.
TEST(AdtgHostile, damagedVectorsGiveATableOrAMessage)
{
    // Each vector gets 100 copies with 1 to 3 bytes overwritten at random. A read may succeed, but
    // a failure needs text in both languages.
    QRandomGenerator random(4711);
    for (const QString& path : test::adtgVectorPaths()) {
        const QByteArray whole = test::readFile(path);
        for (int round = 0; round < 100; ++round) {
            QByteArray damaged = whole;
            for (int flips = random.bounded(1, 4); flips > 0; --flips)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            const AdtgReadResult read = readAdtg(damaged, kVectorEncoding);
            if (!read.ok()) {
                EXPECT_FALSE(read.error->german.isEmpty() || read.error->english.isEmpty());
            }
        }
    }
}

// One overwrite of a valid file: `what` names the case, `bytes` replace as many bytes at `offset`,
// and `englishStart` is the expected start of the English message.
struct Patch {
    const char* what;
    qsizetype offset;
    QByteArray bytes;
    const char* englishStart;
};

void expectRefused(const QByteArray& valid, const Patch& patch)
{
    QByteArray file = valid;
    // Replacing with the same length overwrites in place, so the size and every later offset stay
    // the same.
    file.replace(patch.offset, patch.bytes.size(), patch.bytes);
    const AdtgReadResult read = readAdtg(file);
    ASSERT_FALSE(read.ok()) << patch.what;
    EXPECT_TRUE(read.error->english.startsWith(QLatin1String(patch.englishStart)))
        << patch.what << ": " << englishError(read);
    EXPECT_FALSE(read.error->german.isEmpty());
}

// The value as four little-endian bytes, for overwriting 32-bit fields.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

TEST(AdtgHostile, unsupportedAndMalformedStructuresAreNamed)
{
    const QByteArray number = oneColumnFile(numberColumn(QStringLiteral("A"), ColumnType::Integer), {1});
    const qsizetype column = test::columnDescriptorsOffset(number);
    // The row's token sits seven bytes before the end of this file of one Integer row.
    const qsizetype rowToken = number.size() - 7;
    const char* cannotRead = "The table cannot be read: ";
    const char* damaged = "The file is damaged: ";
    // Each patch stands for one structure: features the reader does not support must start with
    // cannotRead, malformed ones with damaged.
    const Patch patches[] = {
        {"big-endian", 7, QByteArray(1, 0x01), cannotRead},
        {"unicode text flag", 8, QByteArray(1, 0x01), cannotRead},
        {"decimal column", column + kTypeAt, QByteArray::fromHex("0e00"),
         "The table cannot be read: column \"A\" has the type 0x0e"},
        {"chapter column", column + kFlagsAt, le32(0x2014), cannotRead},
        {"second column ordinal", column + kOrdinalAt, QByteArray::fromHex("0200"), damaged},
        {"name beyond its descriptor", column + kNameLengthAt, QByteArray::fromHex("ff00"), damaged},
        {"unknown row token", rowToken, QByteArray(1, 0x42), damaged},
        {"child row", rowToken, QByteArray(1, char(0x87)), cannotRead},
    };
    for (const Patch& patch : patches)
        expectRefused(number, patch);
}

TEST(AdtgHostile, lengthsBeyondTheFileAreNotBelieved)
{
    Column longText = textColumn(QStringLiteral("T"), 4000, TextKind::Long);
    const QByteArray text = oneColumnFile(longText, {QStringLiteral("abc")});
    // The value's length comes after the presence map, before the six bytes of "abc" and the end token.
    const qsizetype valueLengthAt = text.size() - 1 - 6 - 4;
    const char* incomplete = "The file is incomplete";
    // A length of 0x7FFFFFF0 runs past the file and reads as incomplete; 0xFFFFFFF0 is -16 as a
    // signed 32-bit value and reads as damaged.
    const Patch patches[] = {
        {"huge long length", valueLengthAt, le32(0x7FFFFFF0), incomplete},
        {"negative long length", valueLengthAt, le32(0xFFFFFFF0), "The file is damaged"},
    };
    for (const Patch& patch : patches)
        expectRefused(text, patch);

    // The size becomes 0xFFFFFFFF characters and the flags 0x34, which is Write, FixedLength and
    // Nullable; a fixed text that long cannot fit in the file, so the read must end as incomplete.
    QByteArray hugeFixed = text;
    hugeFixed.replace(test::columnDescriptorsOffset(text) + kSizeAt, 4, le32(0xFFFFFFFF));
    expectRefused(hugeFixed, {"fixed text of 4 GiB characters", test::columnDescriptorsOffset(text) + kFlagsAt,
                              le32(0x34), incomplete});
}

// Values of a fixed text column of no characters cost no input, so each one-byte row would make a value
// per column: a small file must not build a table thousands of times its size.
TEST(AdtgHostile, rowsAndValuesCostInput)
{
    Table table;
    for (int c = 0; c < 200; ++c)
        table.columns.append(textColumn(QStringLiteral("C%1").arg(c), 0, TextKind::Fixed));
    for (Column& column : table.columns)
        column.flags &= ~ColumnFlags(ColumnFlag::Nullable | ColumnFlag::MayBeNull);
    table.rows.append({RowState::Unchanged, QVariantList(200, QString()), {}});
    QByteArray file = writeAdtg(table);
    // The unpatched file must read, so the later refusal comes from the inserted tokens alone.
    ASSERT_TRUE(readAdtg(file).ok()) << englishError(readAdtg(file));
    // 150,000 row tokens before the last byte would give 150,000 × 200 = 30 million values from
    // about 150 KB; the reader must stop with the more-values-than-bytes message.
    file.insert(file.size() - 1, QByteArray(150'000, char(adtg::OriginalRowToken)));
    const AdtgReadResult read = readAdtg(file);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(englishError(read).find("more values than bytes"), std::string::npos) << englishError(read);
}

TEST(AdtgHostile, tablesBeyondTheLimitsAreTooLarge)
{
    Table table{{numberColumn(QStringLiteral("A"), ColumnType::Integer), numberColumn(QStringLiteral("B"), ColumnType::Integer)}, {}};
    for (int r = 0; r < 10; ++r)
        table.rows.append({RowState::Unchanged, {r, r}, {}});
    const QByteArray file = writeAdtg(table);
    // The file holds 10 rows of 2 columns, 20 values. The first limit is rows and the second
    // values, so 10 and 1000 pass, 9 rows fail on rows and 19 values fail on values.
    const std::pair<AdtgLimits, const char*> cases[] = {
        {{10, 1000}, ""},
        {{9, 1000}, "The table is too large for a plan: more than 9 rows."},
        {{100, 19}, "The table is too large for a plan: more than 19 values."},
    };
    for (const auto& [limits, error] : cases) {
        const AdtgReadResult read = readAdtg(file, adtg::kDefaultNarrowEncoding, limits);
        // An empty expected text means the read must succeed.
        EXPECT_EQ(read.ok() ? std::string() : englishError(read), error);
    }
}

TEST(AdtgHostile, oddUnicodeLengthsAreRefused)
{
    const QByteArray text = oneColumnFile(textColumn(QStringLiteral("T"), 20), {QStringLiteral("ab")});
    // "ab" takes 4 bytes of UTF-16 before the end token, with its one-byte length just before; 3
    // there is a length no UTF-16 text can have.
    const qsizetype lengthAt = text.size() - 1 - 4 - 1;
    expectRefused(text, {"odd length", lengthAt, QByteArray(1, 0x03), "The file is damaged"});
}

} // namespace
} // namespace duxo::plans
