/*
 * Copies what the view rules need out of the model's fields, log, settings and update checks into
 * one value, so that the rules never reach into the model themselves.
 */
#include "view/WindowFacts.h"

#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/UpdateChecks.h"

namespace zindle {

// A member added to WindowFacts has to be filled here as well; otherwise it silently keeps its
// default. Later changes in the model need a new call.
WindowFacts WindowFacts::of(const AppModel& model) {
    WindowFacts facts;
    facts.state = model.fields().state();
    facts.progress = model.fields().progress();
    facts.progressText = model.fields().progressText();
    facts.setupNote = model.fields().setupNote();
    facts.info = model.fields().info();
    facts.downloadSizeText = model.fields().downloadSizeText();
    facts.failureReport = model.fields().failureReport();
    facts.gameEnding = model.fields().gameEnding();
    facts.logLines = model.log().lines();
    facts.gameRunning = model.fields().isGameRunning();
    facts.canCancel = model.canCancel();
    facts.updateAvailable = model.updateChecks().isUpdateAvailable();
    facts.savesFolderExists = model.fields().savesFolderExists();
    facts.fullscreen = model.settings().fullscreen();
    facts.resolution = model.settings().resolution();
    facts.verifying = model.isVerifying();
    facts.installCheck = model.fields().installCheck();
    return facts;
}

} // namespace zindle
