#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A desktop notification service (org.freedesktop.Notifications) for tests.

Usage: notification_service.py RECORD

Serves on the session bus that DBUS_SESSION_BUS_ADDRESS names. RECORD is created empty
once the service owns its name; every Notify call then adds one JSON line to it (the
call's arguments and the id answered). Its extra method org.verlo.TestClicks.Click(id)
emits ActionInvoked(id, "default"), as a user's click on the notification does.
"""
import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACES = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
  <interface name="org.verlo.TestClicks">
    <method name="Click"><arg type="u" direction="in"/></method>
  </interface>
</node>
"""


def main():
    record_path = sys.argv[1]
    last_id = 0
    loop = GLib.MainLoop()

    def on_call(bus, sender, path, interface, method, parameters, invocation):
        nonlocal last_id
        if method == "Notify":
            app, _replaces, icon, summary, body, actions, _hints, timeout = parameters.unpack()
            last_id += 1
            with open(record_path, "a", encoding="utf-8") as record:
                record.write(json.dumps({"id": last_id, "app": app, "icon": icon,
                                         "summary": summary, "body": body,
                                         "actions": actions, "timeout": timeout}) + "\n")
            invocation.return_value(GLib.Variant("(u)", (last_id,)))
        elif method == "Click":
            invocation.return_value(None)
            bus.emit_signal(None, PATH, NAME, "ActionInvoked",
                            GLib.Variant("(us)", (parameters.unpack()[0], "default")))
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("test", "verlo", "1", "1.2")))
        else:
            invocation.return_value(None)

    def on_bus(bus, _name):
        for interface in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces:
            bus.register_object(PATH, interface, on_call, None, None)

    def on_name(_bus, _name):
        open(record_path, "w", encoding="utf-8").close()

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, on_bus, on_name,
                     lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
