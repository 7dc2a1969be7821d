/*
 * Builds the translated phrases that name the game and an engine; the spec's version replaces %1
 * only after the translation is looked up, so one entry serves every version.
 */
#include "model/PartNames.h"

#include <QCoreApplication>

namespace zindle::PartNames {

QString game() {
    return QCoreApplication::translate("PartNames", "the game");
}

QString engine(const EngineSpec& spec) {
    return QCoreApplication::translate("PartNames", "Godot %1").arg(spec.version);
}

QString gameAddress() {
    return QCoreApplication::translate("PartNames", "the game's address");
}

QString engineAddress(const EngineSpec& spec) {
    return QCoreApplication::translate("PartNames", "Godot %1's address").arg(spec.version);
}

} // namespace zindle::PartNames
