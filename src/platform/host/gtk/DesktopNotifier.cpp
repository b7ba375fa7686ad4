// SPDX-License-Identifier: MIT
#include "platform/host/gtk/DesktopNotifier.h"

#include <filesystem>

namespace host {

namespace {

// Sends notifications over D-Bus without waiting for an answer. The first Show starts connecting
// to the session bus and queues its request; OnBus stores the connection, subscribes to the
// service's signals and sends the queue. OnShown files the click callback under the id the service
// gave, OnSignal runs it on a click and removes it on closing. The pending calls share one
// cancellable, which the destructor uses to keep late replies away from a notifier that has gone.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 5000;

// True for a finished call that was cancelled: its notifier may be gone.
bool Cancelled(const GError* error) {
    return error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

// Travels through one Notify call as its user data, since the callback can be filed only once the
// service has answered with an id.
struct DesktopNotifier::Call {
    DesktopNotifier* notifier;
    std::function<void()> clicked;
};

DesktopNotifier::DesktopNotifier() : cancellable_(g_cancellable_new()) {}

DesktopNotifier::~DesktopNotifier() {
    // Pending calls still report back after this, but with an error, on which OnBus and OnShown
    // return before they use the notifier.
    g_cancellable_cancel(cancellable_);
    if (bus_ != nullptr) {
        g_dbus_connection_signal_unsubscribe(bus_, subscription_);
        g_object_unref(bus_);
    }
    g_object_unref(cancellable_);
}

// Where no session bus address is set and no bus socket exists, GIO would start a bus of
// its own (autolaunch); a notification is not worth that.
bool DesktopNotifier::SessionBusKnown() {
    const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // bus.
    return std::filesystem::exists(std::filesystem::path(g_get_user_runtime_dir()) / "bus", error);
}

void DesktopNotifier::Show(const std::string& summary, const std::string& body,
                           std::function<void()> clicked) {
    Request request{summary, body, std::move(clicked)};
    if (bus_ != nullptr) {
        Send(std::move(request));
        return;
    }
    if (!SessionBusKnown()) {
        return;
    }
    waiting_.push_back(std::move(request));
    // Further requests made while the connection is under way just join the queue; a second
    // g_bus_get would run OnBus twice and subscribe twice.
    if (!connecting_) {
        connecting_ = true;
        g_bus_get(G_BUS_TYPE_SESSION, cancellable_, &DesktopNotifier::OnBus, this);
    }
}

void DesktopNotifier::OnBus(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    // Has to come before data is touched, because a cancelled call means the notifier is being or
    // has been destroyed.
    if (Cancelled(error)) {
        g_error_free(error);
        return;
    }
    auto* self = static_cast<DesktopNotifier*>(data);
    self->connecting_ = false;
    // Emptied in both outcomes: the requests are sent below, or dropped when there is no bus.
    std::vector<Request> waiting = std::move(self->waiting_);
    self->waiting_.clear();
    if (bus == nullptr) {
        g_error_free(error);
        return;  // no session bus: the notifications are dropped, the next Show tries again
    }
    // A session bus that goes away must not end the program (GIO's default for it).
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    self->bus_ = bus;
    // Subscribed before the first request is sent, so that no click or closing is missed.
    self->subscription_ = g_dbus_connection_signal_subscribe(
        bus, kService, kService, nullptr, kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        &DesktopNotifier::OnSignal, self, nullptr);
    for (Request& request : waiting) {
        self->Send(std::move(request));
    }
}

void DesktopNotifier::Send(Request request) {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions go in pairs, the key and then its label; OnSignal compares with this key.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "Show");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    const char* program = g_get_prgname();
    // The two builders are used up by g_variant_new. The 0u replaces no earlier notification, and
    // -1 leaves the time on screen to the service.
    g_dbus_connection_call(
        bus_, kService, kPath, kService, "Notify",
        g_variant_new("(susssasa{sv}i)", program != nullptr ? program : "", 0u, "",
                      request.summary.c_str(), request.body.c_str(), &actions, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, cancellable_,
        &DesktopNotifier::OnShown, new Call{this, std::move(request.clicked)});
}

void DesktopNotifier::OnShown(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes over the Call that Send allocated, so it is freed on each way out.
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        g_error_free(error);  // cancelled, or no service answered: nothing shows
        return;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    call->notifier->shown_[id] = std::move(call->clicked);
}

void DesktopNotifier::OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* signal, GVariant* parameters, gpointer data) {
    auto* self = static_cast<DesktopNotifier*>(data);
    guint32 id = 0;
    // The type is checked first, as g_variant_get needs a format that fits the value.
    if (g_strcmp0(signal, "ActionInvoked") == 0 &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &action);
        auto it = self->shown_.find(id);
        // An id that is not in the map, such as another program's notification, is ignored.
        if (it != self->shown_.end() && g_strcmp0(action, "default") == 0) {
            it->second();
        }
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        g_variant_get(parameters, "(uu)", &id, nullptr);
        // Erasing an unknown id does nothing.
        self->shown_.erase(id);
    }
}

}  // namespace host
