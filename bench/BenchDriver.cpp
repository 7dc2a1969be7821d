/*
 * Turns a command line into one call of a row's function and its result into the exit status.
 * main() hands over the table that the linked driver defines; the first argument picks a row, the
 * rest go to it, and a LauncherError it throws becomes a message on stderr and the status
 * `failed`.
 */
#include "BenchDriver.h"

#include "base/LauncherError.h"
#include "platform/LauncherEnvironment.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace zindle::bench {

void say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

namespace {

int runRow(int argc, char** argv, const std::vector<Row>& rows) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
    // The usage text also sets the exact argument count: "URL DIR NAME" demands three, and an
    // empty text none, as empty parts are skipped. So each argument must be one word there.
    const auto expected = [](const Row& r) {
        return r.arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    };
    if (row == rows.end() || args.size() != expected(*row)) {
        QStringList usage;
        for (const Row& r : rows)
            usage << r.name + QLatin1Char(' ') + r.arguments;
        std::fprintf(stderr, "usage: %s %s\n", argv[0],
                     qPrintable(usage.join(QStringLiteral(" | "))));
        return 64;
    }
    // Rows that only compute need no application object, so none is made for them.
    std::unique_ptr<QCoreApplication> app;
    // Held outside the try block, so it outlives the run and the handler.
    if (row->needsEventLoop)
        app = std::make_unique<QCoreApplication>(argc, argv);
    try {
        return row->run(args);
    } catch (const LauncherError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error.description()));
        return failed;
    }
}

} // namespace

} // namespace zindle::bench

int main(int argc, char** argv) {
    // As the launcher's own main() does.
    zindle::LauncherEnvironment::readTimeZoneOnce();
    return zindle::bench::runRow(argc, argv, zindle::bench::rows());
}
