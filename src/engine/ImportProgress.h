#pragma once

#include <QStringList>

namespace zindle {

// How far the engine's import of a project has got, judged from what the engine wrote.
struct ImportProgress {
    int imported = 0; // assets whose import the engine has finished for their present contents
    int total = 0;    // assets the engine imports
    // The other assets, as paths relative to the project folder, sorted.
    QStringList missing;
    // The project has the engine's cache folder and nothing is missing.
    bool complete = false;
};

} // namespace zindle
