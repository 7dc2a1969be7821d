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
#include <sys/ioctl.h>
#include <unistd.h>

namespace zindle::test {

// A pseudo-terminal in place of one of the launcher's standard streams, as when a person runs
// the command in a terminal window: standard input, on which the test types, or standard error,
// whose progress line the test reads as the terminal receives it.
struct ZindleTerminal {
    enum class Stream { None, Input, Errors };
    Stream stream = Stream::None;
    int columns = 80;

    static ZindleTerminal input() { return {Stream::Input}; }
    static ZindleTerminal errors(int columns) { return {Stream::Errors, columns}; }
};

// The built launcher run as a child process with the test's isolated environment, which also
// carries the test server's addresses and the stand-in engine's settings.
class Zindle {
public:
    using Terminal = ZindleTerminal;

    // The program built in the build tree, unless `program` names another copy of it.
    explicit Zindle(const QStringList& arguments, const QStringList& environment = {},
                    Terminal terminal = {},
                    const QString& program = QStringLiteral(ZINDLE_BINARY_DIR "/zindle")) {
        m_process.setProcessEnvironment(environmentWith(environment));
        m_process.setStandardInputFile(QProcess::nullDevice());
        if (terminal.stream != Terminal::Stream::None)
            openTerminal(terminal);
        m_process.start(program, arguments);
    }

    // The test's own environment with the settings "NAME=value" of `environment` added.
    static QProcessEnvironment environmentWith(const QStringList& environment) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        return env;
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

    // Gives the terminal a new width (24 rows).
    void resizeTerminal(int columns) {
        struct winsize size {};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = 24;
        ::ioctl(m_terminal, TIOCSWINSZ, &size);
    }

    // Waits up to `waitMs` for the program's end and reads what the terminal has received;
    // false once the program has ended (after a last read).
    bool readTerminal(int waitMs) {
        const bool running =
            m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(waitMs);
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_terminal, buffer, sizeof buffer)) > 0;)
            m_received += QByteArray(buffer, n);
        return running;
    }
    const QByteArray& terminalOutput() const { return m_received; }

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

    bool finish(int timeoutMs = 120'000) {
        // A wait above may have served the event loop, which saw the end already.
        const bool ended = m_process.state() == QProcess::NotRunning
                               ? m_process.error() != QProcess::FailedToStart
                               : m_process.waitForFinished(timeoutMs);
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

    void openTerminal(const Terminal& terminal) {
        m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(m_terminal >= 0);
        QVERIFY(::grantpt(m_terminal) == 0 && ::unlockpt(m_terminal) == 0);
        const bool errors = terminal.stream == Terminal::Stream::Errors;
        if (errors)
            ::fcntl(m_terminal, F_SETFL, ::fcntl(m_terminal, F_GETFL) | O_NONBLOCK);
        // Before the start: the program measures the terminal from its first line on.
        resizeTerminal(terminal.columns);
        const QByteArray device = ::ptsname(m_terminal);
        const int stream = errors ? STDERR_FILENO : STDIN_FILENO;
        m_process.setChildProcessModifier([device, stream] {
            const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
            if (fd >= 0)
                ::dup2(fd, stream);
        });
    }

    QProcess m_process;
    int m_terminal = -1;
    QByteArray m_received; // from the terminal
    QByteArray m_out;
    QByteArray m_err;
};

} // namespace zindle::test
