// Times a program from its start until its first window is drawn on the X display:
//   window_watch TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]
// It watches the root window for new top-level windows, asks the server (Damage extension) to
// report the first drawing into each, and prints the seconds from the start of the program to
// the first drawing into a window whose _NET_WM_PID is the program's. Then it stops the program.
// Nothing in the watched program needs to cooperate, so any two programs are timed alike.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The process id a window's owner recorded on it, or 0.
pid_t windowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply.get())));
}

void stop(pid_t child) {
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: window_watch TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n", stderr);
        return 64;
    }
    const auto timeout = std::chrono::duration<double>(std::strtod(argv[1], nullptr));

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("window_watch: cannot connect to the X display\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fputs("window_watch: the X server has no Damage extension\n", stderr);
        return 1;
    }
    // The extension must be told which version the client speaks before its first use.
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror("window_watch");
        ::_exit(127);
    }

    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        const auto left = timeout - (Clock::now() - start);
        if (left.count() <= 0) {
            std::fputs("window_watch: no window was drawn in time\n", stderr);
            stop(child);
            return 1;
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::fputs("window_watch: the program ended before it drew a window\n", stderr);
            return 1;
        }
        std::unique_ptr<xcb_generic_event_t, FreeReply> event(xcb_poll_for_event(connection));
        if (!event) {
            if (xcb_connection_has_error(connection)) {
                std::fputs("window_watch: lost the X display\n", stderr);
                stop(child);
                return 1;
            }
            pollfd ready{fd, POLLIN, 0};
            ::poll(&ready, 1, 50);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, before it can be drawn into.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (windowPid(connection, drawn->drawable, pidAtom) != child)
                continue;
            const std::chrono::duration<double> elapsed = Clock::now() - start;
            std::printf("%.6f\n", elapsed.count());
            std::fflush(stdout);
            stop(child);
            xcb_disconnect(connection);
            return 0;
        }
    }
}
