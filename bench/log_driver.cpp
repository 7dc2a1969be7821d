// zindle_bench_log flood WRITER COUNT LOGFILE: runs `WRITER COUNT` into a log with the event
// loop running, the log written as it grows to LOGFILE as the last run's log is, and checks that
// every line came in order and that the file holds the kept lines.
// zindle_bench_log output-shapes SCRIPT: runs `sh -c SCRIPT` into a log and checks its bounds.

#include "BenchDriver.h"
#include "process/LogFile.h"
#include "process/LogLine.h"
#include "process/LogStore.h"
#include "process/ProcessBox.h"
#include "process/RunProcess.h"

#include "AwaitTask.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <memory>

namespace zindle::bench {

namespace {

// The number at the front of a flood_writer line, or -1.
qint64 lineNumber(const QString& line) {
    if (line.size() < 9 || line.at(8) != QLatin1Char(' '))
        return -1;
    qint64 n = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        const char16_t c = line.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

int floodRow(const QStringList& args) {
    const QString writer = args.at(0);
    const qint64 count = args.at(1).toLongLong();

    LogStore log;
    LogFile file(log, args.at(2));
    file.start();
    // What the log saw, checked on the main thread as each batch of entries arrives: the new
    // entries of one batch are consecutive lines, and each batch starts past the last one.
    qint64 lastLogged = 0;
    qsizetype mostKept = 0;
    bool logInOrder = true;
    QObject::connect(&log, &LogStore::entriesAppended, &log, [&](qsizetype added) {
        const QStringList& lines = log.lines();
        mostKept = std::max(mostKept, lines.size());
        const qint64 first = lineNumber(lines.at(lines.size() - added));
        const qint64 last = lineNumber(lines.constLast());
        logInOrder = logInOrder && first > lastLogged && last - first + 1 == added;
        lastLogged = last;
    });

    // The launcher's own path: each read of the child's output goes into the log as one batch.
    const int status = test::awaitTask(
        runProcess(writer, {QString::number(count)}, std::make_shared<ProcessBox>(), log));
    QCoreApplication::sendPostedEvents(&log);
    file.flush();
    // Entries the log drops before showing them are never seen here; the order of all that was
    // seen and a last entry that is the last line show that every line came through in order.
    const qint64 received = lastLogged;
    const bool deliveredInOrder = logInOrder;

    const QStringList& kept = log.lines();
    const qsizetype expectedKept = std::min<qint64>(count, LogStore::maxLines);
    bool tailRight = kept.size() == expectedKept;
    for (qsizetype i = 0; tailRight && i < kept.size(); ++i)
        tailRight = lineNumber(kept.at(i)) == count - kept.size() + 1 + i;
    QFile written(args.at(2));
    const bool fileRight = written.open(QIODevice::ReadOnly) &&
                           written.readAll() == (kept.join(u'\n') + u'\n').toUtf8();

    say(QStringLiteral("delivered %1 of %2 lines%3; the log kept %4 (at most %5 at any time)%6%7%8")
            .arg(received)
            .arg(count)
            .arg(deliveredInOrder ? QStringLiteral(" in order") : QStringLiteral(" OUT OF ORDER"))
            .arg(kept.size())
            .arg(mostKept)
            .arg(logInOrder ? QString() : QStringLiteral(", log entries OUT OF ORDER"))
            .arg(tailRight ? QString() : QStringLiteral(", the kept entries are NOT the last"))
            .arg(fileRight ? QStringLiteral(", and so did its file")
                           : QStringLiteral(", its file does NOT hold them")));
    const bool right = status == 0 && received == count && deliveredInOrder && logInOrder &&
                       tailRight && fileRight && mostKept <= LogStore::maxLines;
    return right ? 0 : failed;
}

// Runs `sh -c SCRIPT` into a log, as the game's output reaches it, and checks the bounds the
// log keeps whatever the output's shape: no entry over LogLine::maxBytes, all of them within
// LogStore::maxBytes.
int outputShapesRow(const QStringList& args) {
    LogStore log;
    qsizetype longest = 0;
    qsizetype mostBytes = 0;
    QObject::connect(&log, &LogStore::entriesAppended, &log, [&](qsizetype added) {
        const QStringList& lines = log.lines();
        for (qsizetype i = lines.size() - added; i < lines.size(); ++i)
            longest = std::max(longest, LogLine::utf8Size(lines.at(i)));
        mostBytes = std::max(mostBytes, log.byteCount());
    });
    const int status =
        test::awaitTask(runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), args.at(0)},
                                   std::make_shared<ProcessBox>(), log));
    QCoreApplication::sendPostedEvents(&log);
    say(QStringLiteral("the log kept %1 entries, the longest %2 bytes, at most %3 bytes in all")
            .arg(log.lines().size())
            .arg(longest)
            .arg(mostBytes));
    const bool right = status == 0 && !log.lines().isEmpty() && longest <= LogLine::maxBytes &&
                       mostBytes <= LogStore::maxBytes;
    return right ? 0 : failed;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("flood"), QStringLiteral("WRITER COUNT LOGFILE"), true, floodRow},
        Row{QStringLiteral("output-shapes"), QStringLiteral("SCRIPT"), true, outputShapesRow}};
    return table;
}

} // namespace zindle::bench
