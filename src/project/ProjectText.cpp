/*
 * Loads files from a project folder and takes their text apart into lines, numbers and quoted
 * values. readFile() goes through readBytes(), which checks the path and leaves the actual read to
 * FileOperations, and then insists on valid UTF-8. The text functions work purely in memory.
 * Nothing is remembered between calls. Reading and number parsing report failure as an empty
 * optional, while godotString() and decodeWhatCanBeDecoded() return as much as they could make
 * out.
 */
#include "project/ProjectText.h"

#include "platform/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

namespace zindle::ProjectText {

namespace {

// Both paths must be canonical, as the test only compares text. The folder gets a closing slash
// first; without it "/games/race2/a" would count as inside "/games/race". QFileInfo gives an empty
// canonical path for a file that does not exist, which is refused here.
bool liesInside(const QString& canonicalFile, const QString& canonicalFolder) {
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty())
        return false;
    const QString prefix = canonicalFolder.endsWith(QLatin1Char('/'))
                               ? canonicalFolder
                               : canonicalFolder + QLatin1Char('/');
    return canonicalFile.startsWith(prefix);
}

} // namespace

std::optional<QByteArray> readBytes(const QString& folder, const QString& name) {
    const QFileInfo file(QDir(folder).filePath(name));
    // isFile() is false for folders, pipes and devices, which could block or never end.
    if (!file.isFile() || file.size() > maxFileSize)
        return std::nullopt;
    // Resolving both sides lets a folder that is itself reached through a link match, while a name
    // with ".." or a link that leads out is refused.
    if (!liesInside(file.canonicalFilePath(), QFileInfo(folder).canonicalFilePath()))
        return std::nullopt;
    // Checked again on what is opened: the file may have changed since.
    return FileOperations::readRegularFile(file.filePath(), maxFileSize);
}

std::optional<QString> readFile(const QString& folder, const QString& name) {
    const std::optional<QByteArray> bytes = readBytes(folder, name);
    if (!bytes)
        return std::nullopt;
    // Stateless, so that a multi-byte sequence cut off at the end counts as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so the text must be built before
    // hasError() is asked.
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeWhatCanBeDecoded(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

bool isTooLarge(const QString& folder, const QString& name) {
    const QFileInfo file(QDir(folder).filePath(name));
    return file.isFile() && file.size() > maxFileSize;
}

QString shortened(const QString& line) {
    if (line.size() <= maxLineLength)
        return line;
    qsizetype keep = maxLineLength;
    // Never half a character made of two UTF-16 units.
    if (line.at(keep - 1).isHighSurrogate())
        --keep;
    return line.left(keep) + QChar(0x2026);
}

QStringList lines(QStringView text, EmptyLines empty) {
    QStringList result;
    for (QStringView line : text.tokenize(u'\n')) {
        // Done before the emptiness test, so that a line holding just a carriage return counts as
        // empty.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (empty == EmptyLines::Keep || !line.isEmpty())
            result.append(line.toString());
    }
    return result;
}

std::optional<qint64> wholeNumber(QStringView text) {
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;

    // The magnitude is gathered as unsigned so that the most negative value fits.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = c.unicode() - u'0';
        // Tests before multiplying, so magnitude cannot wrap. For a positive number the limit ends
        // in 807: after 922337203685477580 a 7 still fits, while an 8 lowers the quotient to
        // 922337203685477579 and is refused.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return qint64(magnitude);
    // A magnitude of 2^63 has no positive qint64 to negate, so the minimum is returned directly.
    return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
}

QString godotString(QStringView value) {
    const auto isQuoteOrSpace = [](QChar c) { return c == u'"' || c == u' '; };
    qsizetype begin = 0;
    while (begin < value.size() && value.at(begin) == u' ')
        ++begin;
    if (begin == value.size() || value.at(begin) != u'"') {
        qsizetype end = value.size();
        while (end > begin && isQuoteOrSpace(value.at(end - 1)))
            --end;
        return value.sliced(begin, end - begin).toString();
    }

    QString decoded;
    for (qsizetype i = begin + 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'"')
            return decoded;
        // A backslash at the very end has nothing to escape and is kept, which also keeps the read
        // below within the value.
        if (c != u'\\' || i + 1 == value.size()) {
            decoded += c;
            continue;
        }
        const QChar escaped = value.at(++i);
        switch (escaped.unicode()) {
        case u'b':
            decoded += QChar(0x08);
            break;
        case u't':
            decoded += QChar(0x09);
            break;
        case u'n':
            decoded += QChar(0x0A);
            break;
        case u'f':
            decoded += QChar(0x0C);
            break;
        case u'r':
            decoded += QChar(0x0D);
            break;
        case u'u':
        case u'U': {
            // Four hexadecimal digits, or six after a capital U; a UTF-16 pair written as two
            // escapes joins up by itself.
            const qsizetype digits = escaped == u'u' ? 4 : 6;
            // left() returns fewer characters near the end of the value, so allHex checks the
            // length too.
            const QStringView hex = value.sliced(i + 1).left(digits);
            const bool allHex =
                hex.size() == digits && std::all_of(hex.begin(), hex.end(), [](QChar d) {
                    return (d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f') ||
                           (d >= u'A' && d <= u'F');
                });
            // 0x110000 is one past the last Unicode code point, so bad digits and a too large \U
            // value both stop the decoding below, with the text so far kept.
            const uint code = allHex ? hex.toUInt(nullptr, 16) : 0x110000;
            if (code > 0x10FFFF)
                return decoded;
            const auto character = char32_t(code);
            decoded += QChar::requiresSurrogates(character) ? QString::fromUcs4(&character, 1)
                                                            : QString(QChar(char16_t(code)));
            // Leaves i on the last digit; the loop's own step moves past it.
            i += digits;
            break;
        }
        default:
            decoded += escaped;
            break;
        }
    }
    // No closing quote: everything up to the end, without the spaces and quotes that end it.
    while (!decoded.isEmpty() && isQuoteOrSpace(decoded.back()))
        decoded.chop(1);
    return decoded;
}

} // namespace zindle::ProjectText
