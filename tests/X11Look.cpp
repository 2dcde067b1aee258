#include "X11Look.h"

#include "TestSupport.h"

X11Look::X11Look(const QString &display) : connection(xcb_connect(qPrintable(display), nullptr)) {}

X11Look::~X11Look() { xcb_disconnect(connection); }

bool X11Look::windowManagerRuns() { return !property(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

QSize X11Look::screenSize() const
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

// Clients are children of the root, or of a frame that is.
xcb_window_t X11Look::window(const QString &title) { return titled(root(), title, 2); }

std::optional<QRect> X11Look::framedWindow(const QString &title)
{
    const xcb_window_t client = window(title);
    return client ? outerFrame(client) : std::nullopt;
}

QByteArray X11Look::property(xcb_window_t window, const char *name) { return windowProperty(connection, window, name); }

QSize X11Look::size(xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const QSize result = geometry ? QSize(geometry->width, geometry->height) : QSize();
    free(geometry);
    return result;
}

bool X11Look::isShown(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return shown;
}

QList<QByteArray> X11Look::atomNames(xcb_window_t window, const char *name)
{
    const QByteArray value = property(window, name);
    QList<QByteArray> names;
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_atom_t)) <= value.size(); at += sizeof(xcb_atom_t)) {
        const xcb_atom_t atom = *reinterpret_cast<const xcb_atom_t *>(value.constData() + at);
        xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
        if (reply)
            names.append(QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)));
        free(reply);
    }
    return names;
}

void X11Look::click(xcb_window_t window, QPoint at)
{
    auto *translated = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root(), int16_t(at.x()), int16_t(at.y())), nullptr);
    const QPoint onScreen = translated ? QPoint(translated->dst_x, translated->dst_y) : at;
    free(translated);
    for (const auto &[type, state] : {std::pair{XCB_BUTTON_PRESS, 0}, std::pair{XCB_BUTTON_RELEASE, 0x100}}) {
        xcb_button_press_event_t event{};
        event.response_type = type;
        event.detail = 1;
        event.root = root();
        event.event = window;
        event.root_x = int16_t(onScreen.x());
        event.root_y = int16_t(onScreen.y());
        event.event_x = int16_t(at.x());
        event.event_y = int16_t(at.y());
        event.state = uint16_t(state);
        event.same_screen = 1;
        xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

xcb_window_t X11Look::root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

QList<xcb_window_t> X11Look::children(xcb_window_t window)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return {};
    const xcb_window_t *first = xcb_query_tree_children(tree);
    QList<xcb_window_t> list(first, first + xcb_query_tree_children_length(tree));
    free(tree);
    return list;
}

xcb_window_t X11Look::titled(xcb_window_t parent, const QString &title, int depth)
{
    for (const xcb_window_t child : children(parent)) {
        if (QString::fromUtf8(property(child, "_NET_WM_NAME")) == title)
            return child;
        if (depth > 1)
            if (const xcb_window_t found = titled(child, title, depth - 1))
                return found;
    }
    return 0;
}

std::optional<QRect> X11Look::outerFrame(xcb_window_t client)
{
    const QByteArray extents = property(client, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4 * sizeof(uint32_t))
        return std::nullopt;
    const auto *edge = reinterpret_cast<const uint32_t *>(extents.constData()); // left, right, top, bottom
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr);
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, root(), 0, 0), nullptr);
    std::optional<QRect> frame;
    if (geometry && place)
        frame = QRect(place->dst_x - int(edge[0]), place->dst_y - int(edge[2]),
                      geometry->width + int(edge[0] + edge[1]), geometry->height + int(edge[2] + edge[3]));
    free(geometry);
    free(place);
    return frame;
}
