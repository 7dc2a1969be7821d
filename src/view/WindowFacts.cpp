#include "view/WindowFacts.h"

#include "model/AppModel.h"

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
    facts.updateAvailable = model.isUpdateAvailable();
    facts.savesFolderExists = model.savesFolderExists();
    facts.fullscreen = model.fullscreen();
    facts.resolution = model.resolution();
    facts.verifying = model.isVerifying();
    facts.installCheck = model.installCheck();
    return facts;
}

} // namespace zindle
