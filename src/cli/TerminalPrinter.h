#pragma once

#include "cli/TerminalRules.h"
#include "cli/TerminalWriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace zindle {

// Writes the terminal front end's lines, and on a terminal keeps a one-line progress bar at the
// bottom of standard error: redrawn in place at most ten times a second, and erased before any
// other line is written so that lines never mix with it. A reader that does not read never blocks
// it (see TerminalWriter). While it shows, a tick turns the
// spinner of an indeterminate step and redraws the line when the terminal's width has changed.
class TerminalPrinter : public QObject {
    Q_OBJECT

public:
    static constexpr int redrawIntervalMs = 100;
    static constexpr int tickIntervalMs = 100;

    // `progressOnTerminal`: whether `err` is a terminal that can show the bar; `charset`: what
    // the user's locale lets the terminal show, which every line is written in.
    TerminalPrinter(std::FILE* out, std::FILE* err, bool progressOnTerminal,
                    TerminalRules::Charset charset = TerminalRules::Charset::Unicode,
                    QObject* parent = nullptr);

    void printLine(const QString& line);      // standard output
    void printErrorLine(const QString& line); // standard error
    // A question on standard error, left open for the answer.
    void printPrompt(const QString& prompt);

    // Shows the bar with these values (nothing happens when there is no terminal).
    void showProgress(std::optional<double> progress, const QString& text);
    void hideProgress();

private:
    void write(std::FILE* stream, const QString& text);
    void requestDraw();
    void draw();
    void erase();
    void tick();

    TerminalWriter m_writer;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_progressOnTerminal;
    TerminalRules::Charset m_charset;

    bool m_wanted = false; // the bar should be on screen
    bool m_drawn = false;  // the bar is on screen now
    std::optional<double> m_progress;
    QString m_text;
    QElapsedTimer m_sinceDraw;
    QTimer m_drawTimer;
    QTimer m_tickTimer;
    int m_frame = 0;
    int m_drawnWidth = 0;
};

} // namespace zindle
