/*
 * Talks to the X server directly through xcb. XDisplayCheck opens a connection of its own on a
 * helper thread, takes it over through a mutex-guarded record and closes it in its destructor. The
 * two window functions borrow the toolkit's connection instead, never close it, and do nothing
 * when there is none.
 */
#include "platform/display.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace qv {

namespace {

constexpr std::chrono::seconds AnswerDeadline{5};

// xcb waits without end for the answer to its connection, so the connection is made on a thread
// of its own, which is left behind when the deadline passes and closes what it made if it ever
// returns.
struct Attempt {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;
};

xcb_connection_t* ToolkitConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

XDisplayCheck::XDisplayCheck(const QByteArray& name)
{
    // Shared by both sides, so it outlives whichever of the constructor and the thread finishes
    // first.
    const auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, name] {
        xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
        const std::lock_guard lock(attempt->mutex);
        // Both flags change under the mutex, so just one side ends up owning the connection: an
        // answer after 3 seconds goes to the constructor, one after 7 is closed here.
        if (attempt->abandoned) {
            xcb_disconnect(connection);
            return;
        }
        attempt->connection = connection;
        attempt->done = true;
        attempt->finished.notify_one();
    }).detach();

    std::unique_lock lock(attempt->mutex);
    if (attempt->finished.wait_for(lock, AnswerDeadline, [&] { return attempt->done; }))
        connection_ = attempt->connection;
    else
        attempt->abandoned = true;
}

XDisplayCheck::~XDisplayCheck()
{
    xcb_disconnect(connection_);
}

bool XDisplayCheck::answers() const
{
    // xcb_connect gives back an object even for a failed connection, so a non-null pointer alone
    // proves nothing; null means the deadline passed.
    return connection_ && xcb_connection_has_error(connection_) == 0;
}

void AskBorderWithoutTitle(QWindow* window, bool sizeable)
{
    xcb_connection_t* connection = ToolkitConnection();
    if (!connection || !window)
        return;
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    enum : uint32_t { HintDecorations = 1u << 1, DecorBorder = 1u << 1, DecorResizeHandles = 1u << 2 };
    // 2 | 4 = 6 for a sizeable window, 2 for a fixed one.
    const uint32_t decorations = DecorBorder | (sizeable ? DecorResizeHandles : 0u);
    // flags, functions, decorations, input mode, status
    const uint32_t hints[5] = {HintDecorations, 0, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                        32, 5, hints);
    // xcb only queues requests; without the flush this one could stay in the buffer.
    xcb_flush(connection);
}

void GiveKeyboardTo(QWindow* window)
{
    xcb_connection_t* connection = ToolkitConnection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return;
    // The X server answers a focus request for a window that is not viewable with a Match error.
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable)
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace qv
