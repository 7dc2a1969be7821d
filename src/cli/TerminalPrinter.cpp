/*
 * Keeps printed lines and a progress bar from colliding on one terminal. The two line printers
 * take the bar away, write, and ask for it back. showProgress() stores the values and draw() reads
 * them when it runs, so updates that arrive within one redraw interval collapse into the latest.
 * m_wanted holds what the caller asked for and m_drawn what is on screen.
 */
#include "cli/TerminalPrinter.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace zindle {

namespace {

const QString eraseLine = QStringLiteral("\r\033[K");

int columns(std::FILE* stream) {
    struct winsize size {};
    // The call fails when the stream is not a terminal, and a terminal may report zero columns;
    // both end at 80.
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

TerminalPrinter::TerminalPrinter(std::FILE* out, std::FILE* err, bool progressOnTerminal,
                                 TerminalRules::Charset charset, QObject* parent)
    : QObject(parent), m_out(out), m_err(err), m_progressOnTerminal(progressOnTerminal),
      m_charset(charset) {
    m_drawTimer.setSingleShot(true);
    connect(&m_drawTimer, &QTimer::timeout, this, &TerminalPrinter::draw);
    m_tickTimer.setInterval(tickIntervalMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &TerminalPrinter::tick);
}

void TerminalPrinter::write(std::FILE* stream, const QString& text) {
    // Nothing else writes to the stream through its buffer.
    m_writer.write(::fileno(stream), TerminalRules::forTerminal(text, m_charset).toUtf8());
}

void TerminalPrinter::printLine(const QString& line) {
    erase();
    write(m_out, line + QLatin1Char('\n'));
    requestDraw();
}

void TerminalPrinter::printErrorLine(const QString& line) {
    erase();
    write(m_err, line + QLatin1Char('\n'));
    requestDraw();
}

void TerminalPrinter::printPrompt(const QString& prompt) {
    erase();
    // No redraw is requested here: the bar starts with a carriage return and would overwrite the
    // open question.
    write(m_err, prompt);
}

void TerminalPrinter::showProgress(std::optional<double> progress, const QString& text) {
    if (!m_progressOnTerminal)
        return;
    m_wanted = true;
    m_progress = progress;
    m_text = text;
    if (!m_tickTimer.isActive())
        m_tickTimer.start();
    requestDraw();
}

void TerminalPrinter::hideProgress() {
    m_wanted = false;
    m_drawTimer.stop();
    m_tickTimer.stop();
    erase();
}

void TerminalPrinter::tick() {
    if (!m_wanted)
        return;
    // An indeterminate step shows that work goes on; a resized terminal gets a line that fits.
    if (!m_progress)
        ++m_frame;
    if (!m_progress || columns(m_err) != m_drawnWidth)
        requestDraw();
}

void TerminalPrinter::requestDraw() {
    if (!m_wanted || m_drawTimer.isActive())
        return;
    // A timer that was never started counts as a full interval, so the first bar appears at once.
    // A request 30 ms after a draw waits the remaining 70.
    const qint64 since = m_sinceDraw.isValid() ? m_sinceDraw.elapsed() : redrawIntervalMs;
    if (since >= redrawIntervalMs)
        draw();
    else
        m_drawTimer.start(static_cast<int>(redrawIntervalMs - since));
}

void TerminalPrinter::draw() {
    if (!m_wanted)
        return;
    m_drawnWidth = columns(m_err);
    // Writing over the old bar and then clearing to the end of the line leaves no tail of a longer
    // one.
    write(m_err,
          QLatin1Char('\r') +
              TerminalRules::progressBarLine(m_progress, m_text, m_drawnWidth, m_frame, m_charset) +
              QStringLiteral("\033[K"));
    m_drawn = true;
    m_sinceDraw.start();
}

void TerminalPrinter::erase() {
    if (!m_drawn)
        return;
    write(m_err, eraseLine);
    m_drawn = false;
}

} // namespace zindle
