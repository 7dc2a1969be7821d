// Runs one stage of the launcher's own code on given inputs, so that bench/run.py can time it as a
// whole process beside the standard tool that does the same work:
//   zindle_bench download URL DIR NAME    downloads URL to DIR/NAME
//   zindle_bench download-sha512 URL DIR NAME
//                                         the same, hashing the bytes as they arrive, as the
//                                         engine's download is checked; prints the SHA-512
//   zindle_bench sha512 FILE              prints the file's SHA-512
//   zindle_bench import-check ROOT        prints "complete" or "incomplete" (exit 0 or 1)
//   zindle_bench unzip ARCHIVE DEST       unpacks the zip into DEST, which it empties first
//   zindle_bench flood WRITER COUNT       runs `WRITER COUNT` into a log with the event loop
//   zindle_bench output-shapes SCRIPT     runs `sh -c SCRIPT` into a log and checks its bounds
//                                         running and checks that every line came in order
// Exit status 2 means the stage failed or its result was wrong.

#include "download/FileDownloader.h"
#include "download/RepoDownloader.h"
#include "download/Sha512Stream.h"
#include "engine/EngineManager.h"
#include "process/LauncherError.h"
#include "process/LogLine.h"
#include "process/LogStore.h"
#include "process/ProcessBox.h"
#include "process/RunProcess.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace zindle::bench {

namespace {

constexpr int failed = 2;

void say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

int downloadRow(const QStringList& args) {
    FileDownloader downloader(args.at(1), args.at(2));
    qint64 written = 0;
    const QString path = QCoro::waitFor(
        downloader.download(QUrl(args.at(0)), [&](qint64 done, qint64) { written = done; }));
    say(QStringLiteral("%1 bytes to %2").arg(written).arg(path));
    return 0;
}

int hashedDownloadRow(const QStringList& args) {
    FileDownloader downloader(args.at(1), args.at(2));
    const auto digest = std::make_shared<Sha512Stream>();
    downloader.setDigest(digest);
    QCoro::waitFor(downloader.download(QUrl(args.at(0)), {}));
    say(digest->finish());
    return 0;
}

int sha512Row(const QStringList& args) {
    say(EngineManager::sha512(args.at(0)));
    return 0;
}

int importCheckRow(const QStringList& args) {
    // Godot 4's rules: the fuller set of extensions, so the walk tests the most names.
    const bool complete = EngineManager::importIsComplete(args.at(0), EngineManager::godot4());
    say(complete ? QStringLiteral("complete") : QStringLiteral("incomplete"));
    return complete ? 0 : 1;
}

int unzipRow(const QStringList& args) {
    LogStore log;
    QCoro::waitFor(RepoDownloader::unzip(args.at(0), args.at(1), log));
    return 0;
}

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
    const int status = QCoro::waitFor(
        runProcess(writer, {QString::number(count)}, std::make_shared<ProcessBox>(), log));
    QCoreApplication::sendPostedEvents(&log);
    // Entries the log drops before showing them are never seen here; the order of all that was
    // seen and a last entry that is the last line show that every line came through in order.
    const qint64 received = lastLogged;
    const bool deliveredInOrder = logInOrder;

    const QStringList& kept = log.lines();
    const qsizetype expectedKept = std::min<qint64>(count, LogStore::maxLines);
    bool tailRight = kept.size() == expectedKept;
    for (qsizetype i = 0; tailRight && i < kept.size(); ++i)
        tailRight = lineNumber(kept.at(i)) == count - kept.size() + 1 + i;

    say(QStringLiteral("delivered %1 of %2 lines%3; the log kept %4 (at most %5 at any time)%6%7")
            .arg(received)
            .arg(count)
            .arg(deliveredInOrder ? QStringLiteral(" in order") : QStringLiteral(" OUT OF ORDER"))
            .arg(kept.size())
            .arg(mostKept)
            .arg(logInOrder ? QString() : QStringLiteral(", log entries OUT OF ORDER"))
            .arg(tailRight ? QString() : QStringLiteral(", the kept entries are NOT the last")));
    const bool right = status == 0 && received == count && deliveredInOrder && logInOrder &&
                       tailRight && mostKept <= LogStore::maxLines;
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
        QCoro::waitFor(runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), args.at(0)},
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

struct Row {
    int arguments;
    bool needsEventLoop;
    std::function<int(const QStringList&)> run;
};

const std::map<QString, Row>& rows() {
    static const std::map<QString, Row> table{
        {QStringLiteral("download"), {3, true, downloadRow}},
        {QStringLiteral("download-sha512"), {3, true, hashedDownloadRow}},
        {QStringLiteral("sha512"), {1, false, sha512Row}},
        {QStringLiteral("import-check"), {1, false, importCheckRow}},
        {QStringLiteral("unzip"), {2, true, unzipRow}},
        {QStringLiteral("flood"), {2, true, floodRow}},
        {QStringLiteral("output-shapes"), {1, true, outputShapesRow}},
    };
    return table;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto row = args.isEmpty() ? rows().end() : rows().find(args.takeFirst());
    if (row == rows().end() || args.size() != row->second.arguments) {
        std::fputs("usage: zindle_bench download URL DIR NAME | download-sha512 URL DIR NAME | "
                   "sha512 FILE | import-check ROOT | unzip ARCHIVE DEST |"
                   " flood WRITER COUNT | output-shapes SCRIPT\n",
                   stderr);
        return 64;
    }
    // Rows that only compute need no application object, so none is made for them.
    std::unique_ptr<QCoreApplication> app;
    if (row->second.needsEventLoop)
        app = std::make_unique<QCoreApplication>(argc, argv);
    try {
        return row->second.run(args);
    } catch (const LauncherError& error) {
        std::fprintf(stderr, "zindle_bench: %s\n", qPrintable(error.description()));
        return failed;
    }
}

} // namespace zindle::bench

int main(int argc, char** argv) {
    return zindle::bench::main(argc, argv);
}
