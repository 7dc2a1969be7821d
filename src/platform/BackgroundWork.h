#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent>
#include <exception>
#include <optional>
#include <type_traits>

namespace zindle {

// Runs blocking work on the thread pool and resumes the awaiting coroutine on its own thread
// with the result; an exception thrown by the work is rethrown there, so it travels like any
// other failure of the coroutine. Pass a named callable: GCC 12 destroys a capturing lambda
// written inside a co_await expression twice.
template <typename Work> auto offMainThread(Work work) -> QCoro::Task<std::invoke_result_t<Work>> {
    using Result = std::invoke_result_t<Work>;
    struct Outcome {
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
        std::exception_ptr error;
    };
    auto job = [work = std::move(work)]() mutable {
        Outcome o;
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                o.value = true;
            } else {
                o.value = work();
            }
        } catch (...) {
            o.error = std::current_exception();
        }
        return o;
    };
    // The future is made outside the co_await: GCC 12 destroys a capturing lambda that is a
    // temporary of a co_await expression twice.
    QFuture<Outcome> running = QtConcurrent::run(std::move(job));
    Outcome outcome = co_await running;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome.value);
}

} // namespace zindle
