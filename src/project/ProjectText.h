#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Text helpers shared by the readers of a game project's files. Every file of a downloaded
// project is outside input, so reading is defensive: only regular files of bounded size that
// stay inside their folder once links are resolved.
namespace zindle::ProjectText {

// Larger files count as unreadable: project files, READMEs and licences are far smaller, and a
// crafted archive must not make the launcher load gigabytes.
inline constexpr qint64 maxFileSize = 16 * 1024 * 1024;

// The bytes of the file `name` in `folder`, or nothing when it is missing, not a regular file,
// resolves outside `folder`, is larger than maxFileSize or cannot be read. It is opened without
// waiting, so a FIFO in its place cannot block.
std::optional<QByteArray> readBytes(const QString& folder, const QString& name);

// The whole text of the file `name` in `folder`, as readBytes() finds it, or nothing when it is
// not valid UTF-8. A leading byte-order mark is dropped.
std::optional<QString> readFile(const QString& folder, const QString& name);

// `bytes` as UTF-8, each sequence that is not valid UTF-8 turned into U+FFFD, so that the rest
// still reads. A leading byte-order mark is dropped.
QString decodeWhatCanBeDecoded(const QByteArray& bytes);

// Whether the file `name` in `folder` is a regular file larger than maxFileSize, which
// readFile() does not read.
bool isTooLarge(const QString& folder, const QString& name);

// The longest line a project's document gives the window, in characters: more is cut and ends
// with an ellipsis, so a README or licence with a huge first line cannot swamp the window.
inline constexpr qsizetype maxLineLength = 300;
QString shortened(const QString& line);

enum class EmptyLines { Drop, Keep };

// The lines of `text`, split at each line feed. A carriage return that ends a line is dropped,
// so that a file saved with CRLF line ends reads like its LF twin.
QStringList lines(QStringView text, EmptyLines empty);

// `text` as a whole decimal integer: an optional single "+" or "-", one or more ASCII digits and
// nothing else, within the signed 64-bit range.
std::optional<qint64> wholeNumber(QStringView text);

// A project file's string value as the engine reads it: the text between the double quotes with
// its escapes decoded (\" \\ \n \t \r \b \f, \uXXXX, and Godot 4's \UXXXXXX; any other
// escaped character stands for itself). A value that is not quoted, or whose closing quote is
// missing, is taken as written up to the end, without the quotes and spaces around it.
QString godotString(QStringView value);

} // namespace zindle::ProjectText
