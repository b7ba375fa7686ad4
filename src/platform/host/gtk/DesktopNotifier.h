// SPDX-License-Identifier: MIT
#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

// Notifications through the session's notification service (org.freedesktop.Notifications
// on D-Bus), spoken to directly, so that no desktop file or application id is needed.
// Everything is asynchronous: Show never waits, and without a session bus or a service
// nothing shows and nothing fails. Lives on the GTK main loop's thread.
class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Asks for a notification; `clicked` runs on the main loop when the user clicks it
    // (the service's "default" action).
    void Show(const std::string& summary, const std::string& body, std::function<void()> clicked);

private:
    struct Request {
        std::string summary;
        std::string body;
        std::function<void()> clicked;
    };
    struct Call;

    void Send(Request request);
    static bool SessionBusKnown();
    static void OnBus(GObject* source, GAsyncResult* result, gpointer data);
    static void OnShown(GObject* source, GAsyncResult* result, gpointer data);
    static void OnSignal(GDBusConnection* bus, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* signal, GVariant* parameters,
                         gpointer data);

    GCancellable* cancellable_;
    GDBusConnection* bus_ = nullptr;
    bool connecting_ = false;
    guint subscription_ = 0;
    std::vector<Request> waiting_;                    // until the bus is connected
    std::map<guint32, std::function<void()>> shown_;  // by the service's id
};

}  // namespace host
