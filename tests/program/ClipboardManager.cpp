// A stand-in for a desktop's clipboard manager, on the X server of DISPLAY.
//   ClipboardManager serve     owns CLIPBOARD_MANAGER; prints "ready", then
//                              "asked" each time a program asks it to take over
//                              its selections, and answers at once
//   ClipboardManager primary   prints the window that owns the primary
//                              selection (0 for none)
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

int Serve(xcb_connection_t* connection, xcb_screen_t* screen) {
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, 0, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    xcb_set_selection_owner(connection, window, Atom(connection, "CLIPBOARD_MANAGER"),
                            XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            std::puts("asked");
            std::fflush(stdout);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = request->property;
            xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
            xcb_flush(connection);
        }
        std::free(event);
    }
    return 0;
}

int PrintPrimaryOwner(xcb_connection_t* connection) {
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, XCB_ATOM_PRIMARY), nullptr),
        &std::free);
    std::printf("%u\n", reply ? reply->owner : 0u);
    return reply ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (argc != 2 || xcb_connection_has_error(connection)) {
        std::fputs("usage: ClipboardManager serve|primary (on a running X server)\n", stderr);
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::string_view mode = argv[1];
    const int status = mode == "serve" ? Serve(connection, screen) : PrintPrimaryOwner(connection);
    xcb_disconnect(connection);
    return status;
}
