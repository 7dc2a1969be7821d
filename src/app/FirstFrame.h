#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

namespace zindle::FirstFrame {

// Runs `then` once on the main thread, right after `window` has drawn its first frame, for
// start-up work the first frame does not show. A window that is not drawn by `latest` after
// this call (one shown minimised, say) runs it then.
void whenDrawn(QWidget* window, std::function<void()> then,
               std::chrono::milliseconds latest = std::chrono::seconds(1));

} // namespace zindle::FirstFrame
