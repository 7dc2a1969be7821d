#pragma once

#include "model/AppModel.h"
#include "model/ModelFields.h"

namespace zindle {

// Puts a model's fields as a run would have left them, so that the tests and the screenshots
// can show the window in any state without running one. The faces never include this: they
// change the model only through its operations.
class ModelPose {
public:
    static ModelFields& fields(AppModel& model) { return *model.m_fields; }
};

} // namespace zindle
