/*
 * Builds the reader's error messages as pairs of texts, German first and English second. Both
 * texts of a pair are filled from the same arguments, so a caller can show either language. The
 * fragments passed to damaged, unsupported and tooLarge are set into a fixed sentence that adds
 * the full stop.
 */
#include "plans/adtg_errors.h"

namespace duxo::plans::adtg {

AdtgError notATablegram()
{
    return {QStringLiteral("Die Datei ist keine im ADTG-Format gespeicherte Tabelle."),
            QStringLiteral("The file is not a table saved in the ADTG format.")};
}

AdtgError truncated(qsizetype fileSize)
{
    return {QStringLiteral("Die Datei ist unvollständig: Sie endet nach %1 Bytes mitten in der Tabelle.")
                .arg(fileSize),
            QStringLiteral("The file is incomplete: it ends after %1 bytes in the middle of the table.").arg(fileSize)};
}

AdtgError damaged(qsizetype offset, const QString& german, const QString& english)
{
    return {QStringLiteral("Die Datei ist beschädigt: %1 (Byte %2).").arg(german).arg(offset),
            QStringLiteral("The file is damaged: %1 (byte %2).").arg(english).arg(offset)};
}

AdtgError unsupported(const QString& german, const QString& english)
{
    return {QStringLiteral("Die Tabelle kann nicht gelesen werden: %1.").arg(german),
            QStringLiteral("The table cannot be read: %1.").arg(english)};
}

AdtgError tooLarge(const QString& german, const QString& english)
{
    return {QStringLiteral("Die Tabelle ist zu groß für eine Planung: %1.").arg(german),
            QStringLiteral("The table is too large for a plan: %1.").arg(english)};
}

AdtgError unknownEncoding(const char* name)
{
    // fromLatin1 turns each byte of the name into one character, so any name can be shown without
    // a decoding step.
    const QString encoding = QString::fromLatin1(name);
    return {QStringLiteral("Die Zeichenkodierung „%1“ ist unbekannt.").arg(encoding),
            QStringLiteral("The character encoding \"%1\" is unknown.").arg(encoding)};
}

} // namespace duxo::plans::adtg
