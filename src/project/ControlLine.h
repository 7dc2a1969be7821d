#pragma once

#include <QString>
#include <QUuid>

namespace zindle {

// One row of the controls table: a game action under its label and the inputs bound to it.
struct ControlLine {
    QUuid id; // fresh for every row of every parse; only tells rows apart in a list
    QString action;
    QString inputs;
};

} // namespace zindle
