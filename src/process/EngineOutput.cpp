#include "process/EngineOutput.h"

namespace zindle::EngineOutput {

namespace {

bool startsWithWord(const QString& entry, QLatin1String word) {
    return entry.trimmed().startsWith(word, Qt::CaseSensitive);
}

bool isErrorLine(const QString& entry) {
    return startsWithWord(entry, QLatin1String("ERROR:")) ||
           startsWithWord(entry, QLatin1String("SCRIPT ERROR:"));
}

// Godot 3 writes "At:", Godot 4 "at:".
bool isAtLine(const QString& entry) {
    return entry.trimmed().startsWith(QLatin1String("at:"), Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> lastError(const QStringList& lines) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& entry = lines.at(i);
        // The game runner's line opens the run; what comes before it is the setup's.
        if (entry.startsWith(QLatin1String("Starting: ")))
            break;
        if (!isErrorLine(entry))
            continue;
        QString error = entry.trimmed();
        if (i + 1 < lines.size() && isAtLine(lines.at(i + 1)))
            error += QLatin1Char('\n') + lines.at(i + 1).trimmed();
        return error;
    }
    return std::nullopt;
}

} // namespace zindle::EngineOutput
