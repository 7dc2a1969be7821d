/*
 * Starts the launcher in the constructor and lets a test follow it through its output, its exit
 * and, if asked for, a terminal it can type on. Output is moved out of QProcess into two growing
 * buffers by collect(), which the waiting functions and finish() call; out(), err() and report()
 * show only what has been collected by then. The waits drive QProcess themselves, so no event loop
 * is needed.
 */
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace zindle::test {

// The built launcher run as a child process with the test's isolated environment, which also
// carries the test server's addresses and the stand-in engine's settings.
class Zindle {
public:
    enum class Input { Nothing, Terminal };

    // The program built in the build tree, unless `program` names another copy of it.
    explicit Zindle(const QStringList& arguments, const QStringList& environment = {},
                    Input input = Input::Nothing,
                    const QString& program = QStringLiteral(ZINDLE_BINARY_DIR "/zindle")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Splits at the first "=" only: "A=b=c" sets A to "b=c". A setting replaces an inherited
        // variable of the same name.
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(env);
        // With the null device a read ends at once instead of waiting for input. In terminal mode
        // the child replaces it just before the program starts.
        m_process.setStandardInputFile(QProcess::nullDevice());
        if (input == Input::Terminal)
            openTerminal();
        m_process.start(program, arguments);
    }

    ~Zindle() {
        // Keeps a child that is still running, after a failed check for instance, from outliving
        // the test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        if (m_terminal >= 0)
            ::close(m_terminal);
    }

    // Types on the child's terminal.
    bool type(const QByteArray& keys) {
        return ::write(m_terminal, keys.constData(), static_cast<size_t>(keys.size())) ==
               keys.size();
    }

    bool started() { return m_process.waitForStarted(10'000); }
    qint64 pid() const { return m_process.processId(); }

    // Waits until a line of standard output or standard error equals `line`.
    bool waitForOutputLine(const QString& line, int timeoutMs = 60'000) {
        return waitFor([&] { return out().contains(line); }, timeoutMs);
    }
    bool waitForOutputLineStartingWith(const QString& prefix, int timeoutMs = 60'000) {
        return waitFor(
            [&] {
                const QStringList lines = out();
                return std::any_of(lines.cbegin(), lines.cend(),
                                   [&](const QString& l) { return l.startsWith(prefix); });
            },
            timeoutMs);
    }
    bool waitForErrorLine(const QString& line, int timeoutMs = 60'000) {
        return waitFor([&] { return err().contains(line); }, timeoutMs);
    }

    // Collects after the wait to catch the child's last output. A crash gives false, but a
    // non-zero exit code does not; check exitCode() for that.
    bool finish(int timeoutMs = 120'000) {
        const bool ended = m_process.waitForFinished(timeoutMs);
        collect();
        return ended && m_process.exitStatus() == QProcess::NormalExit;
    }
    int exitCode() const { return m_process.exitCode(); }

    QStringList out() const { return lines(m_out); }
    QStringList err() const { return lines(m_err); }
    QString report() const {
        return QStringLiteral("exit %1\n--- stdout\n%2\n--- stderr\n%3")
            .arg(m_process.exitCode())
            .arg(QString::fromUtf8(m_out), QString::fromUtf8(m_err));
    }

private:
    // Drops the empty piece after a final newline: "a\nb\n" gives two lines, and no output gives
    // an empty list. A last line without its newline counts too.
    static QStringList lines(const QByteArray& bytes) {
        QStringList result = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    void collect() {
        m_out += m_process.readAllStandardOutput();
        m_err += m_process.readAllStandardError();
    }

    // Tests the condition against all output since the start, so a line that arrived before the
    // call satisfies it at once.
    template <typename Condition> bool waitFor(Condition condition, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        collect();
        while (!condition()) {
            // Checked after the condition, so output already collected from a child that has ended
            // still counts.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            // Waits in short slices because waitForReadyRead() reports only the current read
            // channel, standard output here; text on standard error is noticed when the slice
            // ends.
            m_process.waitForReadyRead(100);
            collect();
        }
        return true;
    }

    // Standard input becomes a pseudo-terminal, the way it is when a person runs the command.
    void openTerminal() {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test itself.
        m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(m_terminal >= 0);
        // The child can open its end only after both calls, so they come before the process
        // starts.
        QVERIFY(::grantpt(m_terminal) == 0 && ::unlockpt(m_terminal) == 0);
        const QByteArray device = ::ptsname(m_terminal);
        // Runs in the child between fork and exec, after QProcess has set up the standard streams,
        // so dup2() has the last word on standard input.
        m_process.setChildProcessModifier([device] {
            const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
            if (fd >= 0)
                ::dup2(fd, STDIN_FILENO);
        });
    }

    QProcess m_process;
    int m_terminal = -1;
    QByteArray m_out;
    QByteArray m_err;
};

} // namespace zindle::test
