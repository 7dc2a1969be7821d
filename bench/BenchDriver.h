#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What the benchmark drivers share. Each driver is a program of its own that runs one stage of
// the launcher's own code on given inputs, so that bench/run.py can time it as a whole process
// beside the standard tool that does the same work; each links only what its rows call, so no
// row pays at start for libraries that another row needs.
namespace zindle::bench {

// Exit status when the stage failed or its result was wrong.
constexpr int failed = 2;

void say(const QString& text);

struct Row {
    QString name;
    QString arguments; // for the usage line
    bool needsEventLoop = false;
    std::function<int(const QStringList&)> run;
};

// The driver's rows, defined by each driver program; the shared main() runs the one that its
// first argument names with the arguments after it.
const std::vector<Row>& rows();

} // namespace zindle::bench
