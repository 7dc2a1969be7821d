#include "view/WindowFacts.h"

#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/UpdateChecks.h"

namespace zindle {

WindowFacts WindowFacts::of(const AppModel& model) {
    WindowFacts facts;
    facts.state = model.state();
    facts.progress = model.progress();
    facts.progressText = model.progressText();
    facts.setupNote = model.setupNote();
    facts.info = model.info();
    facts.downloadSizeText = model.downloadSizeText();
    facts.failureReport = model.failureReport();
    facts.gameEnding = model.gameEnding();
    facts.logLines = model.log().lines();
    facts.gameRunning = model.isGameRunning();
    facts.canCancel = model.canCancel();
    facts.updateAvailable = model.updateChecks().isUpdateAvailable();
    facts.savesFolderExists = model.savesFolderExists();
    facts.fullscreen = model.settings().fullscreen();
    facts.resolution = model.settings().resolution();
    facts.verifying = model.isVerifying();
    facts.installCheck = model.installCheck();
    return facts;
}

} // namespace zindle
