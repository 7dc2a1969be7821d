#pragma once

#include "view/Confirmation.h"
#include "view/SettingsContent.h"
#include "view/WindowFacts.h"

#include <QString>
#include <QtGlobal>

namespace zindle {

struct PlatformProfile;

// What the settings dialog shows and asks, as plain functions of what the model holds.
namespace SettingsRules {

SettingsContent content(const WindowFacts& facts, const PlatformProfile& profile);

// The size shown in the confirmations until the installation has been measured.
QString unknownSize();
QString sizeText(qint64 bytes);

Confirmation removeConfirmation(const QString& sizeText);
Confirmation reinstallConfirmation(const QString& sizeText);

} // namespace SettingsRules

} // namespace zindle
